/*
 * Asks the WAV decoder for a file's length, turning failure into 0.
 */
#include "platform/headless/WavDuration.h"

#include "formats/WavDecoder.h"

double WavDuration(const std::string& diskPath) {
    double seconds = 0;
    return WavDecoder::Seconds(diskPath, seconds) == WavDecoder::Result::Decoded ? seconds : 0;
}

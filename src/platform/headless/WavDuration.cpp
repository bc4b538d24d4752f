/*
 * Divides the data size a WAV header declares by its byte rate: 88200 bytes at 44100 a second give
 * 2.0.
 */
#include "platform/headless/WavDuration.h"

#include "platform/WavReader.h"

double WavDuration(const std::string& diskPath) {
    WavReader reader;
    if (reader.Open(diskPath) != WavReader::Walk::Found || reader.Declared().byteRate == 0)
        return 0;
    return static_cast<double>(reader.Declared().dataBytes) / reader.Declared().byteRate;
}

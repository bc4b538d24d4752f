#include "platform/headless/WavDuration.h"

#include "platform/WavReader.h"

double WavDuration(const std::string& diskPath) {
    WavReader reader;
    if (reader.Open(diskPath) != WavReader::Walk::Found || reader.header().byteRate == 0)
        return 0;
    return static_cast<double>(reader.header().dataBytes) / reader.header().byteRate;
}

#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Decodes a whole sound file (any format FFmpeg reads: WAV, MP3, WMA, Ogg, ...) into interleaved
// float samples at the given rate and channel count. At most maxFrames frames are kept. Returns
// false, with out empty, when the file cannot be opened or holds no decodable audio.
bool DecodeSoundFile(const std::string& diskPath, int sampleRate, int channels, std::vector<float>& out,
                     std::size_t maxFrames);

// The decoded length of a sound file in seconds; 0 when it cannot be decoded.
double SoundFileDuration(const std::string& diskPath);

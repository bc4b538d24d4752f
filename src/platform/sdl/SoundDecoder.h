#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Decodes a whole sound file into interleaved float samples at the given rate and channel count:
// integer and float PCM WAV files in mono or stereo by WavDecoder, any other format FFmpeg reads
// (MP3, WMA, Ogg, compressed WAV, ...) through FFmpeg, which is loaded for the first such file.
// At most maxFrames frames are kept. Returns false, with out empty, when the file cannot be
// opened or holds no decodable audio (or needs FFmpeg and FFmpeg cannot be loaded).
bool DecodeSoundFile(const std::string& diskPath, int sampleRate, int channels, std::vector<float>& out,
                     std::size_t maxFrames);

// The decoded length of a sound file in seconds; 0 when it cannot be decoded.
double SoundFileDuration(const std::string& diskPath);

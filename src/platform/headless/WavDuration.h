#pragma once
#include <string>

// The playing time in seconds of a RIFF WAVE file, from its header; 0 when the file is unreadable,
// truncated or not a WAV file.
double WavDuration(const std::string& diskPath);

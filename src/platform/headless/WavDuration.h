#pragma once
#include <string>

// The playing time in seconds of a WAV file as the WAV decoder plays it, from its header; 0 when
// the file is unreadable, truncated, not a WAV file or one the decoder does not read.
double WavDuration(const std::string& diskPath);

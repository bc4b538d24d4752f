#pragma once

class IAudioDevice;

// The SDL2 audio output with our own mixer; sounds decoded with FFmpeg.
IAudioDevice* MakeSdlAudioDevice();

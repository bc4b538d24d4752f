#pragma once

class IAudioDevice;

// A silent audio device that keeps each channel's state and plays each sound for its
// decoded length in simulated time.
IAudioDevice* MakeHeadlessAudioDevice();

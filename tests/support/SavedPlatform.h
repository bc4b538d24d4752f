#pragma once
// Keeps the process-wide platform as it was when the harness was made and puts it back when the
// harness goes, after everything else the harness owns (declare it before the harness's systems).
#include "platform/Platform.h"

class SavedPlatform {
public:
    SavedPlatform() : saved(GetPlatform()) {}
    ~SavedPlatform() { GetPlatform() = saved; }
    SavedPlatform(const SavedPlatform&) = delete;
    SavedPlatform& operator=(const SavedPlatform&) = delete;

private:
    Platform saved;
};

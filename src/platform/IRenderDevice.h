#pragma once
#include <string>

// The render device: filled in by the rendering subsystem.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;
    // Writes the last presented frame as a PNG; false when the device cannot read back.
    virtual bool SaveScreenshot(const std::string&) { return false; }
};

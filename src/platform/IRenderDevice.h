#pragma once

// The render device: filled in by the rendering subsystem.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;
};

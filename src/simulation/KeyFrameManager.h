#pragma once
#include "simulation/ComponentList.h"

class CompInterpolate;
extern template class ComponentList<CompInterpolate>; // made in KeyFrameManager.cpp

// Advances every interpolation component once per frame with the measured frame time.
class KeyFrameManager : public ComponentList<CompInterpolate> {
public:
    KeyFrameManager();
    ~KeyFrameManager() override;
    static constexpr const char* TypeName = "KeyFrameManager";
    std::string GetName() override { return TypeName; }
};

extern KeyFrameManager* gKeyFrameManager;

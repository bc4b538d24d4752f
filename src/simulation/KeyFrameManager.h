#pragma once
#include "engine/ISystem.h"
#include <vector>

class CompInterpolate;

// Advances every interpolation component once per frame with the measured frame time.
class KeyFrameManager : public ISystem {
public:
    std::vector<CompInterpolate*> components; // not owning, creation order

    KeyFrameManager();
    ~KeyFrameManager() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override;
    std::string GetName() override { return "KeyFrameManager"; }

    void Add(CompInterpolate* component);
    void Remove(CompInterpolate* component);
};

extern KeyFrameManager* gKeyFrameManager;

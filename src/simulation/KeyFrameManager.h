#pragma once
#include "engine/ISystem.h"

class KeyFrameManager : public ISystem {
public:
    KeyFrameManager();
    ~KeyFrameManager() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "KeyFrameManager"; }
};

extern KeyFrameManager* gKeyFrameManager;

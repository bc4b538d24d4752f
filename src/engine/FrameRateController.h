#pragma once
#include "engine/ISystem.h"

class FrameRateController : public ISystem {
public:
    FrameRateController();
    ~FrameRateController() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "FrameRateController"; }
};

extern FrameRateController* gFrameRateController;

#pragma once
#include "engine/ISystem.h"

class MassManager : public ISystem {
public:
    MassManager();
    ~MassManager() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "MassManager"; }
};

extern MassManager* gMassManager;

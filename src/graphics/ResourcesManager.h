#pragma once
#include "engine/ISystem.h"

class ResourcesManager : public ISystem {
public:
    ResourcesManager();
    ~ResourcesManager() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "ResourcesManager"; }
};

extern ResourcesManager* gResourcesManager;

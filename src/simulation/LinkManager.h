#pragma once
#include "engine/ISystem.h"

class LinkManager : public ISystem {
public:
    LinkManager();
    ~LinkManager() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "LinkManager"; }
};

extern LinkManager* gLinkManager;

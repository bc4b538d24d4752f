#pragma once
#include "engine/ISystem.h"
#include <vector>

class LinkedObject;

// Keeps every linked object and pairs those that share a PairID and have no partner yet.
class LinkManager : public ISystem {
public:
    std::vector<LinkedObject*> linkedObjects; // not owning, creation order

    LinkManager();
    ~LinkManager() override;
    void Initialize() override {}
    void Update(float dt) override;
    void Shutdown() override;
    static constexpr const char* TypeName = "LinkManager";
    std::string GetName() override { return TypeName; }

    void AddLinkedObject(LinkedObject* o);
    // Removes every entry of o and clears the partner link of every object that pointed to it.
    void RemoveLinkedObject(LinkedObject* o);
};

extern LinkManager* gLinkManager;

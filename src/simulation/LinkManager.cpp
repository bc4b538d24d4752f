/*
 * Joins objects that share a nonzero PairID by setting partner pointers on both sides each update,
 * and clears those pointers when an object leaves.
 */
#include "simulation/LinkManager.h"

#include "objects/LinkedObject.h"

#include <algorithm>

LinkManager* gLinkManager = nullptr;

LinkManager::LinkManager() {
    gLinkManager = this;
}

LinkManager::~LinkManager() {
    linkedObjects.clear();
    gLinkManager = nullptr;
}

void LinkManager::Update(float) {
    for (LinkedObject* r : linkedObjects) {
        // A PairID of 0 means unpaired, and an object that already has a partner starts no new
        // search.
        if (r->PairID == 0 || r->partner)
            continue;
        // The search runs from the newest end, so the latest other object with the same PairID is
        // taken.
        for (auto it = linkedObjects.rbegin(); it != linkedObjects.rend(); ++it) {
            LinkedObject* o = *it;
            if (o != r && o->PairID == r->PairID) {
                o->partner = r;
                r->partner = o;
                break;
            }
        }
    }
}

void LinkManager::Shutdown() {
    linkedObjects.clear();
}

void LinkManager::AddLinkedObject(LinkedObject* o) {
    linkedObjects.push_back(o);
}

void LinkManager::RemoveLinkedObject(LinkedObject* o) {
    linkedObjects.erase(std::remove(linkedObjects.begin(), linkedObjects.end(), o), linkedObjects.end());
    for (LinkedObject* other : linkedObjects)
        if (other->partner == o)
            other->partner = nullptr;
    if (o)
        o->partner = nullptr;
}

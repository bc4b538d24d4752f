#include "gameplay/GameLogicManager.h"

#include "gameplay/BehaviorType.h"
#include "gameplay/CompBehavior.h"
#include "objects/Factory.h"

GameLogicManager* gGameLogicManager = nullptr;

GameLogicManager::GameLogicManager() {
    gGameLogicManager = this;
}

GameLogicManager::~GameLogicManager() {
    // Behaviours destroyed after this skip their removal, since the base destructor tests this
    // pointer.
    gGameLogicManager = nullptr;
}

void GameLogicManager::Initialize() {
    if (!gFactory)
        return;
    for (std::size_t i = 0; i < BehaviorTypeCount; ++i)
        gFactory->RegisterCreator(BehaviorTypes[i].name, BehaviorTypes[i].makeCreator());
}

void GameLogicManager::Update(float dt) {
    // Walks from the front to the end as it stands after each update: behaviours added during
    // the pass are updated in it, and a behaviour may leave the list in its own Update.
    updating = true;
    for (cursor = behaviors.begin(); cursor != behaviors.end();) {
        // Reset for each entry: RemoveBehavior sets it when the entry being updated goes, and the
        // cursor then already stands on the next one.
        cursorMoved = false;
        (*cursor)->Update(dt);
        // With A, B, C in the list, if B removes itself the cursor already points at C, and a
        // further step would skip C.
        if (!cursorMoved)
            ++cursor;
    }
    updating = false;
}

// Works inside and outside a pass. Removing an entry other than the current one leaves the cursor
// valid, since erasing from a std::list invalidates only iterators to the erased element.
void GameLogicManager::RemoveBehavior(CompBehavior* behavior) {
    // The end test comes before the dereference because the cursor stands at the end once the last
    // entry has removed itself, and a further removal may follow in the same update.
    if (updating && cursor != behaviors.end() && *cursor == behavior) {
        cursor = behaviors.erase(cursor);
        cursorMoved = true;
    }
    // Takes out the entry in the other cases and does nothing if it is absent, so a behaviour may
    // be removed twice.
    behaviors.remove(behavior);
}

/*
 * Ties each behaviour's place in the manager's update list to its lifetime, and supplies the
 * default dump and serialization.
 */
#include "gameplay/CompBehavior.h"
#include "objects/IDeserializer.h"

#include "gameplay/GameLogicManager.h"
#include "gameplay/StateMachine.h"
#include "objects/GameObject.h"
#include "objects/JsonWriter.h"

CompBehavior::CompBehavior() {
    if (gGameLogicManager)
        gGameLogicManager->AddBehavior(this);
}

CompBehavior::~CompBehavior() {
    // The list holds plain pointers, so an entry left behind would be updated after its object is
    // gone.
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
}

void CompBehavior::DumpFields(JsonWriter& w) const {
    if (!machine)
        return;
    w.Key("state");
    w.String(machine->currentState);
}

void CompBehavior::Serialize(IDeserializer& writer) {
    writer.WriteString(GetName());
}

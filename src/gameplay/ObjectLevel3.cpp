/*
 * Compares the box's position with two marks in each update and raises the matching route flags,
 * never lowering them.
 */
#include "gameplay/ObjectLevel3.h"

#include "gameplay/GameLogicManager.h"
#include "gameplay/StoryParts.h"
#include "gameplay/WaypointGraph.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"

void ObjectLevel3::Destroy() {
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
}

void ObjectLevel3::Update(float) {
    CompTransform* transform = StoryParts::Transform(*this);
    if (!transform || !gWaypointGraph)
        return;
    const Vec2 p = transform->position;
    if (p.x > FlagAX && p.y > FlagAboveY)
        gWaypointGraph->pathFlagA = true;
    // Tested apart from flag A: at x 2500, y 800 both flags are raised.
    if (p.x > FlagBX && p.y > FlagAboveY)
        gWaypointGraph->pathFlagB = true;
}

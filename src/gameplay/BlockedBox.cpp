#include "gameplay/BlockedBox.h"

#include "gameplay/ISlidingBox.h"
#include "gameplay/SMPlayerMove.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "simulation/CompCollidable.h"
#include "simulation/CompPhysics.h"

#include <cmath>

namespace {

// A row of boxes longer than this is not followed further (and so counts as free).
const int MaxRow = 8;

} // namespace

bool BlockedBox::IsBlocked(const GameObject& box, int direction) {
    return Blocked(box, direction, 0);
}

// A slide box is held when the player's push step takes it to the end of the track it already
// stands at.
bool BlockedBox::AtTrackEnd(const GameObject& box, int direction) {
    const ISlidingBox* slide = ISlidingBox::Of(box);
    auto* transform = box.Get<CompTransform>();
    if (!slide || !transform)
        return false;
    const float vx = static_cast<float>(direction) * SMPlayerMove::SlideBoxSpeed;
    return slide->HeldAtTrackEnd(transform->position.x, vx);
}

// Side contacts of an ordinary box are read as the player reads his own: more overlap up and down than
// across, by more than the minimum overlap.
bool BlockedBox::Blocked(const GameObject& box, int direction, int depth) {
    // A slide box's x follows its share, whatever it touches.
    if (ISlidingBox::Of(box))
        return AtTrackEnd(box, direction);
    auto* collidable = box.Get<CompCollidable>();
    auto* transform = box.Get<CompTransform>();
    if (!collidable || !transform || depth >= MaxRow)
        return false;
    for (const Contact& contact : collidable->NearContacts) {
        GameObject* other = contact.Other ? contact.Other->owner : nullptr;
        auto* otherTransform = other ? other->Get<CompTransform>() : nullptr;
        auto* otherPhysics = other ? other->Get<CompPhysics>() : nullptr;
        if (!otherTransform || !otherPhysics || other == &box)
            continue;
        const float px = std::fabs(contact.Push.x), py = std::fabs(contact.Push.y);
        const bool side = (py >= px || contact.Push.x == 0) && py > SMPlayerMove::SideContactMinOverlap;
        const float ahead =
            (otherTransform->position.x - transform->position.x) * static_cast<float>(direction);
        if (!side || ahead <= 0)
            continue;
        // Nothing but the player's push moves a slide box: to another box it is a wall.
        if (otherPhysics->InverseMass == 0 || ISlidingBox::Of(*other) ||
            Blocked(*other, direction, depth + 1))
            return true;
    }
    return false;
}

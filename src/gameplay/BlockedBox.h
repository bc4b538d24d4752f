#pragma once

class GameObject;

// Whether a box pushed one way can move at all: a slide box at the end of its track in that
// direction cannot, nor can a box held on that side by an immovable object, a slide box, or a
// row of boxes ending in one. A player pushing such a box stands still and must carry no velocity for it.
class BlockedBox {
public:
    // direction: -1 for a push to the left, +1 to the right.
    static bool IsBlocked(const GameObject& box, int direction);

private:
    static bool Blocked(const GameObject& box, int direction, int depth);
    static bool AtTrackEnd(const GameObject& box, int direction);
};

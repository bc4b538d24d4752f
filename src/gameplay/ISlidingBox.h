#pragma once

class GameObject;

// A box that moves only along its track, whatever it touches; the slide mass is one. A push
// asks it whether one step would leave it where it stands.
class ISlidingBox {
public:
    virtual ~ISlidingBox() = default;
    // Whether a push step at horizontal speed vx, from x, holds the box at the end of its
    // track it already stands at (a track of zero length holds it always).
    virtual bool HeldAtTrackEnd(float x, float vx) const = 0;

    // The object's slide mass as a sliding box, or null when it has none.
    static const ISlidingBox* Of(const GameObject& object);
};

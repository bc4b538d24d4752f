#pragma once
#include "objects/Vec2.h"
#include <vector>

class Camera;
class GameObject;
class Sprite;
struct Matrix4;

// Finds the object under a point of the view: the topmost sprite in draw order whose transform
// box (the rectangle overlap test) holds the point in the sprite's own layer (its parallax, or
// the screen for screen-fixed sprites). World sprites win over screen-fixed ones and drawn
// sprites over invisible ones; the object that follows the mouse is never picked.
class ObjectPicker {
public:
    // viewPoint: the cursor in view units (the 1280 x 720 reference view, origin at the
    // centre, y up). Null when no object is under it.
    static GameObject* Pick(const std::vector<Sprite*>& sprites, const Camera& camera,
                            const Matrix4& screenView, Vec2 viewPoint);
};

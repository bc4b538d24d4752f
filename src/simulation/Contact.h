#pragma once
#include "objects/Vec2.h"

class CompCollidable;

// One overlap found by the collision pass. Push moves Self out of Other. Resolve is true for
// records of the exact pass and false for near records. Valid for the frame it was found in.
struct Contact {
    CompCollidable* Self = nullptr;
    CompCollidable* Other = nullptr;
    Vec2 Push{0, 0};
    bool Resolve = false;
};

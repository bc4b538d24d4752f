/*
 * Plain record of one checkpoint, reached once the player's x passes triggerX.
 */
#pragma once
#include "objects/Vec2.h"

struct Checkpoint {
    float triggerX = 0;
    float extra = 0;
    Vec2 respawn{0, 0};
    bool reached = false;
};

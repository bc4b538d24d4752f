#pragma once
#include "objects/Vec2.h"

// The player's position, published every frame by the player behaviour.
extern Vec2 playerPosition;

/*
 * Holds the one shared player position, (0, 0) until PlayerBehavior first writes it.
 */
#include "gameplay/PlayerPosition.h"

Vec2 playerPosition{0, 0};

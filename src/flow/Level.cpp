#include "flow/Level.h"

void Level::Load() {}

void Level::Unload() {}

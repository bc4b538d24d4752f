#pragma once
#include "Canvas.h"

// A smaller copy of the picture, each pixel the average of the source pixels it covers (alpha
// weighted, so transparent pixels do not darken the edges). Pictures are drawn at a comfortable
// size and saved at the size they are shown on screen.
Canvas Downsample(const Canvas& src, int width, int height);

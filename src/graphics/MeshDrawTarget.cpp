/*
 * Defines the shared draw target and converts a float alpha to a byte.
 */
#include "graphics/MeshDrawTarget.h"

#include <cmath>

MeshDrawTarget* gMeshDrawTarget = nullptr;

std::uint8_t AlphaByte(float alpha) {
    if (alpha >= 1.0f)
        return 255;
    // Negated so that NaN also ends here.
    if (!(alpha > 0.0f))
        return 0;
    return static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
}

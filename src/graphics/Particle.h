#pragma once
#include "objects/CompTransform.h"
#include "objects/Vec2.h"

// One slot of an emitter's pool.
struct Particle {
    bool alive = false;
    CompTransform transform; // only builds the world matrix when drawing
    Vec2 position{0, 0};
    Vec2 startScale{0, 0};
    Vec2 endScale{0, 0};
    Vec2 scale{0, 0};
    float angle = 0;
    Vec2 velocity{0, 0};
    float startOpacity = 0;
    float endOpacity = 0;
    float opacity = 1;
    float age = 0;
    float life = 1;
    float value = 0; // the emitter's particleValue; decides nothing

    // Moves, ages, scales and fades the particle; false once it has died.
    bool Step(float dt) {
        if (!alive)
            return false;
        position = position + velocity * dt;
        age += dt;
        float f = age / life;
        scale = {startScale.x + (endScale.x - startScale.x) * f,
                 startScale.y + (endScale.y - startScale.y) * f};
        opacity = startOpacity + (endOpacity - startOpacity) * f;
        return f <= 1.0f;
    }
};

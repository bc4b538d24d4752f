/*
 * Clears the pause flag on a click strictly between 0.2 h and 0.8 h.
 */
#include "flow/ResumeButtonBehavior.h"

#include "engine/Engine.h"

bool ResumeButtonBehavior::InBand(float, float y, int, int h) const {
    return BandEdge * static_cast<float>(h) < y && y < OuterEdge * static_cast<float>(h);
}

void ResumeButtonBehavior::OnClick() {
    gEngine->paused = false;
}

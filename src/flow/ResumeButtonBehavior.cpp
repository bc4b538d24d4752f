/*
 * Clears the paused flag from the band above the middle one.
 */
#include "flow/ResumeButtonBehavior.h"

#include "engine/Engine.h"

// With a half height of 300 this is y between 60 and 240, both excluded; 60 itself belongs to the
// restart button.
bool ResumeButtonBehavior::InBand(float, float y, int, int h) const {
    return BandEdge * h < y && y < OuterEdge * h;
}

void ResumeButtonBehavior::OnClick() {
    gEngine->paused = false;
}

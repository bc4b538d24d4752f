/*
 * A click clears the pause flag, then requests the restart; the band ignores x and includes both
 * its edges.
 */
#include "flow/RestartButtonBehavior.h"

#include "engine/Engine.h"
#include "flow/GameStateManager.h"

bool RestartButtonBehavior::InBand(float, float y, int, int h) const {
    return -BandEdge * static_cast<float>(h) <= y && y <= BandEdge * static_cast<float>(h);
}

void RestartButtonBehavior::OnClick() {
    gEngine->paused = false;
    if (gGameStateManager)
        gGameStateManager->RestartLevel();
}

/*
 * A click on the bottom band unpauses the game, sets up the camera and leaves for the exit level.
 */
#include "flow/ExitButtonBehavior.h"

#include "engine/Engine.h"
#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"

bool ExitButtonBehavior::InBand(float, float y, int, int h) const {
    return y < -BandEdge * static_cast<float>(h);
}

void ExitButtonBehavior::OnClick() {
    gEngine->paused = false;
    if (gGraphics && gGraphics->camera) {
        Camera& camera = *gGraphics->camera;
        camera.transform.scale = {ExitZoom, ExitZoom};
        camera.transform.BuildMatrix();
        camera.targetMode = true;
        camera.target = nullptr;
    }
    // The name goes in before the event, so a "NextLevel" handler that reads it finds the exit
    // level.
    if (gGameStateManager)
        gGameStateManager->nextLevelName = ExitLevel;
    SendEvent("NextLevel");
}

/*
 * Toggles full screen from the corner where x and y both pass OuterEdge of the window's size.
 */
#include "flow/FullScreenButtonBehavior.h"

#include "graphics/Graphics.h"

// Asks the renderer for its mode; without one it shows the Off picture.
const char* FullScreenButtonBehavior::NormalTexture() const {
    if (gGraphics && gGraphics->fullScreen)
        return ".\\animation\\pause\\FullScreenOn.dds";
    return ".\\animation\\pause\\FullScreenOff.dds";
}

bool FullScreenButtonBehavior::InBand(float x, float y, int w, int h) const {
    return y > OuterEdge * static_cast<float>(h) && x > OuterEdge * static_cast<float>(w);
}

void FullScreenButtonBehavior::OnClick() {
    if (gGraphics)
        gGraphics->ToggleFullScreen();
}

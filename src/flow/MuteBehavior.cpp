/*
 * Flips the global mute flag from a corner of the pause menu, and picks the button's picture from
 * that same flag.
 */
#include "flow/MuteBehavior.h"

#include "audio/AudioManager.h"

const char* MuteBehavior::NormalTexture() const {
    return audioMuted ? ".\\animation\\pause\\muteOn.dds" : ".\\animation\\pause\\muteOff.dds";
}

// With half sizes 400 by 300, the corner is x below -320 and y above 240.
bool MuteBehavior::InBand(float x, float y, int w, int h) const {
    return y > OuterEdge * h && x < -OuterEdge * w;
}

void MuteBehavior::OnClick() {
    audioMuted = !audioMuted;
}

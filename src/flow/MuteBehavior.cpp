/*
 * A click flips audioMuted after the base update has chosen its texture, so the picture changes on
 * the next update.
 */
#include "flow/MuteBehavior.h"

#include "audio/AudioManager.h"

const char* MuteBehavior::NormalTexture() const {
    return audioMuted ? ".\\animation\\pause\\muteOn.dds" : ".\\animation\\pause\\muteOff.dds";
}

bool MuteBehavior::InBand(float x, float y, int w, int h) const {
    return y > OuterEdge * static_cast<float>(h) && x < -OuterEdge * static_cast<float>(w);
}

void MuteBehavior::OnClick() {
    audioMuted = !audioMuted;
}

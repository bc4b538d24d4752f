/*
 * Picks one stage of the fade per call from the caller's opacity and countdown, keeping no state
 * of its own.
 */
#include "gameplay/FlashFade.h"

FlashFade::Result FlashFade::Step(float& opacity, int& countdown) {
    if (opacity == 1.0f && countdown != 0) {
        countdown -= 1;
        return Fading;
    }
    if (opacity > SlowBelow) {
        opacity -= FastStep;
        return Fading;
    }
    if (opacity > 0) {
        opacity -= SlowStep;
        // A step that overshoots is clamped below to exactly 0.
        if (opacity > 0)
            return Fading;
        opacity = 0;
        return ReachedNothing;
    }
    opacity = 0;
    return Nothing;
}

#pragma once

// The fade of a flash of light: full opacity held while a countdown runs, then a fast fade
// down to SlowBelow and a slow one to nothing.
class FlashFade {
public:
    static constexpr float FastStep = 0.01f;
    static constexpr float SlowBelow = 0.45f;
    static constexpr float SlowStep = 0.005f;

    enum Result {
        Fading,         // the hold counted down or the opacity went down
        ReachedNothing, // this step brought the opacity to 0
        Nothing,        // the opacity was already at 0 (it is set to exactly 0)
    };

    // One update of the fade.
    static Result Step(float& opacity, int& countdown);
};

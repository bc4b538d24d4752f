/*
 * Runs the white-out from "Flash2" to "NextLevel". The handler sets full opacity and loads the
 * countdown, and Update passes both to FlashFade::Step. The same countdown serves first for the
 * hold and then for the wait at zero opacity.
 */
#include "gameplay/Flash2Behavior.h"

#include "gameplay/FlashFade.h"
#include "gameplay/StoryParts.h"
#include "graphics/Sprite.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

void Flash2Behavior::Initialize() {
    flash2.Subscribe("Flash2", &Flash2Behavior::OnFlash2, this);
    sprite = StoryParts::SpriteOf(*this);
    flashing = false;
    countdown = HoldFrames;
}

// "Flash2" is not a registered event, so the name received is empty: it is not looked at.
void Flash2Behavior::OnFlash2(const std::string&, EventArgs&) {
    if (flashing || !sprite)
        return;
    sprite->opacity = 1;
    flashing = true;
    countdown = HoldFrames;
    StoryParts::PlaySound(*this, "SoundOfDeath.wav");
    StoryParts::PlaySound(*this, "Flash.wav");
}

void Flash2Behavior::Update(float) {
    if (!flashing || !sprite)
        return;
    const FlashFade::Result step = FlashFade::Step(sprite->opacity, countdown);
    // Reported in a single update per fade, so the wait is loaded once; the hold has already run
    // the countdown down to 0.
    if (step == FlashFade::ReachedNothing) {
        countdown = WaitFrames;
    } else if (step == FlashFade::Nothing) {
        // The next 50 updates count from 50 to 0, and the 51st sends the first "NextLevel".
        if (countdown != 0)
            countdown -= 1;
        else
            SendEvent("NextLevel");
    }
}

void Flash2Behavior::DumpFields(JsonWriter& w) const {
    w.Key("flashing");
    w.Bool(flashing);
    w.Key("countdown");
    w.Int(countdown);
}

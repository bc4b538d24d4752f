/*
 * Restarts a fade at each "Flash" and lets FlashFade::Step carry it on in Update until nothing is
 * left. Opacity lives in the sprite, the countdown here.
 */
#include "gameplay/FlashBehavior.h"

#include "gameplay/FlashFade.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

void FlashBehavior::Initialize() {
    flash.Subscribe("Flash", &FlashBehavior::OnFlash, this);
    sprite = owner ? owner->Get<Sprite>() : nullptr;
    flashing = false;
    countdown = HoldFrames;
}

void FlashBehavior::Destroy() {
    flash.Drop();
}

void FlashBehavior::OnFlash(const std::string& name, EventArgs&) {
    if (name != "Flash" || !sprite)
        return;
    // The hold in FlashFade::Step compares with exactly 1, so any other value would skip it.
    sprite->opacity = 1;
    flashing = true;
    countdown = HoldFrames;
}

void FlashBehavior::Update(float) {
    if (!flashing || !sprite)
        return;
    // ReachedNothing comes one update earlier and leaves flashing set.
    if (FlashFade::Step(sprite->opacity, countdown) == FlashFade::Nothing)
        flashing = false;
}

void FlashBehavior::DumpFields(JsonWriter& w) const {
    w.Key("flashing");
    w.Bool(flashing);
    w.Key("countdown");
    w.Int(countdown);
}

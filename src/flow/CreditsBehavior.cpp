#include "flow/CreditsBehavior.h"

#include "engine/Engine.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "simulation/CompInterpolate.h"

int CreditsBehavior::creditsLeft = CreditsBehavior::CreditsCount;

void CreditsBehavior::Initialize() {
    // Kept across a second Initialize, so the credit keeps its place among the handlers.
    if (!gameStart.handler)
        gameStart.Subscribe("GameStart", &CreditsBehavior::OnGameStart, this);
    alpha = 1;
    started = finished = fading = false;
}

void CreditsBehavior::Destroy() {
    gameStart.Drop();
}

void CreditsBehavior::OnGameStart(const std::string&, EventArgs&) {
    if (auto* path = owner ? owner->Get<CompInterpolate>() : nullptr)
        path->Play("Start", false, 0);
    started = true;
    if (gEngine)
        gEngine->cutscene = true;
}

void CreditsBehavior::Update(float) {
    if (!started)
        return;
    // Checked before the fade, so the credit that ends the cut-scene starts fading in the same
    // update.
    CheckArrival();
    if (!gEngine || !gEngine->cutscene)
        Fade();
}

void CreditsBehavior::CheckArrival() {
    if (finished)
        return;
    auto* path = owner ? owner->Get<CompInterpolate>() : nullptr;
    if (path && path->IsPlaying("Start"))
        return;
    finished = true;
    creditsLeft -= 1;
    if (creditsLeft != 0)
        return;
    if (gEngine)
        gEngine->cutscene = false;
    if (gGraphics && gGraphics->camera)
        gGraphics->camera->targetMode = false;
    creditsLeft = CreditsCount;
}

void CreditsBehavior::Fade() {
    auto* sprite = owner ? owner->Get<Sprite>() : nullptr;
    if (!sprite)
        return;
    // Below the threshold rather than within it of 0: a fade that starts from an opacity that is
    // not a multiple of the step steps past 0 and must still end there.
    if (alpha < Invisible) {
        sprite->opacity = 0;
    } else if (fading) {
        alpha -= FadeStep;
        sprite->opacity = alpha;
    } else {
        alpha = sprite->opacity;
        fading = true;
    }
}

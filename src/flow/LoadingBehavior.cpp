/*
 * Draws the loading screens while a level loads and runs their closing fade. One send of
 * "UpdateLoad" or "FinishLoad" is a pass in which each live loading behaviour takes a turn; shared
 * counters tell which turn is first, to open the frame, and which is last, to present it. During
 * "UpdateLoad" the screens fade in. During "FinishLoad" the last in the pass stays up while the
 * others fade out, and loadFinished is set once all are counted done.
 */
#include "flow/LoadingBehavior.h"

#include "engine/WindowManager.h"
#include "flow/GameStateManager.h"
#include "gameplay/PlayerPosition.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "simulation/CompAnimation.h"

namespace {

constexpr float LoadingZoom = 0.8f;

// The frame being drawn by the current pass, so a pass never ends a scene it did not begin.
bool sceneOpen = false;

IRenderDevice* Device() {
    return gGraphics ? gGraphics->device : nullptr;
}

} // namespace

LoadingBehavior::LoadingBehavior() {
    loadFinished = false;
}

void LoadingBehavior::Initialize() {
    updateLoad.Subscribe("UpdateLoad", &LoadingBehavior::OnUpdateLoad, this);
    finishLoad.Subscribe("FinishLoad", &LoadingBehavior::OnFinishLoad, this);
    loadFinished = false;
    fadedIn = false;
    counted = false;
    sprite = owner ? owner->Get<Sprite>() : nullptr;
    animation = owner ? owner->Get<CompAnimation>() : nullptr;
    transform = owner ? owner->Get<CompTransform>() : nullptr;
    // Guards against a second Initialize counting the same screen twice, which would leave every
    // pass waiting for a turn that never comes.
    if (!inCount) {
        inCount = true;
        liveCount += 1;
        pending += 1;
    }
}

void LoadingBehavior::Destroy() {
    updateLoad.Drop();
    finishLoad.Drop();
    Uncount();
}

void LoadingBehavior::Uncount() {
    if (!inCount)
        return;
    inCount = false;
    liveCount -= 1;
    pending -= 1;
    // With the last loading screen gone, nothing is left to count: the next loading level
    // starts from zero even if its load sends no "UpdateLoad".
    if (liveCount <= 0) {
        liveCount = pending = doneCount = 0;
    }
}

float LoadingBehavior::Alpha() const {
    return sprite ? sprite->opacity : 0;
}

void LoadingBehavior::SetAlpha(float alpha) {
    if (sprite)
        sprite->opacity = alpha;
}

// Counts a screen once only, as it keeps getting "FinishLoad" while the others are still fading.
void LoadingBehavior::CountDone() {
    if (counted)
        return;
    counted = true;
    doneCount += 1;
}

// A load and its finishing loop run inside one call, so the window is updated from here meanwhile.
void LoadingBehavior::PumpMessages() {
    if (gWindowManager)
        gWindowManager->Update(FrameTime);
}

void LoadingBehavior::ResetCamera() {
    if (!gGraphics)
        return;
    CompTransform& camera = gGraphics->camera->transform;
    camera.position = {0, 0};
    camera.scale = {LoadingZoom, LoadingZoom};
    camera.BuildMatrix();
}

// A pass left unfinished (a behaviour gone mid-pass) starts over instead of running below 0.
int LoadingBehavior::Remaining() {
    return pending <= 0 ? liveCount : pending;
}

bool LoadingBehavior::LastInPass() {
    return Remaining() <= 1;
}

// Takes one turn and returns true on the pass's last. With three screens pending goes 3 to 2
// (clear and begin), 1, then 0 (end and present), and is set back to 3. A single screen does it
// all in one turn.
bool LoadingBehavior::DrawInPass() {
    pending = Remaining();
    pending -= 1;
    IRenderDevice* device = Device();
    const bool ready = device && device->Ready();
    if (pending == liveCount - 1 && ready) {
        device->Clear(0xFF000000);
        sceneOpen = device->BeginScene();
    }
    if (sprite && (!device || sceneOpen))
        sprite->Draw(device);
    if (pending != 0)
        return false;
    if (ready && sceneOpen) {
        device->EndScene();
        device->Present();
    }
    sceneOpen = false;
    pending = liveCount;
    return true;
}

void LoadingBehavior::OnUpdateLoad(const std::string&, EventArgs&) {
    loadFinished = false;
    doneCount = 0;
    PumpMessages();
    ResetCamera();
    if (animation)
        animation->Update(FrameTime);
    float alpha = Alpha() + FadeInStep;
    if (alpha >= 1) {
        alpha = 1;
        fadedIn = true;
    }
    SetAlpha(alpha < 0 ? 0 : alpha);
    // Read before DrawInPass, which lowers pending and would change the answer.
    const bool last = LastInPass();
    if (last && transform && transform->position.y > 1) {
        transform->position.y -= 1;
        transform->BuildMatrix();
    }
    DrawInPass();
}

void LoadingBehavior::OnFinishLoad(const std::string&, EventArgs&) {
    PumpMessages();
    if (loadFinished)
        return;
    // The state is compared around the step because GameStateManager stops sending "FinishLoad"
    // when a send leaves loadProgress unchanged.
    const float alphaBefore = Alpha();
    const int doneBefore = doneCount;
    const float yBefore = transform ? transform->position.y : 0;
    FinishLoadStep();
    if (Alpha() != alphaBefore || doneCount != doneBefore || loadFinished ||
        (transform && transform->position.y != yBefore))
        ++loadProgress;
}

void LoadingBehavior::FinishLoadStep() {
    float alpha = Alpha();
    const bool last = LastInPass();
    if (last) {
        if (transform) {
            transform->position.y = transform->position.y - 1 < 0 ? 0 : transform->position.y - 1;
            transform->BuildMatrix();
        }
        if (animation)
            animation->Update(FrameTime);
        // The last screen never fades out; it is done as soon as it reaches full opacity.
        if (alpha >= 1 || alpha + FadeInStep > 1) {
            alpha = 1;
            fadedIn = true;
            CountDone();
        } else {
            alpha += FadeInStep;
        }
    } else if (!fadedIn) {
        alpha += FadeInStep;
        if (alpha > 1) {
            alpha = 1;
            fadedIn = true;
        }
    } else {
        alpha -= FadeOutStep;
        // Only a step past 0 counts as done, so a fade landing on exactly 0 takes one more pass.
        if (alpha < 0) {
            alpha = 0;
            CountDone();
        }
    }
    SetAlpha(alpha);
    // DrawInPass must stay first in the condition: it draws the sprite and takes the turn even
    // while screens are unfinished.
    if (!DrawInPass() || doneCount < liveCount)
        return;
    // The camera moves to the player only after the last frame is presented, so the loading
    // picture does not jump.
    if (gGraphics) {
        CompTransform& camera = gGraphics->camera->transform;
        camera.position = playerPosition;
        camera.scale = {LoadingZoom, LoadingZoom};
        camera.BuildMatrix();
    }
    loadFinished = true;
}

/*
 * Runs a tutorial sign as a small state machine: event handlers latch progress flags, and Update
 * picks a fade from the flags that matter to the sign's type. Each sign keeps its own copy of the
 * flags, so signs agree only because they hear the same events. The handlers enforce the lesson
 * order push, jump, pull, click by ignoring an event whose forerunners have not arrived. Flags are
 * cleared only by Initialize.
 */
#include "flow/InstructionsBehavior.h"
#include "objects/FieldList.h"

#include "engine/InputManager.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "platform/KeyCodes.h"

// Row i is subscribed through handlers[i]. A new row needs EventCount raised with it; a count
// above the number of rows would leave null entries that Initialize still subscribes.
const InstructionsBehavior::Subscription InstructionsBehavior::subscriptions[EventCount] = {
    {"InstructionsPush", &InstructionsBehavior::OnPush},
    {"InstructionsPull", &InstructionsBehavior::OnPull},
    {"InstructionsJump", &InstructionsBehavior::OnJump},
    {"InstructionsPushFinished", &InstructionsBehavior::OnPushFinished},
    {"PlayerOnFloor", &InstructionsBehavior::OnFloor},
    {"InstructionsClick", &InstructionsBehavior::OnClick},
};

void InstructionsBehavior::Initialize() {
    // Old subscriptions are dropped first, so a second Initialize starts again from a clean set.
    UnsubscribeAll();
    for (int i = 0; i < EventCount; ++i)
        handlers[i].Subscribe(subscriptions[i].event, subscriptions[i].member, this);
    sprite = owner ? owner->Get<Sprite>() : nullptr;
    moved = pushed = pulled = jumped = onFloor = pushFinished = clicked = false;
}

void InstructionsBehavior::Destroy() {
    UnsubscribeAll();
}

void InstructionsBehavior::UnsubscribeAll() {
    for (HeldHandler& held : handlers)
        held.Drop();
}

void InstructionsBehavior::OnPush(const std::string&, EventArgs&) {
    pushed = true;
}

void InstructionsBehavior::OnPull(const std::string&, EventArgs&) {
    // A pull before both the push and the jump is ignored, not remembered: the event must come
    // again later.
    if (pushed && jumped)
        pulled = true;
}

void InstructionsBehavior::OnJump(const std::string&, EventArgs&) {
    if (pushed)
        jumped = true;
}

void InstructionsBehavior::OnPushFinished(const std::string&, EventArgs&) {
    pushFinished = true;
}

void InstructionsBehavior::OnFloor(const std::string&, EventArgs&) {
    onFloor = true;
}

void InstructionsBehavior::OnClick(const std::string&, EventArgs&) {
    if (pushed && pulled && jumped)
        clicked = true;
}

void InstructionsBehavior::Update(float) {
    switch (type) {
    case Walk:
        // The flag latches, so one key press after the floor event is enough and the fade goes on
        // when the key is released.
        if (onFloor && WalkKeyDown())
            moved = true;
        if (moved)
            FadeOut();
        break;
    case Push:
        if (pushed && Alpha() >= FadeStep)
            FadeOut();
        else
            SendEvent("InstructionsPushFinished");
        break;
    case Pull:
        if (pushed && jumped && !pulled)
            FadeIn();
        if (pulled && pushed)
            FadeOut();
        break;
    case Jump:
        if (pushed && !jumped && pushFinished)
            FadeIn();
        if (jumped)
            FadeOut();
        break;
    case Click:
        if (clicked)
            FadeOut();
        break;
    // The default type 0 lands here, and such a sign keeps its opacity.
    default:
        break;
    }
}

bool InstructionsBehavior::WalkKeyDown() const {
    return gInputManager && (gInputManager->IsDown(Key::A) || gInputManager->IsDown(Key::D));
}

float InstructionsBehavior::Alpha() const {
    return sprite ? sprite->opacity : 0;
}

// Stops below one step so the opacity cannot turn negative: 0.025 goes to 0.015, then 0.005, and
// stays there.
void InstructionsBehavior::FadeOut() {
    if (sprite && sprite->opacity >= FadeStep)
        sprite->opacity -= FadeStep;
}

// The test comes before the step, so the result may pass Shown by less than one FadeStep.
void InstructionsBehavior::FadeIn() {
    if (sprite && sprite->opacity < Shown)
        sprite->opacity += FadeStep;
}

void InstructionsBehavior::Deserialize(ISerializer& reader) {
    Fields().Read(reader);
}

void InstructionsBehavior::Serialize(IDeserializer& writer) {
    Fields().Write(writer, GetName());
}

void InstructionsBehavior::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}

// Reading, writing and dumping share this list, so a field added here reaches all three.
FieldList InstructionsBehavior::Fields() const {
    auto* self = const_cast<InstructionsBehavior*>(this); // the list reads and writes through it
    FieldList fields("");
    fields.Int(self->type, "", "", "type");
    return fields;
}

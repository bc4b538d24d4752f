/*
 * Turns one number, the link percentage, into a box's size and x position. SetPercentage only
 * stores the share and Update applies it, so a share set by the push state, the editor or the
 * partner shows at the next Update. Linked boxes are given complementary shares. The component
 * enters the mass and link managers' lists on construction and leaves them on destruction, and one
 * field list serves reading, writing, dumping and the editor rows.
 */
#include "mass/SlideCompMass.h"
#include "objects/FieldList.h"

#include "editor/TweakWrappers.h"
#include "flow/GameStateManager.h"
#include "mass/MassManager.h"
#include "mass/StateSlideBoxMoving.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "simulation/CompPhysics.h"
#include "simulation/LinkManager.h"

#include <cmath>

SlideCompMass::SlideCompMass() {
    if (gMassManager)
        gMassManager->AddSlideMass(this);
    if (gLinkManager)
        gLinkManager->AddLinkedObject(this);
}

SlideCompMass::~SlideCompMass() {
    // Leaves both lists even when the owner is deleted without Destroy.
    if (gMassManager)
        gMassManager->ForgetSlideMass(this);
    if (gLinkManager)
        gLinkManager->RemoveLinkedObject(this);
}

void SlideCompMass::Initialize() {
    transform = Sibling<CompTransform>();
    physics = Sibling<CompPhysics>();
    // Without the saved tag the box keeps the share it read and queues no message for its partner.
    if (!gGameStateManager || !gGameStateManager->HasTag(tag))
        return;
    // A placed object is initialised twice; the share that was read is flipped only once.
    if (!tagApplied) {
        // Only the exact ends swap; a share such as 0.4 stays as it is, yet still counts as
        // applied.
        if (LinkPercentage == 1)
            SetPercentage(0);
        else if (LinkPercentage == 0)
            SetPercentage(1);
        tagApplied = true;
    }
    notifyPartner = true;
}

void SlideCompMass::Update(float) {
    const float p = LinkPercentage;
    if (transform) {
        // Linear between the two sizes: with MinScale.x 50, MaxScale.x 150 and p 0.25 the width is
        // 75.
        transform->scale = {MinScale.x + (MaxScale.x - MinScale.x) * p,
                            MinScale.y + (MaxScale.y - MinScale.y) * p};
        transform->BuildMatrix();
        // The ends are inset by 1 unit: on a track from 0 to 100, p 0.25 gives 1 + 98 * 0.25 =
        // 25.5.
        transform->position.x = PositionAt(p);
        transform->BuildMatrix();
    }
    // The request stays pending while there is no partner, so one linked later still gets its
    // share, once. The partner's own Update moves it.
    if (notifyPartner && partner) {
        partner->SetPercentage(1 - p);
        notifyPartner = false;
    }
}

bool SlideCompMass::HeldAtTrackEnd(float x, float vx) const {
    if (MaxX == MinX)
        return true; // a track of zero length has nowhere to slide
    // Uses the same prediction as the moving state, so both agree on what an end is. On a track
    // from 0 to 100, a box at 99 with vx 200 is predicted at 102.2, past 101, and counts as held;
    // with vx 100 it reaches only 100.6 and does not.
    const StateSlideBoxMoving::Move move = StateSlideBoxMoving::Next(*this, x, vx);
    return move.atEnd && std::fabs(PositionAt(move.share) - x) < 0.5f;
}

void SlideCompMass::Destroy() {
    if (gMassManager)
        gMassManager->RemoveSlideMass(this);
    if (gLinkManager)
        gLinkManager->RemoveLinkedObject(this);
}

void SlideCompMass::Deserialize(ISerializer& reader) {
    Fields().Read(reader);
    // A newly read share has not been flipped yet, so the next Initialize may flip it again.
    tagApplied = false;
}

void SlideCompMass::Serialize(IDeserializer& writer) {
    Fields().Write(writer, TypeName);
}

void SlideCompMass::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}

void SlideCompMass::SetPairID(int value) {
    // A partner belongs to the old pair, so a new ID drops it; setting the same ID keeps it.
    if (value != PairID)
        partner = nullptr;
    PairID = value;
}

void SlideCompMass::SetLinkPercentage(float value) {
    // Clamped to 0 to 1 before the partner gets the complement: 1.4 becomes 1 and the partner 0.
    float set = value <= 0 ? 0.0f : value > 1 ? 1.0f : value;
    SetPercentage(set);
    if (partner)
        partner->SetPercentage(1 - set);
}

namespace {

void GetPairID(void* value, void* client) {
    *static_cast<int*>(value) = static_cast<SlideCompMass*>(client)->PairID;
}
void SetPairIDFromBar(const void* value, void* client) {
    // Goes through the setter so that an edit in the bar also drops a partner of the old pair.
    static_cast<SlideCompMass*>(client)->SetPairID(*static_cast<const int*>(value));
}
void GetLinkPercentage(void* value, void* client) {
    *static_cast<float*>(value) = static_cast<SlideCompMass*>(client)->LinkPercentage;
}
void SetLinkPercentageFromBar(const void* value, void* client) {
    // Goes through the setter so that an edit in the bar is clamped and reaches the partner at
    // once.
    static_cast<SlideCompMass*>(client)->SetLinkPercentage(*static_cast<const float*>(value));
}

} // namespace

// The block's order; the bar shows both ends' x first, then their scales.
FieldList SlideCompMass::Fields() const {
    auto* self = const_cast<SlideCompMass*>(this); // the list reads and writes through it
    FieldList fields(TypeName);
    fields.Float(self->MinX, "MinX", "MinX", nullptr).RowAt(0);
    fields.Pair(self->MinScale, "MinScaleX", "MinScaleY", "MinScale", nullptr).RowAt(2);
    fields.Float(self->MaxX, "MaxX", "MaxX", nullptr).RowAt(1);
    fields.Pair(self->MaxScale, "MaxScaleX", "MaxScaleY", "MaxScale", nullptr).RowAt(3);
    fields.Int(self->PairID, "PairID", "PairID", "pairId")
        .Through(GetPairID, SetPairIDFromBar, self)
        .DumpAt(1);
    fields.Float(self->LinkPercentage, "LinkPercentage", "LinkPercentage", "linkPercentage")
        .Through(GetLinkPercentage, SetLinkPercentageFromBar, self)
        .DumpAt(0);
    fields.Flag(self->Inverted, "Inverted", "Inverted", nullptr);
    fields.Word(self->tag, "", "", nullptr);
    fields.Partner(self->partner, "partner");
    return fields;
}

void SlideCompMass::AddEditorUI(TweakBar* bar) {
    Fields().AddRows(bar);
}

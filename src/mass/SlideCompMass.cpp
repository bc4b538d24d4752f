#include "mass/SlideCompMass.h"

#include "editor/TweakWrappers.h"
#include "flow/GameStateManager.h"
#include "mass/MassManager.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "simulation/CompPhysics.h"
#include "simulation/LinkManager.h"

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
    transform = dynamic_cast<CompTransform*>(Sibling("CompTransform"));
    physics = dynamic_cast<CompPhysics*>(Sibling("CompPhysics"));
    if (!gGameStateManager || !gGameStateManager->HasTag(tag))
        return;
    // A placed object is initialised twice; the share that was read is flipped only once.
    if (!tagApplied) {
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
        transform->scale = {MinScale.x + (MaxScale.x - MinScale.x) * p,
                            MinScale.y + (MaxScale.y - MinScale.y) * p};
        transform->BuildMatrix();
        transform->position.x = PositionAt(p);
        transform->BuildMatrix();
    }
    if (notifyPartner && partner) {
        partner->SetPercentage(1 - p);
        notifyPartner = false;
    }
}

void SlideCompMass::Destroy() {
    if (gMassManager)
        gMassManager->RemoveSlideMass(this);
    if (gLinkManager)
        gLinkManager->RemoveLinkedObject(this);
}

void SlideCompMass::Deserialize(ISerializer& reader) {
    reader.ReadFloat(MinX);
    reader.ReadVec2(MinScale);
    reader.ReadFloat(MaxX);
    reader.ReadVec2(MaxScale);
    reader.ReadInt(PairID);
    reader.ReadFloat(LinkPercentage);
    int inverted = Inverted ? 1 : 0;
    reader.ReadInt(inverted);
    Inverted = inverted != 0;
    reader.ReadString(tag);
    tagApplied = false;
}

void SlideCompMass::Serialize(IDeserializer& writer) {
    writer.WriteString("SlideCompMass");
    writer.WriteFloat(MinX);
    writer.WriteVec2(MinScale);
    writer.WriteFloat(MaxX);
    writer.WriteVec2(MaxScale);
    writer.WriteInt(PairID);
    writer.WriteFloat(LinkPercentage);
    writer.WriteInt(Inverted ? 1 : 0);
    writer.WriteString(tag);
}

void SlideCompMass::DumpFields(JsonWriter& w) const {
    w.Key("linkPercentage");
    w.Number(LinkPercentage);
    w.Key("pairId");
    w.Int(PairID);
    w.Key("partner");
    const auto* other = dynamic_cast<const Component*>(partner);
    if (other && other->owner)
        w.Int(other->owner->id);
    else
        w.Null();
}

void SlideCompMass::SetPairID(int value) {
    if (value != PairID)
        partner = nullptr;
    PairID = value;
}

void SlideCompMass::SetLinkPercentage(float value) {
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
    static_cast<SlideCompMass*>(client)->SetPairID(*static_cast<const int*>(value));
}
void GetLinkPercentage(void* value, void* client) {
    *static_cast<float*>(value) = static_cast<SlideCompMass*>(client)->LinkPercentage;
}
void SetLinkPercentageFromBar(const void* value, void* client) {
    static_cast<SlideCompMass*>(client)->SetLinkPercentage(*static_cast<const float*>(value));
}

} // namespace

void SlideCompMass::AddEditorUI(TweakBar* bar) {
    AddFloat(bar, "MinX", &MinX, "MinX");
    AddFloat(bar, "MaxX", &MaxX, "MaxX");
    AddFloat(bar, "MinScaleX", &MinScale.x, "MinScale");
    AddFloat(bar, "MinScaleY", &MinScale.y, "MinScale");
    AddFloat(bar, "MaxScaleX", &MaxScale.x, "MaxScale");
    AddFloat(bar, "MaxScaleY", &MaxScale.y, "MaxScale");
    AddIntAccessor(GetPairID, this, bar, "PairID", SetPairIDFromBar, "PairID");
    AddFloatAccessor(GetLinkPercentage, this, bar, "LinkPercentage", SetLinkPercentageFromBar,
                     "LinkPercentage");
    AddBool(bar, "Inverted", &Inverted, "Inverted");
    for (const char* group : {"MinX", "MaxX", "MinScale", "MaxScale", "PairID", "LinkPercentage", "Inverted"})
        PlaceGroup(group, "SlideCompMass", bar);
    PlaceGroup("SlideCompMass", "Components", bar);
}

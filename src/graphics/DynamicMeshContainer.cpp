/*
 * Keeps a list of wave ribbons, each paired with the object it runs towards, and rebuilds and
 * draws them on each Update. Deserialize fills the shared settings and takes the texture
 * references, Initialize finds the transform, and AddOrRefreshWave then copies those settings into
 * a new or existing wave. A changed setting therefore reaches a wave only at its next refresh. The
 * container owns the waves but not their targets, so RemoveWavesTo has to run before a target is
 * deleted.
 */
#include "graphics/DynamicMeshContainer.h"
#include "objects/FieldList.h"

#include "editor/TweakWrappers.h"
#include "graphics/DynamicMesh.h"
#include "graphics/Graphics.h"
#include "graphics/MeshDrawTarget.h"
#include "graphics/ResourcesManager.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"

#include <algorithm>

DynamicMeshContainer::~DynamicMeshContainer() {
    DeleteWaves();
}

// The list holds owning raw pointers, so each wave is deleted before the list is cleared. The
// clearing lets Destroy and the destructor both call this without deleting a wave twice.
void DynamicMeshContainer::DeleteWaves() {
    for (Wave& wave : waves)
        delete wave.first;
    waves.clear();
}

void DynamicMeshContainer::Initialize() {
    transform = Sibling<CompTransform>();
    if (gGraphics)
        gGraphics->AddMeshContainer(this);
    // No block holds these two speeds, so a value set earlier goes back to 1 here.
    textureSpeed = waveSpeed = 1;
}

void DynamicMeshContainer::Destroy() {
    DeleteWaves();
    ReleaseTextures();
    if (!gGraphics)
        return;
    auto& list = gGraphics->meshContainers;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end())
        list.erase(it);
}

void DynamicMeshContainer::Update(float dt) {
    for (Wave& wave : waves) {
        // Rebuilding each time before drawing lets the ribbon follow a source or target that has
        // moved.
        wave.first->Rebuild(wave.second);
        wave.first->Draw(gMeshDrawTarget, dt);
    }
}

void DynamicMeshContainer::Deserialize(ISerializer& reader) {
    Fields().Read(reader);
    // A block asking for 50000 segments gets 10000, before CopySettings can hand the count to a
    // wave.
    segments = std::min(segments, DynamicMesh::MaxSegments);
    HoldTextures();
}

// The container holds one reference to each of its two textures: a block read again (a level
// override) trades the old ones for the new, and Destroy gives them back.
void DynamicMeshContainer::HoldTextures() {
    // Reading has already overwritten textureA and textureB, so the old references go back under
    // the names kept in heldA and heldB.
    ReleaseTextures();
    if (!gResourcesManager)
        return;
    gResourcesManager->LoadTexture(textureA);
    gResourcesManager->LoadTexture(textureB);
    heldA = textureA;
    heldB = textureB;
    holding = true;
}

void DynamicMeshContainer::ReleaseTextures() {
    if (holding && gResourcesManager) {
        gResourcesManager->ReleaseTexture(heldA);
        gResourcesManager->ReleaseTexture(heldB);
    }
    // With the flag cleared, a second call gives nothing back twice.
    holding = false;
}

void DynamicMeshContainer::Serialize(IDeserializer& writer) {
    Fields().Write(writer, TypeName);
}

void DynamicMeshContainer::CopySettings(DynamicMesh& wave, float fadeRadius) const {
    wave.segments = segments;
    wave.textureA = textureA;
    wave.textureB = textureB;
    wave.thickness = thickness;
    wave.repeat = repeat;
    wave.radius = radius;
    wave.period = period;
    wave.textureSpeed = textureSpeed;
    wave.waveSpeed = waveSpeed;
    wave.fadeRadius = fadeRadius;
}

DynamicMesh* DynamicMeshContainer::FindWave(const GameObject* target) const {
    for (const Wave& wave : waves)
        if (wave.second == target)
            return wave.first;
    return nullptr;
}

void DynamicMeshContainer::RemoveWavesTo(const GameObject* target) {
    for (auto it = waves.begin(); it != waves.end();) {
        if (it->second != target) {
            ++it;
            continue;
        }
        delete it->first;
        // erase returns the next entry, so the loop steps forward by itself only past entries that
        // stay.
        it = waves.erase(it);
    }
}

void DynamicMeshContainer::AddOrRefreshWave(GameObject* target, float fadeRadius) {
    if (!owner || !owner->alive)
        return;
    // A running wave is updated in place, which keeps its wave and pulse clocks going instead of
    // starting them over.
    if (DynamicMesh* existing = FindWave(target)) {
        CopySettings(*existing, fadeRadius);
        existing->Rebuild(target);
        return;
    }
    auto* wave = new DynamicMesh();
    CopySettings(*wave, fadeRadius);
    wave->source = transform;
    wave->Rebuild(target);
    waves.emplace_back(wave, target);
}

void DynamicMeshContainer::DumpFields(JsonWriter& w) const {
    w.Key("waves");
    w.BeginArray();
    for (const Wave& wave : waves) {
        w.BeginObject();
        w.Key("target");
        if (wave.second)
            w.Int(wave.second->id);
        else
            w.Null();
        w.Key("pulseTime");
        w.Number(wave.first->pulseTime);
        w.EndObject();
    }
    w.EndArray();
}

// The block's order; the bar shows the repeat first, and the two speeds, which no block holds.
FieldList DynamicMeshContainer::Fields() const {
    auto* self = const_cast<DynamicMeshContainer*>(this); // the list reads and writes through it
    FieldList fields("DynamicMesh", false);
    fields.Word(self->textureA, "", "", nullptr);
    fields.Word(self->textureB, "", "", nullptr);
    fields.Int(self->segments, "", "", nullptr);
    fields.Float(self->thickness, "thickness_", "Thickness", nullptr);
    fields.Int(self->repeat, "repeat_", "Repeat", nullptr).RowAt(0);
    fields.Float(self->radius, "radius_", "Radius", nullptr);
    fields.Float(self->period, "period_", "Period", nullptr);
    fields.Float(self->textureSpeed, "textureSpeed_", "Texturespeed", nullptr).NotInFile();
    fields.Float(self->waveSpeed, "waveSpeed_", "WaveSpeed", nullptr).NotInFile();
    return fields;
}

void DynamicMeshContainer::AddEditorUI(TweakBar* bar) {
    Fields().AddRows(bar);
}

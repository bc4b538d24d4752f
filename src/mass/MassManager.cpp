/*
 * Runs the click boxes' mass exchange for a frame and keeps lists of mass components that it does
 * not own. Update first updates the slides, then each click mass together with its links to nearby
 * boxes, and reads the mouse last; a click on a box below its last stage takes the mass out of the
 * boxes within its radius. A click or an undo writes StageIndex, and ClickCompMass::Update turns
 * that into physics mass and target size. The link pass works from linkTransforms, linkReach and
 * linkIndex, which PrepareLinks rebuilds every frame.
 */
#include "mass/MassManager.h"

#include "engine/InputManager.h"
#include "gameplay/AreaBehavior.h"
#include "graphics/DynamicMesh.h"
#include "graphics/DynamicMeshContainer.h"
#include "graphics/Emitter.h"
#include "mass/ClickCompMass.h"
#include "mass/NextStepBehavior.h"
#include "mass/SlideCompMass.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Rectangle.h"

#include <algorithm>

MassManager* gMassManager = nullptr;

namespace {

CompTransform* TransformOf(const Component* c) {
    return c && c->owner ? c->owner->Get<CompTransform>() : nullptr;
}

Emitter* EmitterOf(const Component* c) {
    return c && c->owner ? c->owner->Get<Emitter>() : nullptr;
}

DynamicMeshContainer* MeshesOf(const Component* c) {
    return c && c->owner ? c->owner->Get<DynamicMeshContainer>() : nullptr;
}

// True when a sample point of T's box lies at a squared distance of at most r2 from the centre.
bool AnySampleWithin(Vec2 centre, const CompTransform& t, float r2) {
    Vec2 samples[8];
    Rectangle(t.scale.x, t.scale.y, 0, t.position).SamplePoints(samples);
    for (const Vec2& p : samples) {
        float dx = p.x - centre.x, dy = p.y - centre.y;
        // A point exactly on the circle counts, and a NaN fails. MassLinkIndex widens its reach to
        // cover the rounding of this float test, so the two must change together.
        if (dx * dx + dy * dy <= r2)
            return true;
    }
    return false;
}

void RestartPulse(DynamicMesh& wave) {
    wave.pulseTime = 0;
    wave.pulseFraction = 0;
}

// Deletes the first wave of the container that points at the target, its pulse reset first.
void RemoveWave(DynamicMeshContainer& meshes, const GameObject* target) {
    for (auto it = meshes.waves.begin(); it != meshes.waves.end(); ++it) {
        if (it->second != target)
            continue;
        RestartPulse(*it->first);
        delete it->first;
        // The erase invalidates the iterator, so the loop must not go on after it.
        meshes.waves.erase(it);
        return;
    }
}

void SetPosition(CompTransform& t, Vec2 position) {
    t.position = position;
    t.BuildMatrix();
}

void SetScale(CompTransform& t, Vec2 scale) {
    t.scale = scale;
    t.BuildMatrix();
}

} // namespace

MassManager::MassManager() {
    gMassManager = this;
}

MassManager::~MassManager() {
    clickMasses.clear();
    slideMasses.clear();
    // The destructor of ClickCompMass tests this pointer, so a component that outlives the manager
    // does not reach into a dead list.
    gMassManager = nullptr;
}

void MassManager::Initialize() {
    if (!gFactory)
        return;
    gFactory->Register<ClickCompMass>();
    gFactory->Register<SlideCompMass>();
}

void MassManager::Shutdown() {
    clickMasses.clear();
}

void MassManager::AddClickMass(ClickCompMass* click) {
    clickMasses.push_back(click);
}

void MassManager::AddSlideMass(SlideCompMass* slide) {
    slideMasses.push_back(slide);
}

void MassManager::RemoveClickMass(ClickCompMass* click) {
    auto it = std::find_if(clickMasses.begin(), clickMasses.end(),
                           [click](const ClickCompMass* c) { return c->owner == click->owner; });
    if (it != clickMasses.end())
        clickMasses.erase(it);
}

void MassManager::RemoveSlideMass(SlideCompMass* slide) {
    auto it = std::find_if(slideMasses.begin(), slideMasses.end(),
                           [slide](const SlideCompMass* s) { return s->owner == slide->owner; });
    if (it != slideMasses.end())
        slideMasses.erase(it);
}

void MassManager::ForgetClickMass(ClickCompMass* click) {
    // Compares addresses only and reads nothing of the component, which is being destroyed; one
    // that Destroy already removed is simply not found.
    clickMasses.erase(std::remove(clickMasses.begin(), clickMasses.end(), click), clickMasses.end());
}

void MassManager::ForgetSlideMass(SlideCompMass* slide) {
    slideMasses.erase(std::remove(slideMasses.begin(), slideMasses.end(), slide), slideMasses.end());
}

// Queries ---------------------------------------------------------------------------------

bool MassManager::WithinRadius(const ClickCompMass& c, const CompTransform& t) {
    const CompTransform* own = TransformOf(&c);
    if (!own)
        return false;
    // Comparing squares saves a root: a radius of 30 is tested as 900. The test is one-sided, from
    // c's centre to t's sample points, so swapping the two boxes can change the answer.
    return AnySampleWithin(own->position, t, c.RadiusMass * c.RadiusMass);
}

bool MassManager::WithinTwiceRadius(const ClickCompMass& c, const CompTransform& t) {
    const CompTransform* own = TransformOf(&c);
    if (!own)
        return false;
    // Four times the square is the square of twice the radius: 30 gives 3600, a reach of 60.
    // PrepareLinks repeats this expression.
    return AnySampleWithin(own->position, t, 4 * (c.RadiusMass * c.RadiusMass));
}

int MassManager::PreviewStage(size_t i) const {
    const ClickCompMass& click = *clickMasses[i];
    // Foresees TransferMass: a neighbour at stage 1 within the radius would hand over its mass and
    // bring this box to stage 1. With no such neighbour the preview is stage 0.
    for (size_t j = 0; j < clickMasses.size(); ++j) {
        if (j == i || clickMasses[j]->StageIndex != 1)
            continue;
        const CompTransform* other = TransformOf(clickMasses[j]);
        if (other && WithinRadius(click, *other))
            return 1;
    }
    return 0;
}

bool MassManager::IsUnderMouse(const ClickCompMass& c, bool& hover) const {
    const CompTransform* t = TransformOf(&c);
    if (!t || !gInputManager)
        return false;
    // `hover` is only raised here, not lowered, so the caller must pass it in as false.
    if (Rectangle(t->scale.x, t->scale.y, 0, t->position).Contains(gInputManager->mouseWorld))
        hover = true;
    // A box at its last stage still reports the hover but takes no click: with 2 stages, only
    // stage 0 can be clicked.
    return hover && c.StageIndex < c.LastStageIndex() && gInputManager->LeftTriggered();
}

void MassManager::UndoLastClick() {
    for (ClickCompMass* click : clickMasses) {
        if (click->stageHistory[0] != -1) {
            click->StageIndex = click->stageHistory[0];
            click->VirtualMass = click->massHistory[0];
            // Takes the newest entry off: the others move one place forward and the last slot
            // becomes empty, so repeated undos run out after at most 5.
            for (int k = 0; k + 1 < ClickCompMass::HistorySize; ++k) {
                click->stageHistory[k] = click->stageHistory[k + 1];
                click->massHistory[k] = click->massHistory[k + 1];
            }
            click->stageHistory[ClickCompMass::HistorySize - 1] = -1;
            click->massHistory[ClickCompMass::HistorySize - 1] = -1.0f;
        }
        if (const Stage* stage = click->CurrentStage())
            click->targetScale = {stage->ScaleX, stage->ScaleY};
    }
}

// The frame ------------------------------------------------------------------------------

void MassManager::Update(float dt) {
    for (size_t s = 0; s < slideMasses.size(); ++s)
        slideMasses[s]->Update(dt);

    bool anyChanging = false;
    // Comes before the loop because UpdateLinks reads the cached transforms of all boxes, not just
    // of those already updated.
    PrepareLinks();
    for (size_t i = 0; i < clickMasses.size(); ++i) {
        clickMasses[i]->Update(dt);
        if (clickMasses[i]->changing)
            anyChanging = true;
        UpdateLinks(i);
    }

    size_t clicked = 0;
    // `clicked` means something only when UpdateMouse returns true. The transfer follows the
    // update loop, so the new stages reach mass and target size in the next frame.
    if (UpdateMouse(anyChanging, clicked))
        TransferMass(clicked);
}

// A click mass's own update changes its stage, mass and target scale, never a transform, so
// the boxes found here stay right through the link pass.
void MassManager::PrepareLinks() {
    // Slot i belongs to clickMasses[i] and the index answers in the same numbers, so the list must
    // keep its order until the link pass ends.
    linkTransforms.resize(clickMasses.size());
    linkReach.resize(clickMasses.size());
    for (size_t i = 0; i < clickMasses.size(); ++i) {
        const ClickCompMass& click = *clickMasses[i];
        linkTransforms[i] = TransformOf(&click);
        linkReach[i] = 4 * (click.RadiusMass * click.RadiusMass); // as WithinTwiceRadius squares it
    }
    linkIndex.Build(linkTransforms, linkReach);
}

// A box that holds mass shows particles and a wave towards each empty box near it; the wave
// goes away when the two stop being a holder and an empty box. Only the boxes the index finds
// around box i can pass the radius test, and each holder's particles and waves are touched
// only by its own pairs, so visiting those in order gives the all-pairs result.
void MassManager::UpdateLinks(size_t i) {
    ClickCompMass& receiver = *clickMasses[i];
    const CompTransform* receiverTransform = linkTransforms[i];
    if (!receiverTransform)
        return; // no radius test passes without the receiver's position
    const float reach2 = linkReach[i];
    linkIndex.Near(i, receiverTransform->position, reach2, linkCandidates);
    for (uint32_t j : linkCandidates) {
        ClickCompMass& holder = *clickMasses[j];
        const CompTransform* holderTransform = linkTransforms[j];
        if (!holderTransform || !AnySampleWithin(receiverTransform->position, *holderTransform, reach2))
            continue;
        DynamicMeshContainer* meshes = MeshesOf(&holder);
        // Goes by reachedStage, not StageIndex, so a link does not switch the moment a click
        // changes StageIndex.
        if (receiver.reachedStage == 0 && holder.reachedStage > 0) {
            if (Emitter* emitter = EmitterOf(&holder))
                emitter->AddTarget(receiverTransform->position.x, receiverTransform->position.y);
            if (meshes)
                meshes->AddOrRefreshWave(receiver.owner, receiver.RadiusMass);
        } else if (meshes) {
            RemoveWave(*meshes, receiver.owner);
        }
    }
}

bool MassManager::UpdateMouse(bool anyChanging, size_t& u) {
    for (size_t i = 0; i < clickMasses.size(); ++i) {
        ClickCompMass& click = *clickMasses[i];
        bool hover = false;
        bool clicked = IsUnderMouse(click, hover);
        if (!hover) {
            Emitter* emitter = EmitterOf(&click);
            const CompTransform* t = TransformOf(&click);
            if (emitter && t) {
                // Puts the emitter back on the box's own centre and ends the hold that ShowHover
                // set.
                emitter->emitPosition = t->position;
                emitter->holdPosition = false;
            }
            continue;
        }
        ShowHover(click, anyChanging, i);
        if (clicked && !anyChanging) {
            u = i;
            return true;
        }
        // The first hovered box in list order takes the mouse, even when it cannot be clicked;
        // boxes after it are not visited this frame.
        return false;
    }
    ClearMarkers();
    return false;
}

// The preview of the hovered box's next size, standing on its current bottom edge, and the
// radius marker around it. A box at its last stage shows nothing.
void MassManager::ShowHover(ClickCompMass& click, bool anyChanging, size_t i) {
    CompTransform* t = TransformOf(&click);
    if (!t || click.StageIndex >= click.LastStageIndex())
        return;
    Vec2 p = t->position;
    // While any box is changing there is no next stage to show, and only the area marker below is
    // updated.
    const Stage* next = anyChanging ? nullptr : click.StageAt(PreviewStage(i));
    Vec2 previewScale = next ? Vec2{next->ScaleX, next->ScaleY} : Vec2{0, 0};
    // Half the height difference keeps one edge still: a box at y 100 and 50 high, with a preview
    // 150 high, gives y 150, and both have an edge at 75.
    Vec2 previewPosition{p.x, p.y + (previewScale.y - t->scale.y) / 2};
    if (next) {
        if (Emitter* emitter = EmitterOf(&click)) {
            emitter->holdPosition = true;
            emitter->posMin = emitter->posMax = {previewScale.x / 2, previewScale.y / 2};
            emitter->emitPosition = previewPosition;
        }
    }
    if (areaMarker) {
        if (areaMarker->transform)
            SetPosition(*areaMarker->transform, p);
        areaMarker->areaRadius = click.RadiusMass;
    }
    if (nextStepMarker && next && nextStepMarker->transform) {
        SetPosition(*nextStepMarker->transform, previewPosition);
        SetScale(*nextStepMarker->transform, previewScale);
    }
}

void MassManager::ClearMarkers() {
    // Either marker may be missing or lack a transform; the area radius is reset even without a
    // transform.
    if (areaMarker) {
        if (areaMarker->transform)
            SetPosition(*areaMarker->transform, {0, 0});
        areaMarker->areaRadius = 0;
    }
    if (nextStepMarker && nextStepMarker->transform) {
        SetPosition(*nextStepMarker->transform, {0, 0});
        SetScale(*nextStepMarker->transform, {0, 0});
    }
}

// Every box within the clicked box's radius that holds mass gives it up; the clicked box takes
// stage 1 when at least one did. Every box's history is pushed either way.
void MassManager::TransferMass(size_t u) {
    ClickCompMass& clicked = *clickMasses[u];
    std::vector<ClickCompMass*> donors;
    for (size_t i = 0; i < clickMasses.size(); ++i) {
        ClickCompMass& click = *clickMasses[i];
        for (int k = 1; k < ClickCompMass::HistorySize; ++k) {
            click.stageHistory[k] = click.stageHistory[0];
            click.massHistory[k] = click.massHistory[0];
        }
        // Saves stage and mass as they were before this click, so it must come before the stage
        // writes below.
        click.stageHistory[0] = click.StageIndex;
        click.massHistory[0] = click.VirtualMass;
        const CompTransform* t = TransformOf(&click);
        // The clicked box is no donor to itself, and a box at stage 0 has nothing to give. The
        // distance counts from the clicked box, with its radius.
        if (i != u && t && WithinRadius(clicked, *t) && click.StageIndex > 0)
            donors.push_back(&click);
    }
    for (ClickCompMass* donor : donors) {
        if (donor->StageIndex != 0) {
            // Only the waves towards the clicked box start their pulse over; the donor's other
            // waves run on.
            if (DynamicMeshContainer* meshes = MeshesOf(donor))
                for (auto& [wave, target] : meshes->waves)
                    if (target == clicked.owner)
                        RestartPulse(*wave);
        }
        donor->StageIndex = 0;
    }
    // Stages are not added up: donors at stages 1 and 3 still give stage 1.
    if (!donors.empty())
        clicked.StageIndex = 1;
}

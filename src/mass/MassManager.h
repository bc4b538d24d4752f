#pragma once
#include "engine/ISystem.h"
#include "mass/MassLinkIndex.h"
#include <vector>

class AreaBehavior;
class ClickCompMass;
class CompTransform;
class NextStepBehavior;
class SlideCompMass;

// Steps the click and slide masses, links boxes that hold mass to empty boxes near them,
// previews the hovered box's next size and turns a click on a box into a mass transfer.
class MassManager : public ISystem {
public:
    std::vector<ClickCompMass*> clickMasses; // not owning, creation order
    std::vector<SlideCompMass*> slideMasses; // not owning, creation order
    AreaBehavior* areaMarker = nullptr;
    NextStepBehavior* nextStepMarker = nullptr;

    MassManager();
    ~MassManager() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override;
    static constexpr const char* TypeName = "MassManager";
    std::string GetName() override { return TypeName; }

    void AddClickMass(ClickCompMass* click);
    void AddSlideMass(SlideCompMass* slide);
    // Removes the first click mass that belongs to the same object as the given one.
    void RemoveClickMass(ClickCompMass* click);
    // Removes the first slide mass that belongs to the given slide mass's object.
    void RemoveSlideMass(SlideCompMass* slide);
    // Removes every entry of exactly this component (used when it is deleted).
    void ForgetClickMass(ClickCompMass* click);
    void ForgetSlideMass(SlideCompMass* slide);

    // Rolls every click mass back by one history entry and resets its target scale.
    void UndoLastClick();
    // True when one of the eight sample points of T's box lies within C's radius (inclusive).
    static bool WithinRadius(const ClickCompMass& c, const CompTransform& t);
    static bool WithinTwiceRadius(const ClickCompMass& c, const CompTransform& t);
    // 1 when another click mass at stage 1 lies within the radius of click mass i, else 0.
    int PreviewStage(size_t i) const;
    // The pick test: sets hover when the mouse is over C's box; true when C was also clicked
    // in this frame and can still grow a stage.
    bool IsUnderMouse(const ClickCompMass& c, bool& hover) const;

private:
    // The boxes around each box for the link pass; boxes do not move during it.
    void PrepareLinks();
    void UpdateLinks(size_t i);
    // Returns true and sets u when a box was clicked.
    bool UpdateMouse(bool anyChanging, size_t& u);
    void ShowHover(ClickCompMass& click, bool anyChanging, size_t i);
    void ClearMarkers();
    void TransferMass(size_t u);

    MassLinkIndex linkIndex;
    std::vector<const CompTransform*> linkTransforms; // per click mass, this frame
    std::vector<float> linkReach;                     // (2 x radius)², per click mass
    std::vector<uint32_t> linkCandidates;
};

extern MassManager* gMassManager;

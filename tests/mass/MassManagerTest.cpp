/*
 * Checks how the mass manager moves mass between click boxes, with real components but no window.
 * Tests place boxes, set the mouse state, run mass.Update and read the stages, histories, markers
 * and links straight from the components. A click raises the chosen box by one stage and empties
 * the holders within its radius; the state before it goes into histories kept per box, which
 * UndoLastClick walks back. Stages change at once, while boxes begin to change size when the
 * behaviours run in Frame.
 */
#include "MassWorld.h"

#include "gameplay/AreaBehavior.h"
#include "graphics/DynamicMesh.h"
#include "graphics/DynamicMeshContainer.h"
#include "graphics/Emitter.h"
#include "mass/NextStepBehavior.h"
#include "objects/ComponentCreator.h"

#include <array>

namespace {

// Two sizes: 100 x 100, then 200 x 200.
const char* const Movable = "5 100 100 20 200 200";
// The same sizes, immovable at both stages, so that frames leave the boxes where they stand.
const char* const Fixed = "1e6 100 100 1e6 200 200";

class MassManagerTest : public MassWorld {
protected:
    // Stores a component straight in the object's map, without the factory and without calling
    // Initialize. The owner is therefore set by hand, and typeName must be the name by which other
    // code finds the component.
    template <class T> T* Attach(GameObject* o, const std::string& typeName, T* component) {
        o->components[typeName] = component;
        component->owner = o;
        return component;
    }
    Emitter* AddEmitter(GameObject* o) { return Attach(o, "Emitter", new Emitter()); }
    DynamicMeshContainer* AddMeshes(GameObject* o) {
        auto* meshes = Attach(o, "DynamicMeshContainer", new DynamicMeshContainer());
        meshes->Initialize();
        return meshes;
    }
    std::array<int, 3> Stages(GameObject* a, GameObject* b, GameObject* c) {
        return {ClickOf(a)->StageIndex, ClickOf(b)->StageIndex, ClickOf(c)->StageIndex};
    }
};

TEST_F(MassManagerTest, ClickingAnEmptyBoxEmptiesEveryHolderWithinItsRadius) {
    // b and c are 200 wide, so their near edges are 100 from a, inside its radius of 300; far
    // begins at 900. Although two boxes give, a rises by a single stage.
    GameObject* a = ClickBox(0, 0, 0, 300, Movable);
    GameObject* b = ClickBox(200, 0, 1, 300, Movable);
    GameObject* c = ClickBox(-200, 0, 1, 300, Movable);
    GameObject* far = ClickBox(1000, 0, 1, 300, Movable);
    Click(0, 0);
    EXPECT_EQ(ClickOf(a)->StageIndex, 1);
    EXPECT_EQ(ClickOf(b)->StageIndex, 0);
    EXPECT_EQ(ClickOf(c)->StageIndex, 0);
    EXPECT_EQ(ClickOf(far)->StageIndex, 1);
    // Every box, donor or not, remembers its state before the click.
    EXPECT_EQ(ClickOf(a)->stageHistory[0], 0);
    EXPECT_EQ(ClickOf(far)->stageHistory[0], 1);
    EXPECT_FLOAT_EQ(ClickOf(b)->massHistory[0], 20);
    EXPECT_EQ(ClickOf(b)->stageHistory[1], -1);
}

TEST_F(MassManagerTest, AClickWithoutDonorOnlyPushesTheHistories) {
    GameObject* a = ClickBox(0, 0, 0, 300, Movable);
    // This box is in reach but at stage 0, and far holds mass but is out of reach, so neither can
    // give.
    GameObject* empty = ClickBox(200, 0, 0, 300, Movable);
    GameObject* far = ClickBox(1000, 0, 1, 300, Movable);
    Click(0, 0);
    EXPECT_EQ(Stages(a, empty, far), (std::array<int, 3>{0, 0, 1}));
    for (GameObject* o : {a, empty, far}) {
        EXPECT_EQ(ClickOf(o)->stageHistory[0], ClickOf(o)->StageIndex);
        EXPECT_FLOAT_EQ(ClickOf(o)->massHistory[0], ClickOf(o)->VirtualMass);
    }
}

TEST_F(MassManagerTest, ABoxAtItsLastStageIsHoveredButNotClicked) {
    // Cleared markers go to (0, 0), so a start at (5, 5) shows whether the click touched them.
    Make("CompTransform 5 5 1 1 0 AreaBehavior");
    Make("CompTransform 5 5 1 1 0 NextStepBehavior");
    logic.Update(FrameTime);
    GameObject* full = ClickBox(0, 0, 1, 300, Movable);
    GameObject* empty = ClickBox(150, 0, 0, 300, Movable);
    Emitter* emitter = AddEmitter(full);
    emitter->emitPosition = {-7, -7};
    Click(0, 0);
    EXPECT_EQ(ClickOf(full)->StageIndex, 1);
    EXPECT_EQ(ClickOf(empty)->StageIndex, 0);
    // Slot 0 is still unused (-1): a refused click pushes no history, unlike one that finds no
    // donor.
    EXPECT_EQ(ClickOf(full)->stageHistory[0], -1);
    // No preview, and the markers stay as they were (not even cleared).
    EXPECT_FALSE(emitter->holdPosition);
    EXPECT_EQ(emitter->emitPosition, (Vec2{-7, -7}));
    EXPECT_EQ(mass.areaMarker->transform->position, (Vec2{5, 5}));
    EXPECT_EQ(mass.nextStepMarker->transform->position, (Vec2{5, 5}));
}

// The distance runs from the click box's centre to the corners and edge midpoints of the other
// transform, and one point in reach is enough. At x = 150 and width 100 the left midpoint is at
// 150 - 50 = 100, so the box counts although its centre is outside.
TEST_F(MassManagerTest, RadiusTestsAreInclusiveAndUseTheEightSamplePoints) {
    GameObject* centre = ClickBox(0, 0, 0, 100, Movable);
    struct Case {
        Vec2 position, scale;
        bool within, withinTwice;
    };
    const Case cases[] = {
        {{150, 0}, {100, 100}, true, true},     // left midpoint at exactly 100
        {{150.5f, 0}, {100, 100}, false, true}, // 100.5
        {{70, 90}, {20, 20}, true, true},       // bottom-left corner (60, 80) at exactly 100
        {{0, -160}, {40, 120}, true, true},     // top midpoint (0, -100)
        {{250, 0}, {100, 100}, false, true},    // 200: exactly twice the radius
        {{250.5f, 0}, {100, 100}, false, false},
    };
    for (const Case& c : cases) {
        CompTransform t;
        t.position = c.position;
        t.scale = c.scale;
        EXPECT_EQ(MassManager::WithinRadius(*ClickOf(centre), t), c.within)
            << c.position.x << "," << c.position.y;
        EXPECT_EQ(MassManager::WithinTwiceRadius(*ClickOf(centre), t), c.withinTwice) << c.position.x;
    }
}

TEST_F(MassManagerTest, TwoClicksThenUndosWalkTheHistoryBack) {
    GameObject* a = ClickBox(0, 0, 0, 300, "5 100 100 20 200 200");
    GameObject* b = ClickBox(200, 0, 1, 300, "6 100 100 21 200 200");
    GameObject* c = ClickBox(400, 0, 0, 400, "7 100 100 22 200 200");
    // No Frame runs between the two clicks, so no box is marked as changing and the second click
    // is accepted.
    Click(0, 0); // b gives to a
    ASSERT_EQ(Stages(a, b, c), (std::array<int, 3>{1, 0, 0}));
    Click(400, 0); // a gives to c
    ASSERT_EQ(Stages(a, b, c), (std::array<int, 3>{0, 0, 1}));

    // Slot 0 holds the state before the second click, slots 1 to 4 the state before the first.
    EXPECT_EQ(ClickOf(a)->stageHistory[0], 1);
    // A push leaves the old slot 0 in each later slot. For a, the first click gives 0 followed by
    // -1s; the second gives 1 followed by 0s.
    for (int k = 1; k < ClickCompMass::HistorySize; ++k) {
        EXPECT_EQ(ClickOf(a)->stageHistory[k], 0) << k;
        EXPECT_EQ(ClickOf(b)->stageHistory[k], 1) << k;
        EXPECT_FLOAT_EQ(ClickOf(b)->massHistory[k], 21) << k;
    }

    // Undo 1 takes slot 0, undos 2 to 5 take the equal copies of the state before the first click,
    // and undo 6 finds the history used up and leaves the stages alone.
    const std::array<int, 3> expected[] = {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    for (int undo = 0; undo < 6; ++undo) {
        // No stage has this size, so the check below proves that the undo wrote targetScale. Even
        // the sixth undo writes it, for stage 0.
        ClickOf(a)->targetScale = {1, 1};
        mass.UndoLastClick();
        EXPECT_EQ(Stages(a, b, c), expected[undo]) << "undo " << undo + 1;
        EXPECT_EQ(ClickOf(a)->targetScale, (undo == 0 ? Vec2{200, 200} : Vec2{100, 100})) << undo + 1;
    }
    EXPECT_FLOAT_EQ(ClickOf(b)->VirtualMass, 21);
    EXPECT_FLOAT_EQ(ClickOf(c)->VirtualMass, 7);
    for (int k = 0; k < ClickCompMass::HistorySize; ++k) {
        EXPECT_EQ(ClickOf(c)->stageHistory[k], -1);
        EXPECT_FLOAT_EQ(ClickOf(c)->massHistory[k], -1);
    }
}

TEST_F(MassManagerTest, HoverPreviewsTheNextSizeOnTheBottomEdgeAndLeavingClearsTheMarkers) {
    auto* area = Make("CompTransform 0 0 1 1 0 AreaBehavior")->Get<AreaBehavior>();
    auto* next = Make("CompTransform 0 0 1 1 0 NextStepBehavior")->Get<NextStepBehavior>();
    GameObject* a = ClickBox(1000, 0, 0, 300, Movable);
    GameObject* b = ClickBox(1200, 0, 1, 300, Movable);
    Emitter* emitter = AddEmitter(a);
    logic.Update(FrameTime);
    ASSERT_EQ(mass.areaMarker, area);
    ASSERT_EQ(mass.nextStepMarker, next);

    input.mouseWorld = {1010, -40};
    mass.Update(FrameTime);
    // b holds mass within a's radius, so a would grow to its stage 1 (200 high, from 100).
    EXPECT_TRUE(emitter->holdPosition);
    // These are half the previewed size, 200 / 2 = 100. The bottom edge stays at -50, so the
    // previewed centre rises to -50 + 100 = 50.
    EXPECT_EQ(emitter->posMin, (Vec2{100, 100}));
    EXPECT_EQ(emitter->posMax, (Vec2{100, 100}));
    EXPECT_EQ(emitter->emitPosition, (Vec2{1000, 50}));
    EXPECT_EQ(next->transform->position, (Vec2{1000, 50}));
    EXPECT_EQ(next->transform->scale, (Vec2{200, 200}));
    EXPECT_EQ(area->transform->position, (Vec2{1000, 0}));
    // mass.Update hands over the radius; the marker's own update turns it into a size, 2 x 300 =
    // 600.
    logic.Update(FrameTime);
    EXPECT_EQ(area->transform->scale, (Vec2{600, 600}));

    ClickOf(b)->StageIndex = 0; // nothing to draw from: the preview is the current size
    mass.Update(FrameTime);
    EXPECT_EQ(emitter->emitPosition, (Vec2{1000, 0}));
    EXPECT_EQ(next->transform->scale, (Vec2{100, 100}));

    // Moving a as the mouse leaves shows that the emitter returns to the box's present position,
    // not to a remembered one.
    input.mouseWorld = {0, 500};
    TransformOf(a)->position = {990, 0};
    mass.Update(FrameTime);
    EXPECT_FALSE(emitter->holdPosition);
    EXPECT_EQ(emitter->emitPosition, (Vec2{990, 0}));
    EXPECT_EQ(area->transform->position, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(area->areaRadius, 0);
    EXPECT_EQ(next->transform->position, (Vec2{0, 0}));
    EXPECT_EQ(next->transform->scale, (Vec2{0, 0}));
}

TEST_F(MassManagerTest, AClickWhileABoxChangesSizeIsIgnoredAndOnlyTheAreaMarkerFollows) {
    auto* area = Make("CompTransform 0 0 1 1 0 AreaBehavior")->Get<AreaBehavior>();
    auto* next = Make("CompTransform 0 0 1 1 0 NextStepBehavior")->Get<NextStepBehavior>();
    GameObject* a = ClickBox(0, 0, 0, 300, Fixed);
    GameObject* b = ClickBox(300, 0, 1, 300, Fixed);
    GameObject* other = ClickBox(-1000, 0, 0, 250, Fixed);
    // Its near edge is 100 from the box at -1000, so a click there would find a donor if nothing
    // were changing.
    GameObject* holder = ClickBox(-800, 0, 1, 300, Fixed);
    Emitter* emitter = AddEmitter(other);
    Click(0, 0);
    ASSERT_EQ(ClickOf(a)->StageIndex, 1);
    Frame(); // the boxes see their new target sizes and start changing
    ASSERT_TRUE(ClickOf(a)->changing);
    ASSERT_TRUE(ClickOf(b)->changing);
    const Vec2 nextPosition = next->transform->position, nextScale = next->transform->scale;

    // Neither box here took part in the first click, so changing boxes block clicks on others too.
    Click(-1000, 0);
    EXPECT_EQ(ClickOf(other)->StageIndex, 0);
    EXPECT_EQ(ClickOf(holder)->StageIndex, 1);
    EXPECT_EQ(ClickOf(other)->stageHistory[1], -1); // no second history push
    EXPECT_FALSE(emitter->holdPosition);
    EXPECT_EQ(next->transform->position, nextPosition);
    EXPECT_EQ(next->transform->scale, nextScale);
    EXPECT_EQ(area->transform->position, (Vec2{-1000, 0}));
    EXPECT_FLOAT_EQ(area->areaRadius, 250);
}

TEST_F(MassManagerTest, HolderLinksToAnEmptyBoxAndTheLinkGoesWhenBothHoldMass) {
    // Links reach twice the empty box's radius, here 300, and are kept on the holder: its
    // container gets a wave for the empty box, and its emitter a target at that box's position.
    // far is beyond the reach and gets no wave.
    GameObject* empty = ClickBox(0, 0, 0, 150, Movable);
    GameObject* holder = ClickBox(350, 0, 1, 100, Movable); // left midpoint at 250: within 2 x 150
    GameObject* far = ClickBox(2000, 0, 1, 100, Movable);
    Emitter* emitter = AddEmitter(holder);
    DynamicMeshContainer* meshes = AddMeshes(holder);
    DynamicMeshContainer* farMeshes = AddMeshes(far);
    mass.Update(FrameTime);
    ASSERT_NE(meshes->FindWave(empty), nullptr);
    EXPECT_EQ(meshes->waves.size(), 1u);
    EXPECT_FLOAT_EQ(meshes->FindWave(empty)->fadeRadius, 150);
    EXPECT_EQ(emitter->targets, (std::vector<Vec2>{{0, 0}}));
    EXPECT_TRUE(farMeshes->waves.empty());

    // A click on the empty box draws the holder's mass: the wave's pulse starts again.
    meshes->FindWave(empty)->pulseTime = 0.7f;
    meshes->FindWave(empty)->pulseFraction = 0.5f;
    input.mouseWorld = {0, 0};
    input.mouseLeft = 2;
    // With 150 the box is linked but cannot draw, as the holder's near edge is 250 away; 300
    // brings it into click range.
    ClickOf(empty)->RadiusMass = 300;
    mass.Update(FrameTime);
    input.mouseLeft = 0;
    ASSERT_EQ(ClickOf(holder)->StageIndex, 0);
    ASSERT_NE(meshes->FindWave(empty), nullptr);
    EXPECT_FLOAT_EQ(meshes->FindWave(empty)->pulseTime, 0);
    EXPECT_FLOAT_EQ(meshes->FindWave(empty)->pulseFraction, 0);

    // The link follows reachedStage, not StageIndex: the click has already swapped the stage
    // indexes, yet the wave stayed. It goes once reachedStage says that both boxes hold mass.
    ClickOf(empty)->reachedStage = 1;
    mass.Update(FrameTime);
    EXPECT_EQ(meshes->FindWave(empty), nullptr);
}

TEST_F(MassManagerTest, OnlyAFreshPressInsideTheBoxOrOnItsEdgeClicksIt) {
    struct Case {
        const char* what;
        int button; // 0 up, 1 held, 2 pressed in this frame
        Vec2 mouse;
        bool clicks;
    };
    // The box is 100 x 100 around (0, 0): its edges are at -50 and 50 on both axes.
    const Case cases[] = {
        {"fresh press at the centre", 2, {0, 0}, true},
        {"button held down", 1, {0, 0}, false},
        {"button up", 0, {0, 0}, false},
        {"on the right edge", 2, {50, 0}, true},
        {"on the left edge", 2, {-50, 0}, true},
        {"on the top edge", 2, {0, 50}, true},
        {"on the bottom edge", 2, {0, -50}, true},
        {"on a corner", 2, {50, -50}, true},
        {"just past the right edge", 2, {50.01f, 0}, false},
        {"just below the bottom edge", 2, {0, -50.01f}, false},
    };
    for (const Case& c : cases) {
        GameObject* target = ClickBox(0, 0, 0, 300, Fixed);
        // The donor spans x from 50 to 250, so the press just past the right edge lands on it.
        // Being at its last stage, it cannot be clicked either.
        GameObject* donor = ClickBox(150, 0, 1, 300, Fixed);
        TransformOf(target)->scale = {100, 100};
        TransformOf(donor)->scale = {200, 200};
        input.mouseWorld = c.mouse;
        input.mouseLeft = static_cast<unsigned char>(c.button);
        mass.Update(FrameTime);
        input.mouseLeft = 0;
        EXPECT_EQ(ClickOf(target)->StageIndex, c.clicks ? 1 : 0) << c.what;
        EXPECT_EQ(ClickOf(donor)->StageIndex, c.clicks ? 0 : 1) << c.what;
        // Boxes left over from one case could take the press or give mass in the next.
        factory.QueueForDestruction(target);
        factory.QueueForDestruction(donor);
        factory.Update(0);
    }
}

TEST_F(MassManagerTest, RegistersBothMassComponentsKeepingEarlierCreators) {
    EXPECT_EQ(factory.creators.count("ClickCompMass"), 1u);
    EXPECT_EQ(factory.creators.count("SlideCompMass"), 1u);
    {
        Factory own; // becomes the global factory while it lives
        auto* earlier = new ComponentCreatorType<ClickCompMass>();
        own.RegisterCreator("ClickCompMass", earlier);
        // Initialize registers with the global factory, here own, which already has a creator for
        // one of the two names. That one must stay and the other be added.
        mass.Initialize();
        EXPECT_EQ(own.creators.at("ClickCompMass"), earlier);
        EXPECT_EQ(own.creators.count("SlideCompMass"), 1u);
        own.Shutdown();
    }
    // own is gone at this point, so the global pointer must lead back to the fixture's factory
    // before further use.
    gFactory = &factory;
}

TEST_F(MassManagerTest, DestroyedBoxesLeaveTheLists) {
    GameObject* a = ClickBox(0, 0, 0, 300, Movable);
    GameObject* b = ClickBox(200, 0, 1, 300, Movable);
    factory.QueueForDestruction(a);
    factory.Update(0);
    // The list holds plain pointers, so a destroyed box must have left it before the next
    // mass.Update walks it.
    EXPECT_EQ(mass.clickMasses, (std::vector<ClickCompMass*>{ClickOf(b)}));
    mass.Update(FrameTime);
    EXPECT_EQ(ClickOf(b)->StageIndex, 1);
}

} // namespace

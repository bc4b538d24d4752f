// What each component lists on the editor's bar, as ShowSelection builds it.
#include "editor/EditorOperations.h"
#include "editor/EditorState.h"
#include "editor/TweakBar.h"
#include "gameplay/CameraInterpoletionBehavior.h"
#include "graphics/DynamicMeshContainer.h"
#include "graphics/Emitter.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "mass/ClickCompMass.h"
#include "mass/SlideCompMass.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "simulation/CompAnimation.h"
#include "simulation/CompCollidable.h"
#include "simulation/CompInterpolate.h"
#include "simulation/CompPhysics.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// An object owning its components, outside any engine.
struct TestObject {
    GameObject object;
    // Frees whatever the map still holds. A component deleted earlier must be taken out of the map
    // first, or it would be deleted twice.
    ~TestObject() {
        for (auto& [name, c] : object.components)
            delete c;
    }
    // Registers the component under the given name and points it back at the object. Use each name
    // once per object: a second Add would replace the pointer, and the destructor frees only what
    // is in the map.
    template <class T> T* Add(const std::string& typeName) {
        auto* c = new T();
        c->owner = &object;
        object.components[typeName] = c;
        return c;
    }
};

// Fixture that builds the bar for hand-made objects. ShowSelection takes no arguments, so the
// tests count on it finding the EditorState made here, which in turn writes to this bar.
class ComponentBar : public ::testing::Test {
protected:
    // Declared before the state, which keeps its address: the bar is built first and destroyed
    // last.
    TweakBar bar{"Bar"};
    EditorState state{&bar};

    // Appends to the selection and rebuilds the bar. Since ShowSelection lists only the first
    // selected object, a second call with the same object refreshes its entries, while a call with
    // another object would still show the first.
    void Show(GameObject& object) {
        state.selection.push_back({&object, object.id, false});
        ShowSelection();
    }
    // "label:kind" in bar order, kinds b i f s B (button); read-only entries end in "!".
    std::vector<std::string> Listing() const {
        std::vector<std::string> out;
        for (const TweakBar::Entry* e : bar.EntriesInOrder()) {
            // Indexed by the enum's value, so the letters must stay in the order of
            // TweakBar::Kind: a value of 2 gives 'f'.
            const char* kinds = "bifsB";
            std::string item = e->label + ":" + kinds[static_cast<int>(e->kind)];
            // Strings get no mark even when read-only, so a listing does not tell whether a text
            // such as Texture_Name can be edited.
            if (e->readOnly && e->kind != TweakBar::Kind::String)
                item += "!";
            out.push_back(item);
        }
        return out;
    }
    // Returns the first entry with this label in bar order, or null. Labels can repeat, and a
    // rebuild changes the set of entries, so look an entry up again after one.
    const TweakBar::Entry* Find(const std::string& label) const {
        for (const TweakBar::Entry* e : bar.EntriesInOrder())
            if (e->label == label)
                return e;
        return nullptr;
    }
    // Read and Write dereference the result of Find, so the label must be on the bar.
    float Read(const std::string& label) const { return bar.ValueOf(*Find(label)); }
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    void Write(const std::string& label, float v) { ASSERT_TRUE(bar.SetValue(*Find(label), v)) << label; }
};

TEST_F(ComponentBar, TransformOnly) {
    TestObject box;
    box.Add<CompTransform>("CompTransform");
    Show(box.object);
    EXPECT_TRUE(state.selection.front().selected);
    // Both buttons are listed although this object has no Sprite.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"Delete_Object:B", "Change_Texture:B", "PositionX:f",
                                                   "PositionY:f", "ScaleX:f", "ScaleY:f", "AngleDeg:f"}));
    EXPECT_EQ(bar.GroupPath(*Find("ScaleY")), "Components/Transform/Scale");
    EXPECT_EQ(bar.GroupPath(*Find("Delete_Object")), "Components");
    // The path checked above is the chain of these lines: ScaleY goes in Scale, Scale in
    // Transform, Transform in Components. The text is compared exactly, including the space after
    // "=" that only some of the lines have.
    EXPECT_EQ(bar.Definitions(), (std::vector<std::string>{
                                     "Bar/Delete_Object group= Components",
                                     "Bar/Change_Texture group= Components",
                                     "Bar/PositionX group=Position",
                                     "Bar/PositionY group=Position",
                                     "Bar/ScaleX group=Scale",
                                     "Bar/ScaleY group=Scale",
                                     "Bar/AngleDeg group=Angle",
                                     "Bar/Position group= Transform",
                                     "Bar/Scale group= Transform",
                                     "Bar/Angle group= Transform",
                                     "Bar/Transform group= Components",
                                 }));
}

TEST_F(ComponentBar, AChildListsItsLocalTransformLast) {
    TestObject parent, child;
    parent.Add<CompTransform>("CompTransform");
    child.Add<CompTransform>("CompTransform");
    // The parent pointer alone brings up the local entries; the parent's list of children stays
    // empty here.
    child.object.parent = &parent.object;
    Show(child.object);
    auto listing = Listing();
    // Only the last five entries are compared, as the ones before them are the same kind of
    // listing as in TransformOnly.
    std::vector<std::string> tail(listing.end() - 5, listing.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"L_PositionX:f", "L_PositionY:f", "L_ScaleX:f", "L_ScaleY:f",
                                              "L_AngleDeg:f"}));
    EXPECT_EQ(bar.GroupPath(*Find("L_AngleDeg")), "Components/LocalTransform/L_Angle");
    EXPECT_EQ(bar.GroupPath(*Find("AngleDeg")), "Components/Transform/Angle");
    // The L_ entries are bound to the object's own localTransform, not to its CompTransform.
    Write("L_PositionX", 42);
    EXPECT_EQ(child.object.localTransform.position.x, 42);
}

// Every component kind, in the order of the object's component map; the groups of the wave
// meshes and the emitter stay at the bar's top level, after "Components".
TEST_F(ComponentBar, EveryComponentKindInMapOrder) {
    TestObject box, knob;
    auto* click = box.Add<ClickCompMass>("ClickCompMass");
    click->stages = {{10, 19, 10, 100, 100}};
    auto* animation = box.Add<CompAnimation>("CompAnimation");
    auto run = std::make_unique<Animation>();
    // The name and the frame's index make up the labels: "Run" and frame 0 give TextureRun0 and
    // DurationRun0.
    run->name = "Run";
    run->frames = {".\\Textures\\a.png"};
    run->durations = {0.1f};
    // The count is a separate field, so it is set by hand to match the one frame and the one
    // duration.
    run->frameCount = 1;
    animation->animations["Run"] = std::move(run);
    box.Add<CompCollidable>("CompCollidable");
    auto* interpolate = box.Add<CompInterpolate>("CompInterpolate");
    // One asset with one keyframe: the asset's entries end in 0, as Play_Interpolation0, and the
    // keyframe's in 00, as Opacity00.
    interpolate->assets["Path"].keyframes.resize(1);
    box.Add<CompPhysics>("CompPhysics");
    box.Add<CompTransform>("CompTransform");
    box.Add<DynamicMeshContainer>("DynamicMeshContainer");
    box.Add<Emitter>("Emitter");
    box.Add<SlideCompMass>("SlideCompMass");
    box.Add<Sprite>("Sprite");
    auto* knobSprite = knob.Add<Sprite>("Sprite");
    // This flag is set on the child, but the entry it brings, ChildScale_0, is listed with the
    // sprite of the box.
    knobSprite->useChildScale = true;
    knob.Add<CompTransform>("CompTransform");
    box.object.children.push_back(&knob.object);
    Show(box.object);

    // Bar order, not creation order: the Emitter was added before SlideCompMass and Sprite, yet
    // its entries come last because its group lies outside "Components".
    const std::vector<std::string> expected = {
        "Delete_Object:B", "Change_Texture:B",
        // ClickCompMass
        "Add_Stage:B", "Delete_Stage:B", "StageIndex:i", "VirtualMass:f", "RadiusMass:f", "Mass0:f",
        "MaxMass0:f!", "MinMass0:f!", "ScaleX0:f", "ScaleY0:f",
        // CompAnimation
        "TextureRun0:s", "DurationRun0:f",
        // CompCollidable
        "ScaleFactorX:f", "ScaleFactorY:f",
        // CompInterpolate
        "Number_Loops:i", "Loop_:b", "Add_keyframe0:B", "Delete_keyframe0:B", "Play_Interpolation0:B",
        "Position_Type0:i", "Scale_Type0:i", "Angle_Type0:i", "Opacity_Type0:i", "PositionX00:f",
        "PositionY00:f", "ScaleX00:f", "ScaleY00:f", "Angle00:f", "Duration00:f", "Opacity00:f",
        // CompPhysics
        "VelocityX:f", "VelocityY:f", "Mass:f",
        // CompTransform
        "PositionX:f", "PositionY:f", "ScaleX:f", "ScaleY:f", "AngleDeg:f",
        // SlideCompMass
        "MinX:f", "MaxX:f", "MinScaleX:f", "MinScaleY:f", "MaxScaleX:f", "MaxScaleY:f", "PairID:i",
        "LinkPercentage:f", "Inverted:b",
        // Sprite, with the child's scale
        "Texture_Name:s", "z_order:i", "parallax_:f", "opacity_:f", "ChildScale_0:f",
        // the mesh and emitter groups are not placed in "Components": they follow it
        // DynamicMeshContainer
        "repeat_:i", "thickness_:f", "radius_:f", "period_:f", "textureSpeed_:f", "waveSpeed_:f",
        // Emitter
        "ChangeEmitted_Texture:B", "EmissionType:i", "Num_Particles:i!", "EmitterLife:f", "MaxEmission:i",
        "EmitterPositionX:f", "EmitterPositionY:f", "EmitterScaleX:f", "EmitterScaleY:f", "EmitterAngle:f",
        "MinLife:f", "MaxLife:f", "MinVelX:f", "MinVelY:f", "MaxVelX:f", "MaxVelY:f", "Acceleration:f",
        "PosMinX:f", "PosMinY:f", "PosMaxX:f", "PosMaxY:f", "ScaleMinXStart:f", "ScaleMinYStart:f",
        "ScaleMaxXStart:f", "ScaleMaxYStart:f", "ScaleMinXEnd:f", "ScaleMinYEnd:f", "ScaleMaxXEnd:f",
        "ScaleMaxYEnd:f", "AngleMin:f", "AngleMax:f", "OpacityStart:f", "OpacityEnd:f"};
    EXPECT_EQ(Listing(), expected);

    // A sample from each component's groups, showing how deep they nest. Group names are compared
    // letter by letter, so they are spelled here just as the bar spells them.
    const std::vector<std::pair<const char*, const char*>> groups = {
        {"MaxMass0", "Components/ClickCompMass/Stage0"},
        {"DurationRun0", "Components/CompAnimation/Run"},
        {"ScaleFactorY", "Components/CompCollidable/ScaleFactor"},
        {"Loop_", "Components/CompInterpolate"},
        {"Play_Interpolation0", "Components/CompInterpolate/Path"},
        {"Opacity00", "Components/CompInterpolate/Path/Keyframe00"},
        {"Mass", "Components/Physics/Mass"},
        {"waveSpeed_", "DynamicMesh/WaveSpeed"},
        {"EmitterAngle", "Emitter/EmitterTransfrom"},
        {"Acceleration", "Emitter/Particle"},
        {"OpacityEnd", "Emitter/Particle/OpacityRange"},
        {"LinkPercentage", "Components/SlideCompMass/LinkPercentage"},
        {"ChildScale_0", "Components/SpriteTexture/ChildScale0"},
    };
    for (const auto& [label, path] : groups)
        EXPECT_EQ(bar.GroupPath(*Find(label)), path) << label;
}

TEST_F(ComponentBar, SetterRules) {
    TestObject box, partnerObject;
    auto* t = box.Add<CompTransform>("CompTransform");
    auto* emitter = box.Add<Emitter>("Emitter");
    // The pool's size is the ceiling for MaxEmission: below, 3 is stored as it is and 50 becomes
    // 10.
    emitter->poolSize = 10;
    auto* slide = box.Add<SlideCompMass>("SlideCompMass");
    auto* partner = partnerObject.Add<SlideCompMass>("SlideCompMass");
    // The link is set in one direction only; the writes below all go through the slide that holds
    // it.
    slide->partner = partner;
    slide->PairID = 4;
    auto* interpolate = box.Add<CompInterpolate>("CompInterpolate");
    interpolate->assets["Path"].positionType = Asset::LINEAR;
    Show(box.object);

    // A scale below the minimum is raised to 0.1, while the 3 written next passes unchanged.
    Write("ScaleX", -2);
    EXPECT_FLOAT_EQ(t->scale.x, 0.1f);
    Write("ScaleY", 3);
    EXPECT_EQ(t->scale.y, 3);

    Write("MaxEmission", 3);
    EXPECT_EQ(emitter->maxEmission, 3);
    Write("MaxEmission", 50);
    EXPECT_EQ(emitter->maxEmission, 10);
    // Unlike MaxEmission, a value out of range is not moved to the nearest limit: the -1 from
    // before the write stays.
    Write("EmissionType", 9);
    EXPECT_EQ(emitter->emissionType, -1) << "types beyond 0 ... 6 are ignored";
    Write("EmissionType", 2);
    EXPECT_EQ(emitter->emissionType, 2);

    {
        // Writing z_order has an effect on the Graphics object, so one is created for this block
        // alone.
        Graphics graphics(nullptr);
        auto* sprite = box.Add<Sprite>("Sprite");
        // Entries are made when the bar is built, so the sprite added just now has none until it
        // is shown again.
        Show(box.object);
        // Set to true first, so that the false below can only come from the write.
        graphics.spritesSorted = true;
        Write("z_order", 5);
        EXPECT_EQ(sprite->zOrder, 5);
        EXPECT_FALSE(graphics.spritesSorted) << "the sprites are sorted again before the next draw";
        // Taken out of the map before the delete, as the destructor of TestObject deletes
        // everything still in it.
        box.object.components.erase("Sprite");
        delete sprite;
        // Rebuilds the bar without the sprite, whose entries would otherwise stay bound to deleted
        // memory.
        Show(box.object);
    }

    // -1 is the lowest number of loops: -5 is raised to it.
    Write("Number_Loops", -5);
    EXPECT_EQ(interpolate->Number_Loops, -1);
    // The number written is not the number kept: 3 selects CATMULL and reads back as 1.
    Write("Position_Type0", 3);
    EXPECT_EQ(interpolate->assets["Path"].positionType, Asset::CATMULL);
    EXPECT_EQ(Read("Position_Type0"), 1);
    Write("Position_Type0", 0);
    EXPECT_EQ(Read("Position_Type0"), 0);

    // The slide box's share drives its partner with the complement, held to [0, 1].
    const std::vector<std::pair<float, float>> shares = {{0.3f, 0.3f}, {1.5f, 1}, {-1, 0}, {1, 1}};
    // Each pair is the value written and the share expected. 0.3 leaves the partner 0.7; 1.5 is
    // cut to 1 and leaves it 0; -1 is raised to 0 and leaves it 1.
    for (auto [v, set] : shares) {
        Write("LinkPercentage", v);
        EXPECT_FLOAT_EQ(slide->LinkPercentage, set) << v;
        EXPECT_FLOAT_EQ(partner->LinkPercentage, 1 - set) << v;
    }
    // The id was already 4, so this write changes nothing; the 5 below is a real change and drops
    // the link.
    Write("PairID", 4);
    EXPECT_EQ(slide->partner, partner) << "the same id keeps the partner";
    Write("PairID", 5);
    EXPECT_EQ(slide->partner, nullptr);
    EXPECT_EQ(slide->PairID, 5);
}

// Buttons that change the structure rebuild the bar, which then shows the new set.
TEST_F(ComponentBar, StructureButtonsRebuildTheBar) {
    TestObject box;
    auto* t = box.Add<CompTransform>("CompTransform");
    // These values, with the sprite's opacity, are what the new keyframe is expected to copy
    // further down.
    t->position = {30, 40};
    t->scale = {2, 3};
    t->rotation = 15;
    box.Add<Sprite>("Sprite")->opacity = 0.5f;
    auto* click = box.Add<ClickCompMass>("ClickCompMass");
    click->stages = {{10, 19, 10, 100, 100}, {20, 29, 20, 200, 200}};
    auto* interpolate = box.Add<CompInterpolate>("CompInterpolate");
    // The asset is made by hand, so its owner has to be set by hand too; through it the component,
    // and from there the object, can be reached.
    interpolate->assets["Path"].owner = interpolate;
    Show(box.object);

    // With two stages the last index is 1, so 7 is held to 1, and VirtualMass follows the chosen
    // stage: 20 for the second, 10 for the first.
    Write("StageIndex", 7);
    EXPECT_EQ(click->StageIndex, 1);
    EXPECT_EQ(click->VirtualMass, 20);
    Write("StageIndex", 0);
    EXPECT_EQ(click->VirtualMass, 10);

    ASSERT_TRUE(bar.PressButton("Add_Stage"));
    EXPECT_EQ(click->stages.size(), 3u);
    // The third stage has index 2, so its labels end in 2. The entry is looked up only after the
    // press, because the press rebuilt the bar.
    ASSERT_NE(Find("ScaleY2"), nullptr);
    EXPECT_EQ(bar.GroupPath(*Find("ScaleY2")), "Components/ClickCompMass/Stage2");
    ASSERT_TRUE(bar.PressButton("Delete_Stage"));
    EXPECT_EQ(Find("ScaleY2"), nullptr);

    // No keyframe exists yet, so the entry found after the press must come from the new one.
    EXPECT_EQ(Find("PositionX00"), nullptr);
    ASSERT_TRUE(bar.PressButton("Add_keyframe0"));
    // Must hold before going on, since the next line refers to element 0.
    ASSERT_EQ(interpolate->assets["Path"].keyframes.size(), 1u);
    // A reference into the vector: it is good only until keyframes are added or removed, so it is
    // not used after the delete below.
    const Keyframe& k = interpolate->assets["Path"].keyframes[0];
    EXPECT_EQ(interpolate->assets["Path"].keyframeCount, 1);
    EXPECT_EQ(k.PositionX, 30);
    EXPECT_EQ(k.ScaleY, 3);
    EXPECT_EQ(k.Angle, 15);
    EXPECT_EQ(k.Opacity, 0.5f);
    // Duration is not copied from the object; a new keyframe starts with 0.2.
    EXPECT_FLOAT_EQ(k.Duration, 0.2f);
    ASSERT_NE(Find("PositionX00"), nullptr);
    Write("PositionX00", 99);
    EXPECT_EQ(interpolate->assets["Path"].keyframes[0].PositionX, 99);
    ASSERT_TRUE(bar.PressButton("Delete_keyframe0"));
    EXPECT_EQ(Find("PositionX00"), nullptr);
    EXPECT_EQ(interpolate->assets["Path"].keyframeCount, 0);
    // The button belongs to the asset, not to a keyframe, so it is still on the bar and the press
    // counts as done.
    EXPECT_TRUE(bar.PressButton("Delete_keyframe0")) << "no keyframe left: nothing happens";
}

// The camera guide lists its transform and its path a second time: every entry shows and
// edits the value it was bound to.
TEST_F(ComponentBar, TheCameraGuideListsItsTransformAndPathAgain) {
    TestObject guide;
    auto* t = guide.Add<CompTransform>("CompTransform");
    auto* path = guide.Add<CompInterpolate>("CompInterpolate");
    path->assets["Final"].keyframes.resize(1);
    auto* behavior = guide.Add<CameraInterpoletionBehavior>("CameraInterpoletionBehavior");
    // Both pointers lead to the guide's own components, so the second listing is bound to the same
    // values as the first, not to copies.
    behavior->transform = t;
    behavior->interpolation = path;
    Show(guide.object);
    // Find would give only the first entry of a repeated label, so the entries are collected here
    // in bar order.
    std::vector<const TweakBar::Entry*> xs, keys;
    for (const TweakBar::Entry* e : bar.EntriesInOrder()) {
        if (e->label == "PositionX")
            xs.push_back(e);
        if (e->label == "PositionX00")
            keys.push_back(e);
    }
    ASSERT_EQ(xs.size(), 2u);
    ASSERT_EQ(keys.size(), 2u);
    // Written through the second entry and read through the first; the keyframe below is tested
    // the other way round.
    ASSERT_TRUE(bar.SetValue(*xs[1], 640));
    EXPECT_EQ(t->position.x, 640);
    EXPECT_EQ(bar.ValueOf(*xs[0]), 640);
    ASSERT_TRUE(bar.SetValue(*keys[0], 12));
    EXPECT_EQ(bar.ValueOf(*keys[1]), 12);
    // Both listings name their groups alike, so the two entries have the same path.
    for (const TweakBar::Entry* e : xs)
        EXPECT_EQ(bar.GroupPath(*e), "Components/Transform/Position");
}

TEST(Selection, OnlyTheFirstIsShownAndTheOthersKeepTheirFlags) {
    TweakBar bar("Bar");
    EditorState state(&bar);
    TestObject first, second, third;
    first.Add<CompTransform>("CompTransform");
    // The first object has no physics, so a "Mass" entry on the bar could only come from this one.
    second.Add<CompPhysics>("CompPhysics");
    state.selection.push_back({&first.object, 1, false});
    // Starts out flagged, while the third does not. Both flags must come through unchanged, which
    // shows that ShowSelection sets only the first object's.
    state.selection.push_back({&second.object, 2, true});
    state.selection.push_back({&third.object, 3, false});
    ShowSelection();
    auto it = state.selection.begin();
    EXPECT_TRUE((it++)->selected);
    EXPECT_TRUE((it++)->selected);
    EXPECT_FALSE(it->selected);
    for (const TweakBar::Entry* e : bar.EntriesInOrder())
        EXPECT_NE(e->label, "Mass") << "the second object is not shown";

    ClearSelection();
    EXPECT_TRUE(state.selection.empty());
    EXPECT_TRUE(bar.EntriesInOrder().empty());
    // With no first object to list, the call must cope with an empty selection and leave the bar
    // empty.
    ShowSelection();
    EXPECT_TRUE(bar.EntriesInOrder().empty()) << "an empty selection shows nothing";
}

} // namespace

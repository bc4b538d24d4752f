/*
 * Tests boxes that go through stages of mass and size, from reading the component's text block to
 * the states that carry out a change. In a frame the mass update comes first and takes a box's
 * StageIndex into its physics mass and targetScale. The behaviours then act on that target: the
 * machine goes from Idle to ChangeSize, or to Destroy when something immovable blocks the growth.
 * A state asked for in one frame is entered in the next, so a test that needs the entry runs at
 * least two frames. The sound tests put audio services around the same fixture.
 */
#include "MassWorld.h"
#include "support/SavedPlatform.h"

#include "audio/AudioManager.h"
#include "audio/CompAudio.h"
#include "graphics/ResourcesManager.h"
#include "mass/SMClick.h"
#include "mass/StateBoxChangingSize.h"
#include "objects/JsonWriter.h"
#include "objects/TextDeserializer.h"
#include "platform/Platform.h"
#include "platform/disk/DiskFileSystem.h"
#include "platform/headless/HeadlessAudioDevice.h"

#include <memory>
#include <vector>

namespace {

// Each stage is a mass, a width and a height. Both stages here weigh 1e6, which makes the box
// immovable, so only its size changes between them.
const char* const Fixed = "1e6 100 100 1e6 200 200";
// Movable at both stages: immovable objects never touch each other.
const char* const Movable = "5 100 100 20 200 200";

class ClickMassTest : public MassWorld {
protected:
    // The text starts after the component's name: stage index, radius, then three numbers per
    // stage up to EndClickCompMass. The result belongs to no game object, so it suits only tests
    // of the data itself.
    ClickCompMass Read(const std::string& block) {
        ClickCompMass click;
        TextSerializer reader;
        reader.OpenText(block);
        click.Deserialize(reader);
        return click;
    }
    // Runs the behaviours only, each frame lasting `frameTime` seconds.
    void Behaviours(int count, float frameTime = FrameTime) {
        // The frame time is set here as well as passed to the update, because Behave takes no
        // argument. It keeps this value after the call.
        frames.frameTime = frameTime;
        for (int i = 0; i < count; ++i) {
            mass.Update(frameTime);
            Behave();
        }
    }
    std::string State(GameObject* o) { return MachineOf(o)->currentState; }
};

TEST_F(ClickMassTest, MassRangesFollowTheNextStage) {
    struct Case {
        const char* block;
        std::vector<std::pair<float, float>> ranges;
    };
    // A stage ends one below the next stage's mass: 5 ends at 19 because 20 follows. The last of
    // several is as wide as the step before it: 20 - 5 = 15 masses, so 20 to 34, and 50 - 20 = 30
    // masses, so 50 to 79. A lone stage has no step to copy, and 5 ends at 15.
    const Case cases[] = {
        {"0 10 5 1 1 20 2 2 EndClickCompMass", {{5, 19}, {20, 34}}},
        {"0 10 5 1 1 EndClickCompMass", {{5, 15}}},
        {"0 10 5 1 1 20 2 2 50 3 3 EndClickCompMass", {{5, 19}, {20, 49}, {50, 79}}},
    };
    for (const Case& c : cases) {
        ClickCompMass click = Read(c.block);
        ASSERT_EQ(click.stages.size(), c.ranges.size()) << c.block;
        for (size_t j = 0; j < c.ranges.size(); ++j) {
            EXPECT_FLOAT_EQ(click.stages[j].MinMass, c.ranges[j].first) << c.block << " stage " << j;
            EXPECT_FLOAT_EQ(click.stages[j].MaxMass, c.ranges[j].second) << c.block << " stage " << j;
        }
    }
}

TEST_F(ClickMassTest, EditorStageOperations) {
    ClickCompMass click = Read("1 10 5 1 1 20 2 2 EndClickCompMass");
    // The new stage starts one above the old end, 34 + 1 = 35, and covers ten masses, 35 to 44.
    // Its size is the previous 2 plus 50 on both axes.
    click.AddStage(); // after [20, 34]
    ASSERT_EQ(click.stages.size(), 3u);
    EXPECT_FLOAT_EQ(click.stages[2].Mass, 35);
    EXPECT_FLOAT_EQ(click.stages[2].MinMass, 35);
    EXPECT_FLOAT_EQ(click.stages[2].MaxMass, 44);
    EXPECT_FLOAT_EQ(click.stages[2].ScaleX, 52);
    EXPECT_FLOAT_EQ(click.stages[2].ScaleY, 52);

    click.SetStageIndex(-1); // taken as unsigned: beyond the last stage
    EXPECT_EQ(click.StageIndex, 2);
    EXPECT_FLOAT_EQ(click.VirtualMass, 35);
    // The selected stage was the last one, so the index must drop to 1 to stay within the two
    // stages left.
    click.DeleteStage();
    EXPECT_EQ(click.stages.size(), 2u);
    EXPECT_EQ(click.StageIndex, 1);
    click.SetStageIndex(0);
    EXPECT_FLOAT_EQ(click.VirtualMass, 5);
    click.DeleteStage();
    click.DeleteStage(); // the last stage stays
    EXPECT_EQ(click.stages.size(), 1u);
    EXPECT_EQ(click.StageIndex, 0);
}

TEST_F(ClickMassTest, ReadsItsBlockAndWritesItBack) {
    ClickCompMass click = Read("1 250.5 5 100 90 1e6 200 180 EndClickCompMass Next");
    EXPECT_EQ(click.StageIndex, 1);
    // A box loaded at stage 1 counts as having reached it already, so loading alone starts no
    // change of size.
    EXPECT_EQ(click.reachedStage, 1);
    EXPECT_FLOAT_EQ(click.RadiusMass, 250.5f);
    EXPECT_EQ(click.stages[1].Mass, 1000000.0f);
    EXPECT_EQ(click.VirtualMass, 1000000.0f);
    EXPECT_EQ(click.stageHistory[0], -1);
    TextDeserializer writer;
    click.Serialize(writer);
    // Read expects the text after the name, so the 13 letters of the first "ClickCompMass" are
    // skipped. The end mark contains the same word, but find stops at the earlier one.
    ClickCompMass again = Read(writer.Text().substr(writer.Text().find("ClickCompMass") + 13));
    ASSERT_EQ(again.stages.size(), 2u);
    EXPECT_EQ(again.stages[1].Mass, 1000000.0f);
    EXPECT_FLOAT_EQ(again.stages[0].ScaleY, 90);
    EXPECT_FLOAT_EQ(again.RadiusMass, 250.5f);
}

TEST_F(ClickMassTest, TruncatedOrBadBlocksStopReadingWithoutHarm) {
    // The blocks break off after each value in turn, then give a stage index of 4 with one stage,
    // then sizes that are not numbers. None holds more than one stage, hence the limit of one
    // below.
    for (const char* block : {"", "0", "0 10", "0 10 5", "0 10 5 1", "0 10 5 1 1",
                              "4 10 5 1 1 EndClickCompMass", "0 10 5 x y EndClickCompMass"}) {
        GameObject* box = ClickBox(0, 0, 0, 0, "");
        ClickCompMass* click = ClickOf(box);
        TextSerializer reader;
        reader.OpenText(block);
        click->Deserialize(reader);
        EXPECT_LE(click->stages.size(), 1u) << block;
        // Reading without a crash is not enough: the component belongs to a live box, so it must
        // also start up and run two frames with whatever the bad block left in it.
        click->Initialize();
        Behaviours(2);
    }
}

TEST_F(ClickMassTest, AMillionMassMakesTheBoxImmovable) {
    GameObject* box = ClickBox(0, 0, 1, 100, "5 50 50 1e6 80 80");
    EXPECT_EQ(PhysicsOf(box)->Mass, 1000000.0f);
    EXPECT_EQ(PhysicsOf(box)->InverseMass, 0.0f);
    EXPECT_EQ(TransformOf(box)->scale, (Vec2{80, 80}));
    // Writing StageIndex changes nothing else until the next mass update, which brings the mass
    // down to 5, the inverse to 1 / 5 = 0.2 and the target to 50 by 50.
    ClickOf(box)->StageIndex = 0;
    mass.Update(FrameTime);
    EXPECT_EQ(PhysicsOf(box)->Mass, 5.0f);
    EXPECT_FLOAT_EQ(PhysicsOf(box)->InverseMass, 0.2f);
    EXPECT_EQ(ClickOf(box)->targetScale, (Vec2{50, 50}));
}

TEST_F(ClickMassTest, TheSizeStartsMovingAfterOneSecondAndEasesByATwentieth) {
    GameObject* box = ClickBox(0, 0, 0, 100, Fixed);
    ClickOf(box)->StageIndex = 1;
    Behaviours(1, 0.25f); // Idle sees the new target
    EXPECT_TRUE(ClickOf(box)->changing);
    EXPECT_EQ(MachineOf(box)->nextState, "ChangeSize");
    Behaviours(4, 0.25f); // enter, then 0.25 s per frame up to one second
    EXPECT_EQ(State(box), "ChangeSize");
    EXPECT_EQ(TransformOf(box)->scale, (Vec2{100, 100}));
    EXPECT_EQ(ClickOf(box)->reachedStage, 0);
    Behaviours(1, 0.25f);
    // The first step is a twentieth of the distance left: (200 - 100) / 20 = 5. The next is (200 -
    // 105) / 20 = 4.75, which gives 109.75.
    EXPECT_EQ(TransformOf(box)->scale, (Vec2{105, 105}));
    // The stage counts as reached when the size starts to move, not when it arrives at the target.
    EXPECT_EQ(ClickOf(box)->reachedStage, 1);
    Behaviours(1, 0.25f);
    EXPECT_FLOAT_EQ(TransformOf(box)->scale.x, 109.75f);

    // Within 3 units the box snaps to the target and goes back to "Idle".
    int steps = 0;
    // Each step leaves 95% of the distance, so 100 units fall below 3 after about 69 steps. The
    // limit of 200 only keeps a box that never arrives from hanging the test.
    while (State(box) == "ChangeSize" && steps++ < 200)
        Behaviours(1, 0.25f);
    EXPECT_EQ(TransformOf(box)->scale, (Vec2{200, 200}));
    EXPECT_EQ(State(box), "Idle");
    EXPECT_FALSE(ClickOf(box)->changing);
}

TEST_F(ClickMassTest, EveryEntryIntoChangeSizeSendsTheClickHint) {
    GameObject* box = ClickBox(0, 0, 0, 100, Fixed);
    ClickOf(box)->StageIndex = 1;
    Behaviours(2);
    EXPECT_EQ(Sent("InstructionsClick"), 1);
    // These frames cover the wait and the whole growth. The total of 2 at the end therefore also
    // shows that the hint goes out once per entry and not once per frame.
    Behaviours(200);
    ASSERT_EQ(State(box), "Idle");
    ClickOf(box)->StageIndex = 0; // shrinking also enters the state
    Behaviours(2);
    EXPECT_EQ(Sent("InstructionsClick"), 2);
}

TEST_F(ClickMassTest, IdleWinsOverDestroyInTheFrameTheTargetIsReached) {
    struct Case {
        float scale;
        const char* next;
    };
    // At 197.5 the box is 2.5 from its target of 200, within the 3 units that snap, so Idle is
    // expected. At 150 it is still 50 away and the ceiling decides.
    for (Case c : {Case{197.5f, "Idle"}, Case{150, "Destroy"}}) {
        GameObject* box = ClickBox(0, 0, 1, 100, Movable);
        GameObject* ceiling = Wall(0, 115, 400, 30); // just above the box's top, near but not touching
        SMBoxBase* machine = MachineOf(box);
        TransformOf(box)->scale = {c.scale, c.scale};
        // The ceiling is 30 high, so its lower edge is 15 below its centre, which leaves a gap of
        // 1 above the box at either scale.
        TransformOf(ceiling)->position.y = c.scale / 2 + 16;
        // With both names equal the machine is already in the state and makes no entry. The timer
        // of 1 then puts it past the one-second wait, so this single frame moves the size.
        machine->currentState = machine->nextState = "ChangeSize";
        static_cast<StateBoxChangingSize*>(machine->states.at("ChangeSize"))->timer = 1;
        Behave();
        EXPECT_EQ(machine->nextState, c.next) << c.scale;
        if (std::string(c.next) == "Idle") {
            EXPECT_EQ(TransformOf(box)->scale, (Vec2{200, 200}));
        }
        factory.QueueForDestruction(box);
        factory.QueueForDestruction(ceiling);
        factory.Update(0);
    }
}

TEST_F(ClickMassTest, OnlyAGrowingBoxUnderAnImmovableObjectAsksToUndo) {
    struct Case {
        const char* what;
        Vec2 obstacle, obstacleScale;
        float obstacleMass; // 0: immovable
        bool growing;
        bool request;
    };
    // The box's top is at 50. The ceiling's centre is 20 above it, while the ledge's is only 8
    // above, less than a third of its height of 30.
    const Case cases[] = {
        {"ceiling, growing", {0, 70}, {300, 30}, 0, true, true},
        {"ceiling, not growing", {0, 70}, {300, 30}, 0, false, false},
        {"movable block above", {0, 70}, {300, 30}, 5, true, false},
        {"wall beside", {70, 0}, {30, 300}, 0, true, false},
        {"low ledge", {0, 58}, {300, 30}, 0, true, false}, // centre not a third of its height above
    };
    for (const Case& c : cases) {
        GameObject* box = ClickBox(0, 0, 0, 100, Movable);
        GameObject* obstacle = Make("CompTransform " + Num(c.obstacle.x) + " " + Num(c.obstacle.y) + " " +
                                    Num(c.obstacleScale.x) + " " + Num(c.obstacleScale.y) +
                                    " 0 CompPhysics 0 0 " + Num(c.obstacleMass) + " CompCollidable 1 1");
        if (c.growing)
            ClickOf(box)->StageIndex = 1;
        // The mass update must come before the behaviours, or the growing box would still have its
        // old target and ask for nothing.
        mass.Update(FrameTime);
        Behave();
        auto* machine = static_cast<SMClick*>(MachineOf(box));
        EXPECT_EQ(machine->destroyRequest, c.request) << c.what;
        EXPECT_EQ(machine->nextState, c.request ? "Destroy" : c.growing ? "ChangeSize" : "Idle") << c.what;
        // Destruction is queued and carried out by the factory's update. Without it the obstacle
        // would still stand over the next case's box.
        factory.QueueForDestruction(box);
        factory.QueueForDestruction(obstacle);
        factory.Update(0);
    }
}

TEST_F(ClickMassTest, ABlockedGrowthUndoesTheClickForEveryBox) {
    GameObject* a = ClickBox(0, 0, 0, 300, Movable);
    GameObject* b = ClickBox(400, 0, 1, 300, Movable);
    Wall(0, 70, 300, 30);
    input.mouseWorld = {0, 0};
    input.mouseLeft = 2;
    Behaviours(1);
    // The button is held for one frame only, so the frames that follow bring no second click.
    input.mouseLeft = 0;
    ASSERT_EQ(ClickOf(a)->StageIndex, 1);
    Behaviours(5);
    // The undo leaves each box at its stage from before the click: the blocked box goes back to 0
    // and the other is at 1, as it began.
    EXPECT_EQ(ClickOf(a)->StageIndex, 0);
    EXPECT_EQ(ClickOf(b)->StageIndex, 1);
    EXPECT_EQ(ClickOf(a)->targetScale, (Vec2{100, 100}));
    Behaviours(200);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_EQ(TransformOf(a)->scale, (Vec2{100, 100}));
    EXPECT_EQ(TransformOf(b)->scale, (Vec2{200, 200}));
}

TEST_F(ClickMassTest, APushedBoxCarriesTheCratesOnTopOnly) {
    GameObject* box = ClickBox(0, 0, 0, 100, "5 100 100 20 200 200");
    const std::string crateBody = " 40 40 0 CompPhysics 0 0 1 CompCollidable 1 1 BoxBehavior";
    // The box's top is at 50 and this crate's lower edge at 72 - 20 = 52, so it rests just above.
    // The barrel sits at the same height and differs in its object file, which is what rules it
    // out.
    GameObject* onTop = Make("CompTransform 0 72" + crateBody, ".\\Objects\\Crate.txt");
    GameObject* beside = Make("CompTransform 72 0" + crateBody, ".\\Objects\\Crate.txt");
    GameObject* notACrate = Make("CompTransform -20 72" + crateBody, ".\\Objects\\Barrel.txt");
    SMBoxBase* machine = MachineOf(box);
    // The first frame asks for Move and the second runs it. The push is given again each time
    // because the box clears its own flag as it handles it.
    for (int frame = 0; frame < 2; ++frame) {
        machine->isPushed = true;
        machine->pushVelocity = {200, 0};
        Behave();
    }
    EXPECT_EQ(machine->currentState, "Move");
    EXPECT_EQ(PhysicsOf(box)->Velocity, (Vec2{200, 0}));
    EXPECT_FALSE(machine->isPushed);
    EXPECT_TRUE(MachineOf(onTop)->isPushed);
    EXPECT_EQ(MachineOf(onTop)->pushVelocity, (Vec2{200, 0}));
    EXPECT_EQ(MachineOf(onTop)->nextState, "Move");
    EXPECT_FALSE(MachineOf(beside)->isPushed);
    EXPECT_FALSE(MachineOf(notACrate)->isPushed);

    Behave(); // no push in this frame
    EXPECT_EQ(machine->nextState, "Idle");
}

// The growing sound needs the audio systems and a sound file.
class ClickMassSoundTest : public ClickMassTest {
protected:
    void SetUp() override {
        files = std::make_unique<DiskFileSystem>(std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/mass",
                                                 std::string(TALVE_BINARY_DIR));
        GetPlatform().files = files.get();
        GetPlatform().clock = nullptr;
        GetPlatform().audio = device.get();
        resources = std::make_unique<ResourcesManager>();
        audio = std::make_unique<AudioManager>();
        audio->Initialize();
        audioMuted = false;
    }
    // The objects go first, while the audio systems their sounds belong to still exist. The
    // managers are then shut down before they are freed.
    void TearDown() override {
        factory.Shutdown();
        audio->Shutdown();
        resources->Shutdown();
        audio.reset();
        resources.reset();
    }
    bool Playing(GameObject* box) {
        bool playing = false;
        ChannelHandle channel = box->Get<CompAudio>()->sounds.at("grow.wav").channel;
        // IsPlaying fills in the flag, so the call has to stand on the left of the test. A failed
        // call counts as not playing.
        return device->IsPlaying(channel, playing) == AUDIO_OK && playing;
    }

    // Members are destroyed in reverse order of declaration, so this one has to stay first to
    // outlive the file system and the device the platform points to.
    SavedPlatform savedPlatform; // restored after everything else
    std::unique_ptr<DiskFileSystem> files;
    std::unique_ptr<IAudioDevice> device{MakeHeadlessAudioDevice()};
    std::unique_ptr<ResourcesManager> resources;
    std::unique_ptr<AudioManager> audio;
};

TEST_F(ClickMassSoundTest, OnlyAGrowingBoxPlaysItsFirstSound) {
    const std::string sound = "CompAudio .\\Audio\\grow.wav 1 100 500 0 EndCompAudio";
    GameObject* growing = ClickBox(0, 0, 0, 100, Fixed, sound);
    GameObject* shrinking = ClickBox(1000, 0, 1, 100, Fixed, sound);
    ClickOf(growing)->StageIndex = 1;
    ClickOf(shrinking)->StageIndex = 0;
    Behaviours(2);
    // Both boxes must be in ChangeSize, otherwise the silence of the shrinking one would prove
    // nothing.
    ASSERT_EQ(State(growing), "ChangeSize");
    ASSERT_EQ(State(shrinking), "ChangeSize");
    EXPECT_TRUE(Playing(growing));
    EXPECT_FALSE(Playing(shrinking));
}

TEST_F(ClickMassTest, DumpsItsState) {
    GameObject* box = ClickBox(0, 0, 1, 100, "5 50 50 20 80 80");
    JsonWriter w;
    w.BeginObject();
    ClickOf(box)->DumpFields(w);
    w.EndObject();
    EXPECT_EQ(std::string(ClickOf(box)->DumpKey()), "clickMass");
    // The text is compared whole, so the order of the fields counts too. The virtual mass of 20 is
    // that of stage 1.
    EXPECT_EQ(w.Str(), "{\"stageIndex\":1,\"reachedStage\":1,\"virtualMass\":20,\"targetScale\":[80,80],"
                       "\"changing\":false}");
}

} // namespace

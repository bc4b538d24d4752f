/*
 * Checks how a box slides along a horizontal track, where one share from 0 to 1 sets both its x
 * and its size. A push enters through the box's state machine, which turns it into a new share;
 * mass.Update then turns the share into a position and a scale. Boxes with the same pair id are
 * linked by links.Update, and a box moved inside its track gives its partner the opposite share. A
 * test therefore makes its boxes, links them, pushes, and lets the mass place them. Objects leave
 * in two steps, a queue call and then factory.Update.
 */
#include "MassWorld.h"

#include "mass/SMSlideBox.h"
#include "objects/JsonWriter.h"
#include "objects/TextDeserializer.h"

#include <algorithm>

namespace {

class SlideMassTest : public MassWorld {
protected:
    // A slide box on the track minX..maxX, 50 high at p = 0 and 150 at p = 1.
    GameObject* SlideBox(float minX, float maxX, float p, int pairId, bool inverted = false,
                         const std::string& tag = "NoTag", float y = 0) {
        // The words are read by position: after SlideCompMass come min x, min scale, max x, max
        // scale, pair id, share, inverted flag and tag. The text puts the box at x = 0 with scale
        // 1 x 1, so a test that needs its place on the track must run mass.Update first.
        return Make("CompTransform 0 " + Num(y) +
                    " 1 1 0 CompPhysics 0 0 5 CompCollidable 1 1 SlideCompMass " + Num(minX) + " 50 50 " +
                    Num(maxX) + " 150 150 " + std::to_string(pairId) + " " + Num(p) + " " +
                    (inverted ? "1 " : "0 ") + tag + " SlideBoxBehavior");
    }
    GameObject* Player(float x, float y) {
        return Make("CompTransform " + Num(x) + " " + Num(y) +
                        " 20 50 0 CompPhysics 0 0 1 CompCollidable 1 1",
                    ".\\Objects\\Player.txt");
    }
    SMBoxBase* Machine(GameObject* o) { return MachineOf(o, "SlideBoxBehavior"); }
    // Pushes for two frames: "Idle" sees the push, "Move" acts on it.
    void Push(GameObject* box, Vec2 velocity) {
        // Flag and velocity are set again before both passes, so "Move" still finds the push even
        // if "Idle" has used it up.
        for (int frame = 0; frame < 2; ++frame) {
            Machine(box)->isPushed = true;
            Machine(box)->pushVelocity = velocity;
            Behave();
        }
    }
};

TEST_F(SlideMassTest, PositionAndSizeFollowTheShareInsideTheTrackEnds) {
    struct Case {
        float p, x, size;
    };
    // The centre stays 1 inside both ends: x = 1 + 98 * p on this track, so p = 0.5 gives 50. The
    // size is 50 + 100 * p.
    for (Case c : {Case{0, 1, 50}, Case{0.5f, 50, 100}, Case{1, 99, 150}}) {
        GameObject* box = SlideBox(0, 100, c.p, 0, false, "NoTag", 30);
        mass.Update(FrameTime);
        EXPECT_EQ(TransformOf(box)->position, (Vec2{c.x, 30})) << c.p;
        EXPECT_EQ(TransformOf(box)->scale, (Vec2{c.size, c.size})) << c.p;
        factory.QueueForDestruction(box);
        factory.Update(0);
    }
}

TEST_F(SlideMassTest, APushInsideTheTrackMovesTheShareAndTellsThePartner) {
    GameObject* box = SlideBox(0, 100, 0.5f, 7);
    // Both boxes start at x = 0 in their text, so y = 500 is what keeps them apart before the mass
    // places them.
    GameObject* partner = SlideBox(1000, 1100, 0.5f, 7, false, "NoTag", 500);
    mass.Update(FrameTime);
    links.Update(0);
    ASSERT_EQ(SlideOf(box)->partner, SlideOf(partner));
    Push(box, {100, 0});
    EXPECT_EQ(Machine(box)->currentState, "Move");
    // The push moves x by 100 * 0.016 = 1.6, from 50 to 51.6, and 51.6 / 100 is the new share. The
    // partner gets 1 - 0.516.
    EXPECT_FLOAT_EQ(SlideOf(box)->LinkPercentage, 0.516f);
    EXPECT_FLOAT_EQ(SlideOf(partner)->LinkPercentage, 0.484f);
    EXPECT_FLOAT_EQ(PhysicsOf(box)->Velocity.x, 0); // the box itself gets no velocity
    mass.Update(FrameTime);
    // Placing uses the track shortened by 1 at both ends, so the box lands at 51.568 and not at
    // the 51.6 the push computed.
    EXPECT_FLOAT_EQ(TransformOf(box)->position.x, 1 + 98 * 0.516f);
    Behave();
    EXPECT_EQ(Machine(box)->nextState, "Idle");
}

TEST_F(SlideMassTest, AtTheTrackEndsTheShareStopsAndOnlyAnOutwardPushMovesThePlayer) {
    struct Case {
        bool inverted;
        float x, vx;
        float p;
        bool partnerTold, playerMoved;
    };
    // nx is x + vx * 0.016. In the rows that stop at an end, the player takes the push velocity
    // when the share is 0 and vx is positive, or the share is 1 and vx is negative. In the two
    // middle rows the share moves and the partner is told instead.
    const Case cases[] = {
        {false, 1, -200, 0, false, false},  // nx = -2.2, pulled past the start
        {false, -10, 200, 0, false, true},  // nx = -6.8, still before the start
        {false, 99, 200, 1, false, false},  // nx = 102.2, past the end
        {false, 110, -200, 1, false, true}, // nx = 106.8, still beyond the end
        {false, 50, -100, 0.484f, true, false},
        {true, 50, 100, 0.484f, true, false}, // track from 100 down to 0
        {true, 1, -200, 1, false, true},      // nx = -2.2, past the end at 0
        {true, 99, 200, 0, false, true},      // nx = 102.2, past the start at 100
    };
    for (const Case& c : cases) {
        GameObject* box = c.inverted ? SlideBox(100, 0, 0.5f, 3, true) : SlideBox(0, 100, 0.5f, 3);
        GameObject* partner = SlideBox(1000, 1100, 0.7f, 3, false, "NoTag", 500);
        GameObject* player = Player(c.x + 40, 0);
        links.Update(0);
        // Position and size are set by hand, since a box outside its track cannot come from a
        // share. A mass.Update here would overwrite them.
        TransformOf(box)->position.x = c.x;
        TransformOf(box)->scale = {50, 50};
        PhysicsOf(player)->Velocity = {5, 5};
        Push(box, {c.vx, 0});
        const std::string what = std::string(c.inverted ? "inverted " : "") + Num(c.x) + " " + Num(c.vx);
        EXPECT_NEAR(SlideOf(box)->LinkPercentage, c.p, 1e-6) << what;
        // A partner that was not told keeps its 0.7, which differs from the 1 or 0 it would get
        // from a share stopped at an end.
        EXPECT_NEAR(SlideOf(partner)->LinkPercentage, c.partnerTold ? 1 - c.p : 0.7f, 1e-6) << what;
        EXPECT_EQ(PhysicsOf(player)->Velocity, (c.playerMoved ? Vec2{c.vx, 0} : Vec2{5, 5})) << what;
        for (GameObject* o : {box, partner, player})
            factory.QueueForDestruction(o);
        factory.Update(0);
    }
}

// With both ends at 100 the length is 0, so a share computed by dividing by it would not be a
// usable number. The same box takes all four pushes in turn, so an error from one would show in
// the next.
TEST_F(SlideMassTest, ATrackOfZeroLengthKeepsItsShareWhateverThePush) {
    for (float p : {0.0f, 0.5f, 1.0f}) {
        GameObject* box = SlideBox(100, 100, p, 0);
        for (float vx : {200.0f, -200.0f, 5.0f, -5.0f}) {
            mass.Update(FrameTime);
            Push(box, {vx, 0});
            EXPECT_EQ(SlideOf(box)->LinkPercentage, p) << "p " << p << " push " << vx;
        }
        factory.QueueForDestruction(box);
        factory.Update(0);
    }
}

TEST_F(SlideMassTest, ASavedTagFlipsTheBoxAtLoadAndTellsThePartnerOnceLinked) {
    gameState.AddTag("LionOpen");
    struct Case {
        float stored, start;
    };
    // The flip swaps the two ends, 1 to 0 and 0 to 1, but leaves a share in between alone. The 0.3
    // box still has news for its partner, which ends at 0.7.
    for (Case c : {Case{1, 0}, Case{0, 1}, Case{0.3f, 0.3f}}) {
        GameObject* box = SlideBox(0, 100, c.stored, 9, false, "LionOpen");
        GameObject* partner = SlideBox(1000, 1100, 0.25f, 9, false, "NoTag", 500);
        EXPECT_FLOAT_EQ(SlideOf(box)->LinkPercentage, c.start) << c.stored;
        box->Initialize(); // a placed object is initialised again after the level's overrides
        EXPECT_FLOAT_EQ(SlideOf(box)->LinkPercentage, c.start) << c.stored;
        mass.Update(FrameTime); // no partner yet: the news waits
        EXPECT_TRUE(SlideOf(box)->notifyPartner);
        EXPECT_FLOAT_EQ(SlideOf(partner)->LinkPercentage, 0.25f);
        links.Update(0);
        mass.Update(FrameTime);
        EXPECT_FLOAT_EQ(SlideOf(partner)->LinkPercentage, 1 - c.start) << c.stored;
        // Moving the partner away from the told value shows whether a second message arrives: it
        // would put back 1 - start.
        SlideOf(partner)->SetPercentage(0.25f);
        mass.Update(FrameTime); // told once only
        EXPECT_FLOAT_EQ(SlideOf(partner)->LinkPercentage, 0.25f);
        factory.QueueForDestruction(box);
        factory.QueueForDestruction(partner);
        factory.Update(0);
    }
    GameObject* untagged = SlideBox(0, 100, 1, 0, false, "OtherTag");
    EXPECT_FLOAT_EQ(SlideOf(untagged)->LinkPercentage, 1);
    EXPECT_FALSE(SlideOf(untagged)->notifyPartner);
}

TEST_F(SlideMassTest, APushedSlideBoxCarriesTheCratesStandingOnIt) {
    GameObject* box = SlideBox(0, 100, 0, 0);
    mass.Update(FrameTime); // x = 1, 50 x 50, top at 25
    const std::string crate = " 20 20 0 CompPhysics 0 0 1 CompCollidable 1 1 SlideBoxBehavior";
    // 36 is the box's top at 25, half the crate's height of 20, and 1 more.
    GameObject* onTop = Make("CompTransform 1 36" + crate, ".\\Objects\\Crate.txt");
    GameObject* low = Make("CompTransform 1 26" + crate, ".\\Objects\\Crate.txt"); // not above top + 1
    Push(box, {300, 0});
    EXPECT_TRUE(Machine(onTop)->isPushed);
    EXPECT_EQ(Machine(onTop)->pushVelocity, (Vec2{300, 0}));
    EXPECT_FALSE(Machine(low)->isPushed);
}

TEST_F(SlideMassTest, ReadsWritesAndDumpsItsBlock) {
    GameObject* box = SlideBox(-5, 95, 0.25f, 4, true, "LionOpen");
    GameObject* partner = SlideBox(1000, 1100, 0, 4);
    TextDeserializer writer;
    SlideOf(box)->Serialize(writer);
    TextSerializer reader;
    reader.OpenText(writer.Text());
    std::string word;
    // The component's name comes first in the text and has to be read off before Deserialize,
    // which starts at the fields.
    reader.ReadString(word);
    EXPECT_EQ(word, "SlideCompMass");
    SlideCompMass copy;
    copy.Deserialize(reader);
    EXPECT_FLOAT_EQ(copy.MinX, -5);
    EXPECT_EQ(copy.MinScale, (Vec2{50, 50}));
    EXPECT_FLOAT_EQ(copy.MaxX, 95);
    EXPECT_EQ(copy.MaxScale, (Vec2{150, 150}));
    EXPECT_EQ(copy.PairID, 4);
    EXPECT_FLOAT_EQ(copy.LinkPercentage, 0.25f);
    EXPECT_TRUE(copy.Inverted);
    EXPECT_EQ(copy.tag, "LionOpen");
    // The copy lives on the stack and also has pair id 4. It must leave the link list before the
    // next pass, or it could be paired in place of the real partner.
    links.RemoveLinkedObject(&copy);

    links.Update(0);
    JsonWriter w;
    w.BeginObject();
    SlideOf(box)->DumpFields(w);
    w.EndObject();
    EXPECT_EQ(w.Str(),
              "{\"linkPercentage\":0.25,\"pairId\":4,\"partner\":" + std::to_string(partner->id) + "}");
}

TEST_F(SlideMassTest, ANewPairIdUnlinksUntilTheNextLinkPass) {
    GameObject* a = SlideBox(0, 100, 0, 2);
    GameObject* b = SlideBox(1000, 1100, 0, 2);
    GameObject* c = SlideBox(2000, 2100, 0, 5);
    links.Update(0);
    ASSERT_EQ(SlideOf(a)->partner, SlideOf(b));
    SlideOf(a)->SetPairID(5);
    EXPECT_EQ(SlideOf(a)->partner, nullptr);
    links.Update(0);
    EXPECT_EQ(SlideOf(a)->partner, SlideOf(c));
}

TEST_F(SlideMassTest, ADestroyedSlideBoxLeavesTheMassAndLinkLists) {
    GameObject* a = SlideBox(0, 100, 0, 2);
    GameObject* b = SlideBox(1000, 1100, 0, 2);
    links.Update(0);
    factory.QueueForDestruction(b);
    factory.Update(0);
    EXPECT_EQ(mass.slideMasses, (std::vector<SlideCompMass*>{SlideOf(a)}));
    EXPECT_EQ(links.linkedObjects.size(), 1u);
    EXPECT_EQ(SlideOf(a)->partner, nullptr);
    // The survivor's partner pointer was cleared along with the destroyed box, so a push that
    // moves the share has to cope with null.
    Push(a, {100, 0}); // no partner to call into
    mass.Update(FrameTime);
}

} // namespace

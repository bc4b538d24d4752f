/*
 * Places boxes in a small world and checks both halves of a collision pass. FindContacts rebuilds
 * two lists on every collidable: near records, kept by both objects of a pair, and exact contacts,
 * kept by the earlier object alone. ResolveContacts then uses the exact contacts to move
 * transforms and change velocities, and Update runs the two in that order. The later cases hold
 * the sweep search to the records of the plain all-pairs search, and check that destroying objects
 * leaves no record naming them.
 */
#include "SimWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <set>

namespace {

size_t NearCount(GameObject* o) {
    return CollidableOf(o)->NearContacts.size();
}
size_t ContactCount(GameObject* o) {
    return CollidableOf(o)->Contacts.size();
}

} // namespace

// Pairs of 10 x 10 boxes: which records one pass produces.
TEST(Collision, PairRecordsTable) {
    // Masses are given as stored in the object: 0 makes it immovable, while 9999 and 8888 are
    // reserved values with pairing rules of their own.
    struct Case {
        const char* what;
        float xB, yB;
        float massA, massB;
        size_t nearRecords;  // in each object's near list
        size_t exactRecords; // in the earlier object's contact list
    };
    // Near boxes are twice the size about the same centre, so 10 x 10 boxes are near when their
    // centres are less than 20 apart and in contact when less than 10 apart, on both axes. Both
    // limits are strict: 20 gives no record, and 10 gives a near record but no contact. Immovable
    // and reserved masses ignore one another, except that two 9999 objects do collide.
    const Case cases[] = {
        {"two immovables overlapping", 2, 0, 0, 0, 0, 0},
        {"stored 1000000 and stored 0", 2, 0, 1000000, 0, 0, 0},
        {"9999 then 8888", 2, 0, 9999, 8888, 0, 0},
        {"8888 then 9999", 2, 0, 8888, 9999, 0, 0},
        {"two 9999 collide", 2, 0, 9999, 9999, 1, 1},
        {"9999 and a light box collide", 2, 0, 9999, 1, 1, 1},
        {"immovable and a light box collide", 2, 0, 0, 1, 1, 1},
        {"gap of exactly 10", 20, 0, 1, 1, 0, 0},
        {"gap of 9", 19, 0, 1, 1, 1, 0},
        {"exact edges touch", 10, 0, 1, 1, 1, 0},
        {"vertical gap of 9", 0, 19, 1, 1, 1, 0},
        {"overlapping", 9.9f, 0, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, so that boxes of earlier rows cannot add records.
        SimWorld world;
        GameObject* a = world.Box(0, 0, 10, 10, c.massA);
        GameObject* b = world.Box(c.xB, c.yB, 10, 10, c.massB);
        world.collision.FindContacts(CollisionManager::PairSearch::AllPairs);
        EXPECT_EQ(NearCount(a), c.nearRecords);
        EXPECT_EQ(NearCount(b), c.nearRecords);
        EXPECT_EQ(ContactCount(a), c.exactRecords);
        // The later object gets no exact contact; otherwise one overlap would be resolved twice.
        EXPECT_EQ(ContactCount(b), 0u);
    }
}

TEST(Collision, NearRecordsPointBothWays) {
    SimWorld world;
    GameObject* a = world.Box(0, 0, 10, 10, 1);
    // 19 apart on x is inside the near range of 20 but outside the contact range of 10, so Update
    // has nothing to push and the positions stay as placed.
    GameObject* b = world.Box(19, 3, 10, 10, 1);
    world.collision.Update(0.016f);
    std::vector<Contact> nearA = CollidableOf(a)->GetNearContacts();
    std::vector<Contact> nearB = CollidableOf(b)->GetNearContacts();
    ASSERT_EQ(nearA.size(), 1u);
    ASSERT_EQ(nearB.size(), 1u);
    EXPECT_EQ(nearA[0].Self, CollidableOf(a));
    EXPECT_EQ(nearA[0].Other, CollidableOf(b));
    // Near records only report a neighbour; they are not marked for resolving.
    EXPECT_FALSE(nearA[0].Resolve);
    EXPECT_EQ(nearB[0].Self, CollidableOf(b));
    EXPECT_EQ(nearB[0].Other, CollidableOf(a));
    // Near boxes are 20 x 20: B (P) at (19, 3) against A (Q) at origin, dx > 0 and dy > 0:
    // v = Q.c2 - P.c0 = (10, 10) - (9, -7).
    EXPECT_EQ(nearB[0].Push, Vec2(1, 17));
    // A's record is the same push seen from the other side, so both signs flip.
    EXPECT_EQ(nearA[0].Push, Vec2(-1, -17));
    // The lists hold only the current frame.
    TransformOf(b)->position = {100, 0};
    world.collision.Update(0.016f);
    EXPECT_TRUE(CollidableOf(a)->GetNearContacts().empty());
    EXPECT_TRUE(CollidableOf(b)->GetNearContacts().empty());
}

// Squares of side 10 turned by 45 degrees reach about 7.07 from their centres, so as drawn they
// overlap at a distance of 10. The test still finds no contact there, because it uses the
// unrotated sizes.
TEST(Collision, RotationEntersOnlyThePushNotTheTest) {
    SimWorld world;
    GameObject* a = world.Box(0, 0, 10, 10, 1, 45);
    GameObject* b = world.Box(10, 0, 10, 10, 1, 45);
    world.collision.FindContacts(CollisionManager::PairSearch::AllPairs);
    EXPECT_EQ(ContactCount(a), 0u); // touching by centres and sizes
    TransformOf(b)->position.x = 9.9f;
    world.collision.FindContacts(CollisionManager::PairSearch::AllPairs);
    EXPECT_EQ(ContactCount(a), 1u);
}

// With equal heights the vertical push is 0, which is smaller than the horizontal overlap of 10 -
// 8 = 2, so the vertical axis is chosen. Nothing moves, and only the y velocities are turned round
// and cut to a tenth: 4 becomes -0.4 and -5 becomes 0.5.
TEST(Collision, SameHeightOnlyDampsVerticalVelocities) {
    SimWorld world;
    GameObject* a = world.Box(0, 0, 10, 10, 1);
    GameObject* b = world.Box(8, 0, 10, 10, 1);
    PhysicsOf(a)->Velocity = {3, 4};
    PhysicsOf(b)->Velocity = {-2, -5};
    world.collision.FindContacts(CollisionManager::PairSearch::AllPairs);
    ASSERT_EQ(ContactCount(a), 1u);
    EXPECT_EQ(CollidableOf(a)->Contacts[0].Push.y, 0.0f);
    EXPECT_EQ(CollidableOf(a)->Contacts[0].Push.x, -2.0f); // moves A out of B
    world.collision.ResolveContacts();
    EXPECT_EQ(TransformOf(a)->position, Vec2(0, 0));
    EXPECT_EQ(TransformOf(b)->position, Vec2(8, 0)); // the x overlap stays
    // The expected value is written as the same float product, because Vec2 is compared exactly
    // here.
    EXPECT_EQ(PhysicsOf(a)->Velocity, Vec2(3, 4 * -0.1f));
    EXPECT_EQ(PhysicsOf(b)->Velocity, Vec2(-2, -5 * -0.1f));
}

// Creation order decides which object holds the contact, and so the sign of the push; the outcome
// must be the same both ways.
TEST(Collision, LightBoxIsPushedOutOfAFloorEitherOrder) {
    for (bool floorFirst : {true, false}) {
        SCOPED_TRACE(floorFirst ? "floor first" : "box first");
        SimWorld world;
        GameObject* floor = nullptr;
        GameObject* box = nullptr;
        if (floorFirst) {
            // The floor's top is at 10 and the box's bottom at 14 - 5 = 9, a penetration of 1. The
            // x overlap is 500 + 5 - 30 = 475, so the smaller y push wins and the box ends at 15.
            floor = world.Box(0, 0, 1000, 20, 0);
            box = world.Box(30, 14, 10, 10, 1);
        } else {
            box = world.Box(30, 14, 10, 10, 1);
            floor = world.Box(0, 0, 1000, 20, 0);
        }
        PhysicsOf(box)->Velocity = {7, -20};
        world.collision.Update(0.016f);
        EXPECT_FLOAT_EQ(TransformOf(box)->position.y, 15.0f); // the whole penetration of 1
        EXPECT_EQ(TransformOf(box)->position.x, 30.0f);
        EXPECT_EQ(TransformOf(floor)->position, Vec2(0, 0));
        // -20 times -0.1: the speed into the floor comes back as a small bounce, while x keeps its
        // 7.
        EXPECT_FLOAT_EQ(PhysicsOf(box)->Velocity.y, 2.0f);
        EXPECT_EQ(PhysicsOf(box)->Velocity.x, 7.0f);
        // The matrix has to follow the corrected position within the same pass, since no transform
        // update runs here.
        EXPECT_FLOAT_EQ(TransformOf(box)->matrix[1][2], 15.0f);
    }
}

TEST(Collision, EqualMassesShareTheHorizontalPush) {
    SimWorld world;
    GameObject* a = world.Box(0, 0, 10, 10, 2);
    // The height difference of 1 avoids the equal-height case. The overlaps are 2 on x and 9 on y,
    // so the push is horizontal and each box takes half of it, 1 unit. Only the x velocities are
    // damped.
    GameObject* b = world.Box(8, 1, 10, 10, 2);
    PhysicsOf(a)->Velocity = {4, 1};
    PhysicsOf(b)->Velocity = {-6, 1};
    world.collision.Update(0.016f);
    EXPECT_FLOAT_EQ(TransformOf(a)->position.x, -1.0f);
    EXPECT_FLOAT_EQ(TransformOf(b)->position.x, 9.0f);
    EXPECT_EQ(TransformOf(a)->position.y, 0.0f);
    EXPECT_EQ(TransformOf(b)->position.y, 1.0f);
    EXPECT_FLOAT_EQ(PhysicsOf(a)->Velocity.x, -0.4f);
    EXPECT_FLOAT_EQ(PhysicsOf(b)->Velocity.x, 0.6f);
    EXPECT_EQ(PhysicsOf(a)->Velocity.y, 1.0f);
}

// A box's share of the push is the other box's mass over the sum of both, so the shares always add
// up to the whole overlap.
TEST(Collision, HeavierMassTakesTheSmallerShare) {
    SimWorld world;
    GameObject* a = world.Box(0, 0, 10, 10, 3);
    GameObject* b = world.Box(8, 1, 10, 10, 1);
    world.collision.Update(0.016f);
    // Push 2 on x: the light box moves 2 * 3/4, the heavy one 2 * 1/4.
    EXPECT_FLOAT_EQ(TransformOf(b)->position.x, 9.5f);
    EXPECT_FLOAT_EQ(TransformOf(a)->position.x, -0.5f);
}

// Each row overlaps by 1. Above, the box's bottom is at 9 - 5 = 4 under the platform's top at 5,
// and the box gives way. Below, the box's top at -4 is past the platform's bottom at -5, and the
// platform rises instead. Sideways, 50 + 5 - 54 = 1 is smaller than the y overlap of 8, and again
// the platform takes the whole push.
TEST(Collision, ReservedMassPushes) {
    struct Case {
        const char* what;
        float boxX, boxY;
        Vec2 boxAfter, platformAfter;
    };
    // A 9999 platform 100 x 10 at the origin (top at 5) and a light 10 x 10 box.
    const Case cases[] = {
        {"box resting above moves up", 0, 9, {0, 10}, {0, 0}},
        {"box below pushes the platform up", 0, -9, {0, -9}, {0, 1}},
        {"sideways the platform moves", 54, 2, {54, 2}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The platform can be moved by a row, so the next one needs a fresh world.
        SimWorld world;
        GameObject* platform = world.Box(0, 0, 100, 10, 9999);
        GameObject* box = world.Box(c.boxX, c.boxY, 10, 10, 1);
        world.collision.Update(0.016f);
        EXPECT_FLOAT_EQ(TransformOf(box)->position.x, c.boxAfter.x);
        EXPECT_FLOAT_EQ(TransformOf(box)->position.y, c.boxAfter.y);
        EXPECT_FLOAT_EQ(TransformOf(platform)->position.x, c.platformAfter.x);
        EXPECT_FLOAT_EQ(TransformOf(platform)->position.y, c.platformAfter.y);
    }
}

// All three boxes overlap. A queued object is passed over as the later one of a pair but not as
// the earlier one, so first and dying leave no record, while dying and last still do.
TEST(Collision, QueuedObjectCollidesOnlyWithLaterObjects) {
    SimWorld world;
    GameObject* first = world.Box(0, 0, 10, 10, 1);
    GameObject* dying = world.Box(2, 0, 10, 10, 1);
    GameObject* last = world.Box(4, 0, 10, 10, 1);
    world.factory.QueueForDestruction(dying);
    world.collision.FindContacts(CollisionManager::PairSearch::Sweep);
    ASSERT_EQ(ContactCount(first), 1u);
    EXPECT_EQ(CollidableOf(first)->Contacts[0].Other, CollidableOf(last));
    ASSERT_EQ(ContactCount(dying), 1u);
    EXPECT_EQ(CollidableOf(dying)->Contacts[0].Other, CollidableOf(last));
    // The same rule holds for near records: the one left is with the last box.
    EXPECT_EQ(NearCount(dying), 1u);
}

// Records hold pointers to both objects, so one that still named the destroyed box would dangle
// until the next search rebuilt the lists.
TEST(Collision, RemovedObjectLeavesNoRecordsBehind) {
    SimWorld world;
    GameObject* a = world.Box(0, 0, 10, 10, 1);
    GameObject* b = world.Box(2, 0, 10, 10, 1);
    GameObject* c = world.Box(4, 0, 10, 10, 1);
    world.collision.FindContacts(CollisionManager::PairSearch::Sweep);
    ASSERT_EQ(NearCount(a), 2u);
    world.factory.QueueForDestruction(b);
    // Queueing only marks the object; this update takes it out of the world, and a step of 0 is
    // enough for that.
    world.factory.Update(0);
    ASSERT_EQ(world.collision.collidables.size(), 2u);
    for (GameObject* o : {a, c})
        for (const Contact& r : CollidableOf(o)->GetNearContacts())
            EXPECT_TRUE(r.Other == CollidableOf(a) || r.Other == CollidableOf(c));
    EXPECT_EQ(NearCount(a), 1u);
    EXPECT_EQ(ContactCount(a), 1u);
}

TEST(Collision, BoxesSettleOnAFloorAndStack) {
    SimWorld world;
    GameObject* floor = world.Box(0, 0, 400, 20, 0);
    GameObject* lower = world.Box(0, 30, 20, 20, 1);
    GameObject* upper = world.Box(2, 60, 20, 20, 1);
    // 240 steps of 0.016 are 3.84 seconds, time to fall and settle. Physics goes first, so
    // collision corrects the sinking of the same frame.
    for (int frame = 0; frame < 240; ++frame) {
        world.physics.Update(0.016f);
        world.collision.Update(0.016f);
    }
    EXPECT_EQ(TransformOf(floor)->position, Vec2(0, 0));
    EXPECT_NEAR(TransformOf(lower)->position.y, 20.0f, 1.0f); // resting on the floor's top at 10
    // The lower box's top is at 30 and half a box is 10, which gives 40. The tolerance is wider
    // because the sinking of both boxes adds up.
    EXPECT_NEAR(TransformOf(upper)->position.y, 40.0f, 2.0f); // resting on the lower box
    EXPECT_GT(TransformOf(upper)->position.y, TransformOf(lower)->position.y + 15);
}

namespace {

// The pointers are compared as identities, which works because both snapshots come from one world
// with no object removed in between.
struct Record {
    const CompCollidable* self;
    const CompCollidable* other;
    float px, py;
    bool resolve;
    // The pushes are compared by their bytes, which is stricter than == for floats: a NaN equals
    // the same NaN, and 0 differs from -0.
    bool operator==(const Record& o) const {
        return self == o.self && other == o.other && std::memcmp(&px, &o.px, sizeof px) == 0 &&
               std::memcmp(&py, &o.py, sizeof py) == 0 && resolve == o.resolve;
    }
};

// Flattens all lists in collidable order, so two snapshots are equal only if the records, their
// order and the lists they belong to all agree.
std::vector<Record> Snapshot(const CollisionManager& manager) {
    std::vector<Record> all;
    for (const CompCollidable* c : manager.collidables) {
        for (const Contact& r : c->NearContacts)
            all.push_back({r.Self, r.Other, r.Push.x, r.Push.y, r.Resolve});
        // Without the separators, a record that moved to the end of one list from the start of the
        // next would go unnoticed. Real records name two objects, so a null marks these clearly.
        all.push_back({c, nullptr, 0, 0, false}); // separator
        for (const Contact& r : c->Contacts)
            all.push_back({r.Self, r.Other, r.Push.x, r.Push.y, r.Resolve});
        all.push_back({nullptr, c, 0, 0, false});
    }
    return all;
}

} // namespace

TEST(Collision, SweepGivesTheRecordsOfTheAllPairsPass) {
    // A wide and a tall scene, so that the sweep runs along each axis.
    for (float stretchY : {1.0f, 4.0f}) {
        SCOPED_TRACE(stretchY);
        SimWorld world;
        // The fixed seed gives both searches and repeated runs the same scene, so a failure can be
        // reproduced.
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> place(-300, 300), size(2, 60), unit(0, 1);
        // The immovable and reserved masses are mixed in so that the pairs that get skipped are
        // compared too.
        const float masses[] = {0, 1, 2, 5, 9999, 8888, 1000000};
        std::vector<GameObject*> objects;
        for (int i = 0; i < 400; ++i) {
            // Snap some boxes to a coarse grid so that touching edges and dy == 0 occur.
            float x = place(random), y = place(random) * stretchY;
            if (i % 3 == 0) {
                x = std::round(x / 10) * 10;
                y = std::round(y / 10) * 10;
            }
            const float rotation = unit(random) < 0.2f ? 45.0f * unit(random) : 0.0f;
            const float w = i % 3 == 0 ? 10 : size(random), h = i % 3 == 0 ? 10 : size(random);
            objects.push_back(world.Box(x, y, w, h, masses[random() % 7], rotation));
            // About one box in twenty is queued but stays in the world, because the factory is not
            // updated in this test; both searches have to apply the queued-object rule.
            if (unit(random) < 0.05f)
                world.factory.QueueForDestruction(objects.back());
        }
        for (int frame = 0; frame <= 5; ++frame) {
            // Added in the last frame, so the five frames before it compare ordinary scenes.
            if (frame == 5) {
                // Boxes no strict comparison can place: they must not disturb the search.
                TransformOf(world.Box(0, 0, 10, 10, 1))->position.x = NAN;
                TransformOf(world.Box(0, 0, 10, 10, 1))->scale.x = INFINITY;
                TransformOf(world.Box(0, 0, 10, 10, 1))->position.y = -INFINITY;
            }
            world.physics.Update(0.016f);
            // Both searches must run before ResolveContacts, which moves the boxes. The first
            // result is copied out because the second search refills the same lists.
            world.collision.FindContacts(CollisionManager::PairSearch::AllPairs);
            const std::vector<Record> expected = Snapshot(world.collision);
            world.collision.FindContacts(CollisionManager::PairSearch::Sweep);
            const std::vector<Record> actual = Snapshot(world.collision);
            ASSERT_EQ(actual.size(), expected.size()) << "frame " << frame;
            EXPECT_TRUE(actual == expected) << "frame " << frame;
            // Each of the 400 boxes adds two separators. More than 200 records must remain beyond
            // them, so that two nearly empty results cannot pass as equal.
            EXPECT_GT(actual.size() - 2 * objects.size(),
                      objects.size() / 2); // records beyond the separators
            // Moves the boxes apart, so the next frame compares a different arrangement.
            world.collision.ResolveContacts();
        }
    }
}

TEST(Collision, DumpListsNearContactIds) {
    SimWorld world;
    GameObject* a = world.Box(0, 0, 10, 10, 1);
    // At 12 apart the boxes are near but not in contact. The mass of 0 appears in the dump as
    // 1000000 with an inverse mass of 0.
    GameObject* b = world.Box(12, 0, 10, 10, 0);
    world.collision.FindContacts(CollisionManager::PairSearch::Sweep);
    JsonWriter w;
    w.BeginObject();
    w.Key(CollidableOf(a)->DumpKey());
    // DumpFields writes only the members, so the caller has to open and close the object around
    // them.
    w.BeginObject();
    CollidableOf(a)->DumpFields(w);
    w.EndObject();
    w.Key(PhysicsOf(b)->DumpKey());
    w.BeginObject();
    PhysicsOf(b)->DumpFields(w);
    w.EndObject();
    w.EndObject();
    const std::string json = w.Str();
    EXPECT_NE(
        json.find("\"collidable\":{\"scaleFactor\":[1,1],\"nearContacts\":[" + std::to_string(b->id) + "]}"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find("\"physics\":{\"velocity\":[0,0],\"mass\":1000000,\"inverseMass\":0}"),
              std::string::npos)
        << json;
}

namespace {

// The records of a list, by the objects they name.
std::vector<std::pair<int, int>> Named(const std::vector<Contact>& list) {
    // Ids are plain numbers and stay comparable after the objects are gone, unlike the pointers in
    // the records.
    std::vector<std::pair<int, int>> out;
    for (const Contact& r : list)
        out.push_back({r.Self->owner->id, r.Other->owner->id});
    return out;
}

// A pair goes if either side was removed. remove_if keeps the rest in order, so the result also
// fixes the order expected of the survivors.
std::vector<std::pair<int, int>> Without(std::vector<std::pair<int, int>> list, const std::set<int>& gone) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&gone](const auto& r) { return gone.count(r.first) || gone.count(r.second); }),
               list.end());
    return list;
}

} // namespace

// Objects torn down together (a level's unload) leave the survivors exactly the records that
// name no removed object, in their order; so does the end of the game.
TEST(Collision, RemovalsTogetherLeaveTheSurvivorsTheirOtherRecordsInOrder) {
    // The centres differ by at most 7 on x and 2 on y, so every pair overlaps and each box starts
    // with seven near records.
    SimWorld world;
    std::vector<GameObject*> pile;
    for (int i = 0; i < 8; ++i)
        pile.push_back(world.Box(static_cast<float>(i), static_cast<float>(i % 3), 10, 10, 1));
    world.collision.FindContacts(CollisionManager::PairSearch::Sweep);
    world.collision.ResolveContacts(); // swaps some records' Self and Other in place
    // Taken before the removal, while every object a record names can still be asked for its id.
    std::map<int, std::vector<std::pair<int, int>>> nearBefore, exactBefore;
    for (GameObject* o : pile) {
        nearBefore[o->id] = Named(CollidableOf(o)->NearContacts);
        exactBefore[o->id] = Named(CollidableOf(o)->Contacts);
    }
    std::set<int> gone;
    // Takes out the first box, the last one and two neighbours in the middle, so removal is tried
    // at both ends and on adjacent entries.
    for (int i : {0, 3, 4, 7}) {
        world.factory.QueueForDestruction(pile[i]);
        gone.insert(pile[i]->id);
    }
    // A single update removes all four, which is the batch case this test is about.
    world.factory.Update(0);
    ASSERT_EQ(world.collision.collidables.size(), 4u);
    for (int i : {1, 2, 5, 6}) {
        SCOPED_TRACE(i);
        int id = pile[i]->id;
        EXPECT_EQ(Named(CollidableOf(pile[i])->NearContacts), Without(nearBefore[id], gone));
        EXPECT_EQ(Named(CollidableOf(pile[i])->Contacts), Without(exactBefore[id], gone));
        // Three of the seven neighbours survive, so the comparisons above are not between empty
        // lists.
        EXPECT_FALSE(CollidableOf(pile[i])->NearContacts.empty());
    }
}

// A pile torn down costs its records once: 1,200 boxes on one spot hold 1.4 million near
// records; removing them one after the other, each scanning the lists of all the others, takes
// over five seconds.
TEST(Collision, TearingDownAPileIsQuick) {
    SimWorld world;
    std::vector<GameObject*> pile;
    for (int i = 0; i < 1200; ++i)
        pile.push_back(world.Box(0, 0, 100, 100, 10));
    world.collision.FindContacts(CollisionManager::PairSearch::Sweep);
    // Confirms the full load, 1200 x 1199 = 1,438,800 near records, before the time is taken.
    ASSERT_EQ(CollidableOf(pile[0])->NearContacts.size(), 1199u);
    // The clock starts after the search, so only queueing and removal are measured. A steady clock
    // is not shifted by changes to the system time.
    auto start = std::chrono::steady_clock::now();
    for (GameObject* o : pile)
        world.factory.QueueForDestruction(o);
    world.factory.Update(0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(world.collision.collidables.empty());
    EXPECT_LT(seconds, 2.0);
}

/*
 * Steps bodies by 0.016 s and checks their motion, the mass they store and the manager's list of
 * components. Bodies are built from text by the world's factory, physics.Update moves them, and
 * the results are read back from the transform and physics components of the same object. A step
 * moves the body with the new velocity first, then damps that velocity by 0.98 and clears the
 * force.
 */
#include "SimWorld.h"

#include <gtest/gtest.h>

// Gravity gives a velocity of -1000 * 0.016 = -16, which moves the body by -16 * 0.016 = -0.256.
// Damping comes after the move: -16 * 0.98 = -15.68. Damping first would give a position of
// -0.25088.
TEST(Physics, FirstStepOfAFallingBody) {
    SimWorld world;
    GameObject* box = world.Make("CompTransform 0 0 1 1 0 CompPhysics 0 0 1");
    world.physics.Update(0.016f);
    CompPhysics* p = PhysicsOf(box);
    EXPECT_FLOAT_EQ(TransformOf(box)->position.y, -0.256f);
    EXPECT_FLOAT_EQ(p->Velocity.y, -15.68f);
    EXPECT_FLOAT_EQ(p->Acceleration.y, -1000.0f);
    EXPECT_EQ(p->PreviousPosition, Vec2(0, 0));
    EXPECT_EQ(p->Force, Vec2(0, 0));
    EXPECT_FLOAT_EQ(TransformOf(box)->matrix[1][2], -0.256f); // matrix rebuilt
}

TEST(Physics, GravityDoesNotDependOnMass) {
    SimWorld world;
    GameObject* light = world.Make("CompTransform 0 0 1 1 0 CompPhysics 0 0 0.5");
    GameObject* heavy = world.Make("CompTransform 0 0 1 1 0 CompPhysics 0 0 250");
    world.physics.Update(0.016f);
    EXPECT_FLOAT_EQ(TransformOf(light)->position.y, TransformOf(heavy)->position.y);
}

// A stored mass of 0 switches gravity off but not motion: x moves by 10 * 0.016 = 0.16, and the
// velocity is damped to 10 * 0.98 = 9.8.
TEST(Physics, ImmovableObjectSlidesAndDamps) {
    SimWorld world;
    GameObject* wall = world.Make("CompTransform 0 0 1 1 0 CompPhysics 10 0 0");
    world.physics.Update(0.016f);
    EXPECT_FLOAT_EQ(TransformOf(wall)->position.x, 0.16f);
    EXPECT_EQ(TransformOf(wall)->position.y, 0.0f);
    EXPECT_FLOAT_EQ(PhysicsOf(wall)->Velocity.x, 9.8f);
    EXPECT_EQ(PhysicsOf(wall)->Velocity.y, 0.0f);
}

TEST(Physics, StoredMassReadAndWrittenBack) {
    struct Case {
        const char* stored;
        float mass, inverse;
        const char* written;
        bool falls;
    };
    const Case cases[] = {
        {"0", 1000000.0f, 0.0f, "0", false},
        {"1000000", 1000000.0f, 0.000001f, "0", false}, // the marker test is on the mass value
        {"2.5", 2.5f, 0.4f, "2.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SimWorld world;
        GameObject* o = world.Make(std::string("CompTransform 0 0 1 1 0 CompPhysics 3 4 ") + c.stored);
        CompPhysics* p = PhysicsOf(o);
        EXPECT_EQ(p->Mass, c.mass);
        EXPECT_FLOAT_EQ(p->InverseMass, c.inverse);
        TextDeserializer out;
        p->Serialize(out);
        EXPECT_EQ(out.Text(), std::string("CompPhysics\n3 4\n") + c.written + "\n");

        // Clears the stored velocity 3 4, so that a negative y can only come from gravity.
        p->Velocity = {0, 0};
        world.physics.Update(0.016f);
        EXPECT_EQ(TransformOf(o)->position.y < 0, c.falls);
    }
}

TEST(Physics, ForcesActInTheNextStepOnly) {
    SimWorld world;
    GameObject* o = world.Make("CompTransform 0 0 1 1 0 CompPhysics 0 0 2");
    CompPhysics* p = PhysicsOf(o);
    // With mass 2 the force gives 200 / 2 = 100, and a velocity of 100 * 0.016 = 1.6 before
    // damping. The second step adds nothing and only damps again.
    p->Force = {200, 0}; // acceleration 100 for one step
    world.physics.Update(0.016f);
    EXPECT_FLOAT_EQ(p->Acceleration.x, 100.0f);
    EXPECT_FLOAT_EQ(p->Velocity.x, 1.6f * 0.98f);
    EXPECT_EQ(p->Force, Vec2(0, 0));
    world.physics.Update(0.016f);
    EXPECT_EQ(p->Acceleration.x, 0.0f);
    EXPECT_FLOAT_EQ(p->Velocity.x, 1.6f * 0.98f * 0.98f);
}

TEST(Physics, ManagerListFollowsComponentLifetime) {
    SimWorld world;
    GameObject* a = world.Make("CompTransform 0 0 1 1 0 CompPhysics 0 0 1");
    GameObject* b = world.Make("CompTransform 0 0 1 1 0 CompPhysics 0 0 1");
    ASSERT_EQ(world.physics.components.size(), 2u);
    EXPECT_EQ(world.physics.components[0], PhysicsOf(a));
    // Queueing only marks the object; the list is checked after the factory's Update has carried
    // the destruction out.
    world.factory.QueueForDestruction(a);
    world.factory.Update(0);
    ASSERT_EQ(world.physics.components.size(), 1u);
    EXPECT_EQ(world.physics.components[0], PhysicsOf(b));
    // Deleted without Destroy: still leaves the list.
    delete new CompPhysics();
    EXPECT_EQ(world.physics.components.size(), 1u);
    world.physics.Shutdown();
    EXPECT_TRUE(world.physics.components.empty());
}

namespace {
// Differs from its base only in its dynamic type, which tells the test whose creator made the
// component.
struct OtherPhysics : CompPhysics {};
} // namespace

TEST(Physics, InitializeKeepsAnEarlierCreator) {
    Factory factory;
    factory.Register<OtherPhysics>("CompPhysics");
    PhysicsManager physics;
    physics.Initialize();
    Component* made = factory.creators.at("CompPhysics")->Create();
    EXPECT_NE(dynamic_cast<OtherPhysics*>(made), nullptr);
    delete made;
    factory.Shutdown();
    EXPECT_EQ(physics.GetName(), "PhysicsManager");
}

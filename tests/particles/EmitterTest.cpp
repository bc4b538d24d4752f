/*
 * Drives emitters through a ParticleSystem in fixed time steps and checks their particles, free
 * and active slots, drawn quads and written form. A test fills in a Block, Make turns its text
 * into an initialised emitter on a new object, and Run steps the system the fixture owns.
 * Expectations then read the pool directly, mostly through Alive and Born. The emission types are
 * checked by geometry, since positions, speeds and lives are drawn at random. A time step of zero
 * shows particles exactly as they were born.
 */
#include "ParticleTestSupport.h"
#include "objects/Angle.h"

#include "editor/WordWriter.h"
#include "graphics/Emitter.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleSystem.h"
#include "graphics/Sprite.h"
#include "mass/ClickCompMass.h"
#include "objects/Factory.h"
#include "objects/JsonWriter.h"
#include "objects/TextSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

namespace {

// The values of an emitter block, written out in block order.
struct Block {
    std::string texture = ".\\Textures\\spark.png";
    int poolSize = 10;
    float life = -1;
    std::string type = "Point";
    // A count followed by the names, all in one string, such as "2 Direction Direction". The count
    // has to be changed together with the names.
    std::string behaviours = "0";
    float value = 0;
    int countdown = 0;
    float minLife = 1, maxLife = 1;
    Vec2 minVel{0, 0}, maxVel{0, 0};
    float acceleration = 0;
    Vec2 posMin{0, 0}, posMax{0, 0};
    float angleMin = 0, angleMax = 0;
    Vec2 scaleMinStart{10, 10}, scaleMaxStart{10, 10}, scaleMinEnd{0, 0}, scaleMaxEnd{0, 0};
    float opacityStart = 1, opacityEnd = 1;

    // Writes the values separated by single spaces. The order is the only thing that tells the
    // reader which value is which, so a new field must go in at the place where Deserialize reads
    // it.
    std::string Text() const {
        std::ostringstream s;
        auto v = [&](Vec2 p) { s << p.x << " " << p.y << " "; };
        s << texture << " " << poolSize << " " << life << " " << type << " " << behaviours << " " << value
          << " " << countdown << " " << minLife << " " << maxLife << " ";
        v(minVel);
        v(maxVel);
        s << acceleration << " ";
        v(posMin);
        v(posMax);
        s << angleMin << " " << angleMax << " ";
        v(scaleMinStart);
        v(scaleMaxStart);
        v(scaleMinEnd);
        v(scaleMaxEnd);
        s << opacityStart << " " << opacityEnd;
        return s.str();
    }
};

class EmitterTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the objects and their emitters go first, while
    // the graphics and the system still exist. Keep the objects declared last.
    ParticleSystem system;
    Graphics graphics{nullptr};
    std::vector<std::unique_ptr<TestObject>> objects;

    void SetUp() override {
        // Puts the camera at the origin with zoom 1, so that emitters made at the default position
        // are in view. Emitters out of view are not updated, and most tests would then see no
        // particles.
        graphics.camera->transform.position = {0, 0};
        graphics.camera->transform.scale = {1, 1};
        graphics.camera->transform.BuildMatrix();
    }

    // An object at (x, y) of size w x h with an initialised emitter read from the block.
    Emitter* Make(const Block& block, float x = 0, float y = 0, float w = 50, float h = 50) {
        // The vector holds pointers, so growing it for a later object does not move the earlier
        // ones. An emitter returned before stays usable.
        objects.push_back(std::make_unique<TestObject>(x, y, w, h));
        auto* emitter = objects.back()->Add("Emitter", new Emitter());
        TextSerializer reader;
        reader.OpenText(block.Text());
        // The block is read before Initialize, because the pool is built with the size the block
        // gives.
        emitter->Deserialize(reader);
        emitter->Initialize();
        return emitter;
    }

    void Run(int updates, float dt) {
        for (int i = 0; i < updates; ++i)
            system.Update(dt);
    }

    // Walks the pool and not the active list, so the result is in slot order and two calls can be
    // compared index by index. The pointers lead into the emitter's own pool.
    static std::vector<const Particle*> Alive(const Emitter& e) {
        std::vector<const Particle*> alive;
        for (const Particle& p : e.pool)
            if (p.alive)
                alive.push_back(&p);
        return alive;
    }
    // The live particles of an emitter that must have emitted.
    static std::vector<const Particle*> Born(const Emitter& e) {
        // Checks inside a loop over no particles would all pass unseen, so an empty result is
        // reported as a failure here. The failure is not fatal, and the test goes on with the
        // empty list.
        auto alive = Alive(e);
        if (alive.empty())
            ADD_FAILURE() << "no particle was emitted";
        return alive;
    }
};

TEST_F(EmitterTest, ReadsTheBlock) {
    Block block;
    block.type = "AroundBox";
    block.behaviours = "3 Direction Spin Direction";
    block.poolSize = 7;
    block.life = 4.5f;
    block.value = 3;
    block.countdown = 12;
    block.scaleMinStart = {1, 2};
    block.scaleMaxStart = {3, 4};
    block.scaleMinEnd = {5, 6};
    block.scaleMaxEnd = {7, 8};
    block.opacityStart = 0.25f;
    block.opacityEnd = 0.75f;
    Emitter* e = Make(block);
    EXPECT_EQ(e->textureName, ".\\Textures\\spark.png");
    EXPECT_EQ(e->poolSize, 7);
    EXPECT_EQ(e->maxEmission, 7);
    EXPECT_FLOAT_EQ(e->emitterLife, 4.5f);
    EXPECT_EQ(e->emissionType, Emitter::AroundBox);
    // The count stays as read, 3, while the list ends up with two behaviours for the three names.
    // The two numbers need not agree.
    EXPECT_EQ(e->behaviourCount, 3);
    EXPECT_EQ(e->behaviours.size(), 2u);
    EXPECT_FLOAT_EQ(e->particleValue, 3);
    EXPECT_EQ(e->emitCountdown, 12);
    EXPECT_EQ(e->scaleMaxStart, Vec2(3, 4));
    EXPECT_EQ(e->scaleMinEnd, Vec2(5, 6));
    EXPECT_EQ(e->scaleMaxEnd, Vec2(7, 8));
    EXPECT_FLOAT_EQ(e->opacityEnd, 0.75f);
}

// A level's block for an emitter its object file already made is read over the first one: the
// emitter then holds, and writes back, the behaviours of that block alone.
TEST_F(EmitterTest, ABlockReadAgainReplacesTheBehaviours) {
    Block block;
    block.behaviours = "2 Direction Direction";
    Emitter* e = Make(block);
    // The second block has fewer behaviours than the first. Appending would leave three in the
    // list, and keeping the old count would leave 2.
    block.behaviours = "1 Direction";
    TextSerializer reader;
    reader.OpenText(block.Text());
    e->Deserialize(reader);
    EXPECT_EQ(e->behaviourCount, 1);
    EXPECT_EQ(e->behaviours.size(), 1u);
    WordWriter written;
    e->Serialize(written);
    // Guards the iterators below, which reach up to word 7. The written form has one word more in
    // front than the block that was read, so the count is word 5 and the name word 6.
    ASSERT_GE(written.words.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(written.words.begin() + 5, written.words.begin() + 7),
              (std::vector<std::string>{"1", "Direction"}));
}

// The array is in the order of the emission type numbers, so Point is 0 and PointPlayer is 6.
// Matching is case-sensitive, and a name that is not found gives -1.
TEST_F(EmitterTest, EmissionTypeNames) {
    const char* names[] = {"Point",        "Line",      "Circle",     "Implosion",
                           "BoxImplosion", "AroundBox", "PointPlayer"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Emitter::EmissionTypeOf(names[i]), i) << names[i];
    EXPECT_EQ(Emitter::EmissionTypeOf("point"), -1);
}

// An unknown type leaves the emitter without an emit rule. Updating it must still work, with all
// ten slots staying in the free list.
TEST_F(EmitterTest, UnknownTypeEmitsNothing) {
    Block block;
    block.type = "Spiral";
    Emitter* e = Make(block);
    Run(5, 0.1f);
    EXPECT_EQ(e->emitRule, nullptr);
    EXPECT_TRUE(e->activeList.empty());
    EXPECT_EQ(e->liveCount, 0);
    EXPECT_EQ(e->freeList.size(), 10u);
}

TEST_F(EmitterTest, InitializeBuildsAFreePool) {
    Emitter* e = Make(Block{}, 30, 40, 20, 10);
    ASSERT_EQ(e->pool.size(), 10u);
    EXPECT_TRUE(e->activeList.empty());
    ASSERT_EQ(e->freeList.size(), 10u);
    // The free list starts in pool order, and each slot already carries the object's position and
    // size before it is first emitted.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(e->freeList[i], &e->pool[i]);
        EXPECT_FALSE(e->pool[i].alive);
        EXPECT_EQ(e->pool[i].position, Vec2(30, 40));
        EXPECT_EQ(e->pool[i].scale, Vec2(20, 10));
        EXPECT_FLOAT_EQ(e->pool[i].opacity, 1);
    }
    EXPECT_TRUE(e->emitting);
}

// With no slots at all, both the updates and the draw must cope with an empty pool.
TEST_F(EmitterTest, EmptyPoolNeverDraws) {
    Block block;
    block.poolSize = 0;
    Emitter* e = Make(block);
    Run(3, 0.1f);
    RecordingTarget target;
    e->Draw(target);
    EXPECT_TRUE(e->pool.empty());
    EXPECT_EQ(target.quads, 0);
}

TEST_F(EmitterTest, PointParticlesAreRebornEverySecond) {
    Emitter* e = Make(Block{}, 100, 50);
    // Particles are emitted and aged in the same update, so after one step of 0.25 they are 0.25
    // old and not 0. Steps of 0.25 add up to exactly 1 in a float, which the limit below depends
    // on.
    Run(1, 0.25f);
    ASSERT_EQ(Alive(*e).size(), 10u);
    for (const Particle* p : Alive(*e)) {
        EXPECT_EQ(p->position, Vec2(100, 50));
        EXPECT_FLOAT_EQ(p->age, 0.25f);
    }
    Run(3, 0.25f); // age 1.0: still alive (f <= 1)
    EXPECT_EQ(Alive(*e).size(), 10u);
    EXPECT_EQ(e->emitted, 10);
    Run(1, 0.25f); // age 1.25: all die
    // Slots freed in an update are not filled again in that same update. This leaves one update
    // with nothing alive before the next ten are born.
    EXPECT_TRUE(e->activeList.empty());
    EXPECT_EQ(e->liveCount, 0);
    Run(1, 0.25f); // reborn
    EXPECT_EQ(Alive(*e).size(), 10u);
    EXPECT_EQ(e->liveCount, 10);
    EXPECT_EQ(e->emitted, 20);
}

// Both lists hold raw pointers into the pool, so moving its storage would leave them dangling. 200
// steps of 0.05 cover 10 seconds, enough for lives of 0.1 to 0.5 to end and start many times.
TEST_F(EmitterTest, PoolIsNeverReallocated) {
    Block block;
    block.minLife = 0.1f;
    block.maxLife = 0.5f;
    Emitter* e = Make(block);
    const Particle* first = e->pool.data();
    Run(200, 0.05f);
    EXPECT_EQ(e->pool.data(), first);
    EXPECT_EQ(e->activeList.size() + e->freeList.size(), 10u);
    std::set<const Particle*> seen;
    for (auto* list : {&e->activeList, &e->freeList})
        for (const Particle* p : *list) {
            EXPECT_GE(p, first);
            EXPECT_LT(p, first + 10);
            seen.insert(p);
        }
    EXPECT_EQ(seen.size(), 10u); // every slot in exactly one list
}

TEST_F(EmitterTest, FiniteEmitterEndsForGood) {
    Block block;
    block.life = 2;
    // The particles would live 10 seconds, far beyond the emitter's 2, so whatever disappears
    // below does so because the emitter ended.
    block.minLife = block.maxLife = 10;
    Emitter* e = Make(block);
    Run(4, 0.5f); // age 2: fraction 1 still runs
    EXPECT_TRUE(e->emitting);
    EXPECT_EQ(e->activeList.size(), 10u);
    Run(1, 0.5f);
    EXPECT_FALSE(e->emitting);
    RecordingTarget target;
    e->Draw(target);
    EXPECT_EQ(target.quads, 0);
    // Taken after the end, at emitter age 2.5. Ten more updates must not change it, which shows
    // that the particles are no longer aged at all.
    float age = e->pool[0].age;
    Run(10, 0.5f);
    EXPECT_FALSE(e->emitting);
    EXPECT_EQ(e->emitted, 10);
    EXPECT_FLOAT_EQ(e->pool[0].age, age);
}

TEST_F(EmitterTest, OutOfViewEmitterIsFrozen) {
    Block block;
    block.life = 2;
    Emitter* e = Make(block, 5000, 0);
    // These are 10 seconds for an emitter with a life of 2. Were its age counted out of view, it
    // would have ended before coming into view.
    Run(20, 0.5f);
    EXPECT_FLOAT_EQ(e->emitterAge, 0);
    EXPECT_TRUE(e->activeList.empty());
    EXPECT_TRUE(e->emitting);
    e->transform->position = {0, 0};
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(e->emitterAge, 0.5f);
    EXPECT_EQ(e->activeList.size(), 10u);
}

TEST_F(EmitterTest, InViewTestHasNoMargin) {
    // Zoom 1 in a 1280 x 720 client: the view reaches 640 units sideways and 360 up.
    struct Case {
        float x, y;
        bool inView;
    } cases[] = {{644, 0, true}, {645, 0, false}, {-644, 0, true},
                 {0, 364, true}, {0, 365, false}, {700, 0, false}};
    for (const Case& c : cases) {
        Emitter* e = Make(Block{}, c.x, c.y, 10, 10);
        EXPECT_EQ(ParticleSystem::InView(*e), c.inView) << c.x << "," << c.y;
    }
    graphics.camera->transform.scale = {0.5f, 0.5f}; // zoomed out: twice the width
    // At zoom 0.5 the view reaches 1280 units sideways, so the limit for a width of 10 is 1285 and
    // 1284 is still inside.
    Emitter* e = Make(Block{}, 1284, 0, 10, 10);
    EXPECT_TRUE(ParticleSystem::InView(*e));
}

TEST_F(EmitterTest, ScreenFixedSpriteIsAlwaysInView) {
    objects.push_back(std::make_unique<TestObject>(9000, 9000, 10, 10));
    auto* sprite = objects.back()->Add("Sprite", new Sprite());
    // The object is at (9000, 9000), far outside the view. The sibling sprite's flag alone makes
    // the emitter count as in view and lets it emit.
    sprite->screenFixed = true;
    auto* e = objects.back()->Add("Emitter", new Emitter());
    TextSerializer reader;
    reader.OpenText(Block{}.Text());
    e->Deserialize(reader);
    e->Initialize();
    EXPECT_TRUE(ParticleSystem::InView(*e));
    Run(1, 0.1f);
    EXPECT_EQ(e->activeList.size(), 10u);
}

TEST_F(EmitterTest, MaxEmissionFromTheEditorIsBoundedByThePool) {
    Emitter* e = Make(Block{});
    // The limit is on particles alive together, not on births per update: three updates still
    // leave 3. Raising it lets the next update fill the remaining seven slots.
    e->SetMaxEmission(3);
    Run(3, 0.1f);
    EXPECT_EQ(Alive(*e).size(), 3u);
    e->SetMaxEmission(50);
    EXPECT_EQ(e->maxEmission, 10);
    Run(1, 0.1f);
    EXPECT_EQ(Alive(*e).size(), 10u);
}

TEST_F(EmitterTest, EditorEmissionTypeIgnoresOtherValues) {
    Emitter* e = Make(Block{});
    e->SetEmissionType(5);
    EXPECT_EQ(e->GetEmissionType(), 5);
    // Valid types run from 0 to 6. Values just beyond either end leave the earlier choice in
    // place.
    e->SetEmissionType(7);
    e->SetEmissionType(-1);
    EXPECT_EQ(e->GetEmissionType(), 5);
}

TEST_F(EmitterTest, AngledSpeeds) {
    struct Case {
        float angle;
        Vec2 velocity;
    } cases[] = {{90, {0, 100}}, {0, {0, 0}}, {180, {0, 0}}, {270, {0, -100}}};
    for (const Case& c : cases) {
        Block block;
        block.angleMin = block.angleMax = c.angle;
        block.minVel = block.maxVel = {0, 100};
        block.minLife = block.maxLife = 5;
        Emitter* e = Make(block);
        Run(1, 0.5f);
        for (const Particle* p : Born(*e)) {
            EXPECT_NEAR(p->velocity.x, c.velocity.x, 1e-3f) << c.angle;
            EXPECT_NEAR(p->velocity.y, c.velocity.y, 1e-3f) << c.angle;
            EXPECT_NEAR(p->position.y, c.velocity.y * 0.5f, 1e-3f) << c.angle;
        }
        // Takes this case's emitter out of the system, so that later cases do not go on updating
        // it.
        system.RemoveEmitter(e);
    }
}

TEST_F(EmitterTest, SpeedRangeAppliesOneDrawToBothAxes) {
    Block block;
    block.angleMin = block.angleMax = 45;
    block.minVel = {0, 0};
    block.maxVel = {100, 200};
    Emitter* e = Make(block);
    Run(1, 0.01f);
    for (const Particle* p : Born(*e)) {
        // The sine and cosine of 45 degrees are equal, so dividing both axes by c gives back the
        // drawn speeds. One draw of 0.3 gives 30 and 60, always a ratio of 2; separate draws for
        // the axes would break it.
        float c = std::cos(45 * Angle::Pi / 180);
        EXPECT_NEAR(p->velocity.y / c, 2 * p->velocity.x / c, 1e-2f);
    }
}

TEST_F(EmitterTest, LineSpawnsAlongItsSegmentInWorldCoordinates) {
    Block block;
    block.type = "Line";
    block.poolSize = 40;
    // The segment runs from (0, 0) to (100, 0). The emitter is at (500, 300), so a segment taken
    // relative to it would fail the ranges below.
    block.posMax = {100, 0};
    Emitter* e = Make(block, 500, 300);
    Run(1, 0.1f);
    std::set<float> xs;
    for (const Particle* p : Alive(*e)) {
        EXPECT_GE(p->position.x, 0);
        EXPECT_LE(p->position.x, 100);
        EXPECT_FLOAT_EQ(p->position.y, 0);
        xs.insert(p->position.x);
    }
    EXPECT_GT(xs.size(), 10u);
}

TEST_F(EmitterTest, AroundBoxSpawnsOnTheOutlineAndStaysStill) {
    Block block;
    block.type = "AroundBox";
    block.poolSize = 50;
    block.minVel = {100, 100};
    block.maxVel = {100, 100};
    block.minLife = block.maxLife = 10;
    Emitter* e = Make(block, 40, -20, 200, 100);
    Run(1, 0.1f);
    std::vector<Vec2> born;
    bool onSides = false, onTopOrBottom = false;
    for (const Particle* p : Alive(*e)) {
        float dx = std::fabs(p->position.x - 40), dy = std::fabs(p->position.y + 20);
        // The box is 200 x 100 around (40, -20), so its sides are 100 from the centre and its top
        // and bottom 50. A corner counts as both.
        bool side = std::fabs(dx - 100) < 1e-3f && dy <= 50 + 1e-3f;
        bool edge = std::fabs(dy - 50) < 1e-3f && dx <= 100 + 1e-3f;
        EXPECT_TRUE(side || edge) << p->position.x << "," << p->position.y;
        onSides |= side;
        onTopOrBottom |= edge;
        born.push_back(p->position);
    }
    EXPECT_TRUE(onSides);
    EXPECT_TRUE(onTopOrBottom);
    // The block gives a speed of 100 on both axes, yet nothing may move. With lives of 10 no
    // particle dies or is reborn, so slot order still pairs each one with its recorded position.
    Run(5, 0.1f);
    auto alive = Alive(*e);
    ASSERT_EQ(alive.size(), born.size());
    for (size_t i = 0; i < alive.size(); ++i)
        EXPECT_EQ(alive[i]->position, born[i]);
}

TEST_F(EmitterTest, AroundBoxKeepsTheBandGivenWithHeldPosition) {
    Block block;
    block.type = "AroundBox";
    block.poolSize = 30;
    Emitter* e = Make(block, 0, 0, 200, 100);
    // Holding keeps both the emit position and the band set by hand. Otherwise they would come
    // from the transform, and the 200 x 100 box would put particles up to 100 from the centre.
    e->holdPosition = true;
    e->emitPosition = {1000, 0};
    e->posMin = {10, 10};
    e->posMax = {20, 20};
    e->transform->position = {0, 0};
    Run(1, 0.1f);
    EXPECT_EQ(e->emitPosition, Vec2(1000, 0));
    for (const Particle* p : Born(*e)) {
        float dx = std::fabs(p->position.x - 1000), dy = std::fabs(p->position.y);
        EXPECT_LE(dx, 20 + 1e-3f);
        EXPECT_LE(dy, 20 + 1e-3f);
        // At least one axis must be outside the inner 10. An offset of (15, 3) is in the band, (3,
        // 3) is in the hole.
        EXPECT_TRUE(dx >= 10 - 1e-3f || dy >= 10 - 1e-3f) << dx << "," << dy;
    }
}

TEST_F(EmitterTest, CircleSendsParticlesOutwardsFromTheCentre) {
    Block block;
    block.type = "Circle";
    block.scaleMinEnd = {2, 2};
    block.scaleMaxEnd = {4, 4};
    Emitter* e = Make(block, 10, 10, 80, 40);
    Run(1, 0.001f);
    EXPECT_EQ(e->posMin, Vec2(40, 20));
    for (const Particle* p : Born(*e)) {
        Vec2 d = p->velocity;
        EXPECT_LE(std::fabs(d.x), 40);
        EXPECT_LE(std::fabs(d.y), 20);
        // The speed equals the particle's offset from the centre at birth. With an x speed of 30
        // it is born at 40, and the step of 0.001 moves it to 40.03.
        EXPECT_NEAR(p->position.x, 10 + d.x * 1.001f, 1e-3f);
        EXPECT_NEAR(p->position.y, 10 + d.y * 1.001f, 1e-3f);
        EXPECT_GE(p->endScale.x, 2);
        EXPECT_LE(p->endScale.x, 4);
    }
}

TEST_F(EmitterTest, ImplosionUsesTheVelocityRangeDirectly) {
    Block block;
    block.type = "Implosion";
    block.posMin = {30, 30};
    block.minVel = {-5, -10};
    block.maxVel = {5, 10};
    block.minLife = 1;
    block.maxLife = 3;
    Emitter* e = Make(block, 100, 100);
    Run(1, 0.001f);
    for (const Particle* p : Born(*e)) {
        // The extra 0.01 allows for the first step: the top speed of 10 over 0.001 seconds.
        EXPECT_LE(std::fabs(p->position.x - 100), 30.01f);
        EXPECT_LE(std::fabs(p->position.y - 100), 30.01f);
        // the y speed and the life share one draw
        float v = (p->velocity.y + 10) / 20;
        EXPECT_NEAR(p->life, 1 + 2 * v, 1e-4f);
    }
}

TEST_F(EmitterTest, BoxImplosionPullsTowardsTheCentreFasterWithoutTargets) {
    Block block;
    block.type = "BoxImplosion";
    block.minVel = block.maxVel = {1, 2};
    Emitter* idle = Make(block, 0, 0, 200, 100);
    Run(1, 0.0f);
    // The band is half the box size, 30 less and 30 more: 100 gives 70 and 130, 50 gives 20 and
    // 80.
    EXPECT_EQ(idle->posMin, Vec2(70, 20));
    EXPECT_EQ(idle->posMax, Vec2(130, 80));
    for (const Particle* p : Born(*idle)) {
        // Without a target the pull is ten times the block's speed factors, so 1 and 2 become 10
        // and 20. With a target, as below, the factors are used as they are.
        EXPECT_NEAR(p->velocity.x, -p->position.x * 10, 1e-3f);
        EXPECT_NEAR(p->velocity.y, -p->position.y * 20, 1e-3f);
    }
    system.RemoveEmitter(idle);
    Emitter* aimed = Make(block, 0, 0, 200, 100);
    aimed->AddTarget(500, 0);
    Run(1, 0.0f);
    // The target is used up by the update that emits towards it.
    EXPECT_TRUE(aimed->targets.empty());
    for (const Particle* p : Born(*aimed)) {
        EXPECT_NEAR(p->velocity.x, -p->position.x, 1e-3f);
        EXPECT_NEAR(p->velocity.y, -p->position.y * 2, 1e-3f);
        bool inBand = (std::fabs(p->position.x) <= 130 && std::fabs(p->position.y) >= 20) ||
                      (std::fabs(p->position.x) >= 70 && std::fabs(p->position.y) <= 40);
        EXPECT_TRUE(inBand) << p->position.x << "," << p->position.y;
    }
}

TEST_F(EmitterTest, PointPlayerOffsetFlipsWhenStopped) {
    Block block;
    block.type = "PointPlayer";
    block.scaleMinStart = {0, 0};
    block.scaleMaxStart = {10, 20};
    block.scaleMinEnd = {100, 100};
    block.scaleMaxEnd = {200, 300};
    Emitter* e = Make(block, 300, 200);
    Run(1, 0.0f);
    for (const Particle* p : Born(*e)) {
        // The offset is 25 to the right and 10 down from (300, 200). After Stop only its sideways
        // part changes sign, giving x 275.
        EXPECT_EQ(p->position, Vec2(325, 190));
        float s = p->startScale.x / 10; // the start scale's draw also sets the end scale
        EXPECT_NEAR(p->endScale.x, 100 + 100 * s, 1e-3f);
        EXPECT_NEAR(p->endScale.y, 100 + 200 * s, 1e-3f);
    }
    e->Stop();
    // Stop ends emission, and setting the limit again lets the emitter go on. Two updates follow
    // because slots freed in one are filled only in the next.
    e->SetMaxEmission(10);
    Run(2, 0.0f);
    for (const Particle* p : Born(*e))
        EXPECT_EQ(p->position, Vec2(275, 190));
}

TEST_F(EmitterTest, StopRemovesParticlesAtOnceAndForGood) {
    Emitter* e = Make(Block{});
    Run(2, 0.1f);
    ASSERT_EQ(Alive(*e).size(), 10u);
    e->Stop();
    // The particles are gone before any update runs. The lists and the live count are checked only
    // after the next update.
    EXPECT_TRUE(Alive(*e).empty());
    EXPECT_TRUE(e->stopped);
    RecordingTarget target;
    e->Draw(target);
    EXPECT_EQ(target.quads, 0);
    Run(1, 0.1f);
    EXPECT_TRUE(e->activeList.empty());
    EXPECT_EQ(e->freeList.size(), 10u);
    EXPECT_EQ(e->liveCount, 0);
    Run(10, 0.1f);
    EXPECT_TRUE(Alive(*e).empty());
    EXPECT_EQ(e->emitted, 10);
}

TEST_F(EmitterTest, FollowsTheTransformUnlessHeld) {
    Emitter* e = Make(Block{});
    e->transform->position = {70, 80};
    e->transform->scale = {3, 4};
    e->transform->rotation = 15;
    Run(1, 0.1f);
    EXPECT_EQ(e->emitPosition, Vec2(70, 80));
    EXPECT_EQ(e->emitScale, Vec2(3, 4));
    EXPECT_FLOAT_EQ(e->emitAngle, 15);
    e->holdPosition = true;
    e->emitPosition = {-5, -6};
    e->transform->position = {90, 90};
    Run(1, 0.1f);
    EXPECT_EQ(e->emitPosition, Vec2(-5, -6));
    // Initialising again drops the hold, so a held position has to be set after Initialize.
    e->Initialize();
    EXPECT_FALSE(e->holdPosition);
}

TEST_F(EmitterTest, ClickMassStageChoosesTheTexture) {
    Emitter* e = Make(Block{});
    // The emitter reads the stage from this sibling component during its update, and the texture
    // given in the block is replaced.
    auto* click = objects.back()->Add("ClickCompMass", new ClickCompMass());
    click->StageIndex = 1;
    Run(1, 0.1f);
    EXPECT_EQ(e->textureName, ".\\Textures\\kkk2.png");
    click->StageIndex = 2;
    Run(1, 0.1f);
    EXPECT_EQ(e->textureName, ".\\Textures\\kkk.png");
}

TEST_F(EmitterTest, ScaleAndOpacityFollowTheLife) {
    Block block;
    block.minLife = block.maxLife = 2;
    block.scaleMinStart = block.scaleMaxStart = {10, 20};
    block.type = "Point"; // end scale not set: shrinks to nothing
    block.opacityStart = 1;
    block.opacityEnd = 0;
    Emitter* e = Make(block);
    Run(1, 0.5f);
    const Particle& p = *Alive(*e)[0];
    // At age 0.5 of 2 a quarter of the life is over, so three quarters of the start values remain:
    // 10 x 0.75 = 7.5, 20 x 0.75 = 15 and opacity 0.75.
    EXPECT_EQ(p.scale, Vec2(7.5f, 15));
    EXPECT_FLOAT_EQ(p.opacity, 0.75f);
}

TEST_F(EmitterTest, SameSeedGivesTheSameParticles) {
    Block block;
    block.type = "Circle";
    std::vector<Vec2> runs[2];
    for (auto& run : runs) {
        // Each run uses a new emitter, which must start the same random sequence again and not
        // continue the one before it.
        Emitter* e = Make(block, 0, 0, 100, 100);
        Run(1, 0.0f);
        for (const Particle* p : Alive(*e))
            run.push_back(p->position);
        system.RemoveEmitter(e);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(EmitterTest, DrawsEachLiveParticleWithItsOpacityAndTransform) {
    Block block;
    block.poolSize = 3;
    block.opacityStart = block.opacityEnd = 0.5f;
    block.scaleMinStart = block.scaleMaxStart = {20, 10};
    block.scaleMinEnd = block.scaleMaxEnd = {20, 10};
    block.type = "Circle"; // sets the end scale
    // A size of 0 x 0 leaves the Circle type no room for offsets or speeds, so all three particles
    // stay at (5, 5). Equal start and end scales keep them at 20 x 10.
    Emitter* e = Make(block, 5, 5, 0, 0);
    Run(1, 0.1f);
    RecordingTarget target;
    e->Draw(target);
    ASSERT_EQ(target.layerViews, std::vector<float>{1.0f});
    EXPECT_EQ(target.quads, 3);
    ASSERT_EQ(target.worlds.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(target.blends[i], 0.5f);
        EXPECT_FLOAT_EQ(target.worlds[i].m[0][0], 20);
        EXPECT_FLOAT_EQ(target.worlds[i].m[1][1], 10);
        EXPECT_FLOAT_EQ(target.worlds[i].m[3][0], 5);
        EXPECT_FLOAT_EQ(target.worlds[i].m[3][1], 5);
    }
    MeshVertex quad[6];
    Emitter::FillQuad(e->pool[0], quad);
    // Corner 0 is the top left, (5 - 10, 5 + 5), and corner 2 the bottom right, (5 + 10, 5 - 5).
    EXPECT_FLOAT_EQ(quad[0].x, -5);
    EXPECT_FLOAT_EQ(quad[0].y, 10);
    EXPECT_FLOAT_EQ(quad[2].x, 15);
    EXPECT_FLOAT_EQ(quad[2].y, 0);
    EXPECT_EQ(quad[0].color, 0x7FFFFFFFu); // 0.5 x 255 truncated
    EXPECT_FLOAT_EQ(quad[2].u, 1);
    EXPECT_FLOAT_EQ(quad[2].v, 1);
    MeshVertex all[18];
    EXPECT_EQ(e->FillVertices(all, 18), 18);
    // A particle takes six vertices and only whole quads are written. Room for 17 holds two quads,
    // so the result is 12.
    EXPECT_EQ(e->FillVertices(all, 17), 12);
}

TEST_F(EmitterTest, RotatedQuadCorners) {
    Particle p;
    p.alive = true;
    p.position = {0, 0};
    p.scale = {2, 2};
    p.angle = 90;
    MeshVertex quad[6];
    Emitter::FillQuad(p, quad);
    // (-1, 1) rotated by 90 degrees is (-1, -1)
    EXPECT_NEAR(quad[0].x, -1, 1e-5f);
    EXPECT_NEAR(quad[0].y, -1, 1e-5f);
}

TEST_F(EmitterTest, FactoryCreatesEmittersAfterInitialize) {
    Factory factory;
    // This registers the emitter's creator with the factory, so the factory has to exist first and
    // AddComponent has to come later.
    system.Initialize();
    ASSERT_EQ(factory.creators.count("Emitter"), 1u);
    TestObject holder(0, 0, 10, 10);
    TextSerializer reader;
    reader.OpenText(Block{}.Text());
    factory.AddComponent(&holder.object, "Emitter", reader);
    auto* e = holder.object.Get<Emitter>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->poolSize, 10);
    EXPECT_EQ(system.emitters.back(), e);
    e->Destroy();
    // After Destroy the pointer is only compared with the list's entries and no longer followed.
    EXPECT_TRUE(std::find(system.emitters.begin(), system.emitters.end(), e) == system.emitters.end());
    factory.Shutdown();
}

TEST_F(EmitterTest, DumpFields) {
    Emitter* e = Make(Block{});
    Run(1, 0.1f);
    JsonWriter w;
    w.BeginObject();
    e->DumpFields(w);
    w.EndObject();
    // In the raw string the two backslashes are literal: they are the JSON escape of a single one
    // in the texture name. The comparison also fixes the order of the fields.
    EXPECT_EQ(w.Str(), R"({"texture":".\\Textures\\spark.png","liveCount":10,"active":10,"emitting":true})");
}

} // namespace

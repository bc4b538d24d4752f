// One simulation step (physics, then collision) of boxes resting on floors.
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"
#include "simulation/CollisionManager.h"
#include "simulation/PhysicsManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// A self-contained world: the factory and both managers are members, so each run builds its own
// boxes and shares none with the run before.
struct BoxScene {
    Factory factory;
    PhysicsManager physics;
    CollisionManager collision;

    BoxScene(int boxes, CollisionManager::PairSearch search) {
        factory.Register<CompTransform>();
        physics.Initialize();
        collision.Initialize();
        // Set before the settling steps below, so the boxes come to rest under the same pair
        // search that is then measured.
        collision.search = search;
        // Floors of 50 boxes each, stacked 200 units apart; boxes 20 x 20 with 4 units between them.
        const int perFloor = 50;
        // Rounds up, so a partly filled floor still gets its ground: 100 boxes need 2 floors, 120
        // need 3.
        const int floors = (boxes + perFloor - 1) / perFloor;
        for (int f = 0; f < floors; ++f)
            Add(600, static_cast<float>(f) * 200.0f, 1300, 20, 0);
        // Box 51 lands in column 1 of floor 1, at x 24 and y 220. The 20 is half a floor's height
        // plus half a box's, so boxes start touching their floor.
        for (int i = 0; i < boxes; ++i)
            Add(static_cast<float>(i % perFloor) * 24.0f, static_cast<float>(i / perFloor) * 200.0f + 20, 20,
                20, 1);
        for (int frame = 0; frame < 120; ++frame) // let them settle
            Step();
    }
    // Runs before the members are destroyed, so both managers still exist while the factory shuts
    // down.
    ~BoxScene() { factory.Shutdown(); }

    // Builds an object from text, with the id assigned first because it is also the key in the
    // factory's map. The object is in that map by the time Initialize runs.
    void Add(float x, float y, float w, float h, float mass) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "CompTransform %g %g %g %g 0 CompPhysics 0 0 %g CompCollidable 1 1 ENDFILE", x, y, w, h,
                      mass);
        TextSerializer reader;
        reader.OpenText(text);
        auto* object = new GameObject();
        object->id = factory.nextId++;
        factory.ReadObjectBody(object, reader);
        factory.objects[object->id] = object;
        object->Initialize();
    }

    void Step() {
        physics.Update(0.016f);
        collision.Update(0.016f);
    }
};

// The scene is built and settled before the loop, which keeps that cost out of the timing.
void Run(benchmark::State& state, CollisionManager::PairSearch search) {
    BoxScene scene(static_cast<int>(state.range(0)), search);
    for (auto _ : state)
        scene.Step();
    // Counts one item per box and step: 1,000 iterations with 500 boxes give 500,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PhysicsCollisionStep(benchmark::State& state) {
    Run(state, CollisionManager::PairSearch::Sweep);
}

void BM_PhysicsCollisionStepAllPairs(benchmark::State& state) {
    Run(state, CollisionManager::PairSearch::AllPairs);
}

} // namespace

BENCHMARK(BM_PhysicsCollisionStep)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsCollisionStepAllPairs)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

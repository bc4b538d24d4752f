// 50 endless emitters of 200 particles each, all in view: one particle-system update, and the
// update plus the geometry of every live particle's quad.
#include "graphics/Emitter.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleSystem.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int EmitterCount = 50;
constexpr int PoolSize = 200;

// The system and graphics are declared before the objects, so they are built first and destroyed
// last.
struct Scene {
    ParticleSystem system;
    Graphics graphics{nullptr};
    std::vector<std::unique_ptr<GameObject>> objects;
    // Room for one emitter's full pool at two triangles a particle: 6 x 200 = 1,200 vertices. The
    // emitters take turns with this buffer.
    std::vector<MeshVertex> vertices = std::vector<MeshVertex>(6 * PoolSize);

    Scene() {
        // The 200 after the texture path repeats PoolSize by hand, so the two must change
        // together.
        const char* block = ".\\Textures\\spark.png 200 -1 Point 0 0 0 0.5 2 -50 20 50 120 0 0 0 0 0 0 360 "
                            "8 8 16 16 0 0 0 0 1 0";
        for (int i = 0; i < EmitterCount; ++i) {
            auto object = std::make_unique<GameObject>();
            auto* transform = new CompTransform();
            // A grid of 10 columns and 5 rows, 120 apart and centred on the origin. Emitter 23 is
            // in column 3, row 2, at x -180 and y 0.
            transform->position = {static_cast<float>(i % 10) * 120 - 540,
                                   static_cast<float>(i / 10) * 120 - 240};
            transform->scale = {60, 60};
            object->components[CompTransform::TypeName] = transform;
            transform->owner = object.get();
            auto* emitter = new Emitter();
            object->components[Emitter::TypeName] = emitter;
            emitter->owner = object.get();
            TextSerializer reader;
            reader.OpenText(block);
            // The settings are read before Initialize, and the owner is already set by then.
            emitter->Deserialize(reader);
            emitter->Initialize();
            objects.push_back(std::move(object));
        }
        // 120 updates of 1/60 second simulate two seconds before anything is timed.
        for (int i = 0; i < 120; ++i) // settle into the steady state
            system.Update(1.0f / 60);
    }
    // Destroy is called on an object while its components still exist; the components were made
    // with new here and are deleted here. The system outlives this loop.
    ~Scene() {
        for (auto& object : objects) {
            object->Destroy();
            for (auto& [name, component] : object->components)
                delete component;
        }
    }
};

void BM_ParticleUpdate(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        scene.system.Update(1.0f / 60);
    // Counts the whole pools, 50 x 200 = 10,000 particles an iteration, however many are alive.
    state.SetItemsProcessed(state.iterations() * EmitterCount * PoolSize);
}
BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);

void BM_ParticleUpdateAndGeometry(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.system.Update(1.0f / 60);
        int written = 0;
        for (Emitter* emitter : scene.system.emitters)
            written += emitter->FillVertices(scene.vertices.data(), static_cast<int>(scene.vertices.size()));
        // Marks the count and the buffer as used, so the compiler cannot drop the geometry work
        // whose result nothing reads.
        benchmark::DoNotOptimize(written);
        benchmark::DoNotOptimize(scene.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * EmitterCount * PoolSize);
}
BENCHMARK(BM_ParticleUpdateAndGeometry)->Unit(benchmark::kMicrosecond);

} // namespace

/*
 * Provides a draw target that stores the calls it receives, and a game object that owns its
 * components. Tests build an object, add components to it, let them draw into the target and then
 * compare the stored values.
 */
#pragma once
#include "graphics/MeshDrawTarget.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"

#include <memory>
#include <string>
#include <vector>

// Records what emitters and meshes ask the device to do.
class RecordingTarget : public MeshDrawTarget {
public:
    struct Wave {
        std::vector<MeshVertex> vertices;
        std::string textureA, textureB;
        std::uint8_t fadeFactor = 0;
    };
    std::vector<float> layerViews;
    std::vector<Matrix4> worlds;
    std::vector<float> blends;
    int quads = 0;
    std::vector<Wave> waves;

    void SetLayerView(float parallax) override { layerViews.push_back(parallax); }
    void SetWorld(const Matrix4& world) override { worlds.push_back(world); }
    void SetSpriteBlend(float opacity) override { blends.push_back(opacity); }
    void DrawQuad() override { ++quads; }
    void DrawBlendedTriangles(const MeshVertex* vertices, int count, const std::string& a,
                              const std::string& b, std::uint8_t fade) override {
        // The vertices are copied, so the record stays valid when the caller reuses its buffer.
        waves.push_back({std::vector<MeshVertex>(vertices, vertices + count), a, b, fade});
    }
};

// A game object that owns its components and destroys them like the factory does.
class TestObject {
public:
    GameObject object;
    CompTransform* transform = new CompTransform();

    TestObject(float x, float y, float w, float h) {
        Add("CompTransform", transform);
        transform->position = {x, y};
        transform->scale = {w, h};
        transform->BuildMatrix();
    }
    ~TestObject() {
        // Components are destroyed while their siblings still exist, and deleted afterwards.
        // Clearing the map leaves no dangling pointers for the GameObject's own destructor.
        object.Destroy();
        for (auto& [name, component] : object.components)
            delete component;
        object.components.clear();
    }
    // Takes ownership of a component allocated with new. The name is the lookup key, so use it
    // once per object.
    template <class T> T* Add(const std::string& typeName, T* component) {
        object.components[typeName] = component;
        component->owner = &object;
        return component;
    }
};

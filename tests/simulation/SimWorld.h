#pragma once
// A small world for the simulation tests: the factory and the simulation systems only.
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/JsonWriter.h"
#include "objects/TextDeserializer.h"
#include "objects/TextSerializer.h"
#include "simulation/AnimationManager.h"
#include "simulation/CollisionManager.h"
#include "simulation/CompCollidable.h"
#include "simulation/CompPhysics.h"
#include "simulation/KeyFrameManager.h"
#include "simulation/LinkManager.h"
#include "simulation/PhysicsManager.h"
#include "support/Num.h"
#include "support/ObjectFromText.h"

#include <cstdio>
#include <string>

struct SimWorld {
    Factory factory;
    PhysicsManager physics;
    CollisionManager collision;
    AnimationManager animation;
    KeyFrameManager keyframes;
    LinkManager links;

    SimWorld() {
        factory.Register<CompTransform>();
        physics.Initialize();
        collision.Initialize();
        animation.Initialize();
        keyframes.Initialize();
        links.Initialize();
    }
    ~SimWorld() { factory.Shutdown(); }

    // Builds and initialises an object from the words of an object-file body.
    GameObject* Make(const std::string& body) { return MakeObjectFromText(factory, body); }

    // A box: transform at (x, y) with scale (w, h), physics of the given stored mass, unit scale factor.
    GameObject* Box(float x, float y, float w, float h, float mass, float rotation = 0) {
        return Make("CompTransform " + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " " +
                    Num(rotation) + " CompPhysics 0 0 " + Num(mass) + " CompCollidable 1 1");
    }
};

inline CompTransform* TransformOf(GameObject* o) {
    return o->Get<CompTransform>();
}
inline CompPhysics* PhysicsOf(GameObject* o) {
    return o->Get<CompPhysics>();
}
inline CompCollidable* CollidableOf(GameObject* o) {
    return o->Get<CompCollidable>();
}

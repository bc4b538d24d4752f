#pragma once
#include <cstddef>

class ComponentCreator;

// A behaviour type as the game logic manager registers it with the factory: its name in
// files and how to make its creator.
struct BehaviorType {
    const char* name;
    ComponentCreator* (*makeCreator)();
};

// Every behaviour type, in registration order. The table lives with the engine's start-up
// (engine/BehaviorTypes.cpp), the one level that knows the behaviours of every folder: a new
// behaviour class is made known to the factory by adding its row there.
extern const BehaviorType BehaviorTypes[];
extern const std::size_t BehaviorTypeCount;

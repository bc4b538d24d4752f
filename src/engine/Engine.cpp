#include "engine/Engine.h"

Engine* gEngine = nullptr;

Engine::Engine() {
    gEngine = this;
}

Engine::~Engine() {
    gEngine = nullptr;
}

void Engine::Initialize() {
    nextLevelArmed = true;
}

void Engine::Update(float) {}

void Engine::Shutdown() {}

#include "engine/InputManager.h"

#include <cstring>

InputManager* gInputManager = nullptr;

InputManager::InputManager() {
    gInputManager = this;
}

InputManager::~InputManager() {
    gInputManager = nullptr;
}

void InputManager::Initialize() {
    std::memset(keys, 0, sizeof keys);
    std::memset(previousKeys, 0, sizeof previousKeys);
    mouseLeft = mouseRight = previousMouseLeft = previousMouseRight = 0;
}

void InputManager::Update(float) {}

void InputManager::UpdateCutscene() {}

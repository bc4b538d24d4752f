#include "engine/WindowManager.h"

WindowManager* gWindowManager = nullptr;

WindowManager::WindowManager() {
    gWindowManager = this;
}

WindowManager::~WindowManager() {
    gWindowManager = nullptr;
}

void WindowManager::Update(float) {}

void WindowManager::SetWindowSize(float w, float h) {
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

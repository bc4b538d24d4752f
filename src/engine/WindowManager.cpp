#include "engine/WindowManager.h"

#include "engine/Engine.h"
#include "engine/InputManager.h"
#include "graphics/Graphics.h"
#include "platform/Platform.h"

#include <cstdio>

WindowManager* gWindowManager = nullptr;

namespace {

const char* const WindowTitle = "TALVE";
const char* const MessageCaption = "LM407";
const char* const CreateFailedText = "Failed to Create the window!";

} // namespace

WindowManager::WindowManager(IWindow* w) : window(w ? w : GetPlatform().window) {
    pending.reserve(64);
    if (!window || !window->Create(WindowTitle, width, height)) {
        std::fprintf(stderr, "%s: %s\n", MessageCaption, CreateFailedText);
        if (window)
            window->ShowMessageBox(CreateFailedText, MessageCaption);
        return;
    }
    created = true;
    gWindowManager = this;
}

WindowManager::~WindowManager() {
    if (gWindowManager == this)
        gWindowManager = nullptr;
}

void WindowManager::Update(float) {
    if (!created)
        return;
    pending.clear();
    window->Pump(pending);
    for (const WindowEvent& event : pending)
        HandleEvent(event);
}

void WindowManager::HandleEvent(const WindowEvent& event) {
    if (filter && filter(event))
        return;
    if (gInputManager && gInputManager->HandleMessage(event))
        return;
    if (event.type == WindowEvent::Close && gEngine)
        gEngine->Quit();
}

void WindowManager::SetWindowSize(float w, float h) {
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    if (created)
        window->SetClientSize(width, height, gGraphics && gGraphics->fullScreen);
}

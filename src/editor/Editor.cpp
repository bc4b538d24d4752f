#include "editor/Editor.h"
#include "platform/ViewSize.h"

#include "editor/EditorOperations.h"
#include "editor/ObjectPicker.h"
#include "engine/WindowManager.h"
#include "graphics/Graphics.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "platform/IWindow.h"
#include "platform/ImGuiLayer.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

Editor* gEditor = nullptr;

namespace {

const float BarLeft = 10, BarTop = 10, BarWidth = 400;
const int ReferenceWidth = View::Width, ReferenceHeight = View::Height;

// The keys that leave or reload the level (the level shortcuts, restart, delete the saves):
// while the editor is open they would throw away every edit.
bool LeavesTheLevel(int key) {
    return (key >= Key::Digit1 && key < Key::Digit1 + 5) || key == Key::R || key == Key::L;
}

// Rebuilds an object's children from its transform, all the way down.
void UpdateDescendants(GameObject* object) {
    for (GameObject* child : object->children) {
        child->UpdateFromParent();
        UpdateDescendants(child);
    }
}

} // namespace

Editor::Editor() : chooser(GetPlatform().files) {
    gEditor = this;
    gFileChooser = &chooser;
}

Editor::~Editor() {
    Shutdown();
    if (gFileChooser == &chooser)
        gFileChooser = nullptr;
    if (gEditor == this)
        gEditor = nullptr;
}

void Editor::Initialize() {
    if (gWindowManager)
        gWindowManager->filter = [this](const WindowEvent& e) { return HandleEvent(e); };
    if (gGraphics)
        gGraphics->overlay = [this](IRenderDevice* device) { Draw(device); };
}

void Editor::Shutdown() {
    if (gWindowManager)
        gWindowManager->filter = nullptr;
    if (gGraphics)
        gGraphics->overlay = nullptr;
    ClearSelection();
    open = false;
    gui.reset();
}

void Editor::SetOpen(bool on) {
    if (on == open)
        return;
    open = on;
    drawable = false;
    ClearSelection();
    if (open && !gui)
        gui = std::make_unique<ImGuiLayer>();
    if (!open && gui)
        gui->ReleaseAll();
}

void Editor::DisplaySize(float& width, float& height) const {
    width = gWindowManager ? static_cast<float>(gWindowManager->width) : ReferenceWidth;
    height = gWindowManager ? static_cast<float>(gWindowManager->height) : ReferenceHeight;
}

void Editor::Cursor(int& x, int& y) const {
    x = y = 0;
    if (!gWindowManager || !gWindowManager->window)
        return;
    int cx = 0, cy = 0;
    gWindowManager->window->CursorPosition(cx, cy);
    float vx = 0, vy = 0;
    gWindowManager->ClientToView(cx, cy, vx, vy);
    x = static_cast<int>(std::lround(vx));
    y = static_cast<int>(std::lround(vy));
}

bool Editor::OverWindows(float x, float y) const {
    auto inside = [x, y](float left, float top, float width, float height) {
        return width > 0 && x >= left && x < left + width && y >= top && y < top + height;
    };
    return inside(bar.drawnLeft, bar.drawnTop, bar.drawnWidth, bar.drawnHeight) ||
           (chooser.Open() &&
            inside(chooser.drawnLeft, chooser.drawnTop, chooser.drawnWidth, chooser.drawnHeight)) ||
           (gui && gui->WantsMouse());
}

bool Editor::HandleEvent(const WindowEvent& event) {
    if (event.type == WindowEvent::KeyDown && event.key == ToggleKey) {
        SetOpen(!open);
        return true;
    }
    if (event.type == WindowEvent::KeyUp && event.key == ToggleKey)
        return true;
    if (!open || !gui)
        return false;
    int x = 0, y = 0;
    Cursor(x, y);
    switch (event.type) {
    case WindowEvent::FocusLost:
        gui->ReleaseAll(); // the releases go to another window
        return false;
    case WindowEvent::LeftDown:
        if (OverWindows(static_cast<float>(x), static_cast<float>(y))) {
            gui->MouseButton(0, true);
        } else {
            pickPending = true;
            pickX = x;
            pickY = y;
        }
        return true;
    case WindowEvent::LeftUp:
        gui->MouseButton(0, false);
        return false; // a release is harmless to the game
    case WindowEvent::RightDown:
        if (!OverWindows(static_cast<float>(x), static_cast<float>(y)))
            return false;
        gui->MouseButton(1, true);
        return true;
    case WindowEvent::RightUp:
        gui->MouseButton(1, false);
        return false;
    case WindowEvent::Wheel:
        gui->Wheel(event.wheel);
        return true;
    case WindowEvent::Text:
        gui->Text(event.codepoint);
        return true;
    case WindowEvent::KeyDown:
        gui->Key(event.key, true);
        return gui->WantsKeyboard() || LeavesTheLevel(event.key);
    case WindowEvent::KeyUp:
        gui->Key(event.key, false);
        return false;
    default:
        return false;
    }
}

void Editor::Select(GameObject* object) {
    ClearSelection();
    if (!object)
        return;
    state.selection.push_back({object, object->id, false});
    ShowSelection();
}

void Editor::DropDeadSelection() {
    auto alive = [](const SelectionEntry& entry) {
        if (!gFactory)
            return false;
        auto found = gFactory->objects.find(entry.id);
        return found != gFactory->objects.end() && found->second == entry.object;
    };
    if (state.selection.empty() || std::all_of(state.selection.begin(), state.selection.end(), alive))
        return;
    bool firstGone = !alive(state.selection.front());
    state.selection.remove_if([&](const SelectionEntry& entry) { return !alive(entry); });
    if (!firstGone)
        return;
    if (gFileChooser)
        gFileChooser->Drop();
    ShowSelection(); // the next entry, or an empty bar
}

// Both may run before this frame's update: objects destroyed at the start of the frame leave
// the selection first, so that no button or answer reaches a freed component.
bool Editor::PressButton(const std::string& label) {
    DropDeadSelection();
    return bar.PressButton(label);
}

void Editor::AnswerFile(bool chosen, const std::string& path) {
    DropDeadSelection();
    chooser.Answer(chosen, path);
}

void Editor::PickAt(int clientX, int clientY) {
    if (!gGraphics || !gGraphics->camera)
        return;
    float width = 0, height = 0;
    DisplaySize(width, height);
    // Client pixels to the centred reference view, as the input manager converts the cursor.
    Vec2 screen{static_cast<float>(clientX - static_cast<int>(width) / 2),
                static_cast<float>(static_cast<int>(height) / 2 - clientY)};
    Vec2 view{screen.x * ReferenceWidth / width, screen.y * ReferenceHeight / height};
    Select(ObjectPicker::Pick(gGraphics->sprites, *gGraphics->camera, gGraphics->screenViewMatrix, view));
}

void Editor::ApplyEdits() {
    if (state.selection.empty() || !state.selection.front().object)
        return;
    GameObject* object = state.selection.front().object;
    if (auto* t = object->Get<CompTransform>("CompTransform"))
        t->BuildMatrix();
    object->localTransform.BuildMatrix();
    object->UpdateFromParent();
    UpdateDescendants(object);
}

void Editor::Update(float dt) {
    if (!open || !gui)
        return;
    DropDeadSelection();
    if (pickPending) {
        pickPending = false;
        PickAt(pickX, pickY);
    }
    float width = 0, height = 0;
    DisplaySize(width, height);
    int x = 0, y = 0;
    Cursor(x, y);
    gui->BeginFrame(dt, width, height, static_cast<float>(x), static_cast<float>(y));
    bool edited = bar.Draw(BarLeft, BarTop, BarWidth, height - 2 * BarTop);
    chooser.Draw(width, height);
    gui->EndFrame();
    drawable = true;
    if (edited)
        ApplyEdits();
}

void Editor::Draw(IRenderDevice* device) {
    if (!open || !gui || !drawable || !device)
        return;
    int w = 0, h = 0;
    device->BackBufferSize(w, h);
    gui->Draw(device, w, h);
}

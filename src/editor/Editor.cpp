/*
 * Runs the level editor over the live game, split between window messages and frames. HandleEvent
 * decides whether a message goes on to the game and leaves a click on the world as a pending pick.
 * Update then drops destroyed objects from the selection, picks, drags and builds the ImGui frame,
 * which Draw later puts over the picture. Selecting an object fills the bar, whose rows report
 * back through RowChanged and ButtonPressing. Moves are written to the transform, spread by
 * ApplyEdits and then handed to levels as edits. Initialize needs the window manager and graphics
 * to exist already, as it skips a missing one.
 */
#include "editor/Editor.h"
#include "platform/ViewSize.h"

#include "editor/EditorOperations.h"
#include "editor/FieldAccess.h"
#include "editor/ObjectPicker.h"
#include "engine/WindowManager.h"
#include "graphics/Graphics.h"
#include "graphics/MatrixMath.h"
#include "graphics/Sprite.h"
#include "objects/Angle.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/IWindow.h"
#include "platform/Platform.h"
#include "platform/imgui/ImGuiLayer.h"
#include "simulation/CompPhysics.h"
#include <imgui.h>

#include <algorithm>
#include <cmath>

Editor* gEditor = nullptr;

namespace {

// BarTop is also the margin below the bar: a display 600 high leaves it 580.
const float BarLeft = 10, BarTop = 10, BarWidth = 400;
const float DragThreshold = 3; // pixels of the reference view
const int ReferenceWidth = View::Width, ReferenceHeight = View::Height;

// The keys that leave or reload the level (the level shortcuts, restart, delete the saves):
// while the editor is open they would throw away every edit.
bool LeavesTheLevel(int key) {
    // The upper bound is exclusive, so the digits 1 to 5 match and 6 does not.
    return (key >= Key::Digit1 && key < Key::Digit1 + 5) || key == Key::R || key == Key::L;
}

// A pad's Back restarts the level, as R does.
bool PadLeavesTheLevel(const WindowEvent& event) {
    return event.type == WindowEvent::PadButtonDown && event.key == static_cast<int>(PadButton::Back);
}

// Rebuilds an object's children from its transform, all the way down.
void UpdateDescendants(GameObject* object) {
    // A child is updated before its own children, because they in turn build on its new transform.
    for (GameObject* child : object->children) {
        child->UpdateFromParent();
        UpdateDescendants(child);
    }
}

} // namespace

Editor::Editor() : chooser(GetPlatform().files), levels(GetPlatform().files) {
    gEditor = this;
    gFileChooser = &chooser;
    // Both callbacks capture this, so the editor must stay at the same address while the bar can
    // call them.
    bar.changed = [this](int index, double before, double after) { RowChanged(index, before, after); };
    bar.pressing = [this](int index, bool after) { ButtonPressing(index, after); };
}

Editor::~Editor() {
    // Shutdown comes first, while the global chooser is still set, so that clearing the selection
    // can still drop an open file request. The globals are reset only if they still point here,
    // which spares those of an editor made later.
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
    // Both hooks hold this and would call into a dead editor if they stayed. A second call, as
    // from the destructor after an explicit Shutdown, finds nothing left to undo.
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
    // Until Update builds a new frame, Draw must not show the one left from the last time the
    // editor was open.
    drawable = false;
    ClearSelection();
    if (open && !gui)
        gui = std::make_unique<ImGuiLayer>();
    // A closed editor no longer passes releases to the gui, so keys and buttons held now would
    // stay down in it. The layer itself is kept for the next opening.
    if (!open && gui)
        gui->ReleaseAll();
}

void Editor::DisplaySize(float& width, float& height) const {
    // Without a window manager the reference size is used, which makes the scaling in ViewPoint
    // and DrawOutline come out as 1.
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
        // Left and top edges belong to the window, right and bottom do not: left 10 and width 400
        // cover pixels 10 to 409. A window with no drawn width contains no point.
        return width > 0 && x >= left && x < left + width && y >= top && y < top + height;
    };
    return inside(bar.drawnLeft, bar.drawnTop, bar.drawnWidth, bar.drawnHeight) ||
           inside(panel.drawnLeft, panel.drawnTop, panel.drawnWidth, panel.drawnHeight) ||
           (chooser.Open() &&
            inside(chooser.drawnLeft, chooser.drawnTop, chooser.drawnWidth, chooser.drawnHeight)) ||
           (gui && gui->WantsMouse());
}

void Editor::TrackModifiers(const WindowEvent& event) {
    // Called for messages that arrive while the editor is closed too, so a Ctrl or Shift already
    // held when it opens is known.
    if (event.type != WindowEvent::KeyDown && event.type != WindowEvent::KeyUp)
        return;
    bool down = event.type == WindowEvent::KeyDown;
    if (event.key == Key::Control)
        ctrl = down;
    if (event.key == Key::Shift)
        shift = down;
}

bool Editor::HandleEvent(const WindowEvent& event) {
    TrackModifiers(event);
    if (event.type == WindowEvent::KeyDown && event.key == ToggleKey) {
        SetOpen(!open);
        return true;
    }
    // The release is taken like the press, even when the press has just closed the editor, so the
    // game never sees half of a keystroke.
    if (event.type == WindowEvent::KeyUp && event.key == ToggleKey)
        return true;
    if (!open || !gui)
        return false;
    if (PadLeavesTheLevel(event))
        return true;
    int x = 0, y = 0;
    Cursor(x, y);
    switch (event.type) {
    case WindowEvent::FocusLost:
        gui->ReleaseAll(); // the releases go to another window
        // The key releases will not arrive here either; without this, a plain S after coming back
        // could still count as Ctrl+S.
        ctrl = shift = false;
        EndDrag();
        return false;
    case WindowEvent::LeftDown:
        if (OverWindows(static_cast<float>(x), static_cast<float>(y))) {
            gui->MouseButton(0, true);
        } else {
            // The pick waits for Update, which first removes destroyed objects from the selection.
            // A second click before that replaces the first.
            pickPending = true;
            pickX = x;
            pickY = y;
        }
        return true;
    case WindowEvent::LeftUp:
        // Passed on wherever the cursor is, since a press that began on a window may be released
        // over the world.
        gui->MouseButton(0, false);
        EndDrag();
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
        // The gui has already received the key; while an input field holds the keyboard, typing a
        // Z or an arrow must not undo or nudge.
        if (gui->WantsKeyboard())
            return true;
        return LeavesTheLevel(event.key) || ShortcutKey(event.key) || ArrowKey(event.key);
    case WindowEvent::KeyUp:
        gui->Key(event.key, false);
        return false;
    default:
        return false;
    }
}

void Editor::Select(GameObject* object) {
    // Clearing first also drops a file request that may still point at the old entry. The id is
    // stored beside the pointer so that DropDeadSelection can check the object without touching
    // it.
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
        // The entry's pointer may already be freed, so it is compared and not followed. Looking up
        // the id alone would not do, since another object could be registered under it. Without a
        // factory the entry counts as dead.
        return found != gFactory->objects.end() && found->second == entry.object;
    };
    if (state.selection.empty() || std::all_of(state.selection.begin(), state.selection.end(), alive))
        return;
    // Asked before the removal, after which front() is a different entry. If the first entry
    // survives, the bar still shows the right object and needs no rebuild.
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
    // The level's own labels win over a bar button of the same name. Clicks in the level panel
    // arrive here as well, through Update.
    if (label == "Save_Level")
        SaveLevel();
    else if (label == "Undo")
        Undo();
    else if (label == "Redo")
        Redo();
    else if (label == "Add_Object")
        AddObject();
    else
        return bar.PressButton(label);
    return true;
}

bool Editor::SetEntry(const std::string& label, const std::string& text) {
    DropDeadSelection();
    for (const TweakBar::Entry* entry : bar.EntriesInOrder())
        if (entry->label == label) {
            // The search ends at the first match whether or not the text is accepted, so a later
            // row with the same label cannot be reached this way. The transforms are rebuilt only
            // after an accepted value.
            bool set = bar.SetText(*entry, text);
            if (set)
                ApplyEdits();
            return set;
        }
    return false;
}

void Editor::AnswerFile(bool chosen, const std::string& path) {
    DropDeadSelection();
    chooser.Answer(chosen, path);
}

// Client pixels to the centred reference view, as the input manager converts the cursor.
Vec2 Editor::ViewPoint(int clientX, int clientY) const {
    float width = 0, height = 0;
    DisplaySize(width, height);
    // The origin moves to the centre and y turns upward. On a 1600 by 1200 display, pixel (1200,
    // 300) becomes 400 right and 300 up, which is then scaled by the reference size over the
    // display size.
    Vec2 screen{static_cast<float>(clientX - static_cast<int>(width) / 2),
                static_cast<float>(static_cast<int>(height) / 2 - clientY)};
    return {screen.x * ReferenceWidth / width, screen.y * ReferenceHeight / height};
}

void Editor::PickAt(int clientX, int clientY) {
    if (!gGraphics || !gGraphics->camera)
        return;
    Vec2 view = ViewPoint(clientX, clientY);
    GameObject* picked =
        ObjectPicker::Pick(gGraphics->sprites, *gGraphics->camera, gGraphics->screenViewMatrix, view);
    // Clicking the object already selected keeps its bar rows but still starts a drag. A click on
    // empty ground gives null, which clears the selection and starts none.
    if (!picked || picked != Selected())
        Select(picked);
    StartDrag(picked, view);
}

void Editor::ApplyEdits() {
    if (state.selection.empty() || !state.selection.front().object)
        return;
    GameObject* object = state.selection.front().object;
    // The object's own matrices come first and its descendants last, because the children are
    // rebuilt from the result. Code that writes a position directly has to call this afterwards.
    if (auto* t = object->Get<CompTransform>())
        t->BuildMatrix();
    object->localTransform.BuildMatrix();
    object->UpdateFromParent();
    UpdateDescendants(object);
}

void Editor::Update(float dt) {
    // Runs even while the editor is closed, ahead of the early return.
    levels.Sync();
    if (!open || !gui)
        return;
    // This must precede the pick, the drag and the drawing, all of which work with the selected
    // object.
    DropDeadSelection();
    if (pickPending) {
        pickPending = false;
        PickAt(pickX, pickY);
    }
    if (dragging)
        Drag();
    float width = 0, height = 0;
    DisplaySize(width, height);
    int x = 0, y = 0;
    Cursor(x, y);
    gui->BeginFrame(dt, width, height, static_cast<float>(x), static_cast<float>(y));
    bool edited = bar.Draw(BarLeft, BarTop, BarWidth, height - 2 * BarTop);
    // The choice is held until the gui frame has ended, because acting on it can change the
    // selection and rebuild the bar.
    LevelPanel::Choice choice = panel.Draw(width, height, SaveStatus(), Selected());
    chooser.Draw(width, height);
    DrawOutline();
    gui->EndFrame();
    drawable = true;
    if (edited)
        ApplyEdits();
    if (!choice.button.empty())
        PressButton(choice.button);
    if (choice.object)
        Select(choice.object);
}

void Editor::Draw(IRenderDevice* device) {
    // The graphics overlay may call this between opening and the first Update, when there is no
    // frame to show yet.
    if (!open || !gui || !drawable || !device)
        return;
    int w = 0, h = 0;
    device->BackBufferSize(w, h);
    gui->Draw(device, w, h);
}

GameObject* Editor::Selected() const {
    return state.selection.empty() ? nullptr : state.selection.front().object;
}

std::string Editor::SaveStatus() const {
    if (!levels.saved)
        return "";
    const LevelSaver::Result& r = levels.lastSave;
    return r.ok ? "Saved " + r.path : "Not saved: " + r.reason;
}

// A row of the shown object changed: the edit is known by its component and label.
void Editor::RowChanged(int index, double before, double after) {
    GameObject* object = Selected();
    if (!object || index < 0 || index >= bar.Count())
        return;
    const std::string& label = bar.At(index).label;
    for (const EditorState::RowOwner& owner : state.rowOwners) {
        if (index < owner.first || index >= owner.end)
            continue;
        FieldEdit edit;
        edit.key.type = owner.type;
        edit.key.label = label;
        // Rows with the same label in one component are told apart by how many came before. If a
        // component owns rows 4 to 6 labelled A, B, A, a change to row 6 adds 1 for row 4. A row
        // outside the owners' ranges records nothing.
        for (int i = owner.first; i < index; ++i)
            edit.key.occurrence += bar.At(i).label == label ? 1 : 0;
        edit.before = FieldValue::Number(before);
        edit.after = FieldValue::Number(after);
        levels.Changed(object, {edit});
        return;
    }
}

// A component's button may change its structure (a stage, a keyframe): the component's whole
// block before and after the press is the edit.
void Editor::ButtonPressing(int index, bool after) {
    GameObject* object = Selected();
    if (!after) {
        // Resetting first means that a button outside the components leaves known false, and the
        // call after the press then records nothing.
        pressed = {};
        for (const EditorState::RowOwner& owner : state.rowOwners)
            if (object && index >= owner.first && index < owner.end) {
                pressed.key.type = owner.type;
                // The id is kept instead of the pointer, as the press may change what is selected.
                pressed.objectId = object->id;
                pressed.known = FieldAccess::Read(object, pressed.key, pressed.before);
            }
        return;
    }
    FieldValue now;
    // Nothing is recorded if the block was unreadable before or after, if another object is
    // selected now, or if the press left the text unchanged. The null and id tests must stay ahead
    // of the Read.
    if (!pressed.known || !object || object->id != pressed.objectId ||
        !FieldAccess::Read(object, pressed.key, now) || now.text == pressed.before.text)
        return;
    FieldEdit edit;
    edit.key = pressed.key;
    edit.before = pressed.before;
    edit.after = now;
    levels.Changed(object, {edit});
    pressed = {};
}

bool Editor::ShortcutKey(int key) {
    if (!ctrl)
        return false;
    // Shift+Z has to be tested before plain Z, which would otherwise match first and undo instead
    // of redo.
    if (key == Key::Char('S'))
        SaveLevel();
    else if (key == Key::Char('Z') && shift)
        Redo();
    else if (key == Key::Char('Z'))
        Undo();
    else if (key == Key::Char('Y'))
        Redo();
    else
        return false;
    return true;
}

bool Editor::ArrowKey(int key) {
    GameObject* object = Selected();
    // Arrows go on to the game when nothing is selected or the object has a parent, whose
    // transform a child follows.
    if (!object || object->parent || !object->Get(CompTransform::TypeName))
        return false;
    float step = shift ? 10.0f : 1.0f;
    if (key == Key::Left)
        Nudge(-step, 0);
    else if (key == Key::Right)
        Nudge(step, 0);
    else if (key == Key::Up)
        Nudge(0, step);
    else if (key == Key::Down)
        Nudge(0, -step);
    else
        return false;
    return true;
}

namespace {

std::vector<FieldEdit> Moved(Vec2 from, Vec2 to) {
    std::vector<FieldEdit> edits;
    for (int axis = 0; axis < 2; ++axis) {
        float before = axis == 0 ? from.x : from.y, after = axis == 0 ? to.x : to.y;
        // An axis that did not move gives no edit: from (5, 7) to (15, 7) yields a single
        // PositionX edit, 5 to 15.
        if (before == after)
            continue;
        FieldEdit edit;
        edit.key.type = CompTransform::TypeName;
        edit.key.label = axis == 0 ? "PositionX" : "PositionY";
        edit.before = FieldValue::Number(before);
        edit.after = FieldValue::Number(after);
        edits.push_back(edit);
    }
    return edits;
}

void ObjectChosen(bool chosen, const std::string& path, void* data) {
    // A cancelled choice places nothing. The data is the editor that AddObject passed along.
    if (chosen && data)
        static_cast<Editor*>(data)->PlaceObject(path);
}

} // namespace

void Editor::Nudge(float dx, float dy) {
    GameObject* object = Selected();
    auto* t = object ? object->Get<CompTransform>() : nullptr;
    if (!t || object->parent)
        return;
    // A copy, taken before the write, so that the edit still has the old position.
    Vec2 from = t->position;
    t->position = {from.x + dx, from.y + dy};
    ApplyEdits();
    levels.Changed(object, Moved(from, t->position));
}

void Editor::StartDrag(GameObject* object, Vec2 view) {
    auto* t = object ? object->Get<CompTransform>() : nullptr;
    if (!t || object->parent || !gGraphics || !gGraphics->camera)
        return;
    dragging = true;
    dragMoved = false;
    dragId = object->id;
    // dragTo starts equal to dragFrom, so a click without movement leaves nothing for EndDrag to
    // record. The id lets Drag and EndDrag notice that the selection has changed.
    dragFrom = dragTo = t->position;
    cursorFrom = view;
}

void Editor::Drag() {
    GameObject* object = Selected();
    auto* t = object ? object->Get<CompTransform>() : nullptr;
    if (!t || object->id != dragId || !gGraphics || !gGraphics->camera) {
        dragging = false;
        return;
    }
    int x = 0, y = 0;
    Cursor(x, y);
    Vec2 now = ViewPoint(x, y);
    // A click is not a drag: the cursor must first leave the point where it was pressed.
    if (!dragMoved && std::fabs(now.x - cursorFrom.x) < DragThreshold &&
        std::fabs(now.y - cursorFrom.y) < DragThreshold)
        return;
    // Stays set for the rest of the drag, so the object can also be brought back to within the
    // threshold of its start.
    dragMoved = true;
    // Both points through this frame's camera, so that a moving camera does not move the object.
    Vec2 from = cursorFrom;
    // ScreenToWorld converts in place, hence the copy; cursorFrom must stay in view coordinates
    // for the next frame.
    gGraphics->camera->ScreenToWorld(from);
    gGraphics->camera->ScreenToWorld(now);
    // Measured from the start of the drag, not from the last frame, so rounding does not add up.
    // An object at (100, 50) with the cursor moved from world (30, 20) to (45, 20) lands on (115,
    // 50).
    Vec2 to{dragFrom.x + now.x - from.x, dragFrom.y + now.y - from.y};
    // Shift snaps the position itself, not the distance moved: x = 114 gives 11.4, rounds to 11
    // and becomes 110.
    if (shift)
        to = {std::round(to.x / 10) * 10, std::round(to.y / 10) * 10};
    // A coordinate that is infinite or not a number is skipped, and the object keeps its last good
    // position.
    if (!std::isfinite(to.x) || !std::isfinite(to.y))
        return;
    dragTo = to;
    t->position = to;
    if (auto* physics = object->Get<CompPhysics>())
        physics->Velocity = {0, 0}; // held, it gathers no fall
    ApplyEdits();
}

void Editor::EndDrag() {
    if (!dragging)
        return;
    dragging = false;
    GameObject* object = Selected();
    auto* t = object ? object->Get<CompTransform>() : nullptr;
    if (!t || object->id != dragId || (dragTo.x == dragFrom.x && dragTo.y == dragFrom.y))
        return;
    // The game keeps running and may have moved the object since the last Drag, so the position is
    // set again to match what the edit records. The whole drag becomes one edit.
    t->position = dragTo;
    ApplyEdits();
    levels.Changed(object, Moved(dragFrom, dragTo));
}

void Editor::SaveLevel() {
    levels.Save();
}

// An undone or redone step may have changed the shown object's structure: its rows are
// listed again.
void Editor::Undo() {
    // An unfinished drag is recorded first, which makes it the newest step and so the one that is
    // undone.
    EndDrag();
    if (GameObject* back = levels.Undo())
        Select(back);
    else if (Selected())
        ShowSelection();
}

void Editor::Redo() {
    EndDrag();
    if (GameObject* back = levels.Redo())
        Select(back);
    else if (Selected())
        ShowSelection();
}

void Editor::AddObject() {
    ChooseFile(ObjectChosen, this, "Objects");
}

void Editor::PlaceObject(const std::string& chosenPath) {
    // Only the file name is kept, after either kind of slash: C:/maps/rock.obj becomes
    // .\Objects\rock.obj. Without a camera the object goes to the world's origin, and if Add
    // returns null the selection stays as it was.
    size_t slash = chosenPath.find_last_of("\\/");
    std::string file = slash == std::string::npos ? chosenPath : chosenPath.substr(slash + 1);
    Vec2 centre{0, 0};
    if (gGraphics && gGraphics->camera)
        centre = gGraphics->camera->transform.position;
    if (GameObject* object = levels.Add(".\\Objects\\" + file, centre))
        Select(object);
}

// The selected object's box, drawn over the world where its sprite is drawn.
void Editor::DrawOutline() const {
    GameObject* object = Selected();
    auto* t = object ? object->Get<CompTransform>() : nullptr;
    if (!t || !gGraphics || !gGraphics->camera)
        return;
    const auto* sprite = object->Get<Sprite>();
    Matrix4 view = sprite && sprite->screenFixed
                       ? MatrixMath::Multiply(gGraphics->screenViewMatrix, gGraphics->screenViewMatrix)
                       : gGraphics->camera->ViewMatrix(sprite ? sprite->parallax : 1);
    float width = 0, height = 0;
    DisplaySize(width, height);
    float radians = Angle::Radians(t->rotation); // as the transform turns it
    float c = std::cos(radians), s = std::sin(radians);
    // Mirrored objects have a negative scale; the absolute value keeps the half sizes positive, so
    // -64 gives 32.
    float hx = std::fabs(t->scale.x) / 2, hy = std::fabs(t->scale.y) / 2;
    ImVec2 corners[4];
    // The corners run around the box in order; any crossing order would draw the closed line as a
    // bow tie.
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        float lx = signs[i][0] * hx, ly = signs[i][1] * hy;
        Vec2 world{t->position.x + lx * c - ly * s, t->position.y + lx * s + ly * c};
        Vec4f p = MatrixMath::TransformPoint(world, view);
        // The reverse of ViewPoint: scale up to the display, move the origin back to the top left
        // and turn y downward.
        corners[i] =
            ImVec2(p.x * width / ReferenceWidth + width / 2, height / 2 - p.y * height / ReferenceHeight);
    }
    // The background list lies behind the ImGui windows, so the outline does not cover the bar.
    // The wider dark line under the bright one leaves a rim of one pixel on both sides.
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    list->AddPolyline(corners, 4, IM_COL32(0, 0, 0, 200), ImDrawFlags_Closed, 4);
    list->AddPolyline(corners, 4, IM_COL32(255, 200, 0, 255), ImDrawFlags_Closed, 2);
}

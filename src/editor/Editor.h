#pragma once
#include "editor/EditorState.h"
#include "editor/FieldEdit.h"
#include "editor/FileChooser.h"
#include "editor/LevelEditor.h"
#include "editor/LevelPanel.h"
#include "editor/TweakBar.h"
#include "engine/ISystem.h"
#include "objects/Vec2.h"
#include "platform/KeyCodes.h"
#include <memory>

class ImGuiLayer;
class IRenderDevice;
struct WindowEvent;

// The live editor over the running game. F1 opens and closes it; the game keeps running.
// While it is open, a left click on the world selects the topmost object under the cursor (and
// a drag moves it), and a click on the bar, the level panel or the file chooser goes to them;
// none reaches the game. Keys reach the game unless an input field of the bar has the
// keyboard, except those that would leave or reload the level, the arrows while an object is
// selected (they nudge it) and the editor's Ctrl shortcuts (S saves, Z undoes, Shift+Z and Y
// redo). Every edit is kept for Save_Level and can be undone.
class Editor : public ISystem {
public:
    static constexpr int ToggleKey = Key::F1;
    static constexpr const char* BarName = "TALVE_Editor";

    TweakBar bar{BarName};
    EditorState state{&bar};
    FileChooser chooser;
    LevelEditor levels;
    LevelPanel panel;
    bool open = false;

    Editor();
    ~Editor() override;
    // Hooks into the window's messages and the frame's drawing.
    void Initialize() override;
    // Runs the bar for this frame (after the message pump, before the frame is drawn).
    void Update(float dt) override;
    void Shutdown() override;
    static constexpr const char* TypeName = "Editor";
    std::string GetName() override { return TypeName; }

    void SetOpen(bool on);
    // Takes one window message; true when it goes no further (to the game).
    bool HandleEvent(const WindowEvent& event);
    // Selects an object alone (null: nothing) and shows it on the bar.
    void Select(GameObject* object);
    // Presses the button of that label: the level's (Save_Level, Undo, Redo, Add_Object) or
    // the bar's (the simulator's script); false when there is none.
    bool PressButton(const std::string& label);
    // Sets the first bar entry of that label from text, as typing it and Enter would.
    bool SetEntry(const std::string& label, const std::string& text);
    void SaveLevel();
    void Undo();
    void Redo();
    // Opens the file chooser over Objects/; the chosen object is placed at the centre of the view.
    void AddObject();
    // Moves the selected object by a step (a nudge), as one edit.
    void Nudge(float dx, float dy);
    // Places the object file of that name from Objects/ at the centre of the view, selected.
    void PlaceObject(const std::string& chosenPath);
    // Answers the file chooser (the simulator's script), or keeps the answer for its next request.
    void AnswerFile(bool chosen, const std::string& path);
    // Draws the bar over the frame.
    void Draw(IRenderDevice* device);

private:
    bool OverWindows(float x, float y) const;
    void DropDeadSelection();
    void PickAt(int clientX, int clientY);
    void ApplyEdits();
    void RowChanged(int index, double before, double after);
    void ButtonPressing(int index, bool after);
    void TrackModifiers(const WindowEvent& event);
    bool ShortcutKey(int key);
    bool ArrowKey(int key);
    Vec2 ViewPoint(int clientX, int clientY) const;
    void StartDrag(GameObject* object, Vec2 view);
    void Drag();
    void EndDrag();
    GameObject* Selected() const;
    void DrawOutline() const;
    std::string SaveStatus() const;
    void DisplaySize(float& width, float& height) const;
    // The cursor in pixels of the logical screen (the window's client pixels through the letterbox).
    void Cursor(int& x, int& y) const;

    std::unique_ptr<ImGuiLayer> gui; // made when the editor first opens
    bool pickPending = false;
    int pickX = 0, pickY = 0;
    bool drawable = false; // a frame was built since the editor opened
    bool ctrl = false, shift = false;
    // A drag of the selected object: where it and the cursor were when it began.
    bool dragging = false, dragMoved = false;
    int dragId = -1;
    Vec2 dragFrom{0, 0}, dragTo{0, 0}, cursorFrom{0, 0};
    // The component whose button is being pressed, and its block before the press.
    struct Press {
        FieldKey key;
        int objectId = -1;
        FieldValue before;
        bool known = false;
    } pressed;
};

extern Editor* gEditor;

#pragma once
#include "editor/EditorState.h"
#include "editor/FileChooser.h"
#include "editor/TweakBar.h"
#include "engine/ISystem.h"
#include "platform/KeyCodes.h"
#include <memory>

class ImGuiLayer;
class IRenderDevice;
struct WindowEvent;

// The live editor over the running game. F1 opens and closes it; the game keeps running.
// While it is open, a left click on the world selects the topmost object under the cursor and
// a click on the bar or the file chooser goes to them; neither reaches the game. Keys reach
// the game unless an input field of the bar has the keyboard.
class Editor : public ISystem {
public:
    static constexpr int ToggleKey = Key::F1;
    static constexpr const char* BarName = "TALVE_Editor";

    TweakBar bar{BarName};
    EditorState state{&bar};
    FileChooser chooser;
    bool open = false;

    Editor();
    ~Editor() override;
    // Hooks into the window's messages and the frame's drawing.
    void Initialize() override;
    // Runs the bar for this frame (after the message pump, before the frame is drawn).
    void Update(float dt) override;
    void Shutdown() override;
    std::string GetName() override { return "Editor"; }

    void SetOpen(bool on);
    // Takes one window message; true when it goes no further (to the game).
    bool HandleEvent(const WindowEvent& event);
    // Selects an object alone (null: nothing) and shows it on the bar.
    void Select(GameObject* object);
    // Presses the bar's button of that label (the simulator's script); false when there is none.
    bool PressButton(const std::string& label);
    // Answers the file chooser (the simulator's script), or keeps the answer for its next request.
    void AnswerFile(bool chosen, const std::string& path);
    // Draws the bar over the frame.
    void Draw(IRenderDevice* device);

private:
    bool OverWindows(float x, float y) const;
    void DropDeadSelection();
    void PickAt(int clientX, int clientY);
    void ApplyEdits();
    void DisplaySize(float& width, float& height) const;
    // The cursor in pixels of the logical screen (the window's client pixels through the letterbox).
    void Cursor(int& x, int& y) const;

    std::unique_ptr<ImGuiLayer> gui; // made when the editor first opens
    bool pickPending = false;
    int pickX = 0, pickY = 0;
    bool drawable = false; // a frame was built since the editor opened
};

extern Editor* gEditor;

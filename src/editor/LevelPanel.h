#pragma once
#include <string>

class GameObject;

// The editor's level window: the Save_Level, Undo, Redo and Add_Object buttons, what the last
// save did, and a list of every object (searchable by name) through which any object can be
// selected, also one that shows nothing to click on.
class LevelPanel {
public:
    static constexpr const char* Title = "TALVE_Level";
    static constexpr const char* Buttons[] = {"Save_Level", "Undo", "Redo", "Add_Object"};

    struct Choice {
        std::string button;           // the button pressed, or ""
        GameObject* object = nullptr; // the object picked from the list, or null
    };

    // Draws the window at the bottom right of the display (between the frame's NewFrame and Render).
    Choice Draw(float displayWidth, float displayHeight, const std::string& status,
                const GameObject* selected);
    float drawnLeft = 0, drawnTop = 0, drawnWidth = 0, drawnHeight = 0;

    std::string search; // the list shows the objects whose name holds this (any case)
    // True when an object's name holds the search text, in any case.
    bool Shows(const GameObject& object) const;

private:
    char searchBuffer[128] = {};
};

#pragma once
#include <list>
#include <string>

class GameObject;

// The current level: its file path and the top-level objects it placed.
struct Level {
    std::string name;
    std::list<GameObject*> objects; // not owning

    void Load();
    void Unload();
};

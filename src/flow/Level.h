#pragma once
#include <list>
#include <string>

class GameObject;
class ISerializer;

// The current level: its file path and the top-level objects it placed.
struct Level {
    std::string name;
    std::list<GameObject*> objects; // not owning

    // False when the file cannot be opened: nothing is read then.
    bool Load();
    void Unload();

private:
    void ReadObjects(ISerializer& reader);
};

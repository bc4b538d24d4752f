#pragma once
#include "editor/FieldEdit.h"
#include "editor/OverrideBlock.h"
#include <list>
#include <map>
#include <string>
#include <vector>

class GameObject;

// The level being edited: the words of its file as loaded, each placed object with its
// override words and the objects the game built from them, and every edit made since. Written
// out it is the file as loaded with the edits as component blocks; the game's own motion since
// the load is never in it.
class LevelDocument {
public:
    struct Placed {
        std::string path;                   // the object file
        std::vector<std::string> overrides; // the words between the path and "EndObject"
        std::map<FieldKey, FieldValue> edits;
        std::vector<std::vector<int>> deletedChildren; // children taken away in the editor
        bool deleted = false;
        GameObject* live = nullptr; // the object the game built from it (null: none)
        int liveId = -1;
        // Where the entry stands in the file's text, "Object" to "EndObject"; -1 for an entry
        // the editor added.
        long begin = -1, end = -1;
    };

    std::string level; // the level's path, as the game spells it
    std::vector<Placed> placed;

    // Reads the level file and pairs its entries with the level's objects, in order; false when
    // the file does not open.
    bool Load(const std::string& levelPath, const std::list<GameObject*>& levelObjects);
    // True when the objects are those this document was made for (no other level was loaded).
    bool Describes(const std::string& levelPath, const std::list<GameObject*>& levelObjects) const;
    // Which entry an object (or one of its descendants) came from, with the child path; -1 when
    // it is not a placed object of this level.
    int Locate(const GameObject* object, std::vector<int>& childPath) const;
    // The live object of an entry, or null when it is gone.
    GameObject* Live(int index) const;
    // Appends an entry for an object file placed by the editor.
    int AddPlaced(const std::string& objectPath);
    // The level file: its text as loaded, with each edited entry written anew, deleted ones
    // left out and added ones before "ENDFILE"; false with the reason when an edit cannot be
    // written.
    bool Write(std::string& text, std::string& reason) const;
    // The words of one entry, from "Object" to "EndObject", edits included.
    bool WriteEntry(const Placed& entry, std::vector<std::string>& words, std::string& reason) const;

    // An entry's words as lines: "Object PATH", then a line per component block and keyword.
    static std::string Format(const std::vector<std::string>& words);

private:
    // A component block an edit adds, and the child it is for.
    struct Block {
        std::vector<int> childPath;
        std::vector<std::string> words;
    };
    bool EditBlocks(const Placed& entry, std::vector<Block>& blocks, std::string& reason) const;
    bool AppendInPlace(const Placed& entry, std::string& text, std::string& reason, bool& done) const;

    std::string source; // the file's text as loaded
    long endFile = -1;  // where its "ENDFILE" stands (-1: it has none)
};

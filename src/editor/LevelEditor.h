#pragma once
#include "editor/EditHistory.h"
#include "editor/LevelDocument.h"
#include "editor/LevelSaver.h"
#include "objects/Vec2.h"
#include <string>

class GameObject;
class IFileSystem;

// The edits of the level that is playing: each is made on the live objects, kept in the
// level's document (what a save writes) and in the history (what undo and redo walk). A level
// loaded by the game starts a new document and an empty history.
class LevelEditor {
public:
    explicit LevelEditor(IFileSystem* files) : saver(files) {}

    // Follows the game to the level it has loaded; cheap when nothing changed.
    void Sync();

    // Values of an object changed by the editor (already made on the object): one step.
    void Changed(GameObject* object, std::vector<FieldEdit> edits);
    // Deletes an object (and its children) as one step; objects the level did not place are
    // deleted without one.
    void Delete(GameObject* object);
    // Places an object file's object at a point as one step; the new object, or null.
    GameObject* Add(const std::string& objectPath, Vec2 position);
    // The objects undo and redo brought back, or null.
    GameObject* Undo();
    GameObject* Redo();
    size_t UndoDepth() const { return history.UndoDepth(); }
    size_t RedoDepth() const { return history.RedoDepth(); }

    // Writes the level back to its file; the result is kept in lastSave.
    const LevelSaver::Result& Save();
    bool saved = false; // lastSave holds a result
    LevelSaver::Result lastSave;

    // Where an edit of this object goes: its entry, or -1 when the level did not place it.
    int Locate(const GameObject* object, std::vector<int>& childPath) const;
    const LevelDocument& Document() const { return document; }

private:
    GameObject* Apply(const EditHistory::Step& step, bool forward);
    void SetValues(const EditHistory::Step& step, bool forward);
    GameObject* Recreate(int entry);
    void DeleteLive(int entry);

    LevelDocument document;
    EditHistory history;
    LevelSaver saver;
    bool synced = false;
};

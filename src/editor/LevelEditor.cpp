/*
 * Ties the live objects of the current level to its document and to the undo history. Changed,
 * Delete and Add record what happened in the document and push a step; Undo and Redo replay a step
 * on both the document and the live object. Steps name entries by index, so the history holds only
 * as long as the document it was recorded on. Recreate is the common way to bring an object into
 * being, for a new one as for one restored.
 */
#include "editor/LevelEditor.h"

#include "editor/EditorOperations.h"
#include "editor/FieldAccess.h"
#include "flow/GameStateManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"

#include <algorithm>
#include <iterator>

namespace {

void RefreshTransforms(GameObject* object) {
    if (!object)
        return;
    if (auto* t = object->Get<CompTransform>())
        t->BuildMatrix();
    // Matrices come first, then the update from the parent, then the children, so that each child
    // is updated after its parent.
    object->localTransform.BuildMatrix();
    object->UpdateFromParent();
    for (GameObject* child : object->children)
        RefreshTransforms(child);
}

// The child path stays empty and the occurrence 0: the first row of that label on the placed
// object's own transform.
FieldKey PositionKey(const char* label) {
    FieldKey key;
    key.type = CompTransform::TypeName;
    key.label = label;
    return key;
}

} // namespace

void LevelEditor::Sync() {
    if (!gGameStateManager)
        return;
    const Level& level = gGameStateManager->currentLevel;
    if (synced && document.Describes(level.name, level.objects))
        return;
    document.Load(level.name, level.objects);
    // The old steps hold indices into the entries that Load has just replaced.
    history.Clear();
    synced = true;
}

int LevelEditor::Locate(const GameObject* object, std::vector<int>& childPath) const {
    int entry = document.Locate(object, childPath);
    if (entry >= 0 && !childPath.empty() && !document.placed[entry].deletedChildren.empty())
        return -1; // its children no longer stand where the object file puts them
    return entry;
}

// Only records the edits and doesn't touch the object's values. An object that belongs to no entry
// leaves no trace in the document or the history.
void LevelEditor::Changed(GameObject* object, std::vector<FieldEdit> edits) {
    std::vector<int> path;
    int entry = Locate(object, path);
    if (entry < 0 || edits.empty())
        return;
    EditHistory::Step step;
    step.entry = entry;
    auto& kept = document.placed[entry].edits;
    for (FieldEdit& edit : edits) {
        // Set on the edit itself, so that the step pushed below carries the full key too.
        edit.key.childPath = path;
        if (IsBlock(edit.key)) // the block holds the component's every value from now on
            for (auto it = kept.begin(); it != kept.end();)
                it = it->first.childPath == path && it->first.type == edit.key.type ? kept.erase(it)
                                                                                    : std::next(it);
        kept[edit.key] = edit.after;
    }
    step.edits = std::move(edits);
    history.Push(std::move(step));
}

void LevelEditor::Delete(GameObject* object) {
    std::vector<int> path;
    // Must come before DeleteObject, since it follows the object's parent links.
    int entry = Locate(object, path);
    DeleteObject(object);
    if (entry < 0)
        return;
    LevelDocument::Placed& placed = document.placed[entry];
    if (path.empty())
        placed.deleted = true;
    else
        placed.deletedChildren.push_back(path);
    EditHistory::Step step;
    step.kind = EditHistory::Step::Delete;
    step.entry = entry;
    step.childPath = path;
    history.Push(std::move(step));
}

GameObject* LevelEditor::Add(const std::string& objectPath, Vec2 position) {
    int entry = document.AddPlaced(objectPath);
    LevelDocument::Placed& placed = document.placed[entry];
    for (const char* label : {"PositionX", "PositionY"}) {
        // Index 8 is the last letter of "PositionX" and "PositionY". The position is kept as two
        // edits, so Recreate sets it on the object and a save writes it.
        double value = label[8] == 'X' ? position.x : position.y;
        placed.edits[PositionKey(label)] = FieldValue::Number(value);
    }
    GameObject* object = Recreate(entry);
    if (!object) {
        // Taking the entry back is possible because it is the last one and no step refers to it
        // yet.
        document.placed.pop_back();
        return nullptr;
    }
    EditHistory::Step step;
    step.kind = EditHistory::Step::Add;
    step.entry = entry;
    history.Push(std::move(step));
    return object;
}

GameObject* LevelEditor::Undo() {
    EditHistory::Step step;
    // Null doesn't mean that nothing was undone: only a step that builds an object returns one.
    return history.Undo(step) ? Apply(step, false) : nullptr;
}

GameObject* LevelEditor::Redo() {
    EditHistory::Step step;
    return history.Redo(step) ? Apply(step, true) : nullptr;
}

void LevelEditor::SetValues(const EditHistory::Step& step, bool forward) {
    LevelDocument::Placed& placed = document.placed[step.entry];
    GameObject* live = document.Live(step.entry);
    // Undone in reverse, so that a row changed twice in one step ends where it began.
    for (size_t i = 0; i < step.edits.size(); ++i) {
        // With 1 to 2 and then 2 to 3 on one row, undo sets 2 and then 1.
        const FieldEdit& edit = step.edits[forward ? i : step.edits.size() - 1 - i];
        const FieldValue& value = forward ? edit.after : edit.before;
        placed.edits[edit.key] = value;
        // The document changes even when the object is gone, so a later Recreate still gets the
        // value.
        if (live)
            FieldAccess::Apply(FieldAccess::Resolve(live, edit.key.childPath), edit.key, value);
    }
    RefreshTransforms(live);
}

GameObject* LevelEditor::Apply(const EditHistory::Step& step, bool forward) {
    if (step.entry < 0 || step.entry >= static_cast<int>(document.placed.size()))
        return nullptr;
    LevelDocument::Placed& placed = document.placed[step.entry];
    switch (step.kind) {
    case EditHistory::Step::Values:
        SetValues(step, forward);
        return nullptr;
    case EditHistory::Step::Add:
    case EditHistory::Step::Delete:
        break;
    }
    // True for a redone Add and an undone Delete, false for an undone Add and a redone Delete.
    bool present = (step.kind == EditHistory::Step::Add) == forward;
    if (step.kind == EditHistory::Step::Delete && !step.childPath.empty()) {
        auto& gone = placed.deletedChildren;
        if (forward) {
            gone.push_back(step.childPath);
            DeleteObject(FieldAccess::Resolve(document.Live(step.entry), step.childPath));
            return nullptr;
        }
        // A single child can't be put back, so the whole object is built anew. The path has to
        // leave the list first, or Recreate would delete the child again.
        gone.erase(std::find(gone.begin(), gone.end(), step.childPath));
        DeleteLive(step.entry);
        return Recreate(step.entry);
    }
    placed.deleted = !present;
    if (!present) {
        DeleteLive(step.entry);
        return nullptr;
    }
    return Recreate(step.entry);
}

void LevelEditor::DeleteLive(int entry) {
    if (GameObject* live = document.Live(entry))
        DeleteObject(live);
    document.placed[entry].live = nullptr;
    document.placed[entry].liveId = -1;
}

// Builds the entry's object as a level load would, then makes its edits on it.
GameObject* LevelEditor::Recreate(int entry) {
    if (!gFactory)
        return nullptr;
    LevelDocument::Placed& placed = document.placed[entry];
    // The text starts with the path, without the word "Object", and each override word gets its
    // own line.
    std::string text = placed.path + "\n";
    for (const std::string& word : placed.overrides)
        text += word + "\n";
    TextSerializer reader;
    reader.OpenText(text + "EndObject\n");
    GameObject* object = gFactory->ReadLevelObject(reader);
    if (!object)
        return nullptr;
    if (gGameStateManager)
        gGameStateManager->currentLevel.objects.push_back(object);
    placed.live = object;
    placed.liveId = object->id;
    placed.deleted = false;
    // Edits come before the deletions below, because their child paths count the children as the
    // object file has them.
    for (const auto& [key, value] : placed.edits)
        FieldAccess::Apply(FieldAccess::Resolve(object, key.childPath), key, value);
    RefreshTransforms(object);
    // Sorts a copy, so the entry keeps its own order. With {0} and {2} gone, {2} is deleted first.
    std::vector<std::vector<int>> gone = placed.deletedChildren;
    std::sort(gone.rbegin(), gone.rend()); // later children first: the earlier keep their places
    for (const std::vector<int>& path : gone)
        DeleteObject(FieldAccess::Resolve(object, path));
    return object;
}

const LevelSaver::Result& LevelEditor::Save() {
    // Makes sure the document is the one for the current level before it is written.
    Sync();
    std::string text, reason;
    // On failure the text may be half built, so it is dropped and only the reason is kept.
    if (!document.Write(text, reason))
        lastSave = {document.level, false, reason};
    else
        lastSave = saver.Save(document.level, text);
    // Set after a failed save as well; `lastSave` tells how it ended.
    saved = true;
    return lastSave;
}

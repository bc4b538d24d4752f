#pragma once
#include "editor/FieldEdit.h"
#include <deque>
#include <vector>

// The editor's undo and redo: every edit is one step. A new step drops what could be redone;
// beyond Capacity the oldest steps are forgotten (their edits stay in the level).
class EditHistory {
public:
    struct Step {
        enum Kind { Values, Delete, Add };
        Kind kind = Values;
        int entry = -1;             // the placed object of the level
        std::vector<int> childPath; // Delete: the child taken away (empty: the placed object)
        std::vector<FieldEdit> edits;
    };

    static constexpr size_t Capacity = 256;

    void Push(Step step);
    // The step to undo (moved to the redo side), or false when there is none.
    bool Undo(Step& step);
    // The step to redo (moved back to the undo side), or false when there is none.
    bool Redo(Step& step);
    void Clear();
    size_t UndoDepth() const { return done.size(); }
    size_t RedoDepth() const { return undone.size(); }

private:
    std::deque<Step> done;
    std::vector<Step> undone;
};

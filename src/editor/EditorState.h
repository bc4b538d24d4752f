#pragma once
#include "editor/BarRef.h"
#include "editor/SelectionEntry.h"
#include <list>
#include <string>
#include <vector>

// The editor's selection and its bar; the global is null while no editor exists.
class EditorState {
public:
    std::list<SelectionEntry> selection; // in selection order; only the first is shown
    BarRef editorBar;
    // Which component added which rows of the bar (indices in the order of addition), so that
    // an edit on a row is known by its component: the type name ("LocalTransform" for the
    // local transform of a child) and the rows [first, end).
    struct RowOwner {
        std::string type;
        int first = 0, end = 0;
    };
    std::vector<RowOwner> rowOwners;

    explicit EditorState(TweakBar* bar);
    ~EditorState();
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;
};

extern EditorState* gEditorState;

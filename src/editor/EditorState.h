#pragma once
#include "editor/BarRef.h"
#include "editor/SelectionEntry.h"
#include <list>

// The editor's selection and its bar; the global is null while no editor exists.
class EditorState {
public:
    std::list<SelectionEntry> selection; // in selection order; only the first is shown
    BarRef editorBar;

    explicit EditorState(TweakBar* bar);
    ~EditorState();
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;
};

extern EditorState* gEditorState;

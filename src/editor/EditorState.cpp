/*
 * Constructing a state makes it the global one; destroying it clears the global only if it still
 * points there.
 */
#include "editor/EditorState.h"

#include "editor/TweakBar.h"

EditorState* gEditorState = nullptr;

EditorState::EditorState(TweakBar* bar) {
    editorBar.bar = bar;
    if (bar)
        editorBar.barName = bar->Name();
    gEditorState = this;
}

EditorState::~EditorState() {
    if (gEditorState == this)
        gEditorState = nullptr;
}

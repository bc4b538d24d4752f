/*
 * Writes the state of the editor under one "editor" key in the object the caller has open: whether
 * it is open, the selected ids, and the contents of its tweak bar. The editor, its state and the
 * bar are checked separately, as one may exist without the others.
 */
#include "Dump.h"

#include "editor/Editor.h"
#include "editor/EditorState.h"
#include "editor/TweakBar.h"
#include "objects/GameObject.h"
#include "objects/JsonWriter.h"

namespace {

const char* KindName(TweakBar::Kind kind) {
    // There is no default label, so a compiler can warn when a new kind lacks a name here.
    switch (kind) {
    case TweakBar::Kind::Bool:
        return "bool";
    case TweakBar::Kind::Int:
        return "int";
    case TweakBar::Kind::Float:
        return "float";
    case TweakBar::Kind::String:
        return "string";
    case TweakBar::Kind::Button:
        return "button";
    }
    return "";
}

} // namespace

void Dump::Editor(JsonWriter& w) {
    w.Key("editor");
    w.BeginObject();
    w.Key("open");
    w.Bool(gEditor && gEditor->open);
    w.Key("selection");
    w.BeginArray();
    if (gEditorState)
        for (const SelectionEntry& entry : gEditorState->selection)
            w.Int(entry.id);
    w.EndArray();
    // The bar may be null while the state exists; then barName is still written, but entries and
    // defines stay empty.
    const TweakBar* bar = gEditorState ? gEditorState->editorBar.bar : nullptr;
    w.Key("barName");
    if (gEditorState)
        w.String(gEditorState->editorBar.barName);
    else
        w.Null();
    w.Key("entries");
    w.BeginArray();
    if (bar)
        for (const TweakBar::Entry* entry : bar->EntriesInOrder()) {
            w.BeginObject();
            w.Key("label");
            w.String(entry->label);
            w.Key("kind");
            w.String(KindName(entry->kind));
            w.Key("readOnly");
            w.Bool(entry->readOnly);
            w.EndObject();
        }
    w.EndArray();
    w.Key("defines");
    w.BeginArray();
    if (bar)
        for (const std::string& definition : bar->Definitions())
            w.String(definition);
    w.EndArray();
    w.EndObject();
}

/*
 * Writes the `editor` part of the state dump: whether the editor is open, the selection, the tweak
 * bar and the undo history. It adds one key to an object the caller has already opened. The editor
 * and its state are separate globals and are checked separately, so either may be missing while
 * the other is reported.
 */
#include "Dump.h"

#include "editor/Editor.h"
#include "editor/EditorState.h"
#include "editor/TweakBar.h"
#include "objects/GameObject.h"
#include "objects/JsonWriter.h"

namespace {

const char* KindName(TweakBar::Kind kind) {
    // There is no default case, so compilers can warn when a new kind has no name here. The return
    // below is reached only by a value outside the enumeration.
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

// Numbers as numbers, texts as strings, null for a button.
void Value(JsonWriter& w, const TweakBar& bar, const TweakBar::Entry& entry) {
    // Each case writes exactly one value. A new kind needs a case here as well, or its entry would
    // write nothing and shift all later values against their entries.
    switch (entry.kind) {
    case TweakBar::Kind::Button:
        w.Null();
        return;
    case TweakBar::Kind::String:
        w.String(bar.ValueText(entry));
        return;
    case TweakBar::Kind::Bool:
        w.Bool(bar.ValueOf(entry) != 0);
        return;
    case TweakBar::Kind::Int:
        // The cast drops any fraction towards zero, so 2.9 would be written as 2.
        w.Int(static_cast<int>(bar.ValueOf(entry)));
        return;
    case TweakBar::Kind::Float:
        w.Number(bar.ValueOf(entry));
        return;
    }
}

void History(JsonWriter& w) {
    const LevelEditor* levels = gEditor ? &gEditor->levels : nullptr;
    w.Key("undoDepth");
    w.Int(levels ? static_cast<int>(levels->UndoDepth()) : 0);
    w.Key("redoDepth");
    w.Int(levels ? static_cast<int>(levels->RedoDepth()) : 0);
    w.Key("lastSave");
    // `lastSave` is read only once `saved` is set. After that a failed save is reported as well,
    // with `ok` false and its reason. The early return keeps it to one value for the key.
    if (!levels || !levels->saved) {
        w.Null();
        return;
    }
    w.BeginObject();
    w.Key("path");
    w.String(levels->lastSave.path);
    w.Key("ok");
    w.Bool(levels->lastSave.ok);
    w.Key("reason");
    w.String(levels->lastSave.reason);
    w.EndObject();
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
    // The state can exist without a bar. The bar's name is then still written, while entries,
    // values and definitions stay empty lists.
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
    // The value of each entry, in the order of the entries.
    w.Key("values");
    w.BeginArray();
    // This walks the same list as the entries above, so the value at index i belongs to the entry
    // at index i.
    if (bar)
        for (const TweakBar::Entry* entry : bar->EntriesInOrder())
            Value(w, *bar, *entry);
    w.EndArray();
    w.Key("defines");
    w.BeginArray();
    if (bar)
        for (const std::string& definition : bar->Definitions())
            w.String(definition);
    w.EndArray();
    History(w);
    w.EndObject();
}

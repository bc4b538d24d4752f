/*
 * Finds the component a key names and reads or writes one value of it. Numbers go through a
 * temporary bar that the component fills with its own rows; a texture's path goes to the sprite,
 * and a whole block goes through the component's serializer. Apply and Read don't follow the key's
 * child path: the caller resolves it first and passes the object it leads to.
 */
#include "editor/FieldAccess.h"

#include "editor/TweakBar.h"
#include "editor/WordWriter.h"
#include "graphics/Sprite.h"
#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"

namespace {

// The row of a component's bar that a key names, in the order the component adds its rows.
const TweakBar::Entry* FindRow(const TweakBar& bar, const FieldKey& key) {
    // Counts only rows with the key's label: for rows A, B, A and the key A with occurrence 1,
    // index 0 is passed over and index 2 is returned.
    int seen = 0;
    for (int i = 0; i < bar.Count(); ++i)
        if (bar.At(i).label == key.label && seen++ == key.occurrence)
            return &bar.At(i);
    return nullptr;
}

} // namespace

GameObject* FieldAccess::Resolve(GameObject* top, const std::vector<int>& childPath) {
    // An empty path gives back `top` itself; {1, 0} gives the first child of its second child.
    GameObject* object = top;
    for (int index : childPath) {
        if (!object || index < 0 || index >= static_cast<int>(object->children.size()))
            return nullptr;
        object = object->children[index];
    }
    return object;
}

Component* FieldAccess::ComponentOf(GameObject* object, const std::string& type) {
    if (!object)
        return nullptr;
    if (type == "LocalTransform")
        return &object->localTransform;
    return object->Get(type);
}

bool FieldAccess::Apply(GameObject* object, const FieldKey& key, const FieldValue& value) {
    Component* component = ComponentOf(object, key.type);
    if (!component)
        return false;
    if (value.isText && IsBlock(key)) {
        TextSerializer reader;
        reader.OpenText(value.text);
        component->Deserialize(reader);
        // The matrix is built from the transform's values, so it must be rebuilt after they
        // change.
        if (auto* transform = dynamic_cast<CompTransform*>(component))
            transform->BuildMatrix();
        return true;
    }
    if (value.isText) {
        auto* sprite = dynamic_cast<Sprite*>(component);
        if (!sprite || key.label != TextureLabel)
            return false;
        sprite->SetTexture(value.text);
        return true;
    }
    TweakBar rows("Rows");
    component->AddEditorUI(&rows);
    const TweakBar::Entry* row = FindRow(rows, key);
    if (!row || !rows.SetValue(*row, value.number))
        return false;
    if (auto* transform = dynamic_cast<CompTransform*>(component))
        transform->BuildMatrix();
    return true;
}

bool FieldAccess::Read(GameObject* object, const FieldKey& key, FieldValue& value) {
    return ReadRow(ComponentOf(object, key.type), key, value);
}

bool FieldAccess::ReadRow(Component* component, const FieldKey& key, FieldValue& value) {
    if (!component)
        return false;
    if (IsBlock(key)) {
        WordWriter writer;
        component->Serialize(writer);
        std::string text;
        // Word 0 is the type name, which the key already holds: "T", "1", "2" becomes "1 2".
        for (size_t i = 1; i < writer.words.size(); ++i)
            text += (i > 1 ? " " : "") + writer.words[i];
        value = FieldValue::Text(text);
        return true;
    }
    if (key.label == TextureLabel) {
        auto* sprite = dynamic_cast<Sprite*>(component);
        if (!sprite)
            return false;
        value = FieldValue::Text(sprite->textName);
        return true;
    }
    TweakBar rows("Rows");
    component->AddEditorUI(&rows);
    const TweakBar::Entry* row = FindRow(rows, key);
    if (!row)
        return false;
    value = FieldValue::Number(rows.ValueOf(*row));
    return true;
}

/*
 * Turns a stream of words into a tree of game objects. ReadBody builds the tree, recursing for
 * each Child block, and ReadOverrides edits one already built, matching Child blocks to children
 * by position. Both add components through AddComponent. The reader is a cursor shared by all
 * steps, so a step that reads too few or too many words makes the next one take a value for a type
 * name.
 */
#include "objects/ObjectReader.h"

#include "objects/Component.h"
#include "objects/ComponentCreator.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/ISerializer.h"

#include <utility>

namespace {

// The next word, or an empty word once the input has ended or failed.
std::string NextWord(ISerializer& reader) {
    std::string word;
    reader.ReadString(word);
    return word;
}

// Skips words up to and including `close`; nested `open` ... `close` pairs are skipped whole.
void SkipBlock(ISerializer& reader, const std::string& open, const std::string& close) {
    // Starts at 1 because the opening word is already consumed. The words Child, EndChild,
    // EndChild then give 2, 1, 0, and reading stops after the last.
    int depth = 1;
    for (std::string word = NextWord(reader); !word.empty(); word = NextWord(reader)) {
        if (word == open)
            ++depth;
        else if (word == close && --depth == 0)
            return;
    }
}

void ReadLocalTransform(GameObject* object, ISerializer& reader) {
    CompTransform& local = object->localTransform;
    reader.ReadVec2(local.position);
    reader.ReadVec2(local.scale);
    reader.ReadFloat(local.rotation);
    local.BuildMatrix();
}

} // namespace

ObjectReader::ObjectReader(const Creators& known, ChildMaker childMaker)
    : creators(known), makeChild(std::move(childMaker)) {}

void ObjectReader::ReadBody(GameObject* object, ISerializer& reader) const {
    ReadBody(object, reader, 0);
}

// `depth` counts the parents above `object`; children nested deeper than MaxChildDepth are
// skipped whole, so a malformed file cannot exhaust the stack.
void ObjectReader::ReadBody(GameObject* object, ISerializer& reader, int depth) const {
    while (!reader.AtEnd()) {
        std::string word = NextWord(reader);
        if (word.empty() || word == "ENDFILE" || word == "EndChild")
            return;
        if (word == "CompEditor")
            continue;
        if (word == "LocalTransform") {
            ReadLocalTransform(object, reader);
        } else if (word == "Child" && depth >= Factory::MaxChildDepth) {
            // With a limit of 2, the root (depth 0) and its children (depth 1) may make children;
            // a Child block inside a grandchild (depth 2) ends up here.
            SkipBlock(reader, "Child", "EndChild");
        } else if (word == "Child") {
            GameObject* child = makeChild();
            // Set before the child's body is read, because grandchildren copy this name in turn.
            child->name = object->name;
            ReadBody(child, reader, depth + 1);
            object->children.push_back(child);
            child->parent = object;
        } else {
            AddComponent(object, word, reader);
        }
    }
}

void ObjectReader::AddComponent(GameObject* object, const std::string& typeName, ISerializer& reader) const {
    auto it = creators.find(typeName);
    // For an unknown type only the type word is consumed. Its values come back to the caller's
    // loop as words and are dropped the same way, unless one matches a word known there.
    if (it == creators.end())
        return;
    Component* component = it->second->Create();
    component->Deserialize(reader);
    auto existing = object->components.find(typeName);
    // The map owns its components, so the old one must be deleted before its slot is overwritten.
    if (existing != object->components.end()) {
        existing->second->Destroy();
        delete existing->second;
    }
    object->components[typeName] = component;
    component->owner = object;
}

void ObjectReader::ReadOverrides(GameObject* object, ISerializer& reader) const {
    std::size_t nextChild = 0;
    for (std::string word = NextWord(reader); !word.empty() && word != "EndObject"; word = NextWord(reader)) {
        if (word == "Child")
            OverrideChild(object, nextChild++, reader);
        else
            OverrideComponent(object, word, reader);
    }
}

void ObjectReader::ReadChildOverrides(GameObject* child, ISerializer& reader) const {
    // Advances on each Child block, so reaching children[1] takes a block for children[0] first,
    // even an empty one.
    std::size_t nextChild = 0;
    for (std::string word = NextWord(reader); !word.empty() && word != "EndChild"; word = NextWord(reader)) {
        if (word == "Child")
            OverrideChild(child, nextChild++, reader);
        else if (word == "LocalTransform")
            child->localTransform.Deserialize(reader);
        else
            OverrideComponent(child, word, reader);
    }
}

// A "Child" override applies to the object's child at `index`; beyond the last child the
// override block is skipped. Children stop at MaxChildDepth, so overrides do too.
void ObjectReader::OverrideChild(GameObject* object, std::size_t index, ISerializer& reader) const {
    if (index < object->children.size())
        ReadChildOverrides(object->children[index], reader);
    else
        SkipBlock(reader, "Child", "EndChild");
}

void ObjectReader::OverrideComponent(GameObject* object, const std::string& typeName,
                                     ISerializer& reader) const {
    // An existing component is read in place, so pointers to it stay valid, unlike the replacement
    // in AddComponent.
    if (Component* existing = object->Get(typeName))
        existing->Deserialize(reader);
    else
        AddComponent(object, typeName, reader);
}

void ObjectReader::SkipOverrides(ISerializer& reader) {
    SkipBlock(reader, "", "EndObject");
}

#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>

class ComponentCreator;
class GameObject;
class ISerializer;

// Reads the words of an object into a GameObject: an object file's body (its components by
// type name, its local transform and its children) and a level entry's overrides of it. The
// factory builds the game's objects with it and the editor its copies of placed objects, so
// that both read an object the same way. What differs is passed in: the creators of the
// components, and how a child object is made (and kept) before it is read.
class ObjectReader {
public:
    using Creators = std::map<std::string, ComponentCreator*>;
    // A new, empty object for a "Child" block; the reader names it, reads it and links it to
    // its parent.
    using ChildMaker = std::function<GameObject*()>;

    ObjectReader(const Creators& known, ChildMaker childMaker);

    // An object file's words up to ENDFILE or the end of the input.
    void ReadBody(GameObject* object, ISerializer& reader) const;
    // A level entry's overrides up to and including its EndObject: values for the object's
    // components (new ones are added) and, in "Child" blocks, for its children in order.
    void ReadOverrides(GameObject* object, ISerializer& reader) const;
    // A component of that type read from the words, in place of one of that type the object
    // has; nothing is read for a type without a creator.
    void AddComponent(GameObject* object, const std::string& typeName, ISerializer& reader) const;

    // Skips a level entry's overrides up to and including its EndObject.
    static void SkipOverrides(ISerializer& reader);

private:
    void ReadBody(GameObject* object, ISerializer& reader, int depth) const;
    void ReadChildOverrides(GameObject* child, ISerializer& reader) const;
    void OverrideChild(GameObject* object, std::size_t index, ISerializer& reader) const;
    void OverrideComponent(GameObject* object, const std::string& typeName, ISerializer& reader) const;

    const Creators& creators;
    ChildMaker makeChild;
};

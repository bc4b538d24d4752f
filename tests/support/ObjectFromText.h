#pragma once
// An object built from the words of an object file's body, numbered and kept by the factory and
// initialised as a level would initialise it.
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"

#include <string>

inline GameObject* MakeObjectFromText(Factory& factory, const std::string& body,
                                      const std::string& name = "") {
    TextSerializer reader;
    reader.OpenText(body + " ENDFILE");
    auto* object = new GameObject();
    object->id = factory.nextId++;
    object->name = name;
    factory.ReadObjectBody(object, reader);
    factory.objects[object->id] = object;
    object->Initialize();
    return object;
}

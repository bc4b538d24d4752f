/*
 * Finds the slide mass by component name; the cast gives null for any other type.
 */
#include "gameplay/ISlidingBox.h"

#include "objects/Component.h"
#include "objects/GameObject.h"

const ISlidingBox* ISlidingBox::Of(const GameObject& object) {
    return dynamic_cast<const ISlidingBox*>(object.Get("SlideCompMass"));
}

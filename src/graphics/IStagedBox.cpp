/*
 * Finds the component by name, then cross-casts it; null passes through.
 */
#include "graphics/IStagedBox.h"

#include "objects/Component.h"
#include "objects/GameObject.h"

const IStagedBox* IStagedBox::Of(const GameObject& object) {
    return dynamic_cast<const IStagedBox*>(object.Get("ClickCompMass"));
}

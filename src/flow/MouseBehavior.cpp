/*
 * Each update copies the input manager's world cursor position into the owner's transform, then
 * rebuilds its matrix; either one missing skips both.
 */
#include "flow/MouseBehavior.h"

#include "engine/InputManager.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"

void MouseBehavior::Update(float) {
    auto* transform = owner ? owner->Get<CompTransform>() : nullptr;
    if (!transform || !gInputManager)
        return;
    transform->position = gInputManager->mouseWorld;
    transform->BuildMatrix();
}

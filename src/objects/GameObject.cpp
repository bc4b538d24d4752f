/*
 * Runs an object's life through its component map: start-up, tear-down, editor UI and lookup by
 * type name. Initialize sets each component's owner, which Sibling needs to reach the others.
 * Initialize and the destruction queue go down through the children, while Destroy stops at the
 * object's own components.
 */
#include "objects/GameObject.h"

#include "objects/Angle.h"
#include "objects/Component.h"
#include "objects/Factory.h"

#include <cmath>

Component* Component::Sibling(const std::string& typeName) const {
    return owner ? owner->Get(typeName) : nullptr;
}

GameObject::GameObject() {
    localTransform.isLocal = true;
    localTransform.BuildMatrix();
}

void GameObject::Initialize() {
    for (auto& [typeName, component] : components) {
        component->owner = this;
        component->Initialize();
    }
    for (GameObject* child : children)
        child->Initialize();
}

void GameObject::Destroy() {
    for (auto& [typeName, component] : components)
        component->Destroy();
}

void GameObject::AddEditorUI(TweakBar* bar) {
    for (auto& [typeName, component] : components)
        component->AddEditorUI(bar);
    if (parent)
        localTransform.AddEditorUI(bar);
}

// Uses find because operator[] would insert a null component, which the loops above would then
// call.
Component* GameObject::Get(const std::string& typeName) const {
    auto it = components.find(typeName);
    return it == components.end() ? nullptr : it->second;
}

// Reads the parent's transform as it stands, so the parent must be updated first. The offset turns
// with the parent but is not scaled: parent at (10, 5) turned 90 degrees, local (2, 0), gives (10,
// 7).
void GameObject::UpdateFromParent() {
    if (!parent)
        return;
    auto* mine = Get<CompTransform>();
    auto* theirs = parent->Get<CompTransform>();
    if (!mine || !theirs)
        return;
    mine->scale = {localTransform.scale.x * theirs->scale.x, localTransform.scale.y * theirs->scale.y};
    mine->BuildMatrix();
    mine->rotation = theirs->rotation + localTransform.rotation;
    mine->BuildMatrix();
    float theta = Angle::Radians(theirs->rotation);
    float c = std::cos(theta), s = std::sin(theta);
    float lx = localTransform.position.x, ly = localTransform.position.y;
    mine->position = {theirs->position.x + (c * lx - s * ly), theirs->position.y + (s * lx + c * ly)};
    mine->BuildMatrix();
}

void GameObject::QueueChildrenForDestruction() {
    for (GameObject* child : children) {
        if (gFactory)
            gFactory->QueueForDestruction(child);
        child->QueueChildrenForDestruction();
    }
}

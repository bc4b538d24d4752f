#pragma once
#include "gameplay/SMBoxBase.h"
#include <vector>

class ClickCompMass;
class CompCollidable;
class CompPhysics;
class CompTransform;
class GameObject;

// The click box's machine: "Idle", "ChangeSize", "Move" and "Destroy". Before each step it reads
// the box's contacts: the crates standing on it and whether its growth is blocked from above.
class SMClick : public SMBoxBase {
public:
    CompCollidable* collidable = nullptr;
    ClickCompMass* clickMass = nullptr;
    CompTransform* transform = nullptr;
    CompPhysics* physics = nullptr;
    bool destroyRequest = false;
    std::vector<GameObject*> cratesOnTop; // not owning, rebuilt every frame

    explicit SMClick(GameObject* machineOwner);
    void Initialize(const std::string& start, GameObject* machineOwner) override;
    void Update() override;

    // The box's scale differs from its target scale in either axis.
    bool ScaleDiffersFromTarget() const;
    // The target scale is larger than the scale in either axis.
    bool Growing() const;

private:
    void ReadContacts();
};

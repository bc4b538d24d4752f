#pragma once
#include "gameplay/SMBoxBase.h"
#include <vector>

class CompCollidable;
class CompPhysics;
class CompTransform;
class GameObject;
class SlideCompMass;

// The slide box's machine: "Idle" and "Move". Before each step it reads the box's contacts: the
// crates standing on it and the player touching it.
class SMSlideBox : public SMBoxBase {
public:
    CompCollidable* collidable = nullptr;
    SlideCompMass* slideMass = nullptr;
    CompTransform* transform = nullptr;
    CompPhysics* physics = nullptr;
    std::vector<GameObject*> cratesOnTop; // not owning, rebuilt every frame
    GameObject* touchingPlayer = nullptr; // this frame only

    explicit SMSlideBox(GameObject* machineOwner);
    void Initialize(const std::string& start, GameObject* machineOwner) override;
    void Update() override;

private:
    void ReadContacts();
};

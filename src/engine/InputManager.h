#pragma once
#include "engine/ISystem.h"
#include "objects/Vec2.h"

// Key and button states: 0 up, 1 held, 2 triggered (first update after the press).
class InputManager : public ISystem {
public:
    unsigned char keys[256] = {};
    unsigned char previousKeys[256] = {};
    unsigned char mouseLeft = 0, mouseRight = 0;
    unsigned char previousMouseLeft = 0, previousMouseRight = 0;
    Vec2 mouseScreen{0, 0};
    Vec2 mouseWorld{0, 0};
    bool mouseInside = false;

    InputManager();
    ~InputManager() override;
    void Initialize() override;
    void Update(float dt) override;
    void UpdateCutscene();
    std::string GetName() override { return "InputManager"; }
};

extern InputManager* gInputManager;

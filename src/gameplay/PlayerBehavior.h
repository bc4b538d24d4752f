#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"
#include "objects/Vec2.h"

#include <string>

class CompTransform;
class SMPlayerMove;

// The player character: runs the movement machine, publishes the player's position and fires
// the story events tied to where the player is in some levels.
class PlayerBehavior : public CompBehavior {
public:
    HeldHandler gameStart;
    bool gameStartSent = false;
    CompTransform* transform = nullptr;

    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "PlayerBehavior";
    std::string GetName() override { return TypeName; }

    void OnGameStart(const std::string& name, EventArgs& args);

private:
    SMPlayerMove* Machine() const;
    void LevelTriggers(const Vec2& position);
    void IntroTriggers(const Vec2& position);
    void ForestTriggers(const Vec2& position);
};

#pragma once
#include "gameplay/StateMachine.h"
#include "gameplay/Waypoint.h"

#include <string>

class CompAnimation;
class CompCollidable;
class CompPhysics;
class CompTransform;
class GameObject;
class Sprite;

// The brother's machine ("Wait", "Decide", "GoToGoal"): decides at every arrival what to do
// next from the current level's rules, then carries the chosen action out.
class SMBrother : public StateMachine<GameObject> {
public:
    // Tuning. The walking acceleration is added once per frame, not scaled by dt.
    static constexpr float WalkTopSpeed = 260;
    static constexpr float WalkAcceleration = 10;
    static constexpr float JumpSpeedX = 230;
    static constexpr float JumpSpeedY = 510;
    static constexpr float FadeDoneOpacity = 0.001f;

    Waypoint currentWaypoint; // where the brother stood at the last decision
    Waypoint goal;            // where the current action leads
    int action = 0;
    bool airborne = false;
    bool onFloor = false;
    CompTransform* transform = nullptr;
    CompCollidable* collidable = nullptr;

    explicit SMBrother(GameObject* machineOwner);
    void Initialize(const std::string& start, GameObject* machineOwner) override;
    // The contact analysis, then the switch and the current state's update.
    void Update() override;

    // Applies the current level's rules at brother x: the first rule that holds writes `action`,
    // sets its marks and gives its goal. With no rule, a goal at (0, 0) keeping the previous goal's
    // tolerance, and `action` unchanged.
    Waypoint ChooseGoal(float x, int& chosenAction);

    // The owner's components, looked up by type name on every call.
    CompPhysics* Physics() const;
    Sprite* BrotherSprite() const;
    CompAnimation* Animation() const;
    void Play(const char* animation, bool loop, int count) const;

    float X() const;
    // The falling and landing step shared by the states: "Falling" while off the floor, "Landing"
    // once on the first floor contact after that.
    void TrackAirborne();
    void SetVelocity(float x, float y) const;

private:
    void AnalyseContacts();
};

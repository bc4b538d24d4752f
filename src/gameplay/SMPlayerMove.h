#pragma once
#include "gameplay/StateMachine.h"
#include "platform/KeyCodes.h"

#include <string>

class CompAnimation;
class CompCollidable;
class CompPhysics;
class CompTransform;
class GameObject;
class Sprite;

// The player's movement machine ("Move", "Idle", "Jump"). Before each state switch it works out
// what the player touches from the collision system's near contacts.
class SMPlayerMove : public StateMachine<GameObject> {
public:
    // Tuning. Accelerations are added once per frame, not scaled by dt.
    static constexpr float WalkTopSpeed = 250;
    static constexpr float WalkAcceleration = 30;
    static constexpr float BoxSpeed = 200;
    static constexpr float SlideBoxSpeed = 300;
    static constexpr float PushBoxFactor = 1.0f;
    static constexpr float PushSlideBoxFactor = 1.1f;
    static constexpr float PullBoxFactor = 1.0f;
    static constexpr float PullSlideBoxFactor = 0.25f;
    static constexpr int SideContactMinOverlap = 40;
    static constexpr float HoldDrawOffset = 2.0f;
    static constexpr float JumpImpulse = 700;
    static constexpr float JumpMaxVerticalSpeed = 300;
    static constexpr float JumpTopWindow = 20;
    static constexpr float FallSpeed = -100;
    static constexpr float AirSteerSpeed = 200;

    // Keys (virtual-key codes).
    static constexpr int KeyLeft = Key::A;
    static constexpr int KeyRight = Key::D;
    static constexpr int KeyJump = Key::W;
    static constexpr int KeyGrab = Key::E;

    // Shared by the states; there is one player at a time.
    static inline bool landingPending = false; // play the landing animation at the next floor contact
    static inline bool jumpStarted = false;    // the first frame of a jump: no landing test
    static inline bool moveAirborne = false;   // the player left the floor while in "Move"

    bool holding = false;
    bool onFloor = false;
    bool wallLeft = false;
    bool wallRight = false;
    bool touchingMovable = false;
    GameObject* movableLeft = nullptr;
    GameObject* movableRight = nullptr;
    CompCollidable* collidable = nullptr;
    CompTransform* transform = nullptr;

    explicit SMPlayerMove(GameObject* machineOwner);
    void Initialize(const std::string& start, GameObject* machineOwner) override;
    // The contact analysis, then the switch and the current state's update.
    void Update() override;

    // The owner's components, looked up by type name on every call.
    CompPhysics* Physics() const;
    Sprite* PlayerSprite() const;
    CompAnimation* Animation() const;
    // Starts an animation on the owner's animation component, if it has one.
    void Play(const char* animation, bool loop, int count) const;
    bool IsPlaying(const char* animation) const;

    // The movement keys: held is state 1 or 2, pressed is state 2.
    static bool LeftHeld();
    static bool RightHeld();
    static bool JumpPressed();
    static bool GrabHeld();

private:
    void AnalyseContacts();
};

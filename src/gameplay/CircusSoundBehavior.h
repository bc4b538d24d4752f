/*
 * Works from its event handler alone, so Update is empty and the behaviour keeps no state besides
 * its subscription.
 */
#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

// The circus music: the shot ("Shoot") holds "Circus.mp3".
class CircusSoundBehavior : public CompBehavior {
public:
    // Must be dropped in Destroy, as the handler calls back into this object.
    HeldHandler shoot;

    void Initialize() override;
    void Destroy() override;
    void Update(float) override {}
    static constexpr const char* TypeName = "CircusSoundBehavior";
    std::string GetName() override { return TypeName; }

    void OnShoot(const std::string& name, EventArgs& args);
};

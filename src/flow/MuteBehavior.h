#pragma once
#include "flow/PauseButtonBehavior.h"

// The pause menu's top-left corner: mutes and unmutes every sound.
class MuteBehavior : public PauseButtonBehavior {
public:
    static constexpr const char* TypeName = "MuteBehavior";
    std::string GetName() override { return TypeName; }

protected:
    const char* NormalTexture() const override;
    bool InBand(float x, float y, int w, int h) const override;
    void OnClick() override;
};

#pragma once
#include "flow/PauseButtonBehavior.h"

// The pause menu's top-right corner: switches between full screen and a window.
class FullScreenButtonBehavior : public PauseButtonBehavior {
public:
    static constexpr const char* TypeName = "FullScreenButtonBehavior";
    std::string GetName() override { return TypeName; }

protected:
    const char* NormalTexture() const override;
    bool InBand(float x, float y, int w, int h) const override;
    void OnClick() override;
};

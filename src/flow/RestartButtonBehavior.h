#pragma once
#include "flow/PauseButtonBehavior.h"

// The pause menu's middle button: reloads the level in place and closes the menu.
class RestartButtonBehavior : public PauseButtonBehavior {
public:
    static constexpr const char* TypeName = "RestartButtonBehavior";
    std::string GetName() override { return TypeName; }

protected:
    const char* NormalTexture() const override { return ".\\animation\\pause\\restart.DDS"; }
    const char* HoverTexture() const override { return ".\\animation\\pause\\restart2.DDS"; }
    bool InBand(float x, float y, int w, int h) const override;
    void OnClick() override;
};

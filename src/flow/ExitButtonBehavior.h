#pragma once
#include "flow/PauseButtonBehavior.h"

// The pause menu's bottom button: closes the menu and fades out to the start screen.
class ExitButtonBehavior : public PauseButtonBehavior {
public:
    static constexpr const char* ExitLevel = ".\\Levels\\LoadingToStartScreen.level";
    static constexpr float ExitZoom = 0.8f;

    static constexpr const char* TypeName = "ExitButtonBehavior";
    std::string GetName() override { return TypeName; }

protected:
    const char* NormalTexture() const override { return ".\\animation\\pause\\exit.DDS"; }
    const char* HoverTexture() const override { return ".\\animation\\pause\\exit2.DDS"; }
    bool InBand(float x, float y, int w, int h) const override;
    void OnClick() override;
};

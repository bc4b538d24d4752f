/*
 * Fills in the base button's hooks with two textures, a band and a click action; the base update
 * decides when each is used.
 */
#pragma once
#include "flow/PauseButtonBehavior.h"

// The pause menu's top button: closes the menu.
class ResumeButtonBehavior : public PauseButtonBehavior {
public:
    static constexpr const char* TypeName = "ResumeButtonBehavior";
    std::string GetName() override { return TypeName; }

protected:
    const char* NormalTexture() const override { return ".\\animation\\pause\\resume.DDS"; }
    const char* HoverTexture() const override { return ".\\animation\\pause\\resume2.DDS"; }
    bool InBand(float x, float y, int w, int h) const override;
    void OnClick() override;
};

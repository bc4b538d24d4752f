#pragma once
#include "gameplay/CompBehavior.h"

#include <string>

class Sprite;

// A button of the pause menu: hidden unless the game is paused; while paused it shows its normal
// texture, switches to its hover texture (if it has one) while the cursor is in its band of the
// screen, and acts when the left button is triggered there.
class PauseButtonBehavior : public CompBehavior {
public:
    static constexpr const char* InvisibleTexture = ".\\animation\\pause\\invisible.DDS";
    static constexpr float BandEdge = 0.2f;  // of half the screen height: the middle band
    static constexpr float OuterEdge = 0.8f; // of half the screen size: the top band and the corners

    void Initialize() override { machine = nullptr; }
    void Destroy() override {}
    void Update(float dt) override;

protected:
    virtual const char* NormalTexture() const = 0;
    // Null when the button has no hover look.
    virtual const char* HoverTexture() const { return nullptr; }
    // (x, y): the cursor in centred screen pixels, y up; (w, h): half the screen size.
    virtual bool InBand(float x, float y, int w, int h) const = 0;
    virtual void OnClick() = 0;

private:
    Sprite* FindSprite() const;
};

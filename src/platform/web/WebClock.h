#pragma once
#include "platform/IClock.h"

// The clock of the page. Frames are paced by the browser's animation frames, so the game's end
// of frame never waits: a wait moves this clock forward by what it has left instead (as the
// display would have made it wait), and the script goes back to the browser at once.
class WebClock : public IClock {
public:
    double Now() override;
    std::int64_t CalendarTime() override;
    void Sleep(double seconds) override;
    void Spin(double remaining) override;

private:
    double waited = 0; // seconds of frame waits handed to the browser
};

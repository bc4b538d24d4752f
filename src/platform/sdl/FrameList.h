#pragma once
#include "platform/sdl/PixelRect.h"
#include <vector>

// The draws of a frame, held until the frame is drawn, so that the parts of earlier draws that a
// later draw overwrites whatever was there can be left out. A command is a run of vertices drawn
// with one state (the device's own, by index); it touches only pixels inside its scissor and its
// vertices' box, and may name a few rectangles it overwrites completely (an unblended draw over
// pixels its geometry surely covers). Leaving a hidden pixel out of an earlier draw never
// changes the picture: every draw in between that read it is overwritten there too.
class FrameList {
public:
    static constexpr int MaxHides = 4;
    struct Command {
        int first = 0, count = 0; // vertices
        int state = 0;
        PixelRect reach; // the pixels it may touch
        PixelRect hides[MaxHides];
        int hideCount = 0;
    };
    // A part of a command to draw: its pixels held to `area` by the scissor.
    struct Piece {
        int command = 0;
        PixelRect area;
    };

    void Clear() { commands.clear(); }
    bool Empty() const { return commands.empty(); }
    std::vector<Command>& Commands() { return commands; }
    // Opens a command at vertex `first` with `reach`; the device then grows its count and reach.
    Command& Open(int first, int state, const PixelRect& reach);
    Command* Last() { return commands.empty() ? nullptr : &commands.back(); }
    // Keeps the largest rectangles a command overwrites; small ones are not worth the cut.
    static void AddHide(Command& command, const PixelRect& hidden);

    // What to draw, in order: each command cut to what no later command hides. A command split
    // into pieces is drawn once a piece; a cut that saves little keeps it whole.
    // With `whole`, every command as it is.
    std::vector<Piece> Visible(bool whole = false) const;

private:
    std::vector<Command> commands;
};

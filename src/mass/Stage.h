#pragma once

// One size of a click box: its physics mass, the mass range derived from its neighbours, and the
// transform scale it takes.
struct Stage {
    float Mass = 0;
    float MaxMass = 0;
    float MinMass = 0;
    float ScaleX = 0;
    float ScaleY = 0;
};

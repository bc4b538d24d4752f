/*
 * Defines the named dusk colours as inline constants, so several sources can include them without
 * defining them twice. Some drawing code repeats a value as a Hex literal, such as 0x2F2643 for
 * trees in Landscape, and does not follow a change made here.
 */
#pragma once
#include "Canvas.h"

// The dusk palette every generated picture shares.
namespace palette {
inline const Color skyTop = Hex(0x241F3D), skyMid = Hex(0x5B3F6E), skyLow = Hex(0xC0697A);
inline const Color horizon = Hex(0xF2A77A), sun = Hex(0xFFD9A0);
inline const Color hillsFar = Hex(0x6A4C7A), hillsNear = Hex(0x463659), trees = Hex(0x2F2643);
inline const Color groundLip = Hex(0x7A5A86), groundTop = Hex(0x3A2F52), groundBody = Hex(0x2A2340);
inline const Color groundDeep = Hex(0x1B1630);
inline const Color ink = Hex(0x17142A), inkFar = Hex(0x2E2846), scarf = Hex(0xF29E5C), eye = Hex(0xFBE7C6);
inline const Color teal = Hex(0x6EC3B8), tealDark = Hex(0x2F5866), tealLight = Hex(0xBFF5EA);
inline const Color wood = Hex(0xB07D5B), woodFrame = Hex(0x7A5040), woodDark = Hex(0x5A3A30);
inline const Color gold = Hex(0xD2B46A), goldDark = Hex(0x8A6F3A);
inline const Color cream = Hex(0xF7E6C8), plate = Hex(0x2A2340);
} // namespace palette

// Feeds arbitrary bytes to the camera block reader (zoom zones up to "EndCamera"), then
// follows a player through the zones, out past both ends and at extreme coordinates.
#include "gameplay/PlayerPosition.h"
#include "graphics/Camera.h"
#include "objects/TextSerializer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TextSerializer reader;
    reader.OpenText(std::string(reinterpret_cast<const char*>(data), size));
    Camera camera;
    camera.followed = &playerPosition;
    camera.ReadZoomZones(reader);
    std::string after;
    reader.ReadString(after); // the reader stays usable past the block
    const float inf = std::numeric_limits<float>::infinity();
    const float xs[] = {0, 150, -150, 5000, -1e6f, 1e30f, -1e30f, inf, -inf, std::nanf("")};
    for (float x : xs)
        for (int step = 0; step < 20; ++step) {
            playerPosition = {x + static_cast<float>(step) * 40, -x};
            camera.FollowStep();
            Vec2 point{640, 360};
            camera.ScreenToWorld(point);
            camera.ViewMatrix(0.5f);
        }
    return 0;
}

// Draws a small scene with the real OpenGL device into an offscreen surface and probes the
// saved screenshot. Skips when no OpenGL 3.3 core context can be made on this machine.
#include "GraphicsTestEnv.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"
#include "platform/sdl/ImageDecoder.h"
#include "platform/sdl/OffscreenRenderDevice.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <list>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

struct Placed {
    GameObject object;
    CompTransform transform;
    Sprite* sprite = nullptr;
};

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : env([](IWindow*) { return MakeOffscreenRenderDevice(1280, 720); }) {}

    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's software driver leaves allocations behind at exit that the leak checker
        // cannot attribute (its code is unloaded by then); the sanitizer build skips OpenGL.
        GTEST_SKIP() << "OpenGL driver leaks at exit under the leak checker";
#endif
        env.graphics->Initialize(); // the screen view is taken now, at (0, 0) and zoom 0.8
        if (!env.graphics->device)
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
        Png("Textures/red.png", {{255, 0, 0}}, 4, 4);
        Png("Textures/green.png", {{0, 255, 0}}, 4, 4);
        Png("Textures/asym.png", {{0, 255, 0}, {0, 0, 255}}, 2, 1); // left green, right blue
    }

    void TearDown() override {
        for (Placed& p : placed) {
            p.sprite->Destroy();
            delete p.sprite;
        }
        placed.clear();
    }

    // A solid image, or one column per colour.
    void Png(const std::string& relative, const std::vector<Rgb>& colours, int w, int h) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb& c = colours[colours.size() == 1 ? 0 : x];
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                         static_cast<std::uint8_t>(c[2]), 255});
            }
        std::filesystem::path path = env.root / relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(ImageDecoder::WritePng(path.string(), rgba.data(), w, h));
    }

    // textName zOrder useChildScale childScale parallax screenFixed opacity
    Sprite* Add(Vec2 position, Vec2 scale, const std::string& block) {
        Placed& p = placed.emplace_back();
        p.transform.position = position;
        p.transform.scale = scale;
        p.transform.BuildMatrix();
        p.transform.owner = &p.object;
        p.sprite = new Sprite();
        p.sprite->owner = &p.object;
        p.object.components[CompTransform::TypeName] = &p.transform;
        p.object.components[Sprite::TypeName] = p.sprite;
        TextSerializer reader;
        reader.OpenText(block);
        p.sprite->Deserialize(reader);
        p.sprite->Initialize();
        return p.sprite;
    }

    void Frame() {
        env.graphics->Update(1.0f / 60);
        std::string shot = (env.root / "shot.png").string();
        ASSERT_TRUE(env.graphics->device->SaveScreenshot(shot));
        ASSERT_TRUE(ImageDecoder::DecodeFile(shot, pixels, width, height));
        ASSERT_EQ(width, 1280);
        ASSERT_EQ(height, 720);
    }

    Rgb At(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    void ExpectPixel(int x, int y, Rgb expected, const char* what) const {
        Rgb got = At(x, y);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[k], expected[k], 3) << what << " at (" << x << ", " << y << ") channel " << k;
    }

    GraphicsTestEnv env;
    std::list<Placed> placed;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(RenderTest, SceneMatchesTheDrawRules) {
    Camera& camera = *env.graphics->camera;
    camera.transform.position = {400, 0}; // zoom 1: world (x, y) is pixel (640 + x - 400, 360 - y)
    camera.transform.scale = {1, 1};
    camera.transform.BuildMatrix();
    const std::string red = ".\\Textures\\red.png", green = ".\\Textures\\green.png",
                      asym = ".\\Textures\\asym.png";

    Add({-100, 260}, {100, 100}, ".\\Textures\\missing.png 0 0 0 0 1 0 1"); // untextured: white
    Add({100, 260}, {100, 100}, red + " 2 0 0 0 1 0 1");                    // drawn over...
    Add({130, 260}, {100, 100}, green + " 1 0 0 0 1 0 1");                  // ...this one
    Add({400, 260}, {200, 200}, ".\\Textures\\missing.png 0 0 0 0 1 0 1");  // white background
    Add({400, 260}, {100, 100}, red + " 1 0 0 0 1 0 0.5");                  // half transparent
    Add({-300, -40}, {60, 60}, red + " 0 0 0 0 0.5 0 1");                   // parallax 0.5
    Add({200, -40}, {100, 50}, asym + " 0 0 0 0 1 0 1")->flipped = true;
    Add({400, -40}, {100, 50}, asym + " 0 0 0 0 1 0 1");
    Add({500, -375}, {100, 100}, red + " 0 0 0 0 1 1 1"); // screen-fixed: 0.64 x position from centre
    Add({0, 0}, {100, 100}, ".\\Textures\\invisible.dds 9 0 0 0 1 0 1");
    // Flip is reset by Initialize; set it after.
    for (Placed& p : placed)
        if (p.transform.position == Vec2(200, -40))
            p.sprite->flipped = true;

    Frame();
    ExpectPixel(140, 100, {255, 255, 255}, "untextured quad");
    ExpectPixel(385, 100, {255, 0, 0}, "higher zOrder on top");
    ExpectPixel(410, 100, {0, 255, 0}, "lower zOrder where uncovered");
    ExpectPixel(560, 100, {255, 255, 255}, "background");
    ExpectPixel(640, 100, {255, 128, 128}, "opacity 0.5 (alpha 127) over white");
    ExpectPixel(140, 400, {255, 0, 0}, "parallax 0.5 as if the camera were at x 200");
    ExpectPixel(415, 400, {0, 0, 255}, "flipped: right texel on the left");
    ExpectPixel(465, 400, {0, 255, 0}, "flipped: left texel on the right");
    ExpectPixel(615, 400, {0, 255, 0}, "unflipped left");
    ExpectPixel(665, 400, {0, 0, 255}, "unflipped right");
    ExpectPixel(960, 600, {255, 0, 0}, "screen-fixed sprite");
    ExpectPixel(995, 600, {0, 0, 0}, "screen-fixed sprite is 64 pixels wide");
    ExpectPixel(640, 360, {0, 0, 0}, "invisible sprite and the cleared background");

    // Hot reload: a new picture under the same name shows on the next frame.
    Png("Textures/red.png", {{0, 0, 255}}, 4, 4);
    std::filesystem::path file = env.root / "Textures" / "red.png";
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    env.resources->Update(0);
    Frame();
    ExpectPixel(385, 100, {0, 0, 255}, "reloaded texture");
    ExpectPixel(140, 100, {255, 255, 255}, "untextured quad after reload");
}

TEST_F(RenderTest, DebugTextIsBlueAtTheTopLeft) {
    env.graphics->debugText = "TALVE 60 FPS";
    Frame();
    int blue = 0, other = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x) {
            Rgb c = At(x, y);
            if (c[2] > 200 && c[0] < 40 && c[1] < 40)
                ++blue;
            else if (c != Rgb{0, 0, 0} && c[0] + c[1] > 40)
                ++other;
        }
    if (blue == 0 && other == 0)
        GTEST_SKIP() << "no Liberation Sans or DejaVu Sans font here";
    EXPECT_GT(blue, 50);
    EXPECT_EQ(other, 0);
    Frame(); // the text lasts one frame
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x)
            ASSERT_EQ(At(x, y), (Rgb{0, 0, 0}));
}

TEST_F(RenderTest, LargeLayerWithTransparentAndOpaqueRowsKeepsEveryRow) {
    // Rows 0-7 transparent blue, row 8 half-transparent red, rows 9-15 opaque green, drawn 40
    // pixels per texel row over white: the device leaves out the transparent rows and blends
    // nothing in the opaque ones; the picture must be the plain blend of every row.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 2; ++x)
            if (y < 8)
                rgba.insert(rgba.end(), {0, 0, 255, 0});
            else if (y == 8)
                rgba.insert(rgba.end(), {255, 0, 0, 128});
            else
                rgba.insert(rgba.end(), {0, 255, 0, 255});
    ASSERT_TRUE(ImageDecoder::WritePng((env.root / "Textures/layer.png").string(), rgba.data(), 2, 16));
    Camera& camera = *env.graphics->camera;
    camera.transform.scale = {1, 1};
    camera.transform.BuildMatrix();
    Add({0, 0}, {800, 700}, ".\\Textures\\missing.png 0 0 0 0 1 0 1"); // white
    Add({0, 0}, {600, 640}, ".\\Textures\\layer.png 1 0 0 0 1 0 1");   // rows 40 to 680
    Frame();
    Rgb previous{255, 255, 255};
    for (int y = 30; y < 680; ++y) {
        Rgb c = At(640, y);
        float t = (static_cast<float>(y) + 0.5f - 40) / 40; // texel row at the pixel centre
        if (t < 7.4f) {
            ASSERT_EQ(c, (Rgb{255, 255, 255})) << "transparent rows leave white, pixel row " << y;
        }
        if (t > 9.6f) {
            ASSERT_EQ(c, (Rgb{0, 255, 0})) << "opaque rows are green, pixel row " << y;
        }
        // From white through the red row into green: blue falls and green rises, row by row (a
        // missing or twice-blended row breaks the run; one step is rounding).
        ASSERT_LE(c[2], previous[2] + 1) << "pixel row " << y;
        if (t > 8.5f) {
            ASSERT_GE(c[1] + 1, previous[1]) << "pixel row " << y;
        }
        previous = c;
    }
    // Columns: the whole width is drawn, each column alike.
    for (int x = 345; x < 935; x += 7)
        ASSERT_EQ(At(x, 600), (Rgb{0, 255, 0})) << "column " << x;
    ExpectPixel(335, 600, {255, 255, 255}, "white left of the layer");
}

// The rows and columns that hold blue text pixels in the top left corner.
struct TextExtent {
    int top = 1 << 30, bottom = -1, right = -1;
};

TEST_F(RenderTest, DebugTextBreaksLinesAtNewlines) {
    auto extent = [this](const std::string& text) {
        env.graphics->debugText = text;
        Frame();
        TextExtent e;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 600; ++x)
                if (At(x, y)[2] > 60) {
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                    e.right = std::max(e.right, x);
                }
        return std::make_pair(e, pixels);
    };
    auto [one, onePixels] = extent("TALVE 60 FPS");
    if (one.bottom < 0)
        GTEST_SKIP() << "no Liberation Sans or DejaVu Sans font here";
    // The frame-rate line ends in a line break: it shows as nothing, not as a box.
    auto [trailing, trailingPixels] = extent("TALVE 60 FPS\n");
    EXPECT_TRUE(trailingPixels == onePixels);
    auto [two, twoPixels] = extent("TALVE\n60 FPS");
    EXPECT_EQ(two.top, one.top);
    EXPECT_GT(two.bottom - two.top, 2 * (one.bottom - one.top)) << "the second line lies below the first";
    EXPECT_LT(two.right, one.right) << "each line is as wide as itself, not both side by side";
}

TEST_F(RenderTest, DdsTextureDrawsThroughTheDevice) {
    std::ifstream in(std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/graphics/dxt3.dds", std::ios::binary);
    env.Write("Textures/g.dds",
              std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    Camera& camera = *env.graphics->camera;
    camera.transform.scale = {1, 1};
    camera.transform.BuildMatrix();
    Add({0, 0}, {400, 400}, ".\\Textures\\g.dds 0 0 0 0 1 0 1");
    Frame();
    // Rows below the first texel row are green with alpha 0: nothing shows over black.
    ExpectPixel(640, 500, {0, 0, 0}, "transparent texels");
}

} // namespace

// A software rasteriser's picture in a window larger than 1280 x 720, on a private X server: the
// device draws at 1280 x 720 and scales the picture to the window, by the X server or, with
// TALVE_GL_SCALING set, by OpenGL. Either way the window must show the picture the right way up,
// filling the window's width or height, inside black bars.
#include "platform/IRenderDevice.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "support/LeakCheck.h"

// Last: Xlib's macros (None, Bool...), also through SDL's window-system header, would clash
// with the headers above.
#include "support/DynamicXlib.h"
#include "support/PrivateXServer.h"
#include <SDL_syswm.h>

namespace {

struct Sample {
    int x, y;
    unsigned rgb;
};

struct ScreenCase {
    const char* name;
    const char* screen;
    int width, height;
    bool glScaling;
    std::vector<Sample> samples;
};

const unsigned Red = 0xff0000, Green = 0x00ff00, Blue = 0x0000ff, Black = 0;

// The picture: blue, its top third red, a green strip down the left of the rest.
void DrawPicture(IRenderDevice& device) {
    ASSERT_TRUE(device.BeginScene());
    device.Clear(0xff0000ff);
    auto rectangle = [&](float left, float top, float right, float bottom, std::uint32_t abgr) {
        ScreenVertex v[4] = {{left, top, 0, 0, abgr},
                             {right, top, 1, 0, abgr},
                             {right, bottom, 1, 1, abgr},
                             {left, bottom, 0, 1, abgr}};
        const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        device.DrawScreenTriangles(v, 4, indices, 6, 0, ScreenClip{0, 0, 1280, 720});
    };
    rectangle(0, 0, 1280, 240, 0xff0000ff);  // red (ABGR)
    rectangle(0, 240, 160, 720, 0xff00ff00); // green
    device.EndScene();
    device.Present();
}

class ScaledPicture : public testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        if (!xtest::OnPath("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        if (!x.Ok() || !x.GetImage)
            GTEST_SKIP() << "libX11 is not available";
        xvfb = xtest::StartXvfb(name, GetParam().screen);
        if (xvfb < 0)
            GTEST_SKIP() << "Xvfb did not start";
        setenv("DISPLAY", name.c_str(), 1);
        if (GetParam().glScaling)
            setenv("TALVE_GL_SCALING", "1", 1);
        else
            unsetenv("TALVE_GL_SCALING");
        display = x.OpenDisplay(name.c_str());
        ASSERT_NE(display, nullptr);
        xtest::UncheckedAllocations systemLibraries; // SDL's video start keeps what it allocates
        window = std::make_unique<SdlWindow>();
        if (!window->Create("TALVE", GetParam().width, GetParam().height))
            GTEST_SKIP() << "no SDL window on the private server";
        device.reset(MakeSdlRenderDevice(window.get()));
        if (!device)
            GTEST_SKIP() << "no OpenGL 3.3 context on the private server";
    }
    void TearDown() override {
        device.reset();
        window.reset();
        if (display)
            x.CloseDisplay(display);
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
        unsetenv("TALVE_GL_SCALING");
    }
    void Pump(std::chrono::milliseconds time) {
        std::vector<WindowEvent> events;
        for (auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
            window->Pump(events);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // What the window shows at a pixel, as 0xRRGGBB.
    unsigned Shown(int px, int py) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window->NativeHandle()), &info))
            return 0xffffffff;
        x.Sync(display, False);
        XImage* image = x.GetImage(display, info.info.x11.window, px, py, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0xffffffff;
        unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return static_cast<unsigned>(pixel & 0xffffff);
    }

    xtest::Xlib x;
    std::string name;
    pid_t xvfb = -1;
    Display* display = nullptr;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<IRenderDevice> device;
};

TEST_P(ScaledPicture, FillsTheWindowTheRightWayUpInsideBlackBars) {
    const ScreenCase& c = GetParam();
    Pump(std::chrono::milliseconds(300)); // mapped and shown
    std::string note = device->PictureNote();
    if (note.find("software rasteriser") == std::string::npos)
        GTEST_SKIP() << "a GPU draws at the window's size: " << note;
    DrawPicture(*device);
    Pump(std::chrono::milliseconds(100));
    note = device->PictureNote();
    EXPECT_NE(note.find(c.glScaling ? "by OpenGL" : "by the X server"), std::string::npos) << note;
    for (const Sample& s : c.samples)
        EXPECT_EQ(Shown(s.x, s.y), s.rgb) << "at " << s.x << ", " << s.y << " (" << note << ")";
}

// The picture's red third ends at row 240 of 720, its green strip at column 160 of 1280.
std::vector<Sample> FullHd() {
    return {{960, 100, Red},  {960, 340, Red},    {100, 700, Green},  {220, 700, Green},
            {260, 700, Blue}, {1700, 1000, Blue}, {1919, 1079, Blue}, {0, 0, Red}};
}
// 1920 x 1200: the picture is 1920 x 1080, 60 rows down, black above and below.
std::vector<Sample> Wide() {
    return {{960, 20, Black},   {960, 1180, Black}, {960, 160, Red}, {100, 760, Green},
            {1700, 1060, Blue}, {0, 59, Black},     {0, 61, Red}};
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScaledPicture,
    testing::Values(ScreenCase{"ByTheServer", "1920x1080x24", 1920, 1080, false, FullHd()},
                    ScreenCase{"ByOpenGL", "1920x1080x24", 1920, 1080, true, FullHd()},
                    ScreenCase{"BarsByTheServer", "1920x1200x24", 1920, 1200, false, Wide()},
                    ScreenCase{"BarsByOpenGL", "1920x1200x24", 1920, 1200, true, Wide()}),
    [](const testing::TestParamInfo<ScreenCase>& param) { return param.param.name; });

} // namespace

// The backend made from a choice is the platform while it lives: its window, clock, files and
// audio are the ones the choice names, and the platform it found comes back when it ends.
#include "support/SavedPlatform.h"
#include "support/TempFolder.h"

#include "platform/IAudioDevice.h"
#include "platform/IClock.h"
#include "platform/IFileSystem.h"
#include "platform/IRenderDevice.h"
#include "platform/IWindow.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecordingRenderDevice.h"
#include "platform/sdl/PlatformBackend.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Kind = PlatformBackend::Kind;

// The kind and systemClock go into the choice; the last three flags are what the backend is then
// expected to show. The desktop row leaves systemClock false and still expects real time, so the
// two recording rows are the pair that shows what the flag changes.
struct Case {
    const char* name;
    Kind kind;
    bool systemClock;
    bool scripted;    // the window is a scripted one
    bool fixedClock;  // simulated time with the fixed calendar
    bool silentAudio; // sounds only take their time
};

const Case Cases[] = {
    {"desktop", Kind::Desktop, false, false, false, false},
    {"offscreen", Kind::Offscreen, false, true, true, true},
    {"recording", Kind::Recording, false, true, true, true},
    {"recording on the system clock", Kind::Recording, true, true, false, true},
};

// Something other than a backend's parts to find in the platform before and after.
struct EarlierPlatform {
    HeadlessWindow window;
    HeadlessClock clock;
    std::unique_ptr<IAudioDevice> audio{MakeHeadlessAudioDevice()};
    // Starts from an empty Platform, so files and makeRenderDevice are unset and the test can tell
    // that they come back unset. The platform is given plain pointers to these members, so this
    // object has to outlive their use.
    void Install() {
        Platform& p = GetPlatform();
        p = Platform{};
        p.window = &window;
        p.clock = &clock;
        p.audio = audio.get();
    }
};

TEST(PlatformBackend, IsThePlatformWhileItLivesAndPutsTheEarlierOneBack) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        SavedPlatform saved;
        EarlierPlatform earlier;
        earlier.Install();
        {
            // The folders are declared before the backend and so are destroyed after it. The
            // enclosing block ends the backend before the earlier platform is checked.
            TempFolder content("talve-backend-content"), documents("talve-backend-documents");
            PlatformBackend backend(
                {c.kind, content.String(), documents.String(), 1920, 1080, c.systemClock});
            const Platform& p = GetPlatform();
            EXPECT_EQ(p.window, &backend.Window());
            ASSERT_NE(p.clock, nullptr);
            ASSERT_NE(p.files, nullptr);
            ASSERT_NE(p.audio, nullptr);
            EXPECT_NE(p.clock, &earlier.clock);
            EXPECT_NE(p.audio, earlier.audio.get());
            EXPECT_TRUE(p.makeRenderDevice);
            EXPECT_EQ(p.files->DocumentsFolder(), documents.String());
            // The file is written after the backend was made and is expected under the content
            // folder, which shows the root that Resolve works from.
            std::ofstream(content.Path() / "a.level") << "x";
            EXPECT_EQ(p.files->Resolve(".\\a.level"), (content.Path() / "a.level").string());
        }
        const Platform& after = GetPlatform();
        EXPECT_EQ(after.window, &earlier.window);
        EXPECT_EQ(after.clock, &earlier.clock);
        // Null, as Install left it: the backend has to clear what it added as well as put back the
        // window, clock and audio that were set.
        EXPECT_EQ(after.files, nullptr);
        EXPECT_EQ(after.audio, earlier.audio.get());
        EXPECT_FALSE(after.makeRenderDevice);
    }
}

TEST(PlatformBackend, MakesTheWindowClockAndAudioTheChoiceNames) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        SavedPlatform saved;
        PlatformBackend backend({c.kind, "content", "documents", 1920, 1080, c.systemClock});
        HeadlessWindow* scripted = backend.ScriptedWindow();
        // Compares presence with the table, so a desktop backend that hands out a scripted window
        // fails just as a scripted kind without one does.
        ASSERT_EQ(scripted != nullptr, c.scripted);
        if (scripted) {
            EXPECT_EQ(static_cast<IWindow*>(scripted), &backend.Window());
            int width = 0, height = 0;
            scripted->ScreenSize(width, height);
            EXPECT_EQ(width, 1920);
            EXPECT_EQ(height, 1080);
        }
        IClock& clock = *GetPlatform().clock;
        if (c.fixedClock) {
            EXPECT_EQ(clock.CalendarTime(), HeadlessClock::FixedCalendarTime);
            // Simulated time has to advance by the requested sleep itself: a clock at 10 must read
            // 10.25 afterwards. A real sleep would hardly end that exactly.
            double before = clock.Now();
            clock.Sleep(0.25);
            EXPECT_DOUBLE_EQ(clock.Now() - before, 0.25);
        } else {
            EXPECT_LE(std::llabs(clock.CalendarTime() - static_cast<long long>(std::time(nullptr))), 5);
        }
        IAudioDevice* audio = GetPlatform().audio;
        // dynamic_cast gives null for a device of another class, so the two checks together tie
        // each row to one of the two audio classes.
        EXPECT_EQ(dynamic_cast<HeadlessAudioDevice*>(audio) != nullptr, c.silentAudio);
        EXPECT_EQ(dynamic_cast<SdlAudioDevice*>(audio) != nullptr, !c.silentAudio);
    }
}

TEST(PlatformBackend, TheWindowlessKindsRecordTheDrawsOrDrawOffscreenAtTheViewSize) {
    SavedPlatform saved;
    {
        // The block ends this backend before the offscreen one is made, so the two do not overlap
        // as the platform. The device is declared after its backend and is therefore destroyed
        // first.
        PlatformBackend backend({Kind::Recording, "content", "documents"});
        std::unique_ptr<IRenderDevice> device(GetPlatform().makeRenderDevice(&backend.Window()));
        EXPECT_NE(dynamic_cast<RecordingRenderDevice*>(device.get()), nullptr);
    }
    PlatformBackend backend({Kind::Offscreen, "content", "documents"});
    std::unique_ptr<IRenderDevice> device(GetPlatform().makeRenderDevice(&backend.Window()));
    if (!device)
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    EXPECT_EQ(dynamic_cast<RecordingRenderDevice*>(device.get()), nullptr);
    int width = 0, height = 0;
    // This choice names no screen size, yet the back buffer must have the view's size.
    device->BackBufferSize(width, height);
    EXPECT_EQ(width, View::Width);
    EXPECT_EQ(height, View::Height);
}

} // namespace

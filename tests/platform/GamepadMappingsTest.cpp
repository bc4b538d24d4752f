// Controller mapping files are read up to 1 MB: a file of 80,000 lines (23 MB) held start-up
// for over a minute in SDL's parse. What is cut is told on stderr; a smaller file is read whole.
#include "platform/sdl/SdlGamepad.h"
#include "platform/sdl/SdlGamepadMappings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A mapping line of about 290 bytes for controller number n, with a GUID of its own.
std::string Line(int n) {
    char guid[33];
    std::snprintf(guid, sizeof guid, "03000000%08x0000%012x", n, n);
    std::string line = std::string(guid) + ",Test Pad " + std::to_string(n) +
                       ",a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,leftshoulder:b4,rightshoulder:b5,"
                       "dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,rightx:a3,"
                       "righty:a4,lefttrigger:a2,righttrigger:a5,guide:b8,leftstick:b9,rightstick:b10,";
    line.resize(288, ' ');
    return line + "platform:Linux,\n";
}

std::string GuidOf(int n) {
    return Line(n).substr(0, 32);
}

class GamepadMappings : public testing::Test {
protected:
    void TearDown() override {
        std::remove(path.c_str());
        unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    }
    void Write(int lines) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int n = 0; n < lines; ++n)
            out << Line(n);
    }
    static bool Known(int n) {
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(GuidOf(n).c_str()));
        SDL_free(mapping);
        return mapping != nullptr;
    }

    std::string path =
        (std::filesystem::temp_directory_path() / ("talve-mappings-" + std::to_string(getpid()) + ".txt"))
            .string();
};

} // namespace

TEST_F(GamepadMappings, ReadsUpToTheLastWholeLineInTheFirstMegabyte) {
    const std::size_t perLine = Line(0).size();
    const int whole = static_cast<int>(SdlGamepadMappings::MaxBytes / perLine);
    struct Case {
        int lines;
        bool cut;
        std::size_t bytes;
    };
    const Case cases[] = {
        {3, false, 3 * perLine}, {whole, false, whole * perLine}, {whole + 1, true, whole * perLine}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Write(c.lines);
        std::string text;
        bool cut = !c.cut;
        ASSERT_TRUE(SdlGamepadMappings::ReadCapped(path, text, cut));
        EXPECT_EQ(cut, c.cut);
        EXPECT_EQ(text.size(), c.bytes);
        EXPECT_EQ(text.back(), '\n');
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << std::string(SdlGamepadMappings::MaxBytes + 5, 'x');
    std::string text = "left over";
    bool cut = false;
    ASSERT_TRUE(SdlGamepadMappings::ReadCapped(path, text, cut)); // one line longer than the cap
    EXPECT_TRUE(cut);
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(SdlGamepadMappings::ReadCapped(path + ".missing", text, cut));
    EXPECT_FALSE(SdlGamepadMappings::ReadCapped(std::filesystem::temp_directory_path().string(), text, cut));
}

// Both files the game reads are capped: the user's and the one SDL_GAMECONTROLLERCONFIG_FILE
// names, which SDL would otherwise read whole itself.
TEST_F(GamepadMappings, An80000LineFileLoadsInUnderASecond) {
    Write(80000);
    for (bool fromEnvironment : {false, true}) {
        SCOPED_TRACE(fromEnvironment ? "SDL_GAMECONTROLLERCONFIG_FILE" : "user file");
        if (fromEnvironment)
            setenv("SDL_GAMECONTROLLERCONFIG_FILE", path.c_str(), 1);
        SdlGamepad gamepad;
        testing::internal::CaptureStderr();
        auto start = std::chrono::steady_clock::now();
        gamepad.Start(fromEnvironment ? "" : path);
        auto took = std::chrono::steady_clock::now() - start;
        std::string told = testing::internal::GetCapturedStderr();
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            GTEST_SKIP() << "SDL's controller subsystem did not start: " << SDL_GetError();
        EXPECT_LT(took, std::chrono::seconds(1));
        EXPECT_NE(told.find("only the first 1 MB"), std::string::npos) << told;
        EXPECT_NE(told.find(path), std::string::npos) << told;
        EXPECT_TRUE(Known(0));
        EXPECT_TRUE(Known(3000));
        EXPECT_FALSE(Known(79999));
    }
}

// The real-window tests find the game's windows by title. X clients write a title in several
// encodings, chosen by their toolkit and by the locale they run in (SDL, for one, writes WM_NAME
// as UTF8_STRING in a UTF-8 locale and as STRING in the C locale): each must be found.
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>

// Last: Xlib's macros (None, Bool...) would clash with the headers above.
#include "support/DynamicXlib.h"
#include "support/PrivateXServer.h"

namespace {

struct Title {
    const char* encoding; // the property's type
    const char* property; // WM_NAME or _NET_WM_NAME
    std::string bytes;    // the title as stored
};

class WindowLookup : public testing::Test {
protected:
    void SetUp() override {
        if (!xtest::OnPath("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        if (!x.Ok() || !x.CreateSimpleWindow || !x.ChangeProperty || !x.DestroyWindow)
            GTEST_SKIP() << "libX11 is not available";
        xvfb = xtest::StartXvfb(name);
        if (xvfb < 0)
            GTEST_SKIP() << "Xvfb did not start";
        display = x.OpenDisplay(name.c_str());
        ASSERT_NE(display, nullptr);
        root = DefaultRootWindow(display);
    }
    void TearDown() override {
        if (display)
            x.CloseDisplay(display);
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
    }
    Window Make(const Title& title) {
        Window w = x.CreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
        x.ChangeProperty(display, w, x.InternAtom(display, title.property, False),
                         x.InternAtom(display, title.encoding, False), 8, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(title.bytes.data()),
                         static_cast<int>(title.bytes.size()));
        x.Sync(display, False);
        return w;
    }

    xtest::Xlib x;
    std::string name;
    pid_t xvfb = -1;
    ::Display* display = nullptr;
    Window root = 0;
};

// "LM407 Ä": Ä is 0xC4 in ISO 8859-1 (STRING, and compound text's initial right half), C3 84 in UTF-8.
const char* const Wanted = "LM407 \xC3\x84";

TEST_F(WindowLookup, ATitleIsFoundInEveryEncodingAClientMayWrite) {
    const Title titles[] = {
        {"STRING", "WM_NAME", "LM407 \xC4"},
        {"UTF8_STRING", "WM_NAME", "LM407 \xC3\x84"},
        {"COMPOUND_TEXT", "WM_NAME", "LM407 \xC4"},
        {"UTF8_STRING", "_NET_WM_NAME", "LM407 \xC3\x84"},
    };
    for (const Title& title : titles) {
        Window w = Make(title);
        EXPECT_EQ(xtest::FindWindow(x, display, root, Wanted), w)
            << title.property << " as " << title.encoding;
        x.DestroyWindow(display, w);
        x.Sync(display, False);
    }
}

TEST_F(WindowLookup, OnlyTheWholeTitleInItsOwnEncodingMatches) {
    const Title others[] = {
        {"UTF8_STRING", "WM_NAME", "LM407 \xC3\x84 (2)"},  // longer
        {"UTF8_STRING", "_NET_WM_NAME", "LM407"},          // shorter
        {"STRING", "WM_NAME", "LM407 \xC3\x84"},           // UTF-8 bytes read as Latin-1: "LM407 Ã" + 0x84
        {"UTF8_STRING", "WM_ICON_NAME", "LM407 \xC3\x84"}, // not a title
    };
    for (const Title& title : others) {
        Window w = Make(title);
        EXPECT_EQ(xtest::FindWindow(x, display, root, Wanted), 0u) << title.property << " " << title.bytes;
        x.DestroyWindow(display, w);
        x.Sync(display, False);
    }
}

} // namespace

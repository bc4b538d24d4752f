// The level window's object list finds objects by any part of their name, in any case.
#include "editor/LevelPanel.h"
#include "objects/GameObject.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelPanel, TheSearchFindsAnyPartOfTheNameInAnyCase) {
    GameObject camera;
    camera.name = ".\\Objects\\CircusCamera.txt";
    LevelPanel panel;
    struct Case {
        const char* search;
        bool shown;
    };
    for (Case c : {Case{"", true}, Case{"camera", true}, Case{"CIRCUSCAM", true},
                   Case{"objects\\circus", true}, Case{"Crate", false}, Case{"camera.txt ", false}}) {
        panel.search = c.search;
        EXPECT_EQ(panel.Shows(camera), c.shown) << c.search;
    }
}

} // namespace

// Every shipped level saved through the editor: unedited it is written back word for word and
// loads as the same objects; every component of every placed object can be written as a level
// block that reads back the same.
#include "SimRunner.h"
#include "editor/Editor.h"
#include "editor/LevelDocument.h"
#include "editor/ShadowObject.h"
#include "objects/Component.h"
#include "objects/GameObject.h"
#include "support/ContentCopy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Content = fs::path(TALVE_SOURCE_DIR) / "content";

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Content / "Levels"))
        if (entry.path().extension() == ".level")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The state of the first frames of a level, without the editor's part.
std::string Objects(const std::string& dump) {
    size_t at = dump.find("\"objects\":");
    return at == std::string::npos ? "" : dump.substr(at);
}

std::string RunLevel(const fs::path& content, const std::string& level,
                     std::function<void(long long)> after = {}) {
    SimOptions o;
    o.content = content.string();
    o.level = ".\\Levels\\" + level;
    o.frames = 2;
    o.afterFrame = std::move(after);
    SimRunner sim(o);
    EXPECT_EQ(sim.Run(), 0) << sim.error;
    return sim.dump;
}

TEST(LevelRoundTrip, EveryShippedLevelSavedUneditedIsTheSameLevel) {
    ContentCopy copy(Content, "Levels"); // Levels/ may be written, the rest is linked
    std::vector<std::string> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 7u);
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        std::string original = Text(Content / "Levels" / level);
        bool ok = false;
        std::string reason;
        RunLevel(copy.root, level, [&](long long frame) {
            if (frame != 0 || !gEditor)
                return;
            const LevelSaver::Result& result = gEditor->levels.Save();
            ok = result.ok;
            reason = result.reason;
        });
        ASSERT_TRUE(ok) << reason;
        EXPECT_EQ(Text(copy.root / "Levels" / level), original) << "written back byte for byte";
        EXPECT_EQ(Text(copy.root / "Levels" / (level + ".bak")), original) << "the old file is kept";
        std::string loaded = Objects(RunLevel(copy.root, level));
        EXPECT_NE(loaded, "");
        EXPECT_EQ(loaded, Objects(RunLevel(Content, level)));
    }
}

// Each component as the level file makes it, written as a block, reads back as the same
// words: an edit of any of them can be saved.
TEST(LevelRoundTrip, EveryComponentOfEveryShippedLevelWritesAsABlock) {
    std::map<std::string, std::string> failures; // type: the first reason
    std::set<std::string> written;
    for (const std::string& level : ShippedLevels()) {
        RunLevel(Content, level, [&](long long frame) {
            if (frame != 0 || !gEditor)
                return;
            for (const LevelDocument::Placed& entry : gEditor->levels.Document().placed) {
                ShadowObject shadow;
                if (!shadow.Build(entry.path, entry.overrides))
                    continue;
                std::vector<std::pair<std::vector<int>, GameObject*>> objects{{{}, shadow.Top()}};
                for (size_t i = 0; i < objects.size(); ++i) {
                    auto [path, object] = objects[i];
                    for (size_t c = 0; c < object->children.size(); ++c) {
                        std::vector<int> childPath = path;
                        childPath.push_back(static_cast<int>(c));
                        objects.push_back({childPath, object->children[c]});
                    }
                    for (const auto& [type, component] : object->components) {
                        std::vector<std::string> words;
                        std::string reason;
                        if (shadow.WriteBlock(path, type, words, reason))
                            written.insert(type);
                        else
                            failures.emplace(type, entry.path + ": " + reason);
                    }
                }
            }
        });
    }
    EXPECT_GT(written.size(), 10u);
    for (const auto& [type, reason] : failures)
        ADD_FAILURE() << reason;
}

// Saving builds each edited object again from its files to write it: the game itself must not
// notice (no texture held once more, no object or event more).
TEST(LevelRoundTrip, ASaveLeavesTheRunningGameAsItWas) {
    ContentCopy copy(Content, "Levels"); // Levels/ may be written, the rest is linked
    const std::string edit = "1 tap F1\n3 editor-button Add_Object\n3 choose-file Objects/MassBox.txt\n"
                             "6 editor-set PositionX 700\n";
    auto withoutEditor = [](std::string dump) {
        size_t from = dump.find("\"editor\":"), to = dump.find("\"objects\":");
        return from == std::string::npos || to < from ? dump : dump.erase(from, to - from);
    };
    auto run = [&](const std::string& script) {
        SimOptions o;
        o.content = copy.root.string();
        o.level = ".\\Levels\\Intro.level";
        o.frames = 11;
        o.inputText = script;
        SimRunner sim(o);
        EXPECT_EQ(sim.Run(), 0) << sim.error;
        return sim.dump;
    };
    std::string unsaved = run(edit); // first: the save changes the file the next run loads
    std::string saved = run(edit + "8 editor-key S\n9 editor-key S\n");
    ASSERT_NE(saved.find(R"("lastSave":{"path":".\\Levels\\Intro.level","ok":true,)"), std::string::npos);
    EXPECT_EQ(withoutEditor(saved), withoutEditor(unsaved));
}

} // namespace

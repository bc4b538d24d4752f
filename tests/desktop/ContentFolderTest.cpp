/*
 * Checks how ContentFolder::Find picks the content folder for the folder of an executable, by
 * building a small install tree in the temp directory for each test. A content folder beside the
 * executable beats ../share/talve/content, and an empty string means that neither exists.
 */
#include "platform/disk/ContentFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ContentFolderLookup : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(root / "bin"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string Find() { return ContentFolder::Find((root / "bin").string()); }

    // The process id keeps test processes that run at the same time out of each other's trees.
    fs::path root = fs::temp_directory_path() / ("talve-content-" + std::to_string(getpid()));
};

TEST_F(ContentFolderLookup, TheInstalledShareFolderIsUsedWhenNothingIsBesideTheExecutable) {
    EXPECT_EQ(Find(), "");
    fs::create_directories(root / "share" / "talve" / "content");
    EXPECT_EQ(Find(), (root / "share" / "talve" / "content").string());
}

TEST_F(ContentFolderLookup, ContentBesideTheExecutableWins) {
    fs::create_directories(root / "share" / "talve" / "content");
    fs::create_directories(root / "bin" / "content");
    EXPECT_EQ(Find(), (root / "bin" / "content").string());
}

TEST_F(ContentFolderLookup, AFileNamedContentIsNotAFolder) {
    std::FILE* f = std::fopen((root / "bin" / "content").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(Find(), "");
}

} // namespace

// talve-sim's dump and trace are valid JSON whatever bytes the content holds, and the trace
// is streamed to its file rather than kept.
#include "SimRunner.h"
#include "objects/JsonWriter.h"
#include "support/Json.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The string is written as a whole JSON document, so the result carries its own surrounding
// quotes, and so do the expected values in the table.
std::string Quoted(const std::string& bytes) {
    JsonWriter w;
    w.String(bytes);
    return w.Str();
}

TEST(JsonStrings, InvalidUtf8BecomesReplacementCharacters) {
    const struct {
        const char* name;
        std::string bytes, json;
    } cases[] = {
        {"ascii", "Crate.txt", "\"Crate.txt\""},
        {"quote, backslash, control", "a\"b\\c\x01", "\"a\\\"b\\\\c\\u0001\""},
        {"two-byte letter", "\xc3\xa9t\xc3\xa9", "\"\xc3\xa9t\xc3\xa9\""},
        {"four-byte emoji", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
        {"lone high byte",
         "a\xff"
         "b",
         "\"a\\ufffdb\""},
        {"stray continuation", "\x80", "\"\\ufffd\""},
        {"sequence cut by the end", "x\xc3", "\"x\\ufffd\""},
        {"sequence cut by ascii", "\xe2\x82z", "\"\\ufffd\\ufffdz\""},
        {"overlong slash", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"overlong three bytes", "\xe0\x80\xaf", "\"\\ufffd\\ufffd\\ufffd\""},
        {"surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"NUL inside", std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json = Quoted(c.bytes);
        EXPECT_EQ(json, c.json);
        EXPECT_EQ(Json::Check(json), "");
    }
}

// Every byte value, alone and after each lead byte, gives a valid JSON string.
TEST(JsonStrings, EveryBytePairIsValid) {
    // The counters are int because an 8-bit type could not reach 256 to end the loop.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            // Braces make a string of these two characters; parentheses would mean a repeat count
            // and a character.
            std::string bytes{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(Json::Check(Quoted(bytes)), "") << a << " " << b;
        }
}

class OddBytesContent : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder.
    void SetUp() override {
        root = fs::temp_directory_path() / ("talve-oddbytes-" + std::to_string(getpid()));
        fs::create_directories(root / "Levels");
        fs::create_directories(root / "Objects");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a run reads it.
        std::ofstream(root / "Levels" / "Odd.level", std::ios::binary)
            << ".\\Levels\\\xff\x80Next.level\n1000 0.5 0.5 0 EndCamera\n5 0 1 1 0 EndCheckpoints\n"
               "Tag\xc3\n\xed\xa0\x80 EndSaves\nObject .\\Objects\\Odd\xfe.txt EndObject\nENDFILE\n";
        // The file name holds the same raw FE byte as the level's Object line, so the two must
        // change together.
        std::ofstream(root / "Objects" / "Odd\xfe.txt", std::ios::binary)
            << "CompTransform 0 0 10 10 0\nSprite .\\Textures\\\xc0\xaf\x01.png 1 0 0 0 1 0 1\nENDFILE\n";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(OddBytesContent, DumpAndTraceAreValidJson) {
    SimOptions o;
    o.content = root.string();
    o.level = ".\\Levels\\Odd.level";
    o.frames = 3;
    SimRunner sim(o);
    ASSERT_EQ(sim.Run(), 0) << sim.error;
    EXPECT_EQ(Json::Check(sim.dump), "") << sim.dump;
    // Shows that the odd bytes reached the dump; without it, a dump that left them out would pass
    // as well.
    EXPECT_NE(sim.dump.find("\\ufffd"), std::string::npos);
    ASSERT_EQ(sim.trace.size(), 3u);
    for (const std::string& line : sim.trace)
        EXPECT_EQ(Json::Check(line), "") << line;
}

// Without keepTrace (as on the command line) the lines go to the file as they are made.
TEST_F(OddBytesContent, TraceIsStreamedNotKept) {
    SimOptions o;
    o.content = root.string();
    o.level = ".\\Levels\\Odd.level";
    o.frames = 50;
    o.traceFile = (root / "trace.jsonl").string();
    o.keepTrace = false;
    SimRunner sim(o);
    ASSERT_EQ(sim.Run(), 0) << sim.error;
    EXPECT_TRUE(sim.trace.empty());
    // The runner is still alive here, so the lines must have reached the file by the time Run
    // returns.
    std::ifstream in(o.traceFile);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines)
        ASSERT_EQ(Json::Check(line), "") << line;
    EXPECT_EQ(lines, 50);
}

} // namespace

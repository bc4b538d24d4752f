/*
 * Checks the text format of the game's files from both sides: what is written for numbers, words
 * and vectors, and how good, malformed and missing input is read. Despite the names,
 * TextDeserializer writes and TextSerializer reads. The reader moves through words separated by
 * white space, taking a whole word for each number whether or not it converts. Targets are preset
 * to values such as 7 or "kept", so that a read which wrote nothing can be told from one that did.
 */
#include "objects/TextDeserializer.h"
#include "objects/TextSerializer.h"

#include "support/TestContent.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

struct FloatCase {
    float value;
    // The exact text expected from the writer, without the line end it adds.
    const char* text;
};

// gtest finds this by argument type, so it must stay in the namespace of FloatCase; failures then
// show the text instead of raw bytes.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.text;
}

class FloatRoundTrip : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatRoundTrip, WritesSixSignificantDigitsAndReadsBack) {
    TextDeserializer writer;
    writer.WriteFloat(GetParam().value);
    EXPECT_EQ(writer.Text(), std::string(GetParam().text) + "\n");
    TextSerializer reader;
    reader.OpenText(writer.Text());
    // A value that none of the cases uses, so a read that wrote nothing would fail.
    float back = -123;
    reader.ReadFloat(back);
    EXPECT_FLOAT_EQ(back, GetParam().value);
}

// Six digits are the limit for the plain form: 123456 still fits, while 1000000 needs seven and
// turns into 1e+06.
INSTANTIATE_TEST_SUITE_P(Formats, FloatRoundTrip,
                         testing::Values(FloatCase{1.0f, "1"}, FloatCase{0.8f, "0.8"},
                                         FloatCase{0.016f, "0.016"}, FloatCase{1000000.0f, "1e+06"},
                                         FloatCase{-2.5f, "-2.5"}, FloatCase{123456.0f, "123456"},
                                         FloatCase{9999.0f, "9999"}));

TEST(TextDeserializer, IntsStringsAndVec2OnePerLine) {
    TextDeserializer writer;
    writer.WriteInt(-42);
    writer.WriteString("EndCheckpoints");
    writer.WriteVec2({3.5f, -2});
    EXPECT_EQ(writer.Text(), "-42\nEndCheckpoints\n3.5 -2\n");
}

TEST(TextSerializer, Vec2OnOneLineOrTwoReadsTheSame) {
    for (const char* text : {"3.5 -2", "3.5\n-2\n", "\t3.5   \n\n  -2"}) {
        TextSerializer reader;
        reader.OpenText(text);
        Vec2 v;
        reader.ReadVec2(v);
        EXPECT_FLOAT_EQ(v.x, 3.5f) << text;
        EXPECT_FLOAT_EQ(v.y, -2.0f) << text;
    }
}

TEST(TextSerializer, LastWordWithoutLineEndThenEmptyWord) {
    TextSerializer reader;
    reader.OpenText("first last");
    std::string word;
    reader.ReadString(word);
    EXPECT_EQ(word, "first");
    reader.ReadString(word);
    EXPECT_EQ(word, "last");
    // The end is reported as soon as the last word is taken, yet one more read still delivers an
    // empty word. From the read after that on, the target is left alone.
    EXPECT_TRUE(reader.AtEnd());
    reader.ReadString(word);
    EXPECT_EQ(word, "");
    word = "kept";
    reader.ReadString(word);
    EXPECT_EQ(word, "kept") << "a read after the end leaves its target unchanged";
}

// A number that is not a finite float in range reads as 0, an int beyond the int range clamps,
// and the token is consumed either way: the words after it read as written.
struct NumberCase {
    const char* token;
    float asFloat;
    // Can differ from the float result: 1e39 is too large for a float and gives 0, while an int
    // read stops at the e and gives 1. The other way round, 99999999999 is fine as a float but
    // clamps as an int.
    int asInt;
};
const NumberCase BadNumbers[] = {
    {"nan", 0, 0},
    {"-nan", 0, 0},
    {"NaN", 0, 0},
    {"inf", 0, 0},
    {"-inf", 0, 0},
    {"infinity", 0, 0},
    {"1e39", 0, 1},
    {"-1e39", 0, -1},
    {"1e400", 0, 1},
    {"abc", 0, 0},
    {"-", 0, 0},
    {"+", 0, 0},
    {"99999999999", 99999999999.0f, INT_MAX},
    {"-99999999999", -99999999999.0f, INT_MIN},
    {"99999999999999999999999", 1e23f, INT_MAX},
    {"-99999999999999999999999", -1e23f, INT_MIN},
};

TEST(TextSerializer, BadNumberReadsAsZeroOrClampsAndTheNextWordsStillRead) {
    for (const NumberCase& c : BadNumbers) {
        SCOPED_TRACE(c.token);
        TextSerializer reader;
        reader.OpenText(std::string(c.token) + " 2.5\nnext");
        float f = 7;
        reader.ReadFloat(f);
        EXPECT_EQ(f, c.asFloat);
        float after = 0;
        reader.ReadFloat(after);
        EXPECT_EQ(after, 2.5f);
        std::string word;
        reader.ReadString(word);
        EXPECT_EQ(word, "next");

        // An int takes the digits an int extraction takes ("1e39" is 1) and the whole token.
        reader.OpenText(std::string(c.token) + " 3");
        // Reopening must also clear the end state, because the reads above used up the first text.
        int i = 7;
        reader.ReadInt(i);
        EXPECT_EQ(i, c.asInt);
        int next = 0;
        reader.ReadInt(next);
        EXPECT_EQ(next, 3);
    }
}

TEST(TextSerializer, ANumberIsOneWholeToken) {
    TextSerializer reader;
    // The int read takes 1 and drops ".5", and the float read takes 12 and drops "abc". If the
    // tails stayed behind, the next read would start on them and the 7 would be missed.
    reader.OpenText("1.5 12abc 7");
    int i = 0;
    reader.ReadInt(i);
    EXPECT_EQ(i, 1);
    float f = 0;
    reader.ReadFloat(f);
    EXPECT_EQ(f, 12);
    reader.ReadInt(i);
    EXPECT_EQ(i, 7);
}

TEST(TextSerializer, BadNumberAsTheLastWordEndsTheInput) {
    TextSerializer reader;
    reader.OpenText("4 nan");
    Vec2 v{9, 9};
    reader.ReadVec2(v);
    EXPECT_EQ(v, Vec2(4, 0));
    EXPECT_TRUE(reader.AtEnd());
    std::string word = "kept";
    reader.ReadString(word);
    // Either result is accepted: one last empty word, or no write at all. After this read the int
    // below is past the end in both cases.
    EXPECT_TRUE(word.empty() || word == "kept");
    int n = 5;
    reader.ReadInt(n);
    EXPECT_EQ(n, 5) << "a read after the end leaves its target unchanged";
}

TEST(TextSerializer, WordsConvertedByTheCRulesStayFiniteAndInRange) {
    const struct {
        const char* word;
        float f;
        int i;
    } cases[] = {
        {"12.5", 12.5f, 12},
        {"12abc", 12, 12},
        {"abc", 0, 0},
        {"nan", 0, 0},
        {"inf", 0, 0},
        {"1e39", 0, 1},
        {"-1e39", 0, -1},
        {"99999999999", 99999999999.0f, INT_MAX},
        {"-99999999999", -99999999999.0f, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // These work on a word the caller already holds, with the same outcome as reading it:
        // leading digits count, non-finite values become 0 and ints clamp.
        EXPECT_EQ(TextSerializer::WordToFloat(c.word), c.f);
        EXPECT_EQ(TextSerializer::WordToInt(c.word), c.i);
    }
}

TEST(TextSerializer, ReadsExponentAndPlainForms) {
    TextSerializer reader;
    reader.OpenText("1e+06 1E6 -0.5e1 12");
    // The four results are exactly representable as floats, so they are compared without a
    // tolerance; -0.5e1 is -5.
    float values[4] = {};
    for (float& v : values)
        reader.ReadFloat(v);
    EXPECT_EQ(values[0], 1000000.0f);
    EXPECT_EQ(values[1], 1000000.0f);
    EXPECT_EQ(values[2], -5.0f);
    EXPECT_EQ(values[3], 12.0f);
}

TEST(TextSerializer, OpensGamePathsThroughThePlatform) {
    TestContent content;
    content.Write("Objects/Thing.txt", "Hello 12\n");
    TextSerializer reader;
    // The backslash path must reach the file written with a forward slash under the content
    // folder.
    ASSERT_TRUE(reader.Open(".\\Objects\\Thing.txt"));
    std::string word;
    int n = 0;
    reader.ReadString(word);
    reader.ReadInt(n);
    EXPECT_EQ(word, "Hello");
    EXPECT_EQ(n, 12);
    TextSerializer missing;
    EXPECT_FALSE(missing.Open(".\\Objects\\Nope.txt"));
    // A reader that failed to open counts as at its end, so a loop that reads until the end stops
    // at once.
    EXPECT_TRUE(missing.AtEnd());
}

} // namespace

namespace {

TEST(TextSerializer, AFolderNamedAsAFileDoesNotOpen) {
    TestContent content;
    TextSerializer reader;
    // On Linux a file stream can open a folder and fail only at the first read, so a successful
    // open does not by itself mean there is a file to read.
    EXPECT_FALSE(reader.Open(".\\Objects"));
    EXPECT_TRUE(reader.AtEnd());
    std::string word = "x";
    reader.ReadString(word);
    // Unlike a text that has been used up, a failed open gives no empty word first: the target
    // keeps its value from the start.
    EXPECT_EQ(word, "x");
}

} // namespace

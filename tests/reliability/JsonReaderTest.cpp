// The tests' one JSON reader both checks and parses: what Check refuses, Parse gives as null, and
// strings keep their escaped characters and their UTF-8.
#include "support/Json.h"

#include <gtest/gtest.h>

TEST(JsonReader, ParseRefusesWhatCheckRefuses) {
    for (const char* bad : {"{\"a\":1} x", "[1,]", "\"\x01\"", "\"\xff\"", "01", "{'a':1}"}) {
        EXPECT_NE(Json::Check(bad), "") << bad;
        EXPECT_TRUE(Json::Parse(bad).IsNull()) << bad;
    }
    EXPECT_EQ(Json::Check(" {\"a\":[1,2.5e1,true,null]}\n"), "");
    const Json value = Json::Parse(" {\"a\":[1,2.5e1,true,null]}\n");
    EXPECT_EQ(value["a"][1].number, 25);
    EXPECT_TRUE(value["a"][2].boolean);
    EXPECT_TRUE(value["a"][3].IsNull());
}

TEST(JsonReader, StringsKeepTheEscapedCharacters) {
    const Json value = Json::Parse("[\"a\\\\b\", \"\\n\\t\\/\", \"\xc3\xa9\"]");
    EXPECT_EQ(value[0].string, "a\\b");
    EXPECT_EQ(value[1].string, "\n\t/");
    EXPECT_EQ(value[2].string, "\xc3\xa9");
}

// The configuration string parsers and the string, time and pacing helpers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Core/GTools.h"
#include "Core/QivString.h"
#include "Core/Utils.h"

namespace {

// Points and rectangles share one Case type; the point rows leave w and h at 0 and do not check
// them.
TEST(UtilsTest, PointsAndRectangles) {
    struct Case {
        const char* text;
        float x, y, w, h;
    };
    const Case points[] = {
        {"{12.5,-3}", 12.5f, -3, 0, 0},
        {"{7}", 7, 0, 0, 0},        // the format stops early: y stays 0
        {"7,8", 0, 0, 0, 0},        // no brace: nothing read
        {"{1e2,2.5e-1}", 100, 0.25f, 0, 0},
    };
    for (const Case& c : points) {
        const eng::Vec2 p = Utils::toPoint(c.text);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.text;
    }
    // Null is accepted and gives the origin, the same result as text that cannot be read.
    EXPECT_EQ(Utils::toPoint(nullptr), eng::Vec2(0, 0));

    // Fields are filled from left to right and the rest stay 0, so three numbers give a rectangle
    // without height.
    const Case rects[] = {
        {"{0,0,48,48}", 0, 0, 48, 48},
        {"{30,60,580}", 30, 60, 580, 0},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : rects) {
        const eng::Rect r = Utils::toRect(c.text);
        EXPECT_FLOAT_EQ(r.origin.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(r.origin.y, c.y) << c.text;
        EXPECT_FLOAT_EQ(r.size.width, c.w) << c.text;
        EXPECT_FLOAT_EQ(r.size.height, c.h) << c.text;
    }
    const eng::Rect none = Utils::toRect(nullptr);
    EXPECT_EQ(none.size.width, 0);
    EXPECT_EQ(none.origin.x, 0);
}

TEST(UtilsTest, SplitStringToInt) {
    struct Case {
        std::string text, separator;
        std::vector<int> expected;
    };
    // The text must start with a brace, and the pieces between the braces are converted one by
    // one. A piece that is empty or not a number becomes 0 instead of being dropped, so positions
    // in the list are kept: "{1,,2}" has three entries. Empty braces give no entry at all.
    const Case cases[] = {
        {"{1,2,3}", ",", {1, 2, 3}},
        {"{3,-1,4}", ",", {3, -1, 4}},
        {"{}", ",", {}},
        {"", ",", {}},
        {"1,2,3", ",", {}},                 // no opening brace
        {"{5}", ",", {5}},
        {"{1,,2}", ",", {1, 0, 2}},         // empty pieces are kept (as 0)
        {"{1,2,}", ",", {1, 2, 0}},
        {"{4;5}", ";", {4, 5}},
        {"{10--20}", "--", {10, 20}},       // separators longer than one character
        {"{7,8} trailing", ",", {7, 8}},    // stops at the first closing brace
        {"{1,x,3}", ",", {1, 0, 3}},        // not an integer: 0
    };
    // Whole vectors are compared, so the number and order of the entries count as well as their
    // values.
    for (const Case& c : cases) EXPECT_EQ(Utils::SplitStringToInt(c.text, c.separator), c.expected) << c.text;
}

TEST(UtilsTest, SplitStringToIntReadsAtMost127Characters) {
    // 63 pieces of "1," are 126 characters; the 64th "1" is the 127th and
    // the "9" after it is cut off.
    std::string content;
    for (int i = 0; i < 63; ++i) content += "1,";
    content += "19";
    // The content is 128 characters long without the braces, one more than is read. The last piece
    // "19" therefore arrives as "1".
    const std::vector<int> values = Utils::SplitStringToInt("{" + content + "}", ",");
    // Must stop the test on a mismatch, since back() on an empty vector is undefined.
    ASSERT_EQ(values.size(), 64u);
    EXPECT_EQ(values.back(), 1);
}

TEST(GToolsTest, IntToTime) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are not padded but seconds are: 754 = 12 * 60 + 34 gives "12:34". Whole hours are
    // dropped, so 3661 seconds, 61 minutes and 1 second, show as "1:01".
    const Case cases[] = {{0, "0:00"}, {9, "0:09"}, {10, "0:10"}, {65, "1:05"}, {599, "9:59"},
                          {754, "12:34"}, {3599, "59:59"}, {3600, "0:00"}, {3661, "1:01"}};
    for (const Case& c : cases) EXPECT_EQ(GTools::getInstance()->intToTime(c.seconds), c.text) << c.seconds;
}

TEST(GToolsTest, SplitAndPatternPieces) {
    GTools* tools = GTools::getInstance();
    EXPECT_EQ(tools->split("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
    // Empty text yields one empty piece here, whereas SplitStringToInt gives an empty list for
    // "{}".
    EXPECT_EQ(tools->split("", ","), (std::vector<std::string>{""}));
    // Pieces are numbered from 0, and an index outside the list gives an empty string instead of
    // failing.
    EXPECT_EQ(tools->getStrInPatternString("a,b,c", ",", 0), "a");
    EXPECT_EQ(tools->getStrInPatternString("a,b,c", ",", 2), "c");
    EXPECT_EQ(tools->getStrInPatternString("a,b,c", ",", 3), "");  // index == number of pieces
    EXPECT_EQ(tools->getStrInPatternString("a,b,c", ",", -1), "");
}

TEST(GToolsTest, RandomIndicesAreDistinctAndInRange) {
    GTools* tools = GTools::getInstance();
    // The picks are random, so one round proves little. Five independent draws from six values
    // would all differ in only about 9 percent of rounds (720 of 7776), so fifty rounds make
    // repeated picks very likely to show.
    for (int round = 0; round < 50; ++round) {
        const std::vector<int> picked = tools->randomIndexFromList(6, 5);
        ASSERT_EQ(picked.size(), 5u);
        std::set<int> distinct(picked.begin(), picked.end());
        EXPECT_EQ(distinct.size(), 5u);
        for (int i : picked) EXPECT_TRUE(i >= 0 && i < 6);
    }
    EXPECT_TRUE(tools->randomIndexFromList(4, 4).empty());  // n must be below the size
    EXPECT_TRUE(tools->randomIndexFromList(0, 0).empty());
    // The overload for a list picks from the list's own size, here 2 out of 3; only the count is
    // checked because the picks vary.
    EXPECT_EQ(tools->randomIndexFromList(std::vector<std::string>{"a", "b", "c"}, 2).size(), 2u);
    // With duplicates the first position wins: 7 stands at 1 and 2, and 1 is returned.
    EXPECT_EQ(tools->findValueInList(std::vector<int>{4, 7, 7}, 7), 1);
    EXPECT_EQ(tools->findValueInList(std::vector<int>{4, 7}, 9), -1);
}

TEST(GToolsTest, PopAdPacingAllowsTheThirdRequest) {
    GTools* tools = GTools::getInstance();
    // GTools is one shared object and this test has no fixture to renew it, so the count is put
    // back to zero before the first request.
    tools->endRandomPopAd();
    // Refused requests count too, which is how the third one gets through.
    EXPECT_FALSE(tools->canShowRandomPopAd());
    EXPECT_FALSE(tools->canShowRandomPopAd());
    EXPECT_TRUE(tools->canShowRandomPopAd());
    tools->endRandomPopAd();
    EXPECT_EQ(tools->getPopAdTimes(), 0);
    // After the reset the pacing starts over, so this is a first request again and is refused.
    EXPECT_FALSE(tools->canShowRandomPopAd());
}

TEST(QivStringTest, ReplaceNeverRescansInsertedText) {
    struct Case {
        const char *text, *from, *to, *expected;
    };
    // The search goes on behind the inserted text. For "aa" each "a" becomes "ba" once, although
    // "ba" contains the pattern again. For "xxx" the first two characters become "x" and the third
    // has no partner left, so the result is "xx" and not "x".
    const Case cases[] = {
        {"aa", "a", "ba", "baba"},
        {"abcabc", "abc", "", ""},
        {"hello {name}!", "{name}", "Tom", "hello Tom!"},
        {"xxx", "xx", "x", "xx"},
        {"same", "", "z", "same"},    // an empty pattern changes nothing
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.text;
        qiv::QivString::replace(s, c.from, c.to);
        EXPECT_EQ(s, c.expected) << c.text;
        EXPECT_EQ(qiv::QivString::replaceCopy(c.text, c.from, c.to), c.expected) << c.text;
    }
    // Six bytes hold five characters and the terminator. "aa" grows to four characters and fits,
    // while "aaa" would need six, so the last one is cut off.
    char buffer[6];
    qiv::QivCString::replace(buffer, sizeof buffer, "aa", "a", "ba");
    EXPECT_STREQ(buffer, "baba");
    qiv::QivCString::replace(buffer, sizeof buffer, "aaa", "a", "ba");  // 6 characters into 5
    EXPECT_STREQ(buffer, "babab");
}

TEST(QivStringTest, NumbersCaseAndBlanks) {
    using qiv::QivString;
    EXPECT_EQ(QivString::int2String(-42), "-42");
    // The value has 19 digits and the first 15 are kept, so the returned text is no longer the
    // number that was passed in.
    EXPECT_EQ(QivString::int2String(1234567890123456789LL), "123456789012345");  // 15 characters at most
    EXPECT_EQ(QivString::double2String(1.5), "1.500000");
    EXPECT_TRUE(QivString::isDigit("0123"));
    // No character fails the check, so empty text passes. A caller that needs a number has to rule
    // it out first.
    EXPECT_TRUE(QivString::isDigit(""));
    EXPECT_FALSE(QivString::isDigit("-1"));
    EXPECT_EQ(QivString::toUpperCopy("Ab-z9"), "AB-Z9");
    EXPECT_EQ(QivString::toLowerCopy("Ab-Z9"), "ab-z9");
    EXPECT_EQ(QivString::trimCopy("  a b  "), "a b");
    EXPECT_EQ(QivString::ltrimCopy("  a "), "a ");
    EXPECT_EQ(QivString::rtrimCopy(" a  "), " a");
    EXPECT_EQ(QivString::trimCopy("   "), "");
    EXPECT_EQ(QivString::trimCopy("\ta\t"), "\ta\t");  // only the blank counts
}

TEST(QivCStringTest, ParsingAndBuffers) {
    using qiv::QivCString;
    struct IntCase {
        const char* text;
        int value;
    };
    // Reading stops at the first character that does not belong to the number, so "12ab" gives 12.
    // Text without any digit, and null, give 0, which cannot be told from a real 0.
    const IntCase ints[] = {{"123", 123}, {"-45", -45}, {"12ab", 12}, {"", 0}, {nullptr, 0}, {"-", 0}};
    for (const IntCase& c : ints) EXPECT_EQ(QivCString::string2Int(c.text), c.value) << (c.text ? c.text : "null");
    EXPECT_DOUBLE_EQ(QivCString::string2Double("-3.25"), -3.25);
    EXPECT_DOUBLE_EQ(QivCString::string2Double("7"), 7.0);
    EXPECT_DOUBLE_EQ(QivCString::string2Double("0.5x"), 0.5);

    char small[4];
    // The size includes the terminator, so four bytes take "ABC" and the rest of the text is
    // dropped.
    QivCString::toUpper(small, sizeof small, "abcdef");
    EXPECT_STREQ(small, "ABC");
    QivCString::trim(small, sizeof small, "  x  ");
    EXPECT_STREQ(small, "x");
    // With size 0 there is no room even for a terminator, so nothing may be written.
    QivCString::toLower(small, 0, "ignored");  // a zero-sized buffer is left alone

    // Tabs and line ends count as white space here, unlike in trimCopy, which strips blanks only.
    EXPECT_TRUE(QivCString::isWhiteSpace(" \t\r\n"));
    EXPECT_FALSE(QivCString::isWhiteSpace(" a"));
    EXPECT_TRUE(QivCString::isStartsWidth("Button_yes", "Button_"));
    // Text shorter than the prefix or suffix is simply no match.
    EXPECT_FALSE(QivCString::isStartsWidth("Bu", "Button_"));
    EXPECT_TRUE(QivCString::isEndsWidth("photo.png", ".png"));
    EXPECT_FALSE(QivCString::isEndsWidth("png", ".png"));
}

}  // namespace

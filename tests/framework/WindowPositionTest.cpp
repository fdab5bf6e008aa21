/** @file WindowPositionTest.cpp
 ** A window's place in the preferences, and a saved place brought back inside the work area. **/
#include <gtest/gtest.h>

#include <climits>

#include "LxWindowPosition.h"
#include "MemoryPrefs.h"

namespace {

// Keys are the prefix, then ".WindowPos.", then x, y, width or height, each stored as an integer;
// the negative y is written as is.
TEST(WindowPositionTest, SavesFourIntegersUnderThePrefixAndReadsThemBack) {
    MemoryPrefs prefs;
    LxSaveWindowPosition(prefs, "LogManager", {12, -34, 560, 780});
    EXPECT_EQ(prefs.values.size(), 4u);
    EXPECT_EQ(prefs.Int("LogManager.WindowPos.x"), 12);
    EXPECT_EQ(prefs.Int("LogManager.WindowPos.y"), -34);
    EXPECT_EQ(prefs.Int("LogManager.WindowPos.width"), 560);
    EXPECT_EQ(prefs.Int("LogManager.WindowPos.height"), 780);
    LxRect bounds{0, 0, 512, 384};
    // bounds is in and out: it starts at a different value, so the equality below shows that all
    // four saved values were read back.
    EXPECT_TRUE(LxLoadWindowPosition(prefs, "LogManager", &bounds));
    EXPECT_EQ(bounds, (LxRect{12, -34, 560, 780}));
    // Another prefix finds nothing and leaves the bounds alone.
    LxRect other{1, 2, 3, 4};
    EXPECT_FALSE(LxLoadWindowPosition(prefs, "Find", &other));
    EXPECT_EQ(other, (LxRect{1, 2, 3, 4}));
}

// Each case starts from (5, 6, 512, 384) with empty preferences. Position needs both x and y; size
// needs width and height, both above zero. For "zero width keeps the size", x and y move the
// window to (1, 2), width 0 rejects the size so 512 by 384 stays, and found is true because the
// position loaded; with "negative height" nothing loads and found is false.
TEST(WindowPositionTest, RestoresOnlyThePartsThatWereSavedWell) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int32_t>> saved;
        bool found;
        LxRect after;  // from (5, 6, 512, 384)
    };
    const Case cases[] = {
        {"nothing", {}, false, {5, 6, 512, 384}},
        {"position only", {{"x", 40}, {"y", 50}}, true, {40, 50, 512, 384}},
        {"x without y", {{"x", 40}}, false, {5, 6, 512, 384}},
        {"size only", {{"width", 300}, {"height", 200}}, true, {5, 6, 300, 200}},
        {"zero width keeps the size",
         {{"x", 1}, {"y", 2}, {"width", 0}, {"height", 200}},
         true,
         {1, 2, 512, 384}},
        {"negative height keeps the size",
         {{"width", 300}, {"height", -5}},
         false,
         {5, 6, 512, 384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrefs prefs;
        for (const auto& [suffix, value] : c.saved) {
            // Builds the keys the same way LxSaveWindowPosition names them, so single parts can be
            // stored without the others.
            LxSetIntPref(prefs, (std::string("Inspector.WindowPos.") + suffix).c_str(), value);
        }
        LxRect bounds{5, 6, 512, 384};
        EXPECT_EQ(LxLoadWindowPosition(prefs, "Inspector", &bounds), c.found);
        EXPECT_EQ(bounds, c.after);
    }
    // A value stored as text is not a position.
    MemoryPrefs prefs;
    // x is stored as text while y is an integer; the load fails and the bounds keep (5, 6, 7, 8),
    // so a lone y does not move the window either.
    LxSetStringPref(prefs, "Find.WindowPos.x", CLxString(u"10"));
    LxSetIntPref(prefs, "Find.WindowPos.y", 10);
    LxRect bounds{5, 6, 7, 8};
    EXPECT_FALSE(LxLoadWindowPosition(prefs, "Find", &bounds));
    EXPECT_EQ(bounds, (LxRect{5, 6, 7, 8}));
}

TEST(WindowPositionTest, PositionOnlyLeavesTheSizeUnsaved) {
    MemoryPrefs prefs;
    // The last argument false stores only x and y, so the preferences hold two values instead of
    // four.
    LxSaveWindowPosition(prefs, "Find", {70, 80, 300, 200}, false);
    EXPECT_EQ(prefs.values.size(), 2u);
    EXPECT_EQ(prefs.Int("Find.WindowPos.x"), 70);
    EXPECT_EQ(prefs.Int("Find.WindowPos.y"), 80);
}

// Each case moves the window the least distance that brings it inside the area. For "on a second
// screen to the right", x 1900 plus width 512 passes the right edge at 1024, so x becomes 1024 -
// 512 = 512; for "sticking out at the bottom", y becomes 740 - 384 = 356. A window larger than the
// area is shrunk to it, and a zero-sized area leaves the rectangle unchanged.
TEST(WindowPositionTest, APlaceOffTheScreenComesBackInsideTheWorkArea) {
    struct Case {
        const char* name;
        LxRect saved;
        LxRect workArea;
        LxRect kept;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 512, 384}, {0, 0, 1024, 740}, {100, 100, 512, 384}},
        {"touching the edges stays", {512, 356, 512, 384}, {0, 0, 1024, 740}, {512, 356, 512, 384}},
        {"on a second screen to the right",
         {1900, 100, 512, 384},
         {0, 0, 1024, 740},
         {512, 100, 512, 384}},
        {"above and left of the screen",
         {-800, -600, 512, 384},
         {0, 0, 1024, 740},
         {0, 0, 512, 384}},
        {"sticking out at the bottom",
         {100, 700, 512, 384},
         {0, 0, 1024, 740},
         {100, 356, 512, 384}},
        {"below a panel at the top", {100, 0, 512, 384}, {0, 30, 1024, 710}, {100, 30, 512, 384}},
        {"larger than the area", {-10, -10, 3000, 2000}, {0, 30, 1024, 710}, {0, 30, 1024, 710}},
        {"far away without overflow",
         {INT32_MAX - 10, INT32_MIN + 5, 512, 384},
         {0, 0, 1024, 740},
         {512, 0, 512, 384}},
        {"huge size without overflow",
         {INT32_MAX - 10, 5, INT32_MAX, 384},
         {0, 0, 1024, 740},
         {0, 5, 1024, 384}},
        {"no work area leaves it", {1900, 100, 512, 384}, {0, 0, 0, 0}, {1900, 100, 512, 384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The extreme cases near INT32_MAX and INT32_MIN expect ordinary clamped results, so the
        // edge sums must not wrap.
        EXPECT_EQ(LxKeepInsideWorkArea(c.saved, c.workArea), c.kept);
    }
}

}  // namespace

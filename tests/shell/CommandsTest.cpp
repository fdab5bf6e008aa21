/** @file CommandsTest.cpp
 ** Tests of the file types the editor opens. **/
#include <gtest/gtest.h>

#include "FolianCommands.h"

// Endings match in any case, but a bare ".oml" or "oml" has no name. Only the last ending counts,
// so "a.oml.bak" is refused. Empty text is refused.
TEST(FolianCommands, OpenExtensionsIgnoreCaseAndNeedAName) {
    struct Case {
        const char* path;
        bool opens;
    };
    const Case cases[] = {
        {"/books/a.oml", true}, {"A.OML", true},   {"story.Rtf", true},  {"page.htm", true},
        {"page.html", true},    {"pkg.opf", true}, {"notes.txt", true},  {".oml", false},
        {"book.hdb", false},    {"oml", false},    {"a.oml.bak", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolianHasOpenExtension(c.path), c.opens);
    }
}

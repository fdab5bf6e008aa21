/** @file LxImporterRegistryTest.cpp
 ** The importer registry: endings, content tests and the list of convertible types. **/
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "CLxFile.h"
#include "LxImporterRegistry.h"
#include "TempFolder.h"

namespace {
namespace fs = std::filesystem;

// The cases show that endings match in any case ("A.TXT", "a.Rtf"), that only the last dot of the
// file name counts ("dir.rtf/a.htm" is HTML and "a.html.bak" is not), that a name without a dot is
// Other, and that ".txt" alone still counts as an ending.
TEST(ImporterRegistryTest, EndingsChooseTheType) {
    using T = LxInputType;
    const struct {
        const char* path;
        T type;
    } cases[] = {
        {"a.oml", T::Oml},        {"A.TXT", T::Oml},     {"dir.rtf/a.htm", T::Html},
        {"a.HTML", T::Html},      {"a.opf", T::Package}, {"a.Rtf", T::Rtf},
        {"a.hdb", T::Book},       {"a.pdf", T::Other},   {"oml", T::Other},
        {"a.html.bak", T::Other}, {".txt", T::Oml},      {"", T::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LxInputTypeOf(c.path), c.type);
        const LxImporterEntry* entry = LxImporterForPath(c.path);
        // The two lookups must agree: a path has an entry exactly when its type is not Other.
        EXPECT_EQ(entry == nullptr, c.type == T::Other);
    }
}

TEST(ImporterRegistryTest, EachEndingBelongsToOneEntry) {
    std::set<std::string_view> endings;
    std::set<LxInputType> types;
    for (const LxImporterEntry& entry : LxImporters()) {
        SCOPED_TRACE(entry.label);
        // insert's second member is false for a type already seen, so each type may have only one
        // entry.
        EXPECT_TRUE(types.insert(entry.type).second);
        EXPECT_FALSE(entry.endings.empty());
        for (std::string_view ending : entry.endings) {
            EXPECT_TRUE(endings.insert(ending).second) << ending;
            // ASSERT rather than EXPECT, so that ending[0] below is never read from an empty view.
            ASSERT_GE(ending.size(), 2u);
            EXPECT_EQ(ending[0], '.');
            // Endings are stored in lower case; the upper-case paths accepted in the first test
            // therefore rely on the lookup folding the path's case.
            for (char c : ending) EXPECT_FALSE(c >= 'A' && c <= 'Z') << ending;
            // Prefixing "x" gives a one-letter file name with this ending, and the lookup must
            // return this very table element, compared by address.
            EXPECT_EQ(LxImporterForPath("x" + std::string(ending)), &entry);
        }
    }
    // Book files are recognised and never converted.
    const LxImporterEntry* book = LxImporterForPath("a.hdb");
    ASSERT_NE(book, nullptr);
    // A null import function is how an entry marks a type that is recognised but cannot be
    // converted.
    EXPECT_EQ(book->import, nullptr);
}

TEST(ImporterRegistryTest, ConvertibleTypesAreListedWithTheirEndings) {
    // The Book entry, which has no import function, does not appear in the list, and .hdb is
    // absent from it.
    EXPECT_EQ(LxConvertibleTypes(),
              "OML (.oml, .txt), HTML (.htm, .html), packages (.opf) and RTF (.rtf)");
}

class ImporterContentTest : public ::testing::Test {
protected:
    // Asserting in SetUp stops the test before any Write goes into a folder that does not exist.
    void SetUp() override { ASSERT_TRUE(m_folder.Made()); }
    // Returns the full path of the written file, ready to hand to CLxFile.
    std::string Write(const std::string& name, const std::string& bytes) const {
        m_folder.Write(name, bytes);
        return m_folder.File(name);
    }

    TempFolder m_folder;
    // m_dir is initialised from m_folder, so it must stay declared after m_folder; members are
    // built in declaration order, and reordering them would read a folder not yet constructed.
    const std::string m_dir = m_folder.Path();
};

TEST_F(ImporterContentTest, FirstBytesTellTheKindOfAnUnclaimedFile) {
    using T = LxInputType;
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        T type;  // Other: no importer
    } cases[] = {
        {"rtf", "a", "{\\rtf1\\ansi x}", T::Rtf},
        {"rtf without version", "a.doc", "{\\rtf x}", T::Rtf},
        {"rtf after a space", "a", " {\\rtf1 x}", T::Other},
        {"rtf in capitals", "a", "{\\RTF1 x}", T::Other},
        {"doctype", "a", "<!DOCTYPE html><p>x", T::Html},
        {"doctype in lower case", "a.xhtml", "<!doctype html>", T::Html},
        {"html element after white space", "a", "\r\n  <HTML lang=\"en\">", T::Html},
        {"byte-order mark", "a", "\xEF\xBB\xBF<html>", T::Html},
        {"a longer element name", "a", "<htmlx>", T::Other},
        {"html cut short", "a", "<html", T::Other},
        {"other doctype", "a", "<!DOCTYPE svg>", T::Other},
        {"plain text", "a", "Hello", T::Other},
        {"empty", "a", "", T::Other},
        {"claimed ending wins", "a.txt", "{\\rtf1 x}", T::Oml},
        {"book ending wins", "a.hdb", "<html>", T::Book},
        {"package ending wins", "a.opf", "<html>", T::Package},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LxImporterEntry* entry = LxImporterForFile(CLxFile(Write(c.file, c.bytes)));
        // A null entry is counted as Other so that one column covers both outcomes.
        EXPECT_EQ(entry ? entry->type : T::Other, c.type);
    }
}

TEST_F(ImporterContentTest, UnreadableFilesAreNotRecognised) {
    // A missing file and a directory give no importer rather than an error.
    EXPECT_EQ(LxImporterForFile(CLxFile(m_dir + "/missing")), nullptr);
    fs::create_directory(m_dir + "/folder");
    EXPECT_EQ(LxImporterForFile(CLxFile(m_dir + "/folder")), nullptr);
    // Only the first bytes are read: a test looks no further.
    const std::string late = std::string(kLxImporterHeadSize, ' ') + "<html>";
    EXPECT_EQ(LxImporterForFile(CLxFile(Write("late", late))), nullptr);
}
}  // namespace

/** @file CLxHTMLPackageTest.cpp
 ** Tests of files on disk: packages and their metadata, images, linked style sheets and the
 ** confinement of references to the document's folder. **/
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CLxArray.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxHTMLImporter.h"
#include "CLxOpfPackage.h"
#include "CLxRecord.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "CMemBuffer.h"
#include "LxSafePath.h"
#include "TempFolder.h"

namespace {

// Fixture root with a trailing slash, so each test appends a path relative to the html fixtures
// folder; FOLIAN_TEST_DATA must be defined by the build as a string literal.
const std::string kData = std::string(FOLIAN_TEST_DATA) + "/importers/html/";

// Reads the whole file in binary mode, so stored image bytes can be compared exactly; a file that
// cannot be opened gives an empty string rather than an error.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One import from disk: status, OML, image names and bytes, and what was not read.
struct Imported {
    // Holds -1 until Import assigns the importer's result.
    LxFileStatus status = -1;
    std::string oml;
    std::vector<std::pair<std::string, std::string>> images;
    std::vector<std::string> skipped;       // the references, in order
    std::vector<LxSkipReason> skipReasons;  // and why each was not read

    // Matches the text anywhere in the OML; it checks neither position nor count, so ordering
    // tests compare find() offsets instead.
    bool Has(const std::string& text) const { return oml.find(text) != std::string::npos; }
};

// Runs one import with a fresh importer: `package` picks ImportPackage for an .opf or ImportFile
// for a single page. It then flattens the image records and copies Skipped() into two parallel
// vectors, so skipped[i] is reported with skipReasons[i].
Imported Import(const std::string& path, bool package) {
    Imported out;
    CLxHTMLImporter importer;
    CMemBuffer output;
    const auto images = LxMakeRef<CLxArray>();
    out.status = package ? importer.ImportPackage(CLxFile(path), output, *images)
                         : importer.ImportFile(CLxFile(path), output, *images);
    // The OML is copied even when the status is not 0, which lets the failure cases check that
    // nothing was written.
    out.oml.assign(reinterpret_cast<const char*>(output.Data()), output.Size());
    for (uint32_t i = 0; i < images->Count(); ++i) {
        // The casts rely on each array entry being a record with a "name" string and a "data"
        // blob; the pairs keep the array's order.
        auto* record = static_cast<CLxRecord*>(images->At(i));
        auto* name = static_cast<CLxString*>(record->Get(CLxString(u"name")));
        auto* data = static_cast<CLxData*>(record->Get(CLxString(u"data")));
        out.images.emplace_back(
            name->Narrow(),
            std::string(reinterpret_cast<const char*>(data->Data()), data->Length()));
    }
    for (const LxSkippedFile& skipped : importer.Skipped()) {
        out.skipped.push_back(skipped.reference);
        out.skipReasons.push_back(skipped.reason);
    }
    return out;
}

TEST(HtmlPackage, MetadataReadingOrderAndSkippedFiles) {
    // The package lists a missing file, a page outside its folder and an image reached through
    // that page, alongside its two spine files.
    const Imported r = Import(kData + "packages/book.opf", true);
    EXPECT_EQ(r.status, 0);
    // find("\\v", 2) skips the opening marker at offset 0 and finds the header's closing one; +2
    // keeps that marker. The header keeps '&' literally and writes other non-ASCII characters and
    // quotes as \a codes.
    EXPECT_EQ(r.oml.substr(0, r.oml.find("\\v", 2) + 2),
              "\\vTITLE=\"The Long Title & \\a233t\\a233\" AUTHOR=\"Ann \\a034Quill\\a034 Writer\" "
              "PUBLISHER=\"Harbour Press\" COPYRIGHT=\"Rights reserved\" "
              "EISBN=\"978-0-00-000000-2\"\\v");
    // The spine's order, each file opening with its anchor; the files' own titles are not
    // written over the package's.
    const size_t two = r.oml.find("\\Q=\"two words.html\"");
    const size_t one = r.oml.find("\\Q=\"one.html\"");
    ASSERT_NE(two, std::string::npos);
    ASSERT_NE(one, std::string::npos);
    // "two words.html" must come first, so the output follows the spine and not the alphabetical
    // order of the names.
    EXPECT_LT(two, one);
    EXPECT_FALSE(r.Has("TITLE=\"One\""));
    // A link to another file in the package becomes a link to that file's anchor, with the space
    // in the name kept as it is.
    EXPECT_TRUE(r.Has("\\q=\"#two words.html\"the other file\\q"));
    EXPECT_TRUE(r.Has("\\q=\"#there\"a place in it\\q"));
    EXPECT_FALSE(r.Has("Centred by the linked style sheet"));  // ../single/page.html
    // Skipped references come in the order they were met, each with its own reason: missing text,
    // a page outside the package folder, then an image outside it.
    EXPECT_EQ(r.skipped, (std::vector<std::string>{"text/missing.html", "../single/page.html",
                                                   "../../single/img/red.png"}));
    EXPECT_EQ(r.skipReasons,
              (std::vector<LxSkipReason>{LxSkipReason::Missing, LxSkipReason::Outside,
                                         LxSkipReason::Outside}));
    // Only the image inside the package folder is read; its record takes the file's base name.
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].first, "blue.png");
    EXPECT_EQ(r.images[0].second, ReadBytes(kData + "packages/text/blue.png"));
}

struct PackageCase {
    const char* name;
    std::string file;
    LxFileStatus status;
    // Compared as a prefix only (see ReportsOrImportsWhatThereIs), so it need hold just the start
    // of the output.
    std::string oml;  // the whole output, when the status is 0
};

class HtmlPackageBad : public testing::TestWithParam<PackageCase> {};

TEST_P(HtmlPackageBad, ReportsOrImportsWhatThereIs) {
    const Imported r = Import(kData + "packages/" + GetParam().file, true);
    EXPECT_EQ(r.status, GetParam().status);
    // A successful import must begin with the expected text; a failing one must leave the output
    // empty.
    if (GetParam().status == 0) {
        EXPECT_EQ(r.oml.substr(0, GetParam().oml.size()), GetParam().oml);
    } else {
        EXPECT_TRUE(r.oml.empty());
    }
}

// A package with no metadata still writes all five header fields, empty. One with no spine writes
// only the header. A file that is not XML gives kLxNotAPackage, a missing one kLxFileNotFound. The
// last lambda names each instance from its `name` field, which gtest requires to be letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Packages, HtmlPackageBad,
    testing::Values(
        PackageCase{"NoMetadata", "nometa.opf", 0,
                    "\\vTITLE=\"\" AUTHOR=\"\" PUBLISHER=\"\" COPYRIGHT=\"\" EISBN=\"\"\\v\\v\n\\v"
                    "\\Q=\"one.html\""},
        PackageCase{"NoSpine", "empty.opf", 0,
                    "\\vTITLE=\"\" AUTHOR=\"\" PUBLISHER=\"\" COPYRIGHT=\"\" EISBN=\"\"\\v"},
        PackageCase{"OwnEntitiesNotExpanded", "entity.opf", 0, "\\vTITLE=\"x"},
        PackageCase{"NotXml", "notxml.opf", kLxNotAPackage, ""},
        PackageCase{"Missing", "absent.opf", kLxFileNotFound, ""}),
    [](const testing::TestParamInfo<PackageCase>& info) { return std::string(info.param.name); });

TEST(HtmlPackage, OwnEntitiesDoNotGrowTheTitle) {
    CLxOpfPackage opf;
    // Reads the package directly, without importing.
    ASSERT_EQ(opf.Read(kData + "packages/entity.opf"), 0);
    // Entities declared inside the package are not expanded, so the title stays under ten bytes
    // however the entities are defined.
    EXPECT_LT(opf.Title().size(), 10u);
}

// A package made by pandoc from pandoc/book.md and unzipped.
TEST(HtmlPackage, PandocBook) {
    const Imported r = Import(kData + "pandoc/content.opf", true);
    EXPECT_EQ(r.status, 0);
    // Same header slice as in MetadataReadingOrderAndSkippedFiles; pandoc's curly quotes and other
    // non-ASCII characters come out as \a codes.
    EXPECT_EQ(r.oml.substr(0, r.oml.find("\\v", 2) + 2),
              "\\vTITLE=\"The Harbour \\a147Keeper\\a148\" AUTHOR=\"Ann \\a201crivain\" "
              "PUBLISHER=\"Folian Press\" COPYRIGHT=\"\\a169 2024 Ann\" "
              "EISBN=\"978-3-16-148410-0\"\\v");
    // Each fragment is looked for on its own, and a failure prints the fragment and the whole OML.
    for (const char* expected :
         {"\\Q=\"title_page.xhtml\"", "\\Q=\"ch001.xhtml\"", "\\Q=\"ch002.xhtml\"",
          "\\Q=\"first\"\n\\p\\X0\\BFirst chapter\\B\\X0", "\\iitalic\\i", "\\Bbold\\B",
          "\\q=\"#second\"link to second\\q", "\\q=\"#first\"first\\q", "\\m=\"file0.png\"",
          "1. \\tone\\t", "Caf\\a233\\a151 na\\a239ve"}) {
        EXPECT_TRUE(r.Has(expected)) << expected << "\n" << r.oml;
    }
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].first, "file0.png");
    EXPECT_EQ(r.images[0].second, ReadBytes(kData + "pandoc/media/file0.png"));
    // A pandoc package references nothing outside its folder, so nothing is skipped.
    EXPECT_TRUE(r.skipped.empty());
}

TEST(HtmlFile, LinkedStyleSheetAndImagesInsideTheFolderOnly) {
    const Imported r = Import(kData + "single/page.html", false);
    EXPECT_EQ(r.status, 0);
    // A single file's header holds only the title read from the page, after a line feed, followed
    // by the page's own anchor.
    EXPECT_TRUE(r.Has("\\v\nTITLE=\"A Page\"\\v\\Q=\"page.html\""));
    // The centring comes from the linked style sheet and not from the page itself.
    EXPECT_TRUE(r.Has("\\cCentred by the linked style sheet.\n\\c"));
    // The same file by two paths is one record; the others are not read and leave no tag.
    EXPECT_TRUE(r.Has("\\m=\"red.png\" \\m=\"red.png\""));
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].first, "red.png");
    EXPECT_EQ(r.images[0].second, ReadBytes(kData + "single/img/red.png"));
    // A missing file, a relative path that climbs out of the folder and an absolute path are each
    // refused, and reported in document order.
    EXPECT_EQ(r.skipped, (std::vector<std::string>{"missing.png", "../packages/text/blue.png",
                                                   "/etc/hostname"}));
    EXPECT_EQ(r.skipReasons,
              (std::vector<LxSkipReason>{LxSkipReason::Missing, LxSkipReason::Outside,
                                         LxSkipReason::Outside}));
    // Refused images leave no tag and no record in the output.
    EXPECT_FALSE(r.Has("blue.png"));
}

TEST(HtmlFile, MissingFileGivesTheFileStatus) {
    const Imported r = Import(kData + "single/absent.html", false);
    EXPECT_EQ(r.status, kLxFileNotFound);
}

// A folder built for one test and removed after it.
class HtmlFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test before it runs if the temporary folder could not be
        // made.
        ASSERT_TRUE(m_folder.Made());
        // Layout: secret.png sits above doc, and two different files share the base name a.png
        // (doc/img/a.png holds "first", doc/a.png holds "second").
        std::filesystem::create_directories(m_root / "doc" / "img");
        Write(m_root / "secret.png", "secret");
        Write(m_root / "doc" / "img" / "a.png", "first");
        Write(m_root / "doc" / "a.png", "second");
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        // The temporary stream flushes and closes at the end of the statement, so the file is
        // complete before the import reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Declared before m_root, because members are initialised in declaration order and m_root
    // reads this folder's path.
    TempFolder m_folder;
    const std::filesystem::path m_root = m_folder.Path();
};

TEST_F(HtmlFolderTest, SymbolicLinkOutOfTheFolderIsNotFollowed) {
    // Both links stay inside doc by name but point above it: a file link to secret.png and a
    // folder link to the root.
    std::filesystem::create_symlink(m_root / "secret.png", m_root / "doc" / "link.png");
    std::filesystem::create_directory_symlink(m_root, m_root / "doc" / "up");
    Write(m_root / "doc" / "page.html",
          "<img src=\"link.png\"><img src=\"up/secret.png\"><img src=\"img/a.png\">");
    const Imported r = Import((m_root / "doc" / "page.html").string(), false);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0].second, "first");
    // Both link paths are reported as Outside, so the check is made on the resolved target and not
    // on the reference text; the plain image is still read.
    EXPECT_EQ(r.skipped, (std::vector<std::string>{"link.png", "up/secret.png"}));
    EXPECT_EQ(r.skipReasons,
              (std::vector<LxSkipReason>{LxSkipReason::Outside, LxSkipReason::Outside}));
}

TEST_F(HtmlFolderTest, DifferentFilesOfOneNameGetDifferentRecords) {
    Write(m_root / "doc" / "page.html", "<img src=\"img/a.png\"><img src=\"a.png\">");
    const Imported r = Import((m_root / "doc" / "page.html").string(), false);
    ASSERT_EQ(r.images.size(), 2u);
    EXPECT_EQ(r.images[0], (std::pair<std::string, std::string>{"a.png", "first"}));
    // The second file of an existing base name gets "-2" before its extension; records follow the
    // order of the references.
    EXPECT_EQ(r.images[1], (std::pair<std::string, std::string>{"a-2.png", "second"}));
    EXPECT_TRUE(r.Has("\\m=\"a.png\"\\m=\"a-2.png\""));
}

// A reference met again gives the same record without reading the file again, and a
// reference that could not be read is reported once; a style sheet linked again is read once.
TEST_F(HtmlFolderTest, RepeatedReferencesAreReadOnce) {
    Write(m_root / "doc" / "s.css", ".c { text-align: center }");
    // s.css and ./s.css are one file, and none.css is linked twice; a.png is referenced three
    // times by two spellings, and none.png twice.
    Write(m_root / "doc" / "page.html",
          "<link rel=stylesheet href=s.css><link rel=stylesheet href=./s.css>"
          "<link rel=stylesheet href=none.css><link rel=stylesheet href=none.css>"
          "<p class=c>centred</p><img src=\"img/a.png\"><img src=\"none.png\">"
          "<img src=\"img/a.png\"><img src=\"none.png\"><img src=\"./img/a.png\">");
    const Imported r = Import((m_root / "doc" / "page.html").string(), false);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0], (std::pair<std::string, std::string>{"a.png", "first"}));
    // Three tags but one record: each repeated reference reuses the first record's name.
    EXPECT_TRUE(r.Has("\\m=\"a.png\"\\m=\"a.png\"\\m=\"a.png\"")) << r.oml;
    EXPECT_TRUE(r.Has("\\ccentred")) << r.oml;
    // Each unreadable reference is listed once; the style sheets come first because their links
    // come first in the page.
    EXPECT_EQ(r.skipped, (std::vector<std::string>{"none.css", "none.png"}));
}

struct PathCase {
    const char* name;
    std::string reference;
    bool inside;
};

class SafePath : public testing::TestWithParam<PathCase> {};

// The fixture folder is passed as both of the first two arguments; the result says whether the
// reference resolved inside it.
TEST_P(SafePath, ResolvesOnlyInsideTheRoot) {
    const std::string folder = kData + "single";
    std::string out;
    EXPECT_EQ(LxResolveInside(folder, folder, GetParam().reference, out), GetParam().inside);
    if (GetParam().inside) {
        // Every inside case names the same image, so each must give its canonical path.
        EXPECT_EQ(out, std::filesystem::canonical(folder + "/img/red.png").string());
    }
}

// UpAndBackIn leaves the folder and returns into it, so it is accepted; Absolute is refused even
// though it points inside. Folder names a directory, not a file. Nul has length 13: "img/red.png"
// is 11 bytes, then a NUL and 'x', so text read only up to the NUL would look like a valid path.
INSTANTIATE_TEST_SUITE_P(
    References, SafePath,
    testing::Values(PathCase{"Plain", "img/red.png", true},
                    PathCase{"DotsInside", "./img/../img/red.png", true},
                    PathCase{"UpAndBackIn", "../single/img/red.png", true},
                    PathCase{"Outside", "../packages/text/blue.png", false},
                    PathCase{"Absolute", kData + "single/img/red.png", false},
                    PathCase{"Backslash", "\\etc\\hostname", false},
                    PathCase{"Scheme", "file:img/red.png", false}, PathCase{"Folder", "img", false},
                    PathCase{"Missing", "img/none.png", false}, PathCase{"Empty", "", false},
                    PathCase{"Nul", std::string("img/red.png\0x", 13), false}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(SafePathText, UnescapeAndBaseName) {
    // %20 and lowercase %2f are decoded; the invalid %zz and the incomplete trailing %4 are kept
    // as they stand.
    EXPECT_EQ(LxUnescapeUri("a%20b%2fc%zz%4"), "a b/c%zz%4");
    // Both the slash and the backslash count as separators.
    EXPECT_EQ(LxBaseName("a/b\\c.png"), "c.png");
    EXPECT_EQ(LxBaseName("c.png"), "c.png");
}

}  // namespace

/** @file LxImportStatusTest.cpp
 ** Status codes across the modules: no two modules share a code, and each code is named by the
 ** text the convert command prints for it. **/
#include <gtest/gtest.h>

#include <map>

#include "LxFileStatus.h"
#include "LxImportStatus.h"

namespace {

// The owner map is filled with every file-layer code before any module code is checked, so a
// module code that falls in the file range fails both the LxIsFileStatus check and the emplace
// below.
TEST(ImportStatusTest, NoTwoModulesShareACode) {
    const std::pair<const char*, std::vector<LxStatus>> modules[] = {
        {"foundation",
         {kLxNullArgument, kLxWrongMode, kLxAlreadyOpen, kLxNotOpen, kLxEndOfStream, kLxMalformed,
          kLxBadVersion}},
        {"converter", {kLxNotConverted, kLxSomeImagesNotConverted}},
        {"HTML importer", {kLxNotAPackage, kLxHtmlNoMemory, kLxHtmlCutShort}},
        {"RTF reader",
         {kRTFUnbalancedGroup, kRTFBadHexDigit, kRTFNoMemory, kRTFEndInControlWord,
          kRTFControlWordTooLong}},
    };
    std::map<LxStatus, const char*> owner;
    // The loop starts at kLxFileFailed and stops at the first code for which LxIsFileStatus is
    // false, so it covers the file range only if that range is one unbroken run starting there.
    for (LxStatus code = kLxFileFailed; LxIsFileStatus(code); ++code) owner[code] = "file layer";
    for (const auto& [module, codes] : modules) {
        for (const LxStatus code : codes) {
            // The trace sits inside the inner loop so that a failure of any of the three checks
            // below names the module that owns the offending code.
            SCOPED_TRACE(module);
            EXPECT_NE(code, 0);
            EXPECT_FALSE(LxIsFileStatus(code)) << code;
            // emplace leaves an existing entry untouched and reports added as false, so `at`
            // points at the first owner, whose name goes into the failure message.
            const auto [at, added] = owner.emplace(code, module);
            EXPECT_TRUE(added) << code << " is also " << at->second << "'s";
        }
    }
    // The codes other parts of the system rely on keep their values.
    EXPECT_EQ(kLxNotConverted, 110);
    // The RTF codes run 990 to 994 in the order of the reader's table, and these same numbers
    // appear in the "damaged" texts checked in the next test.
    EXPECT_EQ(kLxSomeImagesNotConverted, 111);
    EXPECT_EQ(kRTFUnbalancedGroup, 990);
    EXPECT_EQ(kRTFBadHexDigit, 991);
    EXPECT_EQ(kRTFNoMemory, 992);
    EXPECT_EQ(kRTFEndInControlWord, 993);
    EXPECT_EQ(kRTFControlWordTooLong, 994);
}

TEST(ImportStatusTest, EachCodeIsNamedByItsText) {
    // Two codes may share a text, as the two out-of-memory codes do here, while the RTF damage
    // codes differ only in the number they print; 12345 belongs to no module and gets the fallback
    // text.
    const std::pair<LxStatus, const char*> cases[] = {
        {kLxNotAPackage, "the package is not an XML file"},
        {kLxHtmlCutShort, "the HTML could not be read to its end"},
        {kLxHtmlNoMemory, "out of memory, or the document is nested too deeply"},
        {kRTFNoMemory, "out of memory, or the document is nested too deeply"},
        {kRTFUnbalancedGroup, "the RTF file is damaged (status 990)"},
        {kRTFBadHexDigit, "the RTF file is damaged (status 991)"},
        {kRTFEndInControlWord, "the RTF file is damaged (status 993)"},
        {kRTFControlWordTooLong, "the RTF file is damaged (status 994)"},
        {kLxNotConverted, "the type of the file is not converted"},
        {kLxSomeImagesNotConverted, "some images could not be converted"},
        // What an import passes up from the layers below.
        {kLxFileNotFound, "No such file or directory"},
        {kLxFileNoMemory, "Cannot allocate memory"},
        {kLxFileTooLarge, "File too large"},
        {kLxEndOfStream, "the end of the stream was reached"},
        {12345, "Unknown error"},
    };
    for (const auto& [status, text] : cases) {
        // Streaming status after the comparison puts the failing code into the message, which the
        // bare texts alone would not identify.
        EXPECT_EQ(LxImportStatusText(status), text) << status;
    }
}

}  // namespace

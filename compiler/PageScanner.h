/** @file PageScanner.h
 ** The scanning pass: walks the markup, applies every tag and lays the text out into pages. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ChapterRecList.h"
#include "CompileLog.h"
#include "ImageRecList.h"
#include "LinkRecList.h"
#include "NoteSet.h"
#include "PageLayout.h"
#include "PageRecList.h"
#include "ImageSizeSource.h"

// One scanner serves both passes of a compile, so that what a file uses (\b, \B, \I) and which
// errors were reported is remembered across them. It also collects the chapter, link and image
// lists.
class PageScanner {
public:
    // `recordEnds` is the cumulative end-offset list of the text records (element 0 is 0).
    // Picture sizes come from `imageSizes`; `imageDirectory` names their paths in messages and
    // in the image list.
    PageScanner(std::vector<uint8_t>& text, CompileLog& log, std::string imageDirectory,
                IImageSizeSource& imageSizes, const std::vector<uint32_t>& recordEnds);

    // Lays the whole text out with the small font (first pass) or the large font as the normal
    // font, filling `table`. The text may gain one letter (repair of a trailing backslash).
    void Run(bool smallFontPass, PageRecList& table) {
        Run(smallFontPass ? FontKind::Standard : FontKind::Large, smallFontPass, table);
    }
    // Lays the text out with `normalFont` as the normal font. Only the first pass reports errors
    // and collects chapters, links, images and notes; the page table does not depend on it.
    // With `lineStarts`, the start of every line laid out is appended to it.
    void Run(FontKind normalFont, bool firstPass, PageRecList& table,
             std::vector<uint64_t>* lineStarts = nullptr);
    // The same pass in steps, so that an editor can lay a book out in idle time: BeginPass,
    // StepPass until it returns true (the text is laid out), then EndPass. Each step handles at
    // most `work` characters and tags. `table` and `lineStarts` must outlive the pass.
    void BeginPass(FontKind normalFont, bool firstPass, PageRecList& table,
                   std::vector<uint64_t>* lineStarts = nullptr);
    bool StepPass(uint64_t work);
    void EndPass();

    // After both passes: cleans the chapter list, sorts and checks the link list, sorts the
    // note sets.
    void FinishLists();

    // Set by every error of either pass.
    bool ErrorFlag() const { return m_errorFlag; }

    const ChapterRecList& Chapters() const { return m_chapters; }
    const LinkRecList& Links() const { return m_links; }
    // The images of the text, added in the small-font pass; converted after both passes.
    ImageRecList& Images() { return m_imageList; }
    // The notes referenced by \Sd and \Fn, entered in the small-font pass.
    SidebarSet& Sidebars() { return m_sidebars; }
    FootnoteSet& Footnotes() { return m_footnotes; }

private:
    struct Argument {
        bool ok = false;
        uint64_t nameStart = 0;
        uint64_t nameEnd = 0;
        uint64_t end = 0;  // first byte after the tag and its argument
    };
    struct Percent {
        bool ok = false;
        int value = 0;
        uint64_t end = 0;
    };

    void HandleLineEnd();
    void HandleBreakChar(uint8_t c);
    void HandleTag();
    void RepairBareBackslash();

    void FontTag(FontKind font, uint64_t start);
    void ToggleStyle(uint16_t bit);
    void AlignTag(Alignment align, uint64_t start);
    void IndentToggle();
    void SuperSubTag(uint64_t start);
    void CharacterCode(uint64_t start);
    void UnicodeCharacter(uint64_t start);
    void IndentTag(uint64_t start);
    void RuleTag(uint64_t start);
    void ChapterTitleTag(uint64_t start);
    void LevelChapterTag(uint64_t start);
    void ChapterEntryTag(uint64_t start);
    std::string CollectTitle(uint64_t start, uint64_t from, int level, bool report);
    bool MapTitleCharacter(uint64_t at, bool report, uint8_t* byte);
    bool ReportTitle(uint64_t start);
    size_t RecordOf(uint64_t pos) const;
    void ImageTag(uint64_t start, uint64_t argumentAt);
    void AnchorTag(uint64_t start);
    void LinkReferenceTag(uint64_t start);
    void NoteReferenceTag(uint64_t start, bool sidebar);
    void IndexTag(uint64_t start);
    void IllegalTag(uint64_t start);

    Argument ParseArgument(uint64_t at, const char* returnsMessage);
    Percent ParsePercent(uint64_t start, bool rule);
    uint64_t SkipArgument(uint64_t at) const;
    const ImageSize& LookUpImage(const std::string& name, const std::string& path);

    // Scanner-side reports: errors are logged in the first pass only, and nothing is logged
    // twice when a line is laid out again after a break.
    void Error(uint64_t at, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void Warning(uint64_t at, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Logs unconditionally (an error also sets the error flag); the caller decides when.
    void Report(LxLogLevel level, uint64_t at, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    std::string Context(uint64_t pos, size_t count) const;
    // The byte at `i`, or 0 past the end: every look-ahead goes through here.
    uint8_t At(uint64_t i) const { return i < m_text.size() ? m_text[i] : 0; }

    std::vector<uint8_t>& m_text;
    CompileLog& m_log;
    std::string m_imageDirectory;
    IImageSizeSource& m_imageSizes;
    const std::vector<uint32_t>& m_recordEnds;
    ChapterRecList m_chapters;
    LinkRecList m_links;
    std::unordered_map<std::string, ImageSize> m_images;  // sizes asked for, by path
    ImageRecList m_imageList;
    SidebarSet m_sidebars;
    FootnoteSet m_footnotes;

    PageLayout* m_layout = nullptr;
    std::unique_ptr<PageLayout> m_ownedLayout;  // the layout of the pass under way
    bool m_firstPass = true;
    bool m_fresh = true;          // the current tag has not been scanned before in this pass
    uint64_t m_seenEnd = 0;       // everything before this was scanned in this pass
    int64_t m_spaceRunX = 0;      // x before the current run of spaces
    uint64_t m_titleSeenEnd = 0;  // chapter tags before this had their title reported

    bool m_errorFlag = false;
    bool m_usedFontBold = false;
    bool m_usedBoldStyle = false;
    bool m_reportedBoldMix = false;
    unsigned m_indexTags = 0;
    unsigned m_mappingWarnings = 0;
};

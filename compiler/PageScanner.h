/** @file PageScanner.h
 ** The scanning pass: walks the markup, applies every tag and lays the text out into pages. **/
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "CompileLog.h"
#include "PageLayout.h"
#include "PageRecList.h"
#include "PngHeader.h"

// One scanner serves both passes of a compile, so that what a file uses (\b, \B, \I) and which
// errors were reported is remembered across them.
class PageScanner {
public:
    PageScanner(std::vector<uint8_t>& text, CompileLog& log, std::string imageDirectory);

    // Lays the whole text out with the small font (first pass) or the large font as the normal
    // font, filling `table`. The text may gain one letter (repair of a trailing backslash).
    void Run(bool smallFontPass, PageRecList& table);

    // Set by every error of either pass.
    bool ErrorFlag() const { return m_errorFlag; }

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
    struct ImageInfo {
        bool exists = false;
        PngHeaderStatus status = PngHeaderStatus::OpenFailed;
        uint16_t width = 16;
        uint16_t height = 16;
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
    void ImageTag(uint64_t start, uint64_t argumentAt);
    void AnchorTag(uint64_t start);
    void LinkReferenceTag(uint64_t start);
    void NoteReferenceTag(uint64_t start, bool sidebar);
    void IndexTag(uint64_t start);
    void IllegalTag(uint64_t start);

    Argument ParseArgument(uint64_t at, const char* returnsMessage);
    Percent ParsePercent(uint64_t start, bool rule);
    uint64_t SkipArgument(uint64_t at) const;
    const ImageInfo& LookUpImage(const std::string& path);

    // Scanner-side reports: errors are logged in the first pass only, and nothing is logged
    // twice when a line is laid out again after a break.
    void Error(uint64_t at, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void Warning(uint64_t at, const char* format, ...) __attribute__((format(printf, 3, 4)));
    std::string Context(uint64_t pos, size_t count) const;
    // The byte at `i`, or 0 past the end: every look-ahead goes through here.
    uint8_t At(uint64_t i) const { return i < m_text.size() ? m_text[i] : 0; }

    std::vector<uint8_t>& m_text;
    CompileLog& m_log;
    std::string m_imageDirectory;
    std::unordered_map<std::string, ImageInfo> m_images;

    PageLayout* m_layout = nullptr;
    bool m_firstPass = true;
    bool m_fresh = true;      // the current tag has not been scanned before in this pass
    uint64_t m_seenEnd = 0;   // everything before this was scanned in this pass
    int64_t m_spaceRunX = 0;  // x before the current run of spaces

    bool m_errorFlag = false;
    bool m_usedFontBold = false;
    bool m_usedBoldStyle = false;
    bool m_reportedBoldMix = false;
    unsigned m_indexTags = 0;
};

/** @file OmlStructure.h
 ** The parts of an OML file: the body, the notes area after it and the blocks in that area. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The two kinds of block of the notes area.
enum class OmlBlockKind : uint8_t { Footnote, Sidebar };

// "footnote" or "sidebar": the word of the block's opening and end tags.
std::string_view OmlBlockKindName(OmlBlockKind kind);
// "<footnote id=\"" or "<sidebar id=\"": what starts a block (and, first met, the notes area).
std::string OmlBlockOpening(OmlBlockKind kind);
// "</footnote>" or "</sidebar>".
std::string OmlBlockEnd(OmlBlockKind kind);

// Where the notes area of a text starts: at the first "<sidebar id=\"" or "<footnote id=\"",
// whichever comes first. The body ends there, less the CR and LF bytes just before it.
struct OmlNotesArea {
    bool present = false;
    size_t bodyEnd = 0;  // the body's length
    size_t start = 0;    // the first byte of the area; the text's size when there is none
};

// The one reader of the notes area's place. Callers read it in one of two texts, and must:
// - the file as written (the converter, the header reader, the editor): they give the text
//   back out, so `\a` codes are text and a marker spelt with them starts nothing;
// - the compiler's text after OmlDecodeCharacterCodes: the book holds the decoded bytes, so a
//   marker that appears only once its codes are decoded does start the area there.
OmlNotesArea OmlFindNotesArea(std::string_view text);

// One block of the notes area.
struct OmlBlock {
    std::string_view id;
    std::string_view body;  // without the line ends after the opening tag and before the end tag
};

// The blocks of one kind in the order they stand, as the converter and the editor read them:
// the id runs to the next quote; the quote and the byte after it (the ">") are skipped; the body
// runs to the next end tag of the kind. Reading stops at a block without a closing quote or end
// tag, which is dropped with everything of its kind after it.
std::vector<OmlBlock> OmlReadBlocks(std::string_view area, OmlBlockKind kind);

// `text` with each "<" that would start a notes block or end one ("<footnote id=\"",
// "<sidebar id=\"", "</footnote>", "</sidebar>", any case) followed by an empty comment "\v\v",
// so a document that quotes the markers keeps them as text: unbroken, the first would end the
// body there and the rest of the document would be lost.
std::string OmlKeepMarkersAsText(std::string_view text);

// Appends `text` with every line end (CR LF, lone CR, lone LF) written as CR LF.
void OmlAppendCrLf(std::string& out, std::string_view text);

// Appends one block as it is written: the opening tag, CR LF, the body with CR LF line ends,
// CR LF, the end tag, CR LF.
void OmlAppendBlock(std::string& out, OmlBlockKind kind, std::string_view id,
                    std::string_view body);

// The blocks looked up by id, as the compiler resolves references: ids without regard to case
// (ASCII letters), the opening tag exactly `<kind id="ID">`.
class OmlBlockIndex {
public:
    explicit OmlBlockIndex(std::string_view area);

    // The offset just past the opening tag of the block with id `lowerId` (lower case), or
    // std::string_view::npos.
    size_t FindOpening(OmlBlockKind kind, std::string_view lowerId) const;

    // The body of the block whose opening tag ends at `bodyStart`: up to the first end tag of
    // the kind (any case), without the line ends around it. False when the block has no end
    // tag of its own: none at all, or the body would run into another block's opening tag.
    bool FindBody(OmlBlockKind kind, size_t bodyStart, size_t* start, size_t* end) const;

    // Where each run of text outside every block starts: text that is not white space and not
    // within a block, from its opening tag through its end tag (any case). A block without an
    // end tag of its own (none at all, or another block's opening tag comes first) runs to that
    // opening tag or to the end of the area. Such text is part of neither the body nor a note.
    std::vector<size_t> StrayText() const;

    // ASCII letters lower-cased, as ids are compared.
    static std::string Lower(std::string_view text);

private:
    std::string_view m_area;
    std::string m_lowerArea;
};

// Receives the moves of a pass that rewrites a text in place from front to back, so that the
// caller can follow its own offsets (the compiler's line starts). Before the pass handles the
// byte at old offset `from`, Move(from, to) gives the offset `to` of its output; Shift(limit,
// shift) covers a block below old offset `limit` copied as a whole; Finish(shift) the rest.
class OmlTextMoves {
public:
    virtual ~OmlTextMoves() = default;
    virtual void Move(uint64_t from, uint64_t to) = 0;
    virtual void Shift(uint64_t limit, int64_t shift) = 0;
    virtual void Finish(int64_t shift) = 0;
};

// Replaces each "\a" and three characters by the byte they encode (OmlCharacterCodeValue); a
// doubled backslash stays text, so "\\a065" is not a code. The last four bytes are left alone.
void OmlDecodeCharacterCodes(std::vector<uint8_t>& text, OmlTextMoves* moves);

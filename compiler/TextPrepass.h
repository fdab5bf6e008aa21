/** @file TextPrepass.h
 ** The pre-passes that prepare the text buffer before it is cut into records and scanned. **/
#pragma once

#include <cstdint>
#include <vector>

#include "CompileLog.h"
#include "LineMap.h"
#include "OmlEncoding.h"

// Drops bytes 0x00 to 0x08, checks bytes 0x80 to 0xFF against the device character map and turns
// CR LF and lone CR into LF, compacting the buffer in place. Fills `lines` with the start of every
// input line.
void MapCharacters(std::vector<uint8_t>& text, LineMap& lines, CompileLog& log);

// Replaces each tab by four spaces.
void ExpandTabs(std::vector<uint8_t>& text, LineMap& lines, CompileLog& log);

// Replaces each "\a" and three characters by the byte they encode; a doubled backslash stays
// text. The last four bytes are left alone.
void DecodeCharacterCodes(std::vector<uint8_t>& text, LineMap& lines);

// The footnote and sidebar definitions at the end of an OML file.
struct NotesArea {
    bool present = false;
    uint64_t base = 0;          // offset of the area in the buffer before the split
    std::vector<uint8_t> text;  // the area, NUL-terminated
};

// Cuts the text at the first "<sidebar id="" or "<footnote id="", moving what follows into
// `notes` and dropping the line ends just before the cut from the running text.
void SplitNotesArea(std::vector<uint8_t>& text, NotesArea& notes);

// Warns, with its line, about each run of text in the notes area that stands outside every
// footnote and sidebar block: it is in neither the book's text nor a note.
void WarnStrayNotesText(const NotesArea& notes, CompileLog& log);

// Book positions are 32-bit; a text near that size cannot become a book.
constexpr uint64_t kMaxBookTextSize = 0xFFFFFF00u;

// Says which encoding the file was read in when it was not the device set, and warns about what
// that reading could not keep.
void ReportEncoding(const OmlReadReport& read, CompileLog& log);

// All the pre-passes, in order, over the raw bytes of an OML file: input encoding to the device
// set, MapCharacters, ExpandTabs, DecodeCharacterCodes, SplitNotesArea and WarnStrayNotesText.
// Offsets into `text` afterwards are the book's positions. False, having logged an error, when
// the text is too large for a book.
bool PrepareBookText(std::vector<uint8_t>& text, LineMap& lines, NotesArea& notes,
                     CompileLog& log);

// The same for text already in the device set, `read` telling how it was read.
bool PrepareDeviceText(std::vector<uint8_t>& text, const OmlReadReport& read, LineMap& lines,
                       NotesArea& notes, CompileLog& log);

/** @file OmlHeader.h
 ** The header comment: the book's five fields, how they are taken out of comments and written. **/
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The five descriptive fields of a book, as device-character-set bytes.
struct OmlBookInfo {
    std::string title;
    std::string author;
    std::string publisher;
    std::string eisbn;
    std::string copyright;
    // The 1-based line of the file where the header comment opens: the first comment that held a
    // key. 0 when no comment did (set by FromOmlText only).
    uint32_t line = 0;

    // Takes the header keys out of the text of one finished comment and stores their values:
    // the title only while it is still empty, the other fields always. Returns what remains of
    // the comment, with every byte 0x01 (a quote written inside the comment) turned into '"'.
    std::string TakeFromComment(std::string comment);

    // Reads the body of a whole OML file (found as written, OmlFindNotesArea) as the markup
    // reader does, and gathers the fields of every comment in it.
    static OmlBookInfo FromOmlText(std::string_view fileText);
};

// How a header comment is laid out. Each writer keeps the bytes it has always written.
enum class OmlHeaderLayout : uint8_t {
    // "\v", then KEY="value" for TITLE, AUTHOR, PUBLISHER, EISBN, COPYRIGHT, each line ended by
    // CR LF (the first after "\v" too), then "\v": what `convert` and the editor write.
    CrLfLines,
    // The same with a lone CR after each line: what the RTF importer writes.
    CrLines,
    // One line, the fields separated by spaces, COPYRIGHT before EISBN:
    // \vTITLE="" AUTHOR="" PUBLISHER="" COPYRIGHT="" EISBN=""\v -- what the HTML importer writes.
    OneLine,
};

// The header comment with the given values, which are written as they are: each writer escapes
// its values first (OmlEscapeHeaderValue for device bytes).
std::string OmlWriteHeader(const OmlBookInfo& escapedValues, OmlHeaderLayout layout);

// Device bytes as a header value: a double quote, a backslash and every byte of 0x80 or above as
// a character code.
std::string OmlEscapeHeaderValue(std::string_view bytes);

// Length of the body of an OML file as written: everything before the first footnote or sidebar
// block, without the line ends directly before it.
size_t OmlBodyLength(std::string_view fileText);

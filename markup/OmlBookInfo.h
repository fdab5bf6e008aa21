/** @file OmlBookInfo.h
 ** The book information an OML file carries in its comments, and how it is taken out of them. **/
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The five descriptive fields of a book, as device-character-set bytes.
struct OmlBookInfo {
    std::string title;
    std::string author;
    std::string publisher;
    std::string eisbn;
    std::string copyright;

    // Takes the header keys out of the text of one finished comment and stores their values:
    // the title only while it is still empty, the other fields always. Returns what remains of
    // the comment, with every byte 0x01 (a quote written inside the comment) turned into '"'.
    std::string TakeFromComment(std::string comment);

    // Reads the body of a whole OML file as the markup reader does and gathers the fields of
    // every comment in it.
    static OmlBookInfo FromOmlText(std::string_view fileText);
};

// Length of the body of an OML file: everything before the first footnote or sidebar block,
// without the line ends directly before it.
size_t OmlBodyLength(std::string_view fileText);

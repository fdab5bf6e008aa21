/** @file FolianBookInfo.h
 ** The book information of a document: the five header fields of its OML file. **/
#pragma once

#include "CLxString.h"
#include "OmlHeader.h"

// What the header comment of an OML file says of the book and what a book file carries as its
// metadata. The strings are the user's text; the file holds them in the device character set.
struct FolianBookInfo {
    CLxString title;
    CLxString author;
    CLxString publisher;
    CLxString eisbn;
    CLxString rights;  // the rights notice, COPYRIGHT in the file

    bool operator==(const FolianBookInfo& other) const;

    // The fields as device bytes, unescaped (a character without a device byte becomes "-").
    OmlBookInfo ToOml() const;
    static FolianBookInfo FromOml(const OmlBookInfo& info);
};

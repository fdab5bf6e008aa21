/** @file FolianBookInfo.h
 ** The five strings of a book's information as the book-information dialog edits them, and the
 ** check for characters the handheld's character set cannot hold. **/
#pragma once

#include <cstdint>

#include "CLxString.h"

// Title, author, publisher, EISBN and rights notice: the header fields of an OML file.
struct FolianBookInfo {
    CLxString title;
    CLxString author;
    CLxString publisher;
    CLxString isbn;
    CLxString rights;

    bool operator==(const FolianBookInfo& other) const;
};

// The fields in dialog order, for code that treats them alike.
enum class FolianBookInfoField : int32_t { Title, Author, Publisher, Isbn, Rights };
inline constexpr int32_t kFolianBookInfoFieldCount = 5;
CLxString& FolianBookInfoFieldText(FolianBookInfo& info, FolianBookInfoField field);
const CLxString& FolianBookInfoFieldText(const FolianBookInfo& info, FolianBookInfoField field);

// The index of the first code unit of `text` that has no byte in the device character set,
// -1 when every one has.
int32_t FolianFirstNonDeviceCharacter(const CLxString& text);

/** @file FolianBookInfo.cpp
 ** The book information's fields and the device character set check. **/
#include "FolianBookInfo.h"

#include "LxCharTable.h"

// Two infos are equal only when Compare returns 0 for every one of the five fields, so a single
// differing field makes them unequal.
bool FolianBookInfo::operator==(const FolianBookInfo& other) const {
    return title.Compare(other.title) == 0 && author.Compare(other.author) == 0 &&
           publisher.Compare(other.publisher) == 0 && isbn.Compare(other.isbn) == 0 &&
           rights.Compare(other.rights) == 0;
}

// Returns a reference into `info`, so the caller can edit the chosen field in place. Rights, and
// any value outside the five enumerators, falls through to the rights field after the switch.
CLxString& FolianBookInfoFieldText(FolianBookInfo& info, FolianBookInfoField field) {
    switch (field) {
        case FolianBookInfoField::Title:
            return info.title;
        case FolianBookInfoField::Author:
            return info.author;
        case FolianBookInfoField::Publisher:
            return info.publisher;
        case FolianBookInfoField::Isbn:
            return info.isbn;
        case FolianBookInfoField::Rights:
            break;
    }
    return info.rights;
}

// Casts away const only to share the switch above; the reference comes back const, so no field is
// written through it.
const CLxString& FolianBookInfoFieldText(const FolianBookInfo& info, FolianBookInfoField field) {
    return FolianBookInfoFieldText(const_cast<FolianBookInfo&>(info), field);
}

// Converts each code unit on its own with LxUnicodeToByte and returns the index of the first that
// fails; an empty string gives -1.
int32_t FolianFirstNonDeviceCharacter(const CLxString& text) {
    for (uint32_t i = 0; i < text.Length(); ++i) {
        uint8_t byte = 0;
        if (!LxUnicodeToByte(text.At(i), 1, &byte)) return static_cast<int32_t>(i);
    }
    return -1;
}

/** @file FolianBookInfoFields.cpp
 ** The book information's fields one by one, and the device character set check. **/
#include "FolianBookInfoFields.h"

#include "LxCharTable.h"

// Hands back the chosen field for in-place editing; Rights and any out-of-range value both end on
// info.rights after the switch.
CLxString& FolianBookInfoFieldText(FolianBookInfo& info, FolianBookInfoField field) {
    switch (field) {
        case FolianBookInfoField::Title:
            return info.title;
        case FolianBookInfoField::Author:
            return info.author;
        case FolianBookInfoField::Publisher:
            return info.publisher;
        case FolianBookInfoField::Eisbn:
            return info.eisbn;
        case FolianBookInfoField::Rights:
            break;
    }
    return info.rights;
}

// Shares the mutable overload's switch, and the caller gets a const reference back.
const CLxString& FolianBookInfoFieldText(const FolianBookInfo& info, FolianBookInfoField field) {
    return FolianBookInfoFieldText(const_cast<FolianBookInfo&>(info), field);
}

// Tests one code unit at a time, so each half of a surrogate pair is checked separately; -1 when
// all convert, including for an empty string.
int32_t FolianFirstNonDeviceCharacter(const CLxString& text) {
    for (uint32_t i = 0; i < text.Length(); ++i) {
        uint8_t byte = 0;
        if (!LxUnicodeToByte(text.At(i), 1, &byte)) return static_cast<int32_t>(i);
    }
    return -1;
}

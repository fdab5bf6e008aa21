/** @file FolianBookInfoFields.h
 ** The book information's fields one by one, as the book-information dialog shows them, and the
 ** check for characters the handheld's character set cannot hold. **/
#pragma once

#include <cstdint>

#include "FolianBookInfo.h"

enum class FolianBookInfoField : int32_t { Title, Author, Publisher, Eisbn, Rights };
inline constexpr int32_t kFolianBookInfoFieldCount = 5;
CLxString& FolianBookInfoFieldText(FolianBookInfo& info, FolianBookInfoField field);
const CLxString& FolianBookInfoFieldText(const FolianBookInfo& info, FolianBookInfoField field);

// The index of the first code unit of `text` that has no byte in the device character set,
// -1 when every one has.
int32_t FolianFirstNonDeviceCharacter(const CLxString& text);

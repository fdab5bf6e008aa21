/** @file LxNamedRecord.h
 ** Records with a "name" and "data": how images and note blocks travel between importers,
 ** the converter and its callers. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CLxArray;
class CLxData;
class CLxType;

// A record with the string "name" (device bytes) and the data "data"; false when memory runs
// out. The array takes its own reference.
bool LxAppendNamedRecord(CLxArray& list, std::string_view name, const uint8_t* data, size_t length);
// The "name" of a record as device bytes; false when it has none, or holds a character that
// has no byte (or a NUL).
bool LxRecordName(const CLxType* record, std::string& name);
// The "data" of a record; null when it has none.
const CLxData* LxRecordData(const CLxType* record);

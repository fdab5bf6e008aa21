/** @file OmlEncoding.h
 ** The one place that decides the encoding of an OML or text file and maps it to the device set. **/
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The encodings a file may be read in. `make`, `convert` and the editor's reader all ask here.
enum class OmlEncoding : uint8_t { DeviceSet, Utf8, Utf16LittleEndian, Utf16BigEndian };

// The encoding of a file's bytes, decided on the whole file: a UTF-8 byte-order mark, or valid
// UTF-8 holding at least one multi-byte sequence, is UTF-8; a UTF-16 byte-order mark (either
// order) is UTF-16; anything else is the device set.
OmlEncoding OmlDetectEncoding(std::span<const uint8_t> bytes);

// The encoding's name as messages show it ("UTF-8", "UTF-16 little-endian", ...).
const char* OmlEncodingName(OmlEncoding encoding);

// What reading a file found, for the caller to report.
struct OmlReadReport {
    OmlEncoding encoding = OmlEncoding::DeviceSet;
    // Characters above U+FFFF, which neither the device set nor a four-digit \U can hold; each
    // was read as \UFFFD. `firstLineBeyondBmp` is the 1-based file line of the first.
    uint32_t beyondBmp = 0;
    uint32_t firstLineBeyondBmp = 0;
    // A UTF-16 file of odd length: its last byte, half a character, was dropped.
    bool droppedOddByte = false;
    // The line the file ends on, when the odd byte was dropped.
    uint32_t lastLine = 1;
};

// Turns a file's bytes, as read, into device-set text in place. The byte-order mark is dropped;
// a character with no device byte becomes the text of its \U escape (upper-case hex digits), so
// it reads as if the author had written the escape. Line ends stay one per line of the file.
OmlEncoding OmlToDeviceSet(std::vector<uint8_t>& bytes, OmlReadReport* report = nullptr);

/** @file OmlEncoding.h
 ** The one place that decides the encoding of an OML or text file and maps it to the device set. **/
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The encodings a file may be read in. Every file is read in the device character set for now;
// `make`, `convert` and the editor's reader all ask here, so that other encodings are added in
// this one place.
enum class OmlEncoding : uint8_t { DeviceSet };

// The encoding of a file's bytes.
OmlEncoding OmlDetectEncoding(std::span<const uint8_t> bytes);

// Turns a file's bytes, as read, into device-set text in place; returns the encoding found.
OmlEncoding OmlToDeviceSet(std::vector<uint8_t>& bytes);

/** @file OmlEncoding.cpp
 ** Encoding detection and mapping of read files (the device set only, for now). **/
#include "OmlEncoding.h"

OmlEncoding OmlDetectEncoding(std::span<const uint8_t>) { return OmlEncoding::DeviceSet; }

OmlEncoding OmlToDeviceSet(std::vector<uint8_t>& bytes) {
    const OmlEncoding encoding = OmlDetectEncoding(bytes);
    // Device-set bytes are taken as they are.
    return encoding;
}

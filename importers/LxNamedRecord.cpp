/** @file LxNamedRecord.cpp
 ** Making and reading records with a "name" and "data". **/
#include "LxNamedRecord.h"

#include <cstdint>

#include "CLxArray.h"
#include "CLxData.h"
#include "CLxRecord.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "LxCharTable.h"

bool LxAppendNamedRecord(CLxArray& list, std::string_view name, const uint8_t* data,
                         size_t length) {
    // Lengths above UINT32_MAX are refused because the string and data objects take 32-bit
    // lengths.
    if (name.size() > UINT32_MAX || length > UINT32_MAX) return false;
    const auto record = LxMakeRef<CLxRecord>();
    const auto nameValue = LxMakeRef<CLxString>(name.data(), static_cast<uint32_t>(name.size()), 1);
    const auto dataValue = LxMakeRef<CLxData>();
    // The steps short-circuit in order. The record is appended to the list only after both fields
    // are set, so any failure returns false and leaves the list unchanged. The length test fails
    // when the string did not take every byte of the name.
    return nameValue->Length() == name.size() &&
           dataValue->SetBytes(data, static_cast<uint32_t>(length)) &&
           record->Set(CLxString(u"name"), nameValue.Get()) &&
           record->Set(CLxString(u"data"), dataValue.Get()) && list.Append(record.Get());
}

bool LxRecordName(const CLxType* record, std::string& name) {
    // The name is cleared first. If a character fails partway through, the name may still hold the
    // bytes converted before it.
    name.clear();
    const auto* fields = dynamic_cast<const CLxRecord*>(record);
    const auto* text =
        fields ? dynamic_cast<const CLxString*>(fields->Get(CLxString(u"name"))) : nullptr;
    if (text == nullptr) return false;
    for (uint32_t i = 0; i < text->Length(); ++i) {
        uint8_t byte = 0;
        // A NUL character, or one with no device byte, ends the read with false.
        if (text->At(i) == 0 || !LxUnicodeToByte(text->At(i), 1, &byte)) return false;
        name.push_back(static_cast<char>(byte));
    }
    return true;
}

const CLxData* LxRecordData(const CLxType* record) {
    const auto* fields = dynamic_cast<const CLxRecord*>(record);
    // A value that is not a record, or a "data" field that is missing or not data, gives null.
    return fields ? dynamic_cast<const CLxData*>(fields->Get(CLxString(u"data"))) : nullptr;
}

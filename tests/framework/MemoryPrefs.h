/** @file MemoryPrefs.h
 ** A preference store in memory for tests: values keep their tag, as in the real store. **/
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "IPrefsImp.h"
#include "LxUtf8.h"

// Stores preferences in a map keyed by the UTF-8 form of their names, so two names with the same
// text share one entry.
class MemoryPrefs : public IPrefsImp {
public:
    // Holds one stored preference: string-tagged values go in `text`, any other tag goes in
    // `bytes` as the raw copy passed to SetPref.
    struct Value {
        uint16_t tag = 0;
        std::vector<uint8_t> bytes;
        CLxString text;
    };

    LxStatus Save() override { return 0; }
    bool ReadRaw32(const CLxString& name, uint32_t* value) const override {
        const Value* found = Find(name);
        // Reads any non-string value of exactly four bytes, whatever its tag; a string value has
        // empty `bytes`, so it fails here.
        if (!found || found->bytes.size() != 4) return false;
        memcpy(value, found->bytes.data(), 4);
        return true;
    }
    bool ReadRaw16(const CLxString& name, uint16_t* value) const override {
        const Value* found = Find(name);
        if (!found || found->bytes.size() != 2) return false;
        memcpy(value, found->bytes.data(), 2);
        return true;
    }
    // The uint32_t argument is ignored, and the pointer from Find becomes true when an entry
    // exists.
    bool PrefExists(uint32_t, const CLxString& name) const override { return Find(name); }
    void DeletePref(const CLxString& name) override { values.erase(Key(name)); }
    bool GetPref(uint32_t, const CLxString& name, uint16_t tag, void* value,
                 uint32_t size) const override {
        const Value* found = Find(name);
        // The requested tag must equal the stored one, so a value stored as a string cannot be
        // read as an integer.
        if (!found || found->tag != tag) return false;
        if (tag == kLxPrefTagString) {
            *static_cast<CLxString*>(value) = found->text;
        } else {
            // Copies the shorter of the two lengths: with 4 stored bytes and `size` 2, only the
            // first 2 are written, and a longer buffer keeps its remaining bytes.
            memcpy(value, found->bytes.data(), std::min<size_t>(size, found->bytes.size()));
        }
        return true;
    }
    LxStatus SetPref(uint32_t, const CLxString& name, uint16_t tag, const void* value,
                     uint32_t size) override {
        Value stored;
        stored.tag = tag;
        if (tag == kLxPrefTagString) {
            stored.text = *static_cast<const CLxString*>(value);
        } else {
            const auto* bytes = static_cast<const uint8_t*>(value);
            stored.bytes.assign(bytes, bytes + size);
        }
        // Replaces any earlier value under the same name, tag included.
        values[Key(name)] = stored;
        return 0;
    }
    CLxString BookInstallationFolder() override { return CLxString(); }
    LxStatus SetBookInstallationFolder(const CLxString&) override { return 0; }

    // The integer stored under `name`, or `missing`.
    int32_t Int(const std::string& name, int32_t missing = -12345) const {
        // Starts at `missing`, so that value comes back if the lookup writes nothing.
        int32_t value = missing;
        LxGetIntPref(*this, name.c_str(), &value);
        return value;
    }

    // Public so a test can seed or inspect entries directly, using UTF-8 keys.
    std::map<std::string, Value> values;

private:
    static std::string Key(const CLxString& name) {
        return LxUtf16ToUtf8(std::u16string_view(name.Text(), name.Length()));
    }
    const Value* Find(const CLxString& name) const {
        auto it = values.find(Key(name));
        return it == values.end() ? nullptr : &it->second;
    }
};

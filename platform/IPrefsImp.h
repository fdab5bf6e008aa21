/** @file IPrefsImp.h
 ** The platform's persistent preference store: typed values under dotted names, per user and
 ** per application. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CLxString.h"
#include "LxStatus.h"

// Type tags of stored values. Any other tag is stored and matched the same way, its value
// kept as the bytes given.
inline constexpr uint16_t kLxPrefTagInteger = 1;  // a 32-bit integer, size 4
inline constexpr uint16_t kLxPrefTagString = 5;   // a CLxString

// One store, named after the application (the name given to the factory). Names are dotted
// ("Find.LastFind", "Inspector.WindowPos.x"). Every value keeps its type tag: asking for a
// name with another tag than the one stored finds nothing. Reads that find nothing leave the
// caller's value untouched, so the caller's defaults survive.
//
// The operations are in the order the framework calls them by (slots 1 to 7); the two
// book-installation slots follow.
class IPrefsImp {
public:
    virtual ~IPrefsImp() = default;

    // 1: writes what changed to permanent storage. A store that writes through on every
    // change has nothing to do and answers 0.
    virtual LxStatus Save() = 0;
    // 2: the value of `name` as a raw 32-bit integer, whatever its tag, when its data are
    // 4 bytes.
    virtual bool ReadRaw32(const CLxString& name, uint32_t* value) const = 0;
    // 3: the same for data of 2 bytes.
    virtual bool ReadRaw16(const CLxString& name, uint16_t* value) const = 0;
    // 4: whether a value of any tag is stored under `name`.
    virtual bool PrefExists(uint32_t reserved, const CLxString& name) const = 0;
    // 5: removes the value when there is one.
    virtual void DeletePref(const CLxString& name) = 0;
    // 6: found only when the stored tag is `tag`. For kLxPrefTagString `value` is a CLxString
    // that is assigned; for any other tag at most `size` bytes are copied into `value`.
    virtual bool GetPref(uint32_t reserved, const CLxString& name, uint16_t tag, void* value,
                         uint32_t size) const = 0;
    // 7: stores a value under `name`, replacing any value of any tag. For kLxPrefTagString
    // `value` is a const CLxString and `size` is ignored; otherwise `size` bytes are taken.
    virtual LxStatus SetPref(uint32_t reserved, const CLxString& name, uint16_t tag,
                             const void* value, uint32_t size) = 0;

    // The folder where the user installs books, a per-user setting shared by all
    // applications; the current directory when it was never set.
    virtual CLxString BookInstallationFolder() = 0;
    virtual LxStatus SetBookInstallationFolder(const CLxString& folder) = 0;

    // A store named `storeName` (the application's name), from the installed factory
    // (LxPlatform.h).
    static std::unique_ptr<IPrefsImp> Create(const CLxString& storeName);
};

// Typed helpers over GetPref and SetPref for the two common tags.
bool LxGetIntPref(const IPrefsImp& prefs, const char* name, int32_t* value);
bool LxGetStringPref(const IPrefsImp& prefs, const char* name, CLxString* value);
LxStatus LxSetIntPref(IPrefsImp& prefs, const char* name, int32_t value);
LxStatus LxSetStringPref(IPrefsImp& prefs, const char* name, const CLxString& value);

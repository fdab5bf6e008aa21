/** @file IPrefsImp.cpp
 ** Typed helpers over the preference store's GetPref and SetPref. **/
#include "IPrefsImp.h"

#include <cstring>

// The reserved argument is always 0, and the size is 4 bytes. GetPref finds the value only when it
// was stored with the integer tag. On a miss `*value` keeps whatever default the caller put there.
bool LxGetIntPref(const IPrefsImp& prefs, const char* name, int32_t* value) {
    return prefs.GetPref(0, CLxString::FromNarrow(name), kLxPrefTagInteger, value,
                         sizeof(*value));
}

// For the string tag GetPref assigns into the CLxString itself, so the byte size is passed as 0.
bool LxGetStringPref(const IPrefsImp& prefs, const char* name, CLxString* value) {
    return prefs.GetPref(0, CLxString::FromNarrow(name), kLxPrefTagString, value, 0);
}

// SetPref replaces any value already stored under the name, whatever its tag.
LxStatus LxSetIntPref(IPrefsImp& prefs, const char* name, int32_t value) {
    return prefs.SetPref(0, CLxString::FromNarrow(name), kLxPrefTagInteger, &value,
                         sizeof(value));
}

LxStatus LxSetStringPref(IPrefsImp& prefs, const char* name, const CLxString& value) {
    return prefs.SetPref(0, CLxString::FromNarrow(name), kLxPrefTagString, &value, 0);
}

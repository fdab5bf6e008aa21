/** @file CLxPosixPrefsImp.cpp
 ** The preference store as a GLib key file in the user's configuration folder. **/
#include "CLxPosixPrefsImp.h"

#include <cstring>
#include <vector>

#include "CLxFile.h"
#include "LxUtf8.h"
#include "PosixUserFolders.h"

namespace {

// Keeps named preferences in one group of a GLib key file, loaded when the store is made and
// written back by Save or the destructor whenever m_unsaved is set. Each value is stored as its
// tag number followed by ':' and readable text (UTF-8 strings, decimal integers), or by '#' and
// hex bytes. Entry turns either form back into raw bytes, ending strings with two 0 bytes, and
// GetPref, ReadRaw32 and ReadRaw16 read those bytes. A separate setup key file holds the book
// installation folder and is loaded and saved anew on each call.
constexpr const char* kGroup = "Preferences";
constexpr const char* kSetupGroup = "Setup";
constexpr const char* kSetupKey = "BookInstallationDirectory";

std::string Utf8Of(const CLxString& text, bool* valid = nullptr) {
    return LxUtf16ToUtf8(std::u16string_view(text.Text(), text.Length()), valid);
}

CLxString StringOf(std::u16string_view units) {
    return CLxString(units.data(), static_cast<uint32_t>(units.size()));
}

// Key files give "=", "[", spaces at the ends and control characters meanings of their own;
// a name is kept to a safe set and everything else written as %XX.
std::string KeyOf(const CLxString& name) {
    // "Window Size" becomes "Window%20Size"; each byte of a non-ASCII character is escaped on its
    // own.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string key;
    for (const char c : Utf8Of(name)) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // '%' itself is escaped, so two different names never share a key.
        if (g_ascii_isalnum(c) || c == '.' || c == '_' || c == '-') {
            key += c;
        } else {
            key += '%';
            key += kHex[byte >> 4];
            key += kHex[byte & 15];
        }
    }
    return key;
}

std::string Hex(const void* data, size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

bool FromHex(const char* text, std::string* out) {
    const size_t length = std::strlen(text);
    // Hex text of odd length cannot be whole bytes, so "abc" is refused before out is cleared.
    if (length % 2 != 0) return false;
    out->clear();
    for (size_t i = 0; i < length; i += 2) {
        const int high = g_ascii_xdigit_value(text[i]);
        const int low = g_ascii_xdigit_value(text[i + 1]);
        if (high < 0 || low < 0) return false;
        *out += static_cast<char>(high * 16 + low);
    }
    return true;
}

// A whole decimal number within the range of a 32-bit integer.
bool FromDecimal(const char* text, int32_t* value) {
    gint64 number = 0;
    // Text with anything after the digits, or outside the 32-bit range such as "2147483648", is
    // refused.
    if (!g_ascii_string_to_signed(text, 10, INT32_MIN, INT32_MAX, &number, nullptr)) return false;
    *value = static_cast<int32_t>(number);
    return true;
}

std::string SettingsPath(const CLxString& storeName) {
    std::string name = Utf8Of(storeName);
    for (char& c : name) {
        // A '/' would reach into another folder, so "a/b" becomes "a_b".
        if (c == '/') c = '_';
    }
    // An empty name, or one that would name a folder, falls back to "Preferences".
    if (name.empty() || name == "." || name == "..") name = "Preferences";
    return LxPosixConfigFolder() + "/Ovrel/" + name + ".conf";
}

std::string SetupPath() { return LxPosixConfigFolder() + "/Corvane/Setup.conf"; }

// Reads a key file, at most `limit` bytes of it. The status says why `file` stayed empty.
LxStatus LoadKeyFile(const std::string& path, uint64_t limit, GKeyFile* file) {
    std::vector<uint8_t> data;
    const LxStatus status = LxReadWholeFile(path, data, limit);
    if (status != 0) return status;
    // An empty file loads as an empty store, not as a malformed one.
    if (data.empty()) return 0;
    GError* error = nullptr;
    if (!g_key_file_load_from_data(file, reinterpret_cast<const char*>(data.data()), data.size(),
                                   G_KEY_FILE_KEEP_COMMENTS, &error)) {
        g_error_free(error);
        return kLxMalformed;
    }
    return 0;
}

LxStatus SaveKeyFile(const std::string& path, GKeyFile* file) {
    // Missing parent folders are made before the file is written.
    LxStatus status = LxPosixMakeFolders(CLxFile(path).Parent());
    if (status != 0) return status;
    gsize length = 0;
    char* data = g_key_file_to_data(file, &length, nullptr);
    status = LxWriteFileAtomically(path, data, length);
    g_free(data);
    return status;
}

}  // namespace

CLxPosixPrefsImp::CLxPosixPrefsImp(const CLxString& storeName)
    : m_path(SettingsPath(storeName)), m_file(g_key_file_new()) {
    m_loadStatus = LoadKeyFile(m_path, kLxPrefsFileLimit, m_file);
    if (m_loadStatus != 0) {
        // What a failed load left behind is not trusted; the file is replaced on the next save
        // (a missing one only when something is stored).
        g_key_file_free(m_file);
        m_file = g_key_file_new();
        // A malformed file leaves m_unsaved true, so even an untouched store overwrites it with an
        // empty one on destruction.
        m_unsaved = m_loadStatus != kLxFileNotFound;
    }
}

CLxPosixPrefsImp::~CLxPosixPrefsImp() {
    // A destructor cannot return a status, so a failed save here goes unreported; call Save to see
    // it.
    if (m_unsaved) Save();
    g_key_file_free(m_file);
}

LxStatus CLxPosixPrefsImp::Save() {
    if (!m_unsaved) return 0;
    const LxStatus status = SaveKeyFile(m_path, m_file);
    if (status == 0) m_unsaved = false;
    return status;
}

bool CLxPosixPrefsImp::Entry(const CLxString& name, uint16_t* tag, std::string* bytes) const {
    char* value = g_key_file_get_string(m_file, kGroup, KeyOf(name).c_str(), nullptr);
    if (value == nullptr) return false;
    char* end = nullptr;
    const unsigned long number = std::strtoul(value, &end, 10);
    // "7:hello" is tag 7 in text form and "3#0a00" is tag 3 in hex; "7" alone, or a tag of 70000,
    // is refused.
    bool understood = end != value && number <= UINT16_MAX && (*end == ':' || *end == '#');
    if (understood) {
        *tag = static_cast<uint16_t>(number);
        const char* payload = end + 1;
        bytes->clear();
        if (*end == '#') {
            // Hex string data must hold whole UTF-16 units, so an odd byte count is refused.
            understood = FromHex(payload, bytes) && (*tag != kLxPrefTagString || bytes->size() % 2 == 0);
            // A string's data end with a terminating 0.
            if (understood && *tag == kLxPrefTagString) bytes->append(2, '\0');
        } else if (*tag == kLxPrefTagString) {
            const std::u16string units = LxUtf8ToUtf16(payload);
            for (const char16_t unit : units) {
                // Units are stored low byte first, the same order SetPref's hex form uses.
                bytes->push_back(static_cast<char>(unit & 0xFF));
                bytes->push_back(static_cast<char>(unit >> 8));
            }
            bytes->append(2, '\0');
        } else if (*tag == kLxPrefTagInteger) {
            int32_t integer = 0;
            understood = FromDecimal(payload, &integer);
            // The integer's bytes go in this machine's order; a failed parse leaves them 0 and
            // understood false.
            bytes->assign(reinterpret_cast<const char*>(&integer), sizeof(integer));
        } else {
            // Only strings and integers have a text form; any other tag written with ':' is not
            // understood.
            understood = false;
        }
    }
    g_free(value);
    return understood;
}

bool CLxPosixPrefsImp::ReadRaw32(const CLxString& name, uint32_t* value) const {
    uint16_t tag = 0;
    std::string bytes;
    // Only an entry of exactly four bytes is read, whatever its tag.
    if (!Entry(name, &tag, &bytes) || bytes.size() != sizeof(*value)) return false;
    std::memcpy(value, bytes.data(), sizeof(*value));
    return true;
}

bool CLxPosixPrefsImp::ReadRaw16(const CLxString& name, uint16_t* value) const {
    uint16_t tag = 0;
    std::string bytes;
    if (!Entry(name, &tag, &bytes) || bytes.size() != sizeof(*value)) return false;
    std::memcpy(value, bytes.data(), sizeof(*value));
    return true;
}

bool CLxPosixPrefsImp::PrefExists(uint32_t, const CLxString& name) const {
    return g_key_file_has_key(m_file, kGroup, KeyOf(name).c_str(), nullptr);
}

void CLxPosixPrefsImp::DeletePref(const CLxString& name) {
    // Only a removal that happened marks the store unsaved.
    if (g_key_file_remove_key(m_file, kGroup, KeyOf(name).c_str(), nullptr)) m_unsaved = true;
}

bool CLxPosixPrefsImp::GetPref(uint32_t, const CLxString& name, uint16_t tag, void* value,
                               uint32_t size) const {
    uint16_t stored = 0;
    std::string bytes;
    // A stored tag that differs from the one asked for reads as absent.
    if (value == nullptr || !Entry(name, &stored, &bytes) || stored != tag) return false;
    if (tag == kLxPrefTagString) {
        // The data's units without their terminating 0.
        std::u16string units((bytes.size() - 2) / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i) {
            units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                             static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
        }
        // For the string tag, value points to a CLxString rather than a buffer, and size is not
        // used.
        return static_cast<CLxString*>(value)->Assign(units.data(),
                                                      static_cast<uint32_t>(units.size()));
    }
    // Copies at most size bytes; a shorter entry leaves the rest of value as it was.
    std::memcpy(value, bytes.data(), std::min<size_t>(size, bytes.size()));
    return true;
}

LxStatus CLxPosixPrefsImp::SetPref(uint32_t, const CLxString& name, uint16_t tag,
                                   const void* value, uint32_t size) {
    if (value == nullptr) return kLxNullArgument;
    std::string stored = std::to_string(tag);
    if (tag == kLxPrefTagString) {
        const CLxString& text = *static_cast<const CLxString*>(value);
        bool valid = true;
        const std::string utf8 = Utf8Of(text, &valid);
        // When the conversion reports invalid text or the UTF-8 holds a 0 byte, the string is
        // stored as hex of its units, low byte first.
        if (valid && utf8.find('\0') == std::string::npos) {
            stored += ":" + utf8;
        } else {
            std::string units;
            for (uint32_t i = 0; i < text.Length(); ++i) {
                units += static_cast<char>(text.At(i) & 0xFF);
                units += static_cast<char>(text.At(i) >> 8);
            }
            stored += "#" + Hex(units.data(), units.size());
        }
    } else if (tag == kLxPrefTagInteger && size == sizeof(int32_t)) {
        int32_t integer = 0;
        std::memcpy(&integer, value, sizeof(integer));
        stored += ":" + std::to_string(integer);
    } else {
        stored += "#" + Hex(value, size);
    }
    // Setting a name again replaces its earlier value.
    g_key_file_set_string(m_file, kGroup, KeyOf(name).c_str(), stored.c_str());
    m_unsaved = true;
    return 0;
}

CLxString CLxPosixPrefsImp::BookInstallationFolder() {
    GKeyFile* setup = g_key_file_new();
    std::string folder;
    // A missing or unreadable setup file just gives no folder.
    if (LoadKeyFile(SetupPath(), kLxPrefsFileLimit, setup) == 0) {
        char* value = g_key_file_get_string(setup, kSetupGroup, kSetupKey, nullptr);
        if (value != nullptr) folder = value;
        g_free(value);
    }
    g_key_file_free(setup);
    // With no setting, the current working folder is returned.
    if (folder.empty()) {
        char* current = g_get_current_dir();
        folder = current;
        g_free(current);
    }
    return StringOf(LxUtf8ToUtf16(folder));
}

LxStatus CLxPosixPrefsImp::SetBookInstallationFolder(const CLxString& folder) {
    const std::string path = SetupPath();
    GKeyFile* setup = g_key_file_new();
    // An unreadable setup file is replaced by one holding only this key, dropping anything else it
    // held.
    if (LoadKeyFile(path, kLxPrefsFileLimit, setup) != 0) {
        g_key_file_free(setup);
        setup = g_key_file_new();
    }
    g_key_file_set_string(setup, kSetupGroup, kSetupKey, Utf8Of(folder).c_str());
    const LxStatus status = SaveKeyFile(path, setup);
    g_key_file_free(setup);
    return status;
}

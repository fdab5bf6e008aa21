/** @file LxGtkFlavours.cpp
 ** The flavour registry, the flavours' MIME targets and text conversions. **/
#include "LxGtkFlavours.h"

#include <glib.h>

#include <cstring>
#include <map>

#include "ILxScrapImp.h"
#include "LxCharTable.h"
#include "LxUtf8.h"

namespace {

// Named ids are counted up from here; the fixed flavours are matched before any registry lookup.
constexpr uint32_t kFirstNamedFlavour = 0xC000;
constexpr char kTextTarget[] = "text/plain;charset=utf-8";

// The two maps are filled together, so every registered id has a target, and name-to-id stays
// one-to-one.
struct Registry {
    std::map<std::u16string, uint32_t> ids;
    std::map<uint32_t, std::string> targets;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// For example, "My Data 2" becomes "application/x-folian-my-data-2". Every unit outside the
// allowed set becomes '-', so "A B" and "A_B" share the target "application/x-folian-a-b".
std::string TargetForName(const CLxString& name) {
    const std::u16string key(name.Text(), name.Length());
    if (key == u"Rich Text Format") return "text/rtf";
    std::string target = "application/x-folian-";
    for (char16_t unit : key) {
        if (unit >= 'A' && unit <= 'Z') {
            target += static_cast<char>(unit - 'A' + 'a');
        } else if ((unit >= 'a' && unit <= 'z') || (unit >= '0' && unit <= '9') || unit == '-' ||
                   unit == '+' || unit == '.') {
            target += static_cast<char>(unit);
        } else {
            target += '-';
        }
    }
    return target;
}

}  // namespace

uint32_t LxGtkRegisterFlavour(const CLxString& name) {
    Registry& registry = TheRegistry();
    const std::u16string key(name.Text(), name.Length());
    auto it = registry.ids.find(key);
    if (it != registry.ids.end()) return it->second;
    // Ids are dense and never reused: the first new name gets 0xC000, the second 0xC001.
    const uint32_t id = kFirstNamedFlavour + static_cast<uint32_t>(registry.ids.size());
    registry.ids.emplace(key, id);
    registry.targets.emplace(id, TargetForName(name));
    return id;
}

std::string LxGtkFlavourTarget(uint32_t flavour) {
    if (flavour == kLxScrapText || flavour == kLxScrapUnicodeText) return kTextTarget;
    if (flavour == kLxScrapImage) return "image/png";
    const Registry& registry = TheRegistry();
    auto it = registry.targets.find(flavour);
    return it != registry.targets.end() ? it->second : std::string();
}

uint32_t LxGtkFlavourOfTarget(const std::string& target) {
    if (target == kTextTarget || target == "UTF8_STRING" || target == "text/plain" ||
        target == "STRING" || target == "TEXT") {
        return kLxScrapUnicodeText;
    }
    if (target == "image/png") return kLxScrapImage;
    // A linear scan over the id-ordered map, so when two names share a target, the lower id wins.
    for (const auto& [id, named] : TheRegistry().targets) {
        if (named == target) return id;
    }
    return 0;
}

std::vector<uint32_t> LxGtkNamedFlavours() {
    std::vector<uint32_t> ids;
    for (const auto& entry : TheRegistry().targets) ids.push_back(entry.first);
    return ids;
}

std::string LxGtkTextToUtf8(uint32_t flavour, const std::vector<uint8_t>& bytes) {
    if (flavour == kLxScrapUnicodeText) {
        // An odd trailing byte is dropped by the halving. memcpy reads each unit in native byte
        // order, whatever the buffer's alignment.
        std::u16string text(bytes.size() / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i) {
            char16_t unit;
            std::memcpy(&unit, bytes.data() + 2 * i, 2);
            text[i] = unit;
        }
        // The text ends at the first NUL, wherever it is, not only a trailing one.
        const size_t end = text.find(u'\0');
        if (end != std::u16string::npos) text.resize(end);
        return LxUtf16ToUtf8(text);
    }
    std::string_view device(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t end = device.find('\0');
    if (end != std::string_view::npos) device = device.substr(0, end);
    return LxDeviceToUtf8(device);
}

std::vector<uint8_t> LxGtkTextFromUtf8(uint32_t flavour, const std::string& utf8) {
    const std::u16string text = LxUtf8ToUtf16(utf8);
    if (flavour == kLxScrapUnicodeText) {
        std::vector<uint8_t> bytes(text.size() * 2);
        if (!text.empty()) std::memcpy(bytes.data(), text.data(), bytes.size());
        return bytes;
    }
    // The buffer holds one byte per UTF-16 unit of the converted text.
    std::vector<uint8_t> bytes(text.size());
    if (!text.empty()) {
        LxUnicodeToBytes(text.data(), static_cast<uint32_t>(text.size()), 1,
                         reinterpret_cast<char*>(bytes.data()));
    }
    return bytes;
}

std::vector<std::string> LxGtkPathsOfUriList(const std::string& uriList) {
    std::vector<std::string> paths;
    // g_uri_list_extract_uris drops comment lines. g_filename_from_uri returns null for a URI that
    // is not a local file, and g_free accepts that null.
    gchar** uris = g_uri_list_extract_uris(uriList.c_str());
    for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
        gchar* path = g_filename_from_uri(*uri, nullptr, nullptr);
        if (path != nullptr) paths.emplace_back(path);
        g_free(path);
    }
    g_strfreev(uris);
    return paths;
}

/** @file CLxPosixSystemImp.cpp
 ** System services on POSIX without a display. **/
#include "CLxPosixSystemImp.h"

#include <dlfcn.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "CLxFile.h"
#include "LxUtf8.h"
#include "PosixUserFolders.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>

namespace {

// DoubleClickTime falls back to this when the desktop has no stored value or gives 0 or less.
constexpr int32_t kDefaultDoubleClick = 500;

// Passes the unit count with the pointer, so the CLxString holds exactly the converted UTF-16
// units.
CLxString FromUtf8(const std::string& text) {
    const std::u16string units = LxUtf8ToUtf16(text);
    return CLxString(units.c_str(), static_cast<uint32_t>(units.size()));
}

// Opens the URI with the desktop's default handler and no launch context. A GIO "not supported" or
// "not found" error becomes kLxFileNotSupported. Any other failure becomes kLxFileFailed,
// including one without a GError. The GError is freed here, so callers get only the status.
LxStatus LaunchDefault(const std::string& uri) {
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
    if (launched) return 0;
    LxStatus status = kLxFileFailed;
    if (error != nullptr) {
        if (error->domain == G_IO_ERROR &&
            (error->code == G_IO_ERROR_NOT_SUPPORTED || error->code == G_IO_ERROR_NOT_FOUND)) {
            status = kLxFileNotSupported;
        }
        g_error_free(error);
    }
    return status;
}

// The user's stored double-click time, or 0. The memory backend, which GLib falls back to
// when no settings store is installed, holds only the schema's default, not the user's choice.
int32_t DesktopDoubleClickTime() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) return 0;
    GSettingsSchema* schema =
        g_settings_schema_source_lookup(source, "org.gnome.desktop.peripherals.mouse", TRUE);
    if (schema == nullptr) return 0;
    int32_t time = 0;
    if (g_settings_schema_has_key(schema, "double-click")) {
        GSettingsBackend* backend = g_settings_backend_get_default();
        // With the memory backend, time stays 0 so DoubleClickTime uses its own default. The
        // backend is a new reference either way and is released after this branch.
        if (std::strcmp(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") != 0) {
            GSettings* settings = g_settings_new_full(schema, backend, nullptr);
            time = g_settings_get_int(settings, "double-click");
            g_object_unref(settings);
        }
        g_object_unref(backend);
    }
    g_settings_schema_unref(schema);
    return time;
}

}  // namespace

LxRect CLxPosixSystemImp::WorkArea() const { return {0, 0, 1024, 768}; }

LxComputerInfo CLxPosixSystemImp::ComputerInfo() const {
    LxComputerInfo info;
    // The buffer is zero-filled and one byte longer than gethostname is told, so the name stays
    // terminated even when it is cut short. On failure info.computer keeps its default.
    char host[256] = {};
    if (gethostname(host, sizeof(host) - 1) == 0) info.computer = FromUtf8(host);
    info.user = FromUtf8(g_get_user_name());
    return info;
}

LxProcessorInfo CLxPosixSystemImp::ProcessorInfo() const {
    LxProcessorInfo info;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    if (processors > 0) info.processors = static_cast<int32_t>(processors);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        // The pages and page size are multiplied as 64-bit values so large memory cannot overflow
        // long on 32-bit systems. For example, 2,097,152 pages of 4,096 bytes give 8,589,934,592.
        info.memoryBytes = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
    }
    return info;
}

LxStatus CLxPosixSystemImp::OpenDocument(const std::string& path) {
    if (CLxFile(path).Attributes() == 0) return kLxFileNotFound;
    GFile* file = g_file_new_for_path(path.c_str());
    char* uri = g_file_get_uri(file);
    const LxStatus status = LaunchDefault(uri);
    g_free(uri);
    g_object_unref(file);
    return status;
}

LxStatus CLxPosixSystemImp::OpenWebAddress(const std::string& address) {
    if (address.empty()) return kLxFileInvalid;
    char* scheme = g_uri_parse_scheme(address.c_str());
    const bool hasScheme = scheme != nullptr;
    g_free(scheme);
    return LaunchDefault(hasScheme ? address : "https://" + address);
}

std::string CLxPosixSystemImp::TemporaryFolder() const {
    const char* folder = std::getenv("TMPDIR");
    if (folder != nullptr && folder[0] == '/' && CLxFile(folder).IsDirectory()) return folder;
    return "/tmp";
}

LxStatus CLxPosixSystemImp::UserBookFolder(std::string* folder) {
    const std::string path = LxPosixDataFolder() + "/Ovrel/User Data/Bookshelf";
    // *folder is written only when making the folders succeeded, so on failure the caller's string
    // is left unchanged.
    const LxStatus status = LxPosixMakeFolders(path);
    if (status == 0) *folder = path;
    return status;
}

LxLocalTime CLxPosixSystemImp::LocalTime() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    LxLocalTime time;
    // struct tm counts years from 1900 and months from 0, so the month becomes 1 to 12. The
    // weekday stays 0 for Sunday through 6, and the milliseconds are truncated from the same
    // reading.
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.weekday = local.tm_wday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    time.millisecond = static_cast<int32_t>(now.tv_nsec / 1000000);
    return time;
}

uint64_t CLxPosixSystemImp::MillisecondsSinceStart() const {
    timespec now{};
    // The monotonic clock is not moved by changes to the wall clock, but its origin is
    // unspecified, so only differences between calls mean anything. For example, 12 s and
    // 345,678,901 ns give 12,345.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

int32_t CLxPosixSystemImp::DoubleClickTime() const {
    // Asked once: the answer does not change while the program runs often enough to matter.
    static const int32_t time = DesktopDoubleClickTime();
    return time > 0 ? time : kDefaultDoubleClick;
}

CLxColor CLxPosixSystemImp::SystemColour(int32_t colourId) const {
    static constexpr uint8_t kClassic[][3] = {
        {212, 208, 200},  // 0 scroll bar
        {58, 110, 165},   // 1 desktop
        {10, 36, 106},    // 2 active caption
        {128, 128, 128},  // 3 inactive caption
        {212, 208, 200},  // 4 menu
        {255, 255, 255},  // 5 window
        {0, 0, 0},        // 6 window frame
        {0, 0, 0},        // 7 menu text
        {0, 0, 0},        // 8 window text
        {255, 255, 255},  // 9 caption text
        {212, 208, 200},  // 10 active border
        {212, 208, 200},  // 11 inactive border
        {128, 128, 128},  // 12 application workspace
        {10, 36, 106},    // 13 selection
        {255, 255, 255},  // 14 selected text
        {212, 208, 200},  // 15 button face
        {128, 128, 128},  // 16 button shadow
        {128, 128, 128},  // 17 grey text
        {0, 0, 0},        // 18 button text
        {212, 208, 200},  // 19 inactive caption text
        {255, 255, 255},  // 20 button highlight
        {64, 64, 64},     // 21 dark shadow
        {212, 208, 200},  // 22 light edge
        {0, 0, 0},        // 23 tooltip text
        {255, 255, 225},  // 24 tooltip background
    };
    // Ids outside the table's 25 rows give a default-constructed CLxColor instead of reading past
    // the table.
    if (colourId < 0 || colourId >= static_cast<int32_t>(std::size(kClassic))) return CLxColor();
    const uint8_t* rgb = kClassic[colourId];
    return CLxColor(rgb[0], rgb[1], rgb[2]);
}

void* CLxPosixSystemImp::OpenSystemLibrary(const std::string& name) {
    // RTLD_NOW resolves every symbol at load, so a missing dependency shows up here as null.
    // RTLD_LOCAL keeps this library's symbols from resolving those of libraries loaded later.
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* CLxPosixSystemImp::LibraryFunction(void* library, const std::string& function) {
    // A null handle is refused because dlsym given a null handle may search the default scope on
    // some systems and find functions outside any opened library.
    if (library == nullptr) return nullptr;
    return dlsym(library, function.c_str());
}

CLxString CLxPosixSystemImp::UserLanguage(CLxString* locale) const {
    const char* found = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            found = value;
            break;
        }
    }
    // The locale reported is the variable's raw text, or "C" when none is set. The language comes
    // from the same text, and LxLanguageOfLocale handles null.
    if (locale != nullptr) *locale = FromUtf8(found != nullptr ? found : "C");
    return CLxString::FromNarrow(LxLanguageOfLocale(found));
}

const char* LxLanguageOfLocale(const char* locale) {
    static constexpr const char* kLanguages[] = {"en", "fr", "de", "it", "es"};
    if (locale == nullptr) return "en";
    // The language is what comes before the territory, the codeset and the modifier.
    const size_t length = std::strcspn(locale, "_.@");
    if (length != 2) return "en";
    for (const char* language : kLanguages) {
        // The comparison ignores ASCII case, so FR_fr also gives "fr". The returned pointer is the
        // table's literal and stays valid for the whole program.
        if (g_ascii_tolower(locale[0]) == language[0] && g_ascii_tolower(locale[1]) == language[1]) {
            return language;
        }
    }
    return "en";
}

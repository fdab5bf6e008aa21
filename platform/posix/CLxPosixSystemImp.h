/** @file CLxPosixSystemImp.h
 ** System services on POSIX without a display; GUI backends derive from it and answer the
 ** display's slots themselves. **/
#pragma once

#include "ILxSystemImp.h"

// Everything that needs no display is answered here: identity, time, folders, the desktop's
// programs (through GIO), the user's language. The display's slots (work area, cursor, beep,
// colour chooser, mouse position, system colours) get fixed neutral answers, which a GUI
// backend replaces by overriding them.
class CLxPosixSystemImp : public ILxSystemImp {
public:
    int32_t PlatformId() const override { return kLxPlatformThis; }
    // 1024 x 768 at (0, 0).
    LxRect WorkArea() const override;
    void SetCursor(int32_t) override {}
    void Beep() override {}
    bool ChooseColour(CLxColor&) override { return false; }
    LxComputerInfo ComputerInfo() const override;
    LxProcessorInfo ProcessorInfo() const override;
    std::string SystemFolder() const override { return "/usr/lib"; }
    // Both go to the desktop's default program through GIO, never through a shell: a path
    // becomes a file:// address. A missing document is kLxFileNotFound, no program for it
    // kLxFileNotSupported, any other failure kLxFileFailed.
    LxStatus OpenDocument(const std::string& path) override;
    // An address without a scheme is taken as https://.
    LxStatus OpenWebAddress(const std::string& address) override;
    // $TMPDIR when it names a folder, else /tmp.
    std::string TemporaryFolder() const override;
    // $XDG_DATA_HOME/Ovrel/User Data/Bookshelf (default ~/.local/share).
    LxStatus UserBookFolder(std::string* folder) override;
    LxLocalTime LocalTime() const override;
    uint64_t MillisecondsSinceStart() const override;
    // The desktop's setting when GSettings has one stored for the user, else 500.
    int32_t DoubleClickTime() const override;
    LxPoint MousePosition() const override { return {}; }
    // The classic desktop's colours by the classic ids (0 scroll bar ... 24 tooltip
    // background); black for any other id.
    CLxColor SystemColour(int32_t colourId) const override;
    void* OpenSystemLibrary(const std::string& name) override;
    void* LibraryFunction(void* library, const std::string& function) override;
    // From LC_ALL, else LC_MESSAGES, else LANG (the first that is set and not empty).
    CLxString UserLanguage(CLxString* locale) const override;
};

// The interface language for a locale name ("fr_CA.UTF-8" gives "fr"): one of "en", "fr",
// "de", "it", "es"; "en" for any other, for "C", "POSIX", nonsense, null or empty.
const char* LxLanguageOfLocale(const char* locale);

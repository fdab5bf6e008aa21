/** @file ILxSystemImp.h
 ** The platform's system services: identity, time, folders, the desktop's programs, the
 ** user's language, and the display's cursor, work area, colours and pointer. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CLxColor.h"
#include "CLxString.h"
#include "LxGeometry.h"
#include "LxStatus.h"

// The platform identifiers of slot 1: 1 is the one whose text lines end in U+000D, and whose
// windows the shell sizes one pixel smaller.
inline constexpr int32_t kLxPlatformClassic = 1;
inline constexpr int32_t kLxPlatformThis = 3;

// Framework cursor ids (slot 3); any other id shows the arrow.
enum class LxCursor : int32_t {
    Arrow = 0,
    Text = 1,
    Wait = 2,
    ResizeLeftRight = 4,
    ResizeUpDown = 5,
    ResizeDiagonal = 6,
    Hand = 7,
};

struct LxLocalTime {
    int32_t year = 0;
    int32_t month = 0;  // 1 to 12
    int32_t day = 0;    // 1 to 31
    int32_t weekday = 0;  // 0 Sunday to 6 Saturday
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
};

struct LxComputerInfo {
    CLxString computer;  // the machine's name
    CLxString user;      // the user's login name
    CLxString keyboard;  // the keyboard layout's name, empty when unknown
};

struct LxProcessorInfo {
    int32_t processors = 1;     // processors online
    uint64_t memoryBytes = 0;   // physical memory, 0 when unknown
};

// One per program. Slots 2 to 5, 18 and 20 need the display and are answered by a GUI
// backend; a backend without a display answers them neutrally (see platform/README.md).
class ILxSystemImp {
public:
    virtual ~ILxSystemImp() = default;

    // 1: kLxPlatformThis on this platform.
    virtual int32_t PlatformId() const = 0;
    // 2: the part of the main screen that windows may use.
    virtual LxRect WorkArea() const = 0;
    // 3: shows the mouse cursor with a framework cursor id (LxCursor).
    virtual void SetCursor(int32_t cursorId) = 0;
    // 4.
    virtual void Beep() = 0;
    // 5: lets the user choose a colour, starting from `colour`; false when cancelled.
    virtual bool ChooseColour(CLxColor& colour) = 0;
    // 6, 7.
    virtual LxComputerInfo ComputerInfo() const = 0;
    virtual LxProcessorInfo ProcessorInfo() const = 0;
    // 8: the folder of the system's libraries.
    virtual std::string SystemFolder() const = 0;
    // 9: opens a document with the program the desktop associates with it.
    virtual LxStatus OpenDocument(const std::string& path) = 0;
    // 10: opens a web address in the user's browser.
    virtual LxStatus OpenWebAddress(const std::string& address) = 0;
    // 11: the folder for temporary files.
    virtual std::string TemporaryFolder() const = 0;
    // 12: nothing.
    virtual void Reserved12() {}
    // 13: the user's book folder, created with its parents when missing.
    virtual LxStatus UserBookFolder(std::string* folder) = 0;
    // 14.
    virtual LxLocalTime LocalTime() const = 0;
    // 15: always 255.
    virtual int32_t Constant255() const { return 255; }
    // 16: milliseconds on a clock that never goes back, counted from an arbitrary start.
    virtual uint64_t MillisecondsSinceStart() const = 0;
    // 17: the longest gap between the clicks of a double click.
    virtual int32_t DoubleClickTime() const = 0;
    // 18: the mouse pointer on the screen.
    virtual LxPoint MousePosition() const = 0;
    // 19: always 500 (milliseconds).
    virtual int32_t Constant500() const { return 500; }
    // 20: a system colour by framework colour id.
    virtual CLxColor SystemColour(int32_t colourId) const = 0;
    // 21: 1 for 0, any other flag as it is.
    virtual int32_t NormalizeFlag(int32_t flag) const { return flag == 0 ? 1 : flag; }
    // 22: nothing.
    virtual void Reserved22() {}
    // 23: opens a system library by name (null when it cannot be opened); 24: a function of
    // a library opened so (null when it has none of that name). Libraries stay open.
    virtual void* OpenSystemLibrary(const std::string& name) = 0;
    virtual void* LibraryFunction(void* library, const std::string& function) = 0;
    // 25: the user's interface language as one of "en", "fr", "de", "it", "es" ("en" for any
    // other), and the locale it came from as the system names it.
    virtual CLxString UserLanguage(CLxString* locale) const = 0;

    // The program's system services, from the installed factory (LxPlatform.h).
    static std::unique_ptr<ILxSystemImp> Create();
};

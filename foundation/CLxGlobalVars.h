/** @file CLxGlobalVars.h
 ** The process-wide record: log sinks, the type-factory list, the typed-object serial counter
 ** and the GUI layers' process-wide objects. **/
#pragma once

#include <cstdarg>
#include <cstdint>

class CLxTypeFactory;
// Owned and created by the layers above (the framework's application); the record only points
// at them, so that everything reaches them through one place.
class CLxApplication;
class CLxClipboard;
class CLxLocalStringManager;
class ILxSystemImp;
class IPrefsImp;

enum class LxLogLevel : int { Message = 0, Warning = 1, Error = 2 };

// Where in a user's file a log entry belongs; line 0 means "the file as a whole".
struct LxLogPlace {
    const char* file = nullptr;
    uint32_t line = 0;
    // The entry says again what an earlier entry said at the same place: the compiler's second
    // layout pass repeats the warnings of the first. A log that shows each warning once skips it.
    bool repeat = false;
};

// A log sink receives the formatted text of one entry. `place` is null when the entry
// concerns no place in a file.
using LxLogSink = void (*)(void* context, LxLogLevel level, const LxLogPlace* place,
                           const char* text);

class CLxGlobalVars {
public:
    // The one instance, created on first use.
    static CLxGlobalVars& Get();
    // Deletes the instance (and the factories it owns); the next Get() makes a fresh one.
    static void Destroy();

    // Log sinks. Until a sink is installed, entries are written to standard output.
    void SetLogSink(LxLogSink sink, void* context);
    void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Warning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Message(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ErrorAt(const LxLogPlace& place, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    void WarningAt(const LxLogPlace& place, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    void Log(LxLogLevel level, const LxLogPlace* place, const char* format, va_list args);
    // An entry whose text is already formatted.
    void LogText(LxLogLevel level, const LxLogPlace* place, const char* text);

    // Type factories: the factory registered last is asked first. The list owns them.
    void RegisterFactory(CLxTypeFactory* factory);
    CLxTypeFactory* FirstFactory() const { return m_firstFactory; }

    // Typed-object serial numbers: returns the current value and raises it by one.
    uint32_t TakeSerial() { return m_serial++; }

    // The GUI layers' objects, null until their owner registers them. Not owned here.
    CLxApplication* Application() const { return m_application; }
    void SetApplication(CLxApplication* application) { m_application = application; }
    CLxClipboard* Clipboard() const { return m_clipboard; }
    void SetClipboard(CLxClipboard* clipboard) { m_clipboard = clipboard; }
    ILxSystemImp* System() const { return m_system; }
    void SetSystem(ILxSystemImp* system) { m_system = system; }
    IPrefsImp* Preferences() const { return m_preferences; }
    void SetPreferences(IPrefsImp* preferences) { m_preferences = preferences; }
    CLxLocalStringManager* Strings() const { return m_strings; }
    void SetStrings(CLxLocalStringManager* strings) { m_strings = strings; }

    // Open modal dialogs; while there is one, Quit is disabled.
    int32_t ModalDialogCount() const { return m_modalDialogs; }
    void EnterModalDialog() { ++m_modalDialogs; }
    void LeaveModalDialog() {
        if (m_modalDialogs > 0) --m_modalDialogs;
    }

private:
    CLxGlobalVars() = default;
    ~CLxGlobalVars();
    CLxGlobalVars(const CLxGlobalVars&) = delete;
    CLxGlobalVars& operator=(const CLxGlobalVars&) = delete;

    LxLogSink m_sink = nullptr;
    void* m_sinkContext = nullptr;
    CLxTypeFactory* m_firstFactory = nullptr;
    uint32_t m_serial = 1;
    CLxApplication* m_application = nullptr;
    CLxClipboard* m_clipboard = nullptr;
    ILxSystemImp* m_system = nullptr;
    IPrefsImp* m_preferences = nullptr;
    CLxLocalStringManager* m_strings = nullptr;
    int32_t m_modalDialogs = 0;
};

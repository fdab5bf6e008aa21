/** @file CLxGlobalVars.h
 ** The process-wide record: log sinks, the type-factory list and the typed-object serial counter. **/
#pragma once

#include <cstdarg>
#include <cstdint>

class CLxTypeFactory;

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

private:
    CLxGlobalVars() = default;
    ~CLxGlobalVars();
    CLxGlobalVars(const CLxGlobalVars&) = delete;
    CLxGlobalVars& operator=(const CLxGlobalVars&) = delete;

    LxLogSink m_sink = nullptr;
    void* m_sinkContext = nullptr;
    CLxTypeFactory* m_firstFactory = nullptr;
    uint32_t m_serial = 1;
};

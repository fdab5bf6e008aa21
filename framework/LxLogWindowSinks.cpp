/** @file LxLogWindowSinks.cpp
 ** The log sinks that report into the log window. **/
#include "LxLogWindowSinks.h"

#include <cstdio>

#include "CLxApplication.h"
#include "CLxGlobalVars.h"
#include "CLxLogWindow.h"

namespace {
void ReportToLogWindow(void*, LxLogLevel level, const LxLogPlace* place, const char* text) {
    CLxApplication* application = CLxGlobalVars::Get().Application();
    // Before an application exists or once it has ended, only the text goes to standard output,
    // with a newline; level and place are dropped.
    if (!application || application->RunState() == LxRunState::Ended) {
        fputs(text, stdout);
        fputc('\n', stdout);
        return;
    }
    CLxLogWindow::Shared().Report(level, place, text);
}
}  // namespace

// The context pointer is null; ReportToLogWindow ignores it.
void LxInstallLogWindowSinks() { CLxGlobalVars::Get().SetLogSink(ReportToLogWindow, nullptr); }

void LxRemoveLogWindowSinks() { CLxGlobalVars::Get().SetLogSink(nullptr, nullptr); }

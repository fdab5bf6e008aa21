/** @file LxLogWindowSinks.h
 ** The log sinks that report into the log window. **/
#pragma once

// Points the log sinks of CLxGlobalVars at the log window (made on the first report). While no
// application runs (before it starts, after it ended) entries go to standard output, as they
// do before the sinks are installed.
void LxInstallLogWindowSinks();
// Standard output again.
void LxRemoveLogWindowSinks();

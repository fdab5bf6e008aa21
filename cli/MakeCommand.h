/** @file MakeCommand.h
 ** folian-book make: compiles an OML file into an HDB book. **/
#pragma once

#include "CommandLine.h"

// Runs the compile, printing its log on standard error. Returns the exit status: 0 when the
// book was written, 1 when it was not.
int RunMakeCommand(const MakeOptions& options);

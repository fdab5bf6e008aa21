/** @file main.cpp
 ** folian-book: makes and inspects books from the command line, without a display. **/
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "ConvertCommand.h"
#include "DumpCommand.h"
#include "LxPosixPlatform.h"
#include "MakeCommand.h"

namespace {
// Exit status for a command line that does not parse, and for a command value the switch below
// does not handle; make and dump themselves return 0 or 1.
constexpr int kUsageError = 2;
}

int main(int argc, char** argv) {
    LxUsePosixPlatform();
    // argv[0], the program's own name, is skipped, and the views point into argv, which outlives
    // every command.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    CliOptions options;
    std::string error;
    // On a parse failure the message and then the whole usage text go to standard error, while
    // help prints the usage on standard output with status 0.
    if (!ParseCommandLine(args, options, error)) {
        fprintf(stderr, "folian-book: %s\n\n%s", error.c_str(), UsageText());
        return kUsageError;
    }
    switch (options.command) {
        case CliCommand::Help:
            fputs(UsageText(), stdout);
            return 0;
        case CliCommand::Make:
            return RunMakeCommand(options.make);
        case CliCommand::Convert:
            return RunConvertCommand(options.convert);
        case CliCommand::Dump:
            return RunDumpCommand(options.dump, stdout, stderr);
    }
    // Reached only when options.command holds none of the four handled values.
    return kUsageError;
}

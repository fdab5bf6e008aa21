/** @file CommandLine.h
 ** The arguments of folian-book: its commands, their options and the default output name. **/
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class CliCommand { Help, Make, Convert, Dump };
enum class PageTableChoice { None, Small, Large };

struct MakeOptions {
    std::string input;
    std::optional<std::string> output;
    // Book information given on the command line, already in the device character set;
    // each one set replaces the header comment's field.
    std::optional<std::string> title;
    std::optional<std::string> author;
    std::optional<std::string> publisher;
    std::optional<std::string> eisbn;
    std::optional<std::string> copyright;
    // Threads that compress the book's records; unset: one per processor.
    std::optional<unsigned> threads;
};

struct ConvertOptions {
    std::string input;
    std::optional<std::string> output;
};

struct DumpOptions {
    std::string input;
    bool text = false;
    PageTableChoice pages = PageTableChoice::None;
    std::string extractImages;  // a folder to write the image records' PNG data to, if set
};

struct CliOptions {
    CliCommand command = CliCommand::Help;
    MakeOptions make;
    ConvertOptions convert;
    DumpOptions dump;
};

// Parses the arguments after the program name. False on a usage error, described in `error`.
bool ParseCommandLine(const std::vector<std::string_view>& args, CliOptions& out,
                      std::string& error);

// The book file made from `input` when no output is given: a ".oml" or ".txt" ending, in any
// letter case, becomes ".hdb"; any other name gets ".hdb" appended.
std::string DefaultBookPath(std::string_view input);

// The OML file converted from `input` when no output is given: the name's ending (from its
// last dot) becomes ".oml"; a name without one gets ".oml" appended.
std::string DefaultOmlPath(std::string_view input);

// The usage text printed by --help and after a usage error.
const char* UsageText();

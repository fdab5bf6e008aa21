/** @file CommandLine.cpp
 ** Parsing of folian-book's arguments; one small parser per command. **/
#include "CommandLine.h"

#include <strings.h>

#include "DeviceText.h"

namespace {
// Walks the arguments of one command, handing out option values in both the "--name value"
// and the "--name=value" form.
class ArgumentWalker {
public:
    ArgumentWalker(const std::vector<std::string_view>& args, std::string& error)
        : m_args(args), m_error(error) {}

    bool Done() const { return m_next >= m_args.size(); }
    std::string_view Next() { return m_args[m_next++]; }

    // True when `arg` is the option `name`; its value is then taken into `value`.
    bool Option(std::string_view arg, std::string_view name, std::string& value, bool* failed) {
        if (arg == name) {
            if (Done()) {
                m_error = "option " + std::string(name) + " needs a value";
                *failed = true;
                return true;
            }
            value = std::string(Next());
            return true;
        }
        if (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
            arg[name.size()] == '=' && name.substr(0, 2) == "--") {
            value = std::string(arg.substr(name.size() + 1));
            return true;
        }
        return false;
    }

private:
    const std::vector<std::string_view>& m_args;
    size_t m_next = 0;
    std::string& m_error;
};

bool TakeInput(std::string_view arg, std::string& input, std::string& error) {
    if (!input.empty()) {
        error = "more than one input file: \"" + input + "\" and \"" + std::string(arg) + "\"";
        return false;
    }
    if (arg.empty()) {
        error = "the input file name is empty";
        return false;
    }
    input = std::string(arg);
    return true;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Book information on the command line is UTF-8; the book stores device bytes.
bool TakeBookField(std::string_view flag, const std::string& value,
                   std::optional<std::string>& field, std::string& error) {
    std::string bytes;
    if (!Utf8ToDevice(value, bytes)) {
        error = "the value of " + std::string(flag) +
                " is not UTF-8 text that the book's character set can hold";
        return false;
    }
    field = std::move(bytes);
    return true;
}

bool ParseMake(const std::vector<std::string_view>& args, CliOptions& out, std::string& error) {
    MakeOptions& o = out.make;
    ArgumentWalker walk(args, error);
    bool optionsEnded = false;
    while (!walk.Done()) {
        std::string_view arg = walk.Next();
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!TakeInput(arg, o.input, error)) return false;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (IsHelp(arg)) {
            out.command = CliCommand::Help;
            return true;
        }
        struct Field {
            std::string_view flag;
            std::optional<std::string>* field;
        };
        const Field fields[] = {{"--title", &o.title},
                                {"--author", &o.author},
                                {"--publisher", &o.publisher},
                                {"--eisbn", &o.eisbn},
                                {"--copyright", &o.copyright}};
        std::string value;
        bool failed = false;
        bool known = false;
        if (walk.Option(arg, "-o", value, &failed) ||
            walk.Option(arg, "--output", value, &failed)) {
            if (failed) return false;
            if (value.empty()) {
                error = "the output file name is empty";
                return false;
            }
            o.output = value;
            known = true;
        }
        for (const Field& f : fields) {
            if (known || !walk.Option(arg, f.flag, value, &failed)) continue;
            if (failed || !TakeBookField(f.flag, value, *f.field, error)) return false;
            known = true;
        }
        if (!known) {
            error = "unknown option for make: " + std::string(arg);
            return false;
        }
    }
    if (o.input.empty()) {
        error = "make needs an OML file";
        return false;
    }
    return true;
}

bool ParseConvert(const std::vector<std::string_view>& args, CliOptions& out, std::string& error) {
    ConvertOptions& o = out.convert;
    ArgumentWalker walk(args, error);
    bool optionsEnded = false;
    while (!walk.Done()) {
        std::string_view arg = walk.Next();
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!TakeInput(arg, o.input, error)) return false;
            continue;
        }
        std::string value;
        bool failed = false;
        if (arg == "--") {
            optionsEnded = true;
        } else if (IsHelp(arg)) {
            out.command = CliCommand::Help;
            return true;
        } else if (walk.Option(arg, "-o", value, &failed) ||
                   walk.Option(arg, "--output", value, &failed)) {
            if (failed) return false;
            if (value.empty()) {
                error = "the output file name is empty";
                return false;
            }
            o.output = value;
        } else {
            error = "unknown option for convert: " + std::string(arg);
            return false;
        }
    }
    if (o.input.empty()) {
        error = "convert needs an input file";
        return false;
    }
    return true;
}

bool ParseDump(const std::vector<std::string_view>& args, CliOptions& out, std::string& error) {
    DumpOptions& o = out.dump;
    ArgumentWalker walk(args, error);
    bool optionsEnded = false;
    while (!walk.Done()) {
        std::string_view arg = walk.Next();
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!TakeInput(arg, o.input, error)) return false;
            continue;
        }
        std::string value;
        bool failed = false;
        if (arg == "--") {
            optionsEnded = true;
        } else if (IsHelp(arg)) {
            out.command = CliCommand::Help;
            return true;
        } else if (arg == "--text") {
            o.text = true;
        } else if (walk.Option(arg, "--pages", value, &failed)) {
            if (failed) return false;
            if (value == "small") {
                o.pages = PageTableChoice::Small;
            } else if (value == "large") {
                o.pages = PageTableChoice::Large;
            } else {
                error = "--pages takes \"small\" or \"large\", not \"" + value + "\"";
                return false;
            }
        } else if (walk.Option(arg, "--extract-images", value, &failed)) {
            if (failed) return false;
            if (value.empty()) {
                error = "the folder of --extract-images is empty";
                return false;
            }
            o.extractImages = value;
        } else {
            error = "unknown option for dump: " + std::string(arg);
            return false;
        }
    }
    if (o.input.empty()) {
        error = "dump needs an HDB file";
        return false;
    }
    return true;
}
}  // namespace

bool ParseCommandLine(const std::vector<std::string_view>& args, CliOptions& out,
                      std::string& error) {
    out = CliOptions();
    error.clear();
    if (args.empty()) {
        error = "no command given";
        return false;
    }
    std::string_view command = args[0];
    std::vector<std::string_view> rest(args.begin() + 1, args.end());
    if (IsHelp(command) || command == "help") {
        out.command = CliCommand::Help;
        return true;
    }
    if (command == "make") {
        out.command = CliCommand::Make;
        return ParseMake(rest, out, error);
    }
    if (command == "convert") {
        out.command = CliCommand::Convert;
        return ParseConvert(rest, out, error);
    }
    if (command == "dump") {
        out.command = CliCommand::Dump;
        return ParseDump(rest, out, error);
    }
    error = "unknown command: " + std::string(command);
    return false;
}

std::string DefaultBookPath(std::string_view input) {
    size_t nameStart = input.rfind('/');
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    std::string_view name = input.substr(nameStart);
    if (name.size() >= 4) {
        std::string ending(name.substr(name.size() - 4));
        if (strcasecmp(ending.c_str(), ".oml") == 0 || strcasecmp(ending.c_str(), ".txt") == 0) {
            return std::string(input.substr(0, input.size() - 4)) + ".hdb";
        }
    }
    return std::string(input) + ".hdb";
}

std::string DefaultOmlPath(std::string_view input) {
    size_t nameStart = input.rfind('/');
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    const size_t dot = input.rfind('.');
    // A leading dot names a hidden file, not an ending.
    if (dot != std::string_view::npos && dot > nameStart) {
        return std::string(input.substr(0, dot)) + ".oml";
    }
    return std::string(input) + ".oml";
}

const char* UsageText() {
    return "usage: folian-book make BOOK.oml [-o BOOK.hdb] [--title T] [--author A]\n"
           "                        [--publisher P] [--eisbn E] [--copyright C]\n"
           "       folian-book convert INPUT [-o OUTPUT.oml]\n"
           "       folian-book dump BOOK.hdb [--text] [--pages small|large]\n"
           "                        [--extract-images DIR]\n"
           "       folian-book --help\n"
           "\n"
           "make  compiles an OML book into an HDB book file. The output defaults to the\n"
           "      input's name ending in .hdb; the book information defaults to the fields\n"
           "      of the file's header comment, and each flag given replaces one of them.\n"
           "      Exit status: 0 when the book was written, 1 when it was not, 2 for a\n"
           "      usage error.\n"
           "convert  turns an OML, plain text, RTF, HTML or package (.opf) file into an OML\n"
           "      file with its images, as PNG files the book compiler accepts, in the folder\n"
           "      OUTPUT_img beside it. The output defaults to the input's name ending in\n"
           "      .oml. Exit status: 0 when the file and all its images were written, 1\n"
           "      when they were not, 2 for a usage error.\n"
           "dump  checks an HDB book file and prints its structure; --text adds the book's\n"
           "      text, --pages the small-font or large-font page table; --extract-images\n"
           "      writes each image's PNG data to DIR under the image's name. Exit status: 0\n"
           "      for a sound book, 1 for a damaged or foreign file or an image not\n"
           "      extracted, 2 for a usage error.\n";
}

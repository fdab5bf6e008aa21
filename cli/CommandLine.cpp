/** @file CommandLine.cpp
 ** Parsing of folian-book's arguments; one small parser per command. **/
#include "CommandLine.h"

#include <functional>

#include "LxAscii.h"
#include "LxUtf8.h"

namespace {
// Walks the arguments of one command, handing out option values in both the "--name value"
// and the "--name=value" form.
class ArgumentWalker {
public:
    // Keeps references to both the argument list and the error string, so both must outlive the
    // walker. It starts before the first argument.
    ArgumentWalker(const std::vector<std::string_view>& args, std::string& error)
        : m_args(args), m_error(error) {}

    // Done must be checked before each Next. Next indexes without a bounds check and then moves
    // past the argument it returned.
    bool Done() const { return m_next >= m_args.size(); }
    std::string_view Next() { return m_args[m_next++]; }

    // True when `arg` is the option `name`; its value is then taken into `value`.
    bool Option(std::string_view arg, std::string_view name, std::string& value, bool* failed) {
        // The separate form takes the following argument as the value whatever it looks like, so
        // "--title --author" sets the title to "--author".
        if (arg == name) {
            // An option given as the last argument has no value. The error is set and `failed` is
            // raised, yet true is still returned because the option was recognised. Callers can
            // then tell a missing value apart from an unknown option.
            if (Done()) {
                m_error = "option " + std::string(name) + " needs a value";
                *failed = true;
                return true;
            }
            value = std::string(Next());
            return true;
        }
        // The joined form is accepted only for names that start with "--", and only when '='
        // follows the full name. So "--outputs=x" does not match "--output", and "-o=x" is not
        // taken as "-o". An empty value after '=' comes back as an empty string for the caller to
        // judge.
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

// A second positional argument is a usage error rather than a replacement for the first one, and
// the message quotes both names.
bool TakeInput(std::string_view arg, std::string& input, std::string& error) {
    if (!input.empty()) {
        error = "more than one input file: \"" + input + "\" and \"" + std::string(arg) + "\"";
        return false;
    }
    // Empty arguments reach here because ParseCommand routes them to the input, and they are
    // refused.
    if (arg.empty()) {
        error = "the input file name is empty";
        return false;
    }
    input = std::string(arg);
    return true;
}

// Only these two spellings count here; the word "help" is recognised only in the command position,
// by ParseCommandLine.
bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// Book information on the command line is UTF-8; the book stores device bytes.
bool TakeBookField(std::string_view flag, const std::string& value,
                   std::optional<std::string>& field, std::string& error) {
    // The value is converted into a local string, so the field is set only when the whole value
    // converts. On failure the field keeps any earlier value.
    std::string bytes;
    if (!LxUtf8ToDevice(value, bytes)) {
        error = "the value of " + std::string(flag) +
                " is not UTF-8 text that the book's character set can hold";
        return false;
    }
    field = std::move(bytes);
    return true;
}

// What a command made of one of its options.
enum class OptionResult { Taken, Unknown, Failed };
using OptionHandler = std::function<OptionResult(std::string_view arg, ArgumentWalker& walk)>;

// The loop every command shares: one input file, "--" ending the options, help, and the
// command's own options through `option`.
bool ParseCommand(const std::vector<std::string_view>& args, std::string_view name,
                  const char* inputMissing, std::string& input, CliOptions& out, std::string& error,
                  const OptionHandler& option) {
    // The walker shares `args` and `error` with this call, so handlers that call walk.Option
    // report a missing value through the same `error`.
    ArgumentWalker walk(args, error);
    bool optionsEnded = false;
    while (!walk.Done()) {
        std::string_view arg = walk.Next();
        // After "--", and for any argument not starting with '-', the argument is the input file.
        // A lone "-" is also taken as a file name rather than as an option.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!TakeInput(arg, input, error)) return false;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (IsHelp(arg)) {
            // Help wins at once: later arguments are not read, no input is required, and the
            // command already set by ParseCommandLine is replaced by Help.
            out.command = CliCommand::Help;
            return true;
        } else {
            // Handlers get the walker so that an option can consume the next argument as its
            // value. Taken continues the loop.
            const OptionResult result = option(arg, walk);
            if (result == OptionResult::Failed) return false;
            if (result == OptionResult::Unknown) {
                error = "unknown option for " + std::string(name) + ": " + std::string(arg);
                return false;
            }
        }
    }
    // The input is checked after the loop, so it may come before, between or after the options.
    if (input.empty()) {
        error = inputMissing;
        return false;
    }
    return true;
}

// "-o FILE" and "--output FILE", shared by the commands that write a file.
OptionResult TakeOutput(std::string_view arg, ArgumentWalker& walk,
                        std::optional<std::string>& output, std::string& error) {
    std::string value;
    bool failed = false;
    // Both spellings go through Option, and when neither matches, the argument is left for the
    // next handler. Example: "--output=book.hdb" matches the second call and sets value to
    // "book.hdb".
    if (!walk.Option(arg, "-o", value, &failed) && !walk.Option(arg, "--output", value, &failed)) {
        return OptionResult::Unknown;
    }
    if (failed) return OptionResult::Failed;
    // Both "-o ''" and "--output=" give an empty value, which is refused here rather than used as
    // a path.
    if (value.empty()) {
        error = "the output file name is empty";
        return OptionResult::Failed;
    }
    output = value;
    return OptionResult::Taken;
}

// "--threads N": a whole number from 1 to kMaxThreads.
OptionResult TakeThreads(std::string_view arg, ArgumentWalker& walk,
                         std::optional<unsigned>& threads, std::string& error) {
    constexpr unsigned kMaxThreads = 64;
    std::string value;
    bool failed = false;
    if (!walk.Option(arg, "--threads", value, &failed)) return OptionResult::Unknown;
    if (failed) return OptionResult::Failed;
    unsigned number = 0;
    // Values longer than three characters are refused before any arithmetic, so the running number
    // cannot overflow. Leading zeros are allowed, so "064" gives 64.
    bool digits = !value.empty() && value.size() <= 3;
    for (const char c : value) {
        // Once a non-digit is seen, `digits` stays false and accumulation stops. Example: "12a" is
        // refused at 'a'. "0" gives 0, which fails the range test below, and so does "100".
        if (c < '0' || c > '9') digits = false;
        if (digits) number = number * 10 + static_cast<unsigned>(c - '0');
    }
    if (!digits || number < 1 || number > kMaxThreads) {
        error = "--threads takes a number from 1 to " + std::to_string(kMaxThreads) + ", not \"" +
                value + "\"";
        return OptionResult::Failed;
    }
    threads = number;
    return OptionResult::Taken;
}

bool ParseMake(const std::vector<std::string_view>& args, CliOptions& out, std::string& error) {
    // The options are written straight into `out.make`; fields not given keep the defaults from
    // ParseCommandLine's reset.
    MakeOptions& o = out.make;
    struct Field {
        std::string_view flag;
        std::optional<std::string>* field;
    };
    // Maps each book-information flag to the field it fills, so that one loop below handles all
    // five. TakeBookField converts each value from UTF-8 to device bytes.
    const Field fields[] = {{"--title", &o.title},
                            {"--author", &o.author},
                            {"--publisher", &o.publisher},
                            {"--eisbn", &o.eisbn},
                            {"--copyright", &o.copyright}};
    return ParseCommand(args, "make", "make needs an OML file", o.input, out, error,
                        [&](std::string_view arg, ArgumentWalker& walk) {
                            // Handlers are tried in turn and the first answer other than Unknown
                            // decides. An argument matched by an earlier handler never reaches the
                            // later ones.
                            const OptionResult output = TakeOutput(arg, walk, o.output, error);
                            if (output != OptionResult::Unknown) return output;
                            const OptionResult threads = TakeThreads(arg, walk, o.threads, error);
                            if (threads != OptionResult::Unknown) return threads;
                            std::string value;
                            bool failed = false;
                            // `value` is shared across iterations, but Option writes it only when
                            // it returns true, so a flag that does not match leaves it untouched.
                            for (const Field& f : fields) {
                                if (!walk.Option(arg, f.flag, value, &failed)) continue;
                                // A repeated flag replaces its earlier value, because the field is
                                // simply assigned again.
                                if (failed || !TakeBookField(f.flag, value, *f.field, error)) {
                                    return OptionResult::Failed;
                                }
                                return OptionResult::Taken;
                            }
                            return OptionResult::Unknown;
                        });
}

bool ParseConvert(const std::vector<std::string_view>& args, CliOptions& out, std::string& error) {
    ConvertOptions& o = out.convert;
    return ParseCommand(args, "convert", "convert needs an input file", o.input, out, error,
                        [&](std::string_view arg, ArgumentWalker& walk) {
                            // convert has only the output option; ParseCommand reports anything
                            // else as an unknown option.
                            return TakeOutput(arg, walk, o.output, error);
                        });
}

bool ParseDump(const std::vector<std::string_view>& args, CliOptions& out, std::string& error) {
    DumpOptions& o = out.dump;
    return ParseCommand(args, "dump", "dump needs an HDB file", o.input, out, error,
                        [&](std::string_view arg, ArgumentWalker& walk) {
                            std::string value;
                            bool failed = false;
                            // "--text" is a bare switch matched exactly, so "--text=yes" is an
                            // unknown option.
                            if (arg == "--text") {
                                o.text = true;
                            } else if (walk.Option(arg, "--pages", value, &failed)) {
                                if (failed) return OptionResult::Failed;
                                // Values are matched exactly and case-sensitively, so "Small" is
                                // refused.
                                if (value == "small") {
                                    o.pages = PageTableChoice::Small;
                                } else if (value == "large") {
                                    o.pages = PageTableChoice::Large;
                                } else {
                                    error = "--pages takes \"small\" or \"large\", not \"" + value +
                                            "\"";
                                    return OptionResult::Failed;
                                }
                            } else if (walk.Option(arg, "--extract-images", value, &failed)) {
                                if (failed) return OptionResult::Failed;
                                if (value.empty()) {
                                    error = "the folder of --extract-images is empty";
                                    return OptionResult::Failed;
                                }
                                // The folder is stored as given; whether it exists is checked only
                                // when the images are extracted.
                                o.extractImages = value;
                            } else {
                                return OptionResult::Unknown;
                            }
                            return OptionResult::Taken;
                        });
}
}  // namespace

bool ParseCommandLine(const std::vector<std::string_view>& args, CliOptions& out,
                      std::string& error) {
    // Resets all options and the error, so nothing from an earlier parse survives, even on a
    // failing return.
    out = CliOptions();
    error.clear();
    if (args.empty()) {
        error = "no command given";
        return false;
    }
    std::string_view command = args[0];
    // The command name is split off, and the command parsers see only the arguments after it.
    std::vector<std::string_view> rest(args.begin() + 1, args.end());
    // "help", "--help" and "-h" in the command position all ask for help, and anything after them
    // is ignored.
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
    // Only '/' separates folders here. The extension test looks at the final name alone, so a dot
    // in a folder name does not count.
    size_t nameStart = input.rfind('/');
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    std::string_view name = input.substr(nameStart);
    // The name itself must have at least four characters. For example, "notes/Book.OML" becomes
    // "notes/Book.hdb", and "notes/book.html" becomes "notes/book.html.hdb".
    if (name.size() >= 4) {
        if (LxAsciiEndsWithNoCase(name, ".oml") || LxAsciiEndsWithNoCase(name, ".txt")) {
            return std::string(input.substr(0, input.size() - 4)) + ".hdb";
        }
    }
    return std::string(input) + ".hdb";
}

std::string DefaultOmlPath(std::string_view input) {
    size_t nameStart = input.rfind('/');
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    // The last dot anywhere in the path is found first. It is then kept only if it lies within the
    // file name, after the name's first character.
    const size_t dot = input.rfind('.');
    // A leading dot names a hidden file, not an ending.
    if (dot != std::string_view::npos && dot > nameStart) {
        // Examples: "dir/book.rtf" becomes "dir/book.oml". "a.b/readme" has its dot before
        // nameStart, so it becomes "a.b/readme.oml". "dir/.profile" also gets ".oml" appended.
        return std::string(input.substr(0, dot)) + ".oml";
    }
    return std::string(input) + ".oml";
}

const char* UsageText() {
    // The text is one string literal made of adjacent pieces, so the returned pointer stays valid
    // for the whole run of the program.
    return "usage: folian-book make BOOK.oml [-o BOOK.hdb] [--title T] [--author A]\n"
           "                        [--publisher P] [--eisbn E] [--copyright C]\n"
           "                        [--threads N]\n"
           "       folian-book convert INPUT [-o OUTPUT.oml]\n"
           "       folian-book dump BOOK.hdb [--text] [--pages small|large]\n"
           "                        [--extract-images DIR]\n"
           "       folian-book --help\n"
           "\n"
           "make  compiles an OML book into an HDB book file. The output defaults to the\n"
           "      input's name ending in .hdb; the book information defaults to the fields\n"
           "      of the file's header comment, and each flag given replaces one of them.\n"
           "      --threads sets how many threads compress the book (default: one per\n"
           "      processor, at most 8); the book is the same for any number.\n"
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

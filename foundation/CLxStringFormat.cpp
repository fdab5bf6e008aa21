/** @file CLxStringFormat.cpp
 ** printf-style formatting of a CLxString from a UTF-16 format. **/
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CLxString.h"
#include "LxCharTable.h"

namespace {
// Collects output up to the limit; everything past it is dropped.
class FormatOutput {
public:
    // Output stops at kFormatLimit (1023) units; any further Put is dropped.
    bool Full() const { return m_units.size() >= CLxString::kFormatLimit; }
    void Put(char16_t unit) {
        if (!Full()) m_units.push_back(unit);
    }
    void PutAscii(const std::string& text) {
        // Casting through unsigned char keeps bytes of 0x80 and above from being sign-extended
        // when widened.
        for (char c : text) Put(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    void Pad(int count) {
        for (int i = 0; i < count && !Full(); ++i) Put(u' ');
    }
    const std::vector<char16_t>& Units() const { return m_units; }

private:
    std::vector<char16_t> m_units;
};

struct Directive {
    std::string flags;
    // A width or precision of -1 means none was given.
    int width = -1;
    int precision = -1;
    std::string length;  // "", "hh", "h", "l", "ll", "j", "z", "t", "L"
    char16_t conversion = 0;
    bool leftAlign = false;
};

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

int ReadNumber(const char16_t*& p) {
    long value = 0;
    while (IsDigit(*p)) {
        // Digits past the cap are still consumed but no longer add up: "12345678" reads as
        // 1234567, which keeps the value well inside int.
        if (value < 1000000) value = value * 10 + (*p - u'0');
        ++p;
    }
    return static_cast<int>(value);
}

// Parses the part of a conversion after "%"; `p` ends past the conversion character.
void ParseDirective(const char16_t*& p, va_list* args, Directive& directive) {
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
        if (*p == u'-') directive.leftAlign = true;
        // Flags are kept in order so the narrow format can be rebuilt; '-' also sets leftAlign,
        // which PutText uses.
        directive.flags.push_back(static_cast<char>(*p++));
    }
    if (*p == u'*') {
        ++p;
        directive.width = va_arg(*args, int);
        if (directive.width < 0) {
            directive.leftAlign = true;
            directive.flags.push_back('-');
            // A negative '*' width means left alignment with its absolute value. INT32_MIN has no
            // positive counterpart, so it becomes 0.
            directive.width = directive.width == INT32_MIN ? 0 : -directive.width;
        }
    } else if (IsDigit(*p)) {
        directive.width = ReadNumber(p);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            ++p;
            directive.precision = va_arg(*args, int);
            // A negative '*' precision counts as none given.
            if (directive.precision < 0) directive.precision = -1;
        } else {
            directive.precision = ReadNumber(p);
        }
    }
    // Modifier letters are gathered as written. A combination other than the listed ones matches
    // no branch below and is read as a plain int or unsigned.
    while (*p == u'h' || *p == u'l' || *p == u'j' || *p == u'z' || *p == u't' || *p == u'L') {
        directive.length.push_back(static_cast<char>(*p++));
    }
    // When the format ends here, the conversion stays 0.
    if (*p != 0) directive.conversion = *p++;
}

// Rebuilds an 8-bit printf format, with a '*' width turned into a literal: flags "-", width 8,
// precision 3, length "ll" and conversion 'd' give "%-8.3lld".
std::string NarrowDirective(const Directive& directive, const char* length, char conversion) {
    std::string text = "%" + directive.flags;
    if (directive.width >= 0) text += std::to_string(directive.width);
    if (directive.precision >= 0) text += "." + std::to_string(directive.precision);
    return text + length + conversion;
}

template <typename T>
std::string FormatNumber(const Directive& directive, const char* length, T value) {
    std::string format =
        NarrowDirective(directive, length, static_cast<char>(directive.conversion));
    // The first call only measures. The second fills the string, whose size + 1 leaves room for
    // the terminator snprintf writes.
    int needed = snprintf(nullptr, 0, format.c_str(), value);
    if (needed <= 0) return std::string();
    std::string text(static_cast<size_t>(needed), '\0');
    snprintf(text.data(), text.size() + 1, format.c_str(), value);
    return text;
}

std::string FormatSigned(const Directive& directive, va_list* args) {
    const std::string& l = directive.length;
    if (l == "l") return FormatNumber(directive, "l", va_arg(*args, long));
    if (l == "ll") return FormatNumber(directive, "ll", va_arg(*args, long long));
    if (l == "j") return FormatNumber(directive, "j", va_arg(*args, intmax_t));
    if (l == "z") return FormatNumber(directive, "z", va_arg(*args, ptrdiff_t));
    if (l == "t") return FormatNumber(directive, "t", va_arg(*args, ptrdiff_t));
    // Without a wider modifier the argument arrives promoted to int and is then narrowed: 300 with
    // hh becomes 44, and 70000 with h becomes 4464.
    int value = va_arg(*args, int);
    if (l == "hh")
        return FormatNumber(directive, "", static_cast<int>(static_cast<signed char>(value)));
    if (l == "h") return FormatNumber(directive, "", static_cast<int>(static_cast<short>(value)));
    return FormatNumber(directive, "", value);
}

std::string FormatUnsigned(const Directive& directive, va_list* args) {
    const std::string& l = directive.length;
    if (l == "l") return FormatNumber(directive, "l", va_arg(*args, unsigned long));
    if (l == "ll") return FormatNumber(directive, "ll", va_arg(*args, unsigned long long));
    if (l == "j") return FormatNumber(directive, "j", va_arg(*args, uintmax_t));
    if (l == "z") return FormatNumber(directive, "z", va_arg(*args, size_t));
    if (l == "t") return FormatNumber(directive, "t", va_arg(*args, size_t));
    // As in FormatSigned, hh and h read an unsigned and truncate it, so 300 with hh prints 44.
    unsigned value = va_arg(*args, unsigned);
    if (l == "hh")
        return FormatNumber(directive, "", static_cast<unsigned>(static_cast<uint8_t>(value)));
    if (l == "h")
        return FormatNumber(directive, "", static_cast<unsigned>(static_cast<uint16_t>(value)));
    return FormatNumber(directive, "", value);
}

// Writes code units with the directive's width, precision and alignment.
void PutText(FormatOutput& out, const Directive& directive, const std::vector<char16_t>& text) {
    size_t count = text.size();
    // Precision cuts the text and width pads what is left: "hello" with width 5 and precision 2
    // gives "   he".
    if (directive.precision >= 0 && static_cast<size_t>(directive.precision) < count) {
        count = static_cast<size_t>(directive.precision);
    }
    int padding =
        directive.width > static_cast<int>(count) ? directive.width - static_cast<int>(count) : 0;
    if (!directive.leftAlign) out.Pad(padding);
    for (size_t i = 0; i < count && !out.Full(); ++i) out.Put(text[i]);
    if (directive.leftAlign) out.Pad(padding);
}

std::vector<char16_t> StringArgument(const Directive& directive, va_list* args) {
    std::vector<char16_t> text;
    // %hs converts each byte through encoding 1. A null pointer of either kind prints as "(null)".
    if (directive.length == "h") {
        const char* narrow = va_arg(*args, const char*);
        if (!narrow) narrow = "(null)";
        for (; *narrow; ++narrow) {
            char16_t unit = u'-';
            LxByteToUnicode(static_cast<uint8_t>(*narrow), 1, &unit);
            text.push_back(unit);
        }
        return text;
    }
    const char16_t* wide = va_arg(*args, const char16_t*);
    if (!wide) wide = u"(null)";
    for (; *wide; ++wide) text.push_back(*wide);
    return text;
}

// `start` points at the '%', and `p` is advanced past the directive by ParseDirective.
void FormatOne(FormatOutput& out, const char16_t* start, const char16_t*& p, va_list* args) {
    Directive directive;
    ParseDirective(p, args, directive);
    switch (directive.conversion) {
        case u'%':
            out.Put(u'%');
            break;
        case u'd':
        case u'i':
            out.PutAscii(FormatSigned(directive, args));
            break;
        case u'u':
        case u'o':
        case u'x':
        case u'X':
            out.PutAscii(FormatUnsigned(directive, args));
            break;
        case u'e':
        case u'E':
        case u'f':
        case u'F':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
            if (directive.length == "L") {
                out.PutAscii(FormatNumber(directive, "L", va_arg(*args, long double)));
            } else {
                out.PutAscii(FormatNumber(directive, "", va_arg(*args, double)));
            }
            break;
        case u'p':
            out.PutAscii(FormatNumber(directive, "", va_arg(*args, void*)));
            break;
        case u'c':
            // A char16_t argument arrives promoted to int, so it is read as int and narrowed back.
            PutText(out, directive, {static_cast<char16_t>(va_arg(*args, int))});
            break;
        case u's':
            PutText(out, directive, StringArgument(directive, args));
            break;
        // A conversion of 0, from a format ending inside a directive, also lands here, so a
        // trailing "%5" is copied out as it stands.
        default:
            // Unknown conversions (and %n) are copied as they stand.
            for (const char16_t* q = start; q < p; ++q) out.Put(*q);
            break;
    }
}
}  // namespace

bool CLxString::Format(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    bool done = FormatV(format, args);
    va_end(args);
    return done;
}

bool CLxString::FormatV(const char16_t* format, va_list args) {
    FormatOutput out;
    va_list copy;
    // Working on a copy leaves the caller's va_list unconsumed. Every helper gets a pointer to
    // this one copy, so each argument is taken in turn.
    va_copy(copy, args);
    // A null format gives an empty result, and output stops being produced once the limit is
    // reached.
    for (const char16_t* p = format; p && *p && !out.Full();) {
        if (*p != u'%') {
            out.Put(*p++);
            continue;
        }
        const char16_t* start = p++;
        FormatOne(out, start, p, &copy);
    }
    va_end(copy);
    // Replaces the contents; the result is that of Assign.
    return Assign(out.Units().data(), static_cast<uint32_t>(out.Units().size()));
}

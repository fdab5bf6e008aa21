/** @file richtext_model_bench.cpp
 ** Builds a rich-text document from a generated OML book, as the markup reader will, and
 ** reports the time it took and the memory the document holds. **/
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CLxMessage.h"
#include "CLxRichText.h"
#include "CLxString.h"
#include "CLxWindow.h"
#include "LxAttributeCodes.h"
#include "LxHeadlessPlatform.h"

namespace {

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, length, key) == 0 && line[length] == ':')
            return std::stol(line.substr(length + 1));
    return -1;
}

void SetFlag(CLxRichText& text, uint32_t code, bool on) {
    const uint8_t value = on ? 1 : 0;
    const void* values[] = {&value};
    const uint32_t size = 1;
    text.SetAttributes(-1, -1, 1, &code, values, &size);  // at the caret: the typing style
}

void Append(CLxRichText& text, const std::u16string& units) {
    if (!units.empty()) text.Insert(-1, -1, units.data(), int32_t(units.size()));
}

// Reads the markup crudely but with the reader's pattern of calls: text goes in at the end in
// the typing style; \i, \b, \B, \u, \x and \q toggle character attributes; \c centres the
// paragraph once its end is in; \Q="..." becomes an anchor object; other tags and their values are
// dropped.
void Build(CLxRichText& text, const CLxString& markup) {
    const char16_t* in = markup.Text();
    const uint32_t size = markup.Length();
    std::u16string pending;
    bool italic = false, bold = false, underline = false, chapter = false, link = false;
    bool centre = false;   // the paragraph being read is centred
    bool centred = false;  // the last paragraph in is; the next one inherits its format
    for (uint32_t i = 0; i < size; ++i) {
        const char16_t unit = in[i];
        if (unit == u'\n') {
            pending += u'\r';
            if (centre != centred) {
                Append(text, pending);
                pending.clear();
                const int32_t justification = centre ? 1 : 0;
                const void* values[] = {&justification};
                const uint32_t code = LxFourCC("pjst");
                const uint32_t four = 4;
                const int32_t last = text.TextLength() - 1;
                text.SetAttributes(last, last, 1, &code, values, &four);
                centred = centre;
            }
            centre = false;
            continue;
        }
        if (unit != u'\\' || i + 1 >= size) {
            pending += unit;
            continue;
        }
        const char16_t tag = in[++i];
        if (tag == u'\\') {
            pending += tag;
            continue;
        }
        Append(text, pending);
        pending.clear();
        std::u16string value;
        if (i + 2 < size && in[i + 1] == u'=' && in[i + 2] == u'"') {
            uint32_t j = i + 3;
            while (j < size && in[j] != u'"') value += in[j++];
            i = j;
        }
        switch (tag) {
            case u'i':
                SetFlag(text, LxFourCC("ital"), italic = !italic);
                break;
            case u'b':
            case u'B':
                SetFlag(text, LxFourCC("bold"), bold = !bold);
                break;
            case u'u':
                SetFlag(text, LxFourCC("undl"), underline = !underline);
                break;
            case u'x':
                SetFlag(text, LxFourCC("chap"), chapter = !chapter);
                break;
            case u'q':
                SetFlag(text, LxFourCC("link"), link = !link);
                break;
            case u'c':
                centre = true;
                break;  // \c opens and closes on one line
            case u'Q': {
                CMemBuffer data;
                data.Append(value.data(), uint32_t(value.size() * 2));
                text.InsertObject(LxFourCC("Anch"), &data);
                break;
            }
            default:
                break;
        }
    }
    Append(text, pending);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: folian_richtext_bench BOOK.oml\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        std::fprintf(stderr, "folian_richtext_bench: cannot read %s\n", argv[1]);
        return 1;
    }
    LxUseHeadlessPlatform();
    LxInstallMessageDeleter();
    CLxString markup(bytes.data(), uint32_t(bytes.size()), 1);
    LxWindowDesc desc;
    desc.className = "Bench";
    auto* window = new CLxWindow(desc);
    auto* text = new CLxRichText(1, window);
    window->AddChild(text);

    const long rssBefore = StatusKb("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    Build(*text, markup);
    const auto end = std::chrono::steady_clock::now();
    const long rssAfter = StatusKb("VmRSS");
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    const double documentKb = double(rssAfter - rssBefore);
    std::printf(
        "file %zu bytes; text %d code units, %d paragraph ends, %d character runs, %d styles, "
        "%d paragraph runs, %d objects\n",
        bytes.size(), text->TextLength(), text->ParagraphEndCount(), text->CharRuns().Count(),
        text->Styles().Count(), text->ParaRuns().Count(), text->Objects().Count());
    std::printf("build %.0f ms; document memory %.1f MB = %.2f x the file (target <= 8)\n", ms,
                documentKb / 1024.0, documentKb * 1024.0 / double(bytes.size()));
    std::string why;
    const bool consistent = text->CheckConsistency(&why);
    std::printf("model consistent: %s%s\n", consistent ? "yes" : "NO: ", why.c_str());
    delete window;
    return consistent ? 0 : 1;
}

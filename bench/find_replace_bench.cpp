/** @file find_replace_bench.cpp
 ** Times the rich-text engine's Replace All and Find Next on a document made from an OML file,
 ** as the find window runs them. **/
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "CLxMessage.h"
#include "CLxRichText.h"
#include "CLxString.h"
#include "CLxWindow.h"
#include "LxHeadlessPlatform.h"

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

LxFindRequest Request(const char* pattern, const char* replacement, uint32_t options) {
    LxFindRequest request;
    request.options = options;
    request.pattern = CLxString::FromNarrow(pattern);
    request.replacement = CLxString::FromNarrow(replacement);
    return request;
}

}  // namespace

// usage: folian_find_bench FILE.oml replace PATTERN REPLACEMENT [regex]  (ms and the count)
//        folian_find_bench FILE.oml find PATTERN [regex]                 (ms and the position)
// The file's lines become paragraphs; the document is not laid out (no view), as when the
// searches run on a hidden window.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FILE.oml replace|find PATTERN [REPLACEMENT]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const CLxString text(bytes.data(), uint32_t(bytes.size()), 1);
    std::u16string units(text.Text(), text.Length());
    for (char16_t& unit : units)
        if (unit == u'\n') unit = u'\r';

    LxUseHeadlessPlatform();
    LxInstallMessageDeleter();
    LxWindowDesc desc;
    desc.className = "Find Bench";
    auto* window = new CLxWindow(desc);
    auto* document = new CLxRichText(1, window);
    window->AddChild(document);
    document->Insert(0, 0, units.data(), int32_t(units.size()));
    document->SetSelection(0, 0);

    const std::string what = argv[2];
    // A last argument "regex" makes the pattern a regular expression.
    const uint32_t options =
        kLxFindCaseSensitive | (std::string(argv[argc - 1]) == "regex" ? kLxFindRegex : 0u);
    const auto started = std::chrono::steady_clock::now();
    if (what == "replace" && argc >= 5) {
        int32_t count = 0;
        const LxStatus status = document->ReplaceAll(Request(argv[3], argv[4], options), &count);
        const double ms = Milliseconds(started);
        if (status != kLxOk) {
            std::fprintf(stderr, "replace all failed: %d\n", int(status));
            return 1;
        }
        std::printf("%.1f %d %d\n", ms, int(count), int(document->TextLength()));
    } else if (what == "find") {
        const LxStatus status = document->FindNext(Request(argv[3], "", options));
        const double ms = Milliseconds(started);
        int32_t start = -1;
        document->GetSelection(&start, nullptr);
        if (status != kLxOk) {
            std::fprintf(stderr, "find next failed: %d\n", int(status));
            return 1;
        }
        std::printf("%.1f %d %d\n", ms, int(start), int(document->TextLength()));
    } else {
        std::fprintf(stderr, "unknown operation %s\n", what.c_str());
        return 2;
    }
    delete window;
    return 0;
}

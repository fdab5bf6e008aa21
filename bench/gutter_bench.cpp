/** @file gutter_bench.cpp
 ** Times the page gutter's whole pagination of a book in the editor: the OML written to memory,
 ** the page layout and the mapping back to the document, step by step as idle time runs it. **/
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "CFolianGutter.h"
#include "CFolianRichText.h"
#include "CLxCoreTypeFactory.h"
#include "CLxGlobalVars.h"
#include "CLxMessage.h"
#include "CLxWindow.h"
#include "FolianObjects.h"
#include "LxHeadlessPlatform.h"

namespace {

void Silent(void*, LxLogLevel, const LxLogPlace*, const char*) {}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: folian_gutter_bench BOOK.oml [small|large]\n");
        return 2;
    }
    const bool large = argc == 3 && std::string(argv[2]) == "large";
    LxUseHeadlessPlatform();
    LxInstallMessageDeleter();
    LxRegisterCoreTypes();
    FolianRegisterObjects();
    CLxGlobalVars::Get().SetLogSink(Silent, nullptr);
    LxWindowDesc desc;
    desc.className = "Gutter Bench";
    auto* window = new CLxWindow(desc);
    auto* document = new CFolianRichText(1, window);
    window->AddChild(document);
    document->SetLargeBaseFont(large);
    if (document->OpenFile(argv[1]) != 0) {
        std::fprintf(stderr, "folian_gutter_bench: cannot open %s\n", argv[1]);
        return 1;
    }
    document->FinishReading();

    auto* gutter = new CFolianGutter(window);
    window->AddChild(gutter);
    gutter->SetView(document);

    // The steps the idle timer would run, each timed: the first writes the OML.
    const auto start = std::chrono::steady_clock::now();
    double first = 0;
    double longest = 0;
    size_t steps = 0;
    for (bool more = true; more; ++steps) {
        const auto stepStart = std::chrono::steady_clock::now();
        more = gutter->IdleStep();
        const double took = Since(stepStart);
        if (steps == 0) {
            first = took;
        } else {
            longest = std::max(longest, took);
        }
    }
    const double total = Since(start);
    if (!gutter->UpToDate()) {
        std::fprintf(stderr, "folian_gutter_bench: the pagination did not finish\n");
        return 1;
    }
    // total, first step (the OML written to memory), longest later step, steps, pages
    std::printf("%.1f %.1f %.1f %zu %zu\n", total, first, longest, steps,
                gutter->PageStarts().size());
    delete window;
    return 0;
}

/** @file document_open_bench.cpp
 ** Opening a large OML file in the editor's document: how long until the first slice is shown,
 ** how long each idle step takes, and how long the whole read takes, on the real clock. **/
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CFolianRichText.h"
#include "CLxCoreTypeFactory.h"
#include "CLxGlobalVars.h"
#include "CLxMessage.h"
#include "CLxWindow.h"
#include "FolianObjects.h"
#include "LxHeadlessPlatform.h"
#include "LxPosixPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// About `megabytes` MB of prose with a tag or two per line, as a long book has.
void WriteBook(const std::string& path, size_t megabytes) {
    std::ofstream out(path, std::ios::binary);
    out << "\\v\r\nTITLE=\"Bench\"\r\nAUTHOR=\"\"\r\nPUBLISHER=\"\"\r\nEISBN=\"\"\r\n"
           "COPYRIGHT=\"\"\r\n\\v";
    const std::string line =
        "The lighthouse keeper climbed the \\Bnarrow\\B stairs and looked out over the "
        "\\igrey\\i water, where nothing moved but the slow swell of the evening tide.\r\n";
    size_t written = 0;
    for (int n = 0; written < megabytes * 1024 * 1024; ++n) {
        if (n % 200 == 0) {
            const std::string chapter = "\\C0=\"Chapter " + std::to_string(n / 200) + "\"\r\n";
            out << chapter;
            written += chapter.size();
        }
        out << line;
        written += line.size();
    }
}

void Quiet(void*, LxLogLevel, const LxLogPlace*, const char*) {}

}  // namespace

int main(int argc, char** argv) {
    const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    const std::string path = argc > 2 ? argv[2] : "/tmp/folian-open-bench.oml";
    WriteBook(path, megabytes);

    // The headless screen, but the real clock: the read slices are cut by real time.
    LxUseHeadlessPlatform();
    LxPlatformFactories factories = LxInstalledPlatform();
    factories.createSystem = LxCreatePosixSystemImp;
    LxInstallPlatform(factories);
    LxInstallMessageDeleter();
    LxRegisterCoreTypes();
    FolianRegisterObjects();
    CLxGlobalVars::Get().SetLogSink(&Quiet, nullptr);
    LxWindowDesc desc;
    desc.className = "Bench";
    auto* window = new CLxWindow(desc);
    auto* document = new CFolianRichText(1, window);
    window->AddChild(document);

    const Clock::time_point start = Clock::now();
    document->OpenFile(path);
    const double firstSlice = Seconds(start);
    const double firstProgress = document->ReadProgress();
    int steps = 0;
    double longestStep = 0;
    while (document->IsLoading()) {
        const Clock::time_point stepStart = Clock::now();
        document->SendMessage(kFolianMsgReadStep, nullptr);
        longestStep = std::max(longestStep, Seconds(stepStart));
        ++steps;
    }
    const double whole = Seconds(start);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    std::printf("file: %zu MB, %d characters read\n", megabytes, document->TextLength());
    std::printf("open until the first slice is shown: %.3f s (%.1f%% of the file read)\n",
                firstSlice, firstProgress * 100.0);
    std::printf("idle steps: %d, longest %.3f s\n", steps, longestStep);
    std::printf("whole read: %.3f s\n", whole);
    std::printf("peak memory: %ld MB\n", usage.ru_maxrss / 1024);
    delete window;
    FolianUnregisterObjects();
    std::remove(path.c_str());
    return 0;
}

/** @file markup_bench.cpp
 ** Reads an OML file into the editor's document as the editor does, and writes it back; prints
 ** the milliseconds each step took. **/
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CFolianMarkupReader.h"
#include "CFolianMarkupWriter.h"
#include "CFolianRichText.h"
#include "CFolianSidebarEntry.h"
#include "CLxCoreTypeFactory.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "CLxMessage.h"
#include "CLxWindow.h"
#include "FolianObjects.h"
#include "LxHeadlessPlatform.h"
#include "OmlEncoding.h"
#include "OmlHeader.h"
#include "OmlStructure.h"

namespace {

// Returns the milliseconds from `start` to now as a double, measured on the steady clock so that
// changes to the wall clock cannot skew it.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly two arguments, the input and output paths, are accepted. Any other count prints the
    // usage and exits with 2, which keeps it apart from the 1 returned when reading or saving
    // fails.
    if (argc != 3) {
        std::fprintf(stderr, "usage: folian_markup_bench IN.oml OUT.oml\n");
        return 2;
    }
    LxUseHeadlessPlatform();
    LxInstallMessageDeleter();
    LxRegisterCoreTypes();
    FolianRegisterObjects();
    LxWindowDesc desc;
    desc.className = "Markup Bench";
    // The rich text is added to the window as a child. Only the window is deleted at the end.
    auto* window = new CLxWindow(desc);
    auto* document = new CFolianRichText(1, window);
    window->AddChild(document);

    // Reading: the file's bytes, its encoding, the note blocks and the body, in slices as the
    // editor reads them (the headless clock does not move, so the first slice reads it all).
    const auto readStart = std::chrono::steady_clock::now();
    // The read time starts before the file is loaded, so readMs covers the file I/O, the encoding
    // step, the note blocks and the body.
    std::vector<uint8_t> bytes;
    if (LxReadWholeFile(argv[1], bytes) != 0) {
        std::fprintf(stderr, "folian_markup_bench: cannot read %s\n", argv[1]);
        return 1;
    }
    // The bytes go through OmlToDeviceSet before they are copied into `text`, so every later step
    // works on its result.
    OmlToDeviceSet(bytes);
    const std::string text(bytes.begin(), bytes.end());
    const OmlNotesArea area = OmlFindNotesArea(text);
    if (area.present) {
        const std::string_view notes = std::string_view(text).substr(area.start);
        // Footnotes are read before sidebars. Each block becomes an entry of the matching kind,
        // with its id as the key and its body set, and is stored in the document's matching
        // collection.
        for (const OmlBlockKind kind : {OmlBlockKind::Footnote, OmlBlockKind::Sidebar}) {
            for (const OmlBlock& block : OmlReadBlocks(notes, kind)) {
                auto entry = LxMakeRef<CFolianSidebarEntry>(
                    kind == OmlBlockKind::Footnote ? FolianBlockKind::Footnote
                                                   : FolianBlockKind::Sidebar,
                    CLxString(block.id.data(), uint32_t(block.id.size()), 1));
                entry->SetBody(block.body.data(), uint32_t(block.body.size()));
                (kind == OmlBlockKind::Footnote ? document->Footnotes() : document->Sidebars())
                    .Set(entry);
            }
        }
    }
    OmlBookInfo info;
    LxMarkupReadSettings settings;
    settings.bookInfo = &info;
    settings.fileName = argv[1];
    CLxGlobalVars::Get().SetLogSink(nullptr, nullptr);
    {
        // The reader gets only the text before `area.bodyEnd`, since the notes were read above.
        CFolianMarkupReader reader(*document, text.substr(0, area.bodyEnd), settings);
        // Run returns true while work remains, so the loop calls it again with another idle slice
        // until the whole body is read. The enclosing block destroys the reader before the clock
        // stops, so its destruction counts in readMs.
        while (reader.Run(CFolianMarkupReader::kIdleSliceMs)) {
        }
    }
    const double readMs = Since(readStart);

    const auto writeStart = std::chrono::steady_clock::now();
    // The writer uses the book info that the reader filled in through `settings.bookInfo`. The
    // write time is taken before the status is checked, so a failed save is still timed.
    const LxStatus saved = CFolianMarkupWriter(*document, info).Save(argv[2]);
    const double writeMs = Since(writeStart);
    if (saved != kLxOk) {
        std::fprintf(stderr, "folian_markup_bench: save failed with %d\n", saved);
        return 1;
    }
    // Prints three space-separated values: read milliseconds, write milliseconds and the
    // document's text length.
    std::printf("%.1f %.1f %d\n", readMs, writeMs, document->TextLength());
    delete window;
    return 0;
}

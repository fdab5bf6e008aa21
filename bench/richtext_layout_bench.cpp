/** @file richtext_layout_bench.cpp
 ** Lays out generated rich-text documents of growing size, types into the largest and deletes
 ** all of each and undoes it, reporting times, memory and how many code units were measured. **/
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "CLxMessage.h"
#include "CLxRichText.h"
#include "CLxWindow.h"
#include "LxHeadlessPlatform.h"
#include "LxRunText.h"

namespace {

// Prose-like text: words of 1 to 10 letters, now and then a comma or a hyphen, paragraphs of
// 300 to 1500 code units.
std::u16string GenerateText(size_t size, BenchRandom& random) {
    std::u16string text;
    text.reserve(size);
    size_t paragraphEnd = 300 + random.Next(1200);
    while (text.size() < size) {
        const uint32_t length = 1 + random.Next(10);
        for (uint32_t i = 0; i < length; ++i) text += char16_t(u'a' + random.Next(26));
        const uint32_t roll = random.Next(20);
        if (roll == 0) text += u',';
        text += roll == 1 ? u'-' : u' ';
        if (text.size() >= paragraphEnd) {
            text += u'\r';
            paragraphEnd = text.size() + 300 + random.Next(1200);
        }
    }
    text.resize(size);
    return text;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A rich text in a window of its own (the window owns it).
struct Document {
    Document() {
        LxWindowDesc desc;
        desc.className = "Layout Bench";
        window = std::make_unique<CLxWindow>(desc);
        text = new CLxRichText(1, window.get());
        window->AddChild(text);
    }
    std::unique_ptr<CLxWindow> window;
    CLxRichText* text = nullptr;
    LxRichTextView view;
};

// A document of `size` code units in the handheld's small face at zoom 1, laid out whole.
void Build(Document& doc, size_t size, BenchRandom& random) {
    doc.view.textWidth = 158;
    doc.view.visible = {0, 0, 158, 600};
    doc.text->SetView(&doc.view);
    doc.text->SetOption(kLxRtOptSuspendLayout, 1);
    const CLxString font(u"NOvrelText9");
    int32_t points = 9;
    const uint32_t codes[] = {LxFourCC("font"), LxFourCC("ptsz")};
    const void* const values[] = {&font, &points};
    const uint32_t sizes[] = {0, 4};
    doc.text->SetAttributes(0, 0, 2, codes, values, sizes);
    const std::u16string units = GenerateText(size, random);
    doc.text->Insert(0, 0, units.data(), static_cast<int32_t>(units.size()));
    doc.text->SetOption(kLxRtOptSuspendLayout, 0);
}

double TimeLayout(Document& doc) {
    const auto start = std::chrono::steady_clock::now();
    doc.text->Relayout();
    return Seconds(start);
}

// Select All and Delete, then Undo: the times of the deletion and of the undo.
std::pair<double, double> TimeDeleteAllAndUndo(Document& doc) {
    doc.text->SelectAll();
    auto start = std::chrono::steady_clock::now();
    doc.text->Delete(0, doc.text->TextLength());
    const double deletion = Seconds(start);
    start = std::chrono::steady_clock::now();
    doc.text->Undo();
    return {deletion, Seconds(start)};
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double Least(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const size_t megabyte = 1024 * 1024;
    LxUseHeadlessPlatform();
    LxInstallMessageDeleter();
    BenchRandom random(22);

    // The large document first, so that the peak memory is the one it needs.
    const long before = PeakKilobytes();
    Document large;
    Build(large, 10 * megabyte, random);
    const long peak = PeakKilobytes();
    Document small;
    Build(small, megabyte, random);

    // Alternating, so that both see the same load on a busy machine.
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    uint64_t fullUnits = 0;
    for (int i = 0; i < runs; ++i) {
        smallTimes.push_back(TimeLayout(small));
        const uint64_t unitsBefore = LxMeasuredUnits();
        largeTimes.push_back(TimeLayout(large));
        fullUnits = LxMeasuredUnits() - unitsBefore;
    }
    std::printf("layout of 1 MB: %.3f s (median), %.3f s (least), %d lines\n", Median(smallTimes),
                Least(smallTimes), small.text->LineCount());
    std::printf("layout of 10 MB: %.3f s (median), %.3f s (least), %d lines\n", Median(largeTimes),
                Least(largeTimes), large.text->LineCount());
    std::printf("ratio 10 MB / 1 MB: %.2f (medians), %.2f (least times); target at most 11\n",
                Median(largeTimes) / Median(smallTimes), Least(largeTimes) / Least(smallTimes));

    const int32_t middle = large.text->TextLength() / 2;
    const uint64_t typingBefore = LxMeasuredUnits();
    const auto typingStart = std::chrono::steady_clock::now();
    large.text->Insert(middle, middle, u"x", 1, kLxInsertTyping);
    const double typingTime = Seconds(typingStart);
    const uint64_t typingUnits = LxMeasuredUnits() - typingBefore;
    std::printf("one typed character in the middle: %llu code units measured, %.1f us\n",
                static_cast<unsigned long long>(typingUnits), typingTime * 1e6);
    std::printf(
        "a full layout measures %llu code units: typed/full = 1/%.0f (target at most "
        "1/1000)\n",
        static_cast<unsigned long long>(fullUnits),
        static_cast<double>(fullUnits) / static_cast<double>(std::max<uint64_t>(1, typingUnits)));

    // The whole of typing a character: the key message through the component's handler, with
    // the model, the undo step, the incremental layout, keeping the caret in view and the
    // invalidation, against a full layout of the same document.
    large.text->SetOption(kLxRtOptMultiUndo, 1);
    large.text->SetSelection(middle + 1, middle + 1);
    std::vector<double> keyTimes;
    for (int i = 0; i < 200; ++i) {
        CLxKeyboardMessage key(char16_t(u'a' + i % 26), kLxKeyNone, 0);
        const auto start = std::chrono::steady_clock::now();
        large.text->SendMessage(kLxMsgKey, &key);
        keyTimes.push_back(Seconds(start));
    }
    std::printf(
        "a typed key through the handler in the 10 MB document: %.1f us (median of 200), a full "
        "layout %.3f s: 1/%.0f (target at most 1/1000)\n",
        Median(keyTimes) * 1e6, Median(largeTimes), Median(largeTimes) / Median(keyTimes));

    // Select All and Delete, and its Undo, grow with the document: 10 MB against 1 MB.
    std::vector<double> smallDelete, largeDelete, smallUndo, largeUndo;
    for (int i = 0; i < std::min(runs, 3); ++i) {
        const auto [smallD, smallU] = TimeDeleteAllAndUndo(small);
        const auto [largeD, largeU] = TimeDeleteAllAndUndo(large);
        smallDelete.push_back(smallD);
        smallUndo.push_back(smallU);
        largeDelete.push_back(largeD);
        largeUndo.push_back(largeU);
    }
    std::printf(
        "select all and delete: 1 MB %.3f s, 10 MB %.3f s: ratio %.2f (target at most 11)\n",
        Median(smallDelete), Median(largeDelete), Median(largeDelete) / Median(smallDelete));
    std::printf("its undo: 1 MB %.3f s, 10 MB %.3f s: ratio %.2f (target at most 11)\n",
                Median(smallUndo), Median(largeUndo), Median(largeUndo) / Median(smallUndo));
    std::printf(
        "peak memory with the 10 MB document open: %ld MB, %.1f times the file (%ld MB "
        "before it); target at most 8\n",
        peak / 1024, static_cast<double>(peak - before) / (10.0 * 1024), before / 1024);
    return 0;
}

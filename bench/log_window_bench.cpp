/** @file log_window_bench.cpp
 ** The log window on the headless backend: the cost of a reported line, and of scrolling a log
 ** of ten thousand lines from the top to the end and drawing what it then shows. **/
#include <benchmark/benchmark.h>

#include <memory>

#include "CLxApplication.h"
#include "CLxGlobalVars.h"
#include "CLxLogList.h"
#include "CLxLogWindow.h"
#include "ILxGraphicsContextImp.h"
#include "LxHeadlessPlatform.h"
#include "LxLogWindowSinks.h"

namespace {

// A headless screen, an application and its log window with `lines` lines of a compile.
struct LogSetup {
    explicit LogSetup(int lines) {
        LxUseHeadlessPlatform();
        application =
            std::make_unique<CLxApplication>(nullptr, CLxString(u"Folian"), CLxString(u"Ovrel"));
        LxInstallLogWindowSinks();
        CLxGlobalVars::Get().Error("start");
        for (int i = 0; i < lines; ++i) Report(i);
        driver.RunPending();
    }
    ~LogSetup() {
        LxRemoveLogWindowSinks();
        CLxLogWindow::DeleteShared();
        application.reset();
    }
    static void Report(int i) {
        if (i % 4 == 3) {
            const LxLogPlace place{"book.oml", static_cast<uint32_t>(i + 1)};
            CLxGlobalVars::Get().WarningAt(
                place, "Should close alignment tag before switching to another");
        } else {
            CLxGlobalVars::Get().Message("Laying out page %d of the small font", i);
        }
    }

    CLxHeadlessDriver driver;
    std::unique_ptr<CLxApplication> application;
};

// One line reported into a shown log window (formatting, the store, the list, the repaint).
void BM_ReportLine(benchmark::State& state) {
    LogSetup setup(0);
    int i = 0;
    for (auto _ : state) {
        LogSetup::Report(i++);
        if (i % 1024 == 0) setup.driver.RunPending();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReportLine);

// From the top of a log of ten thousand lines to its end, and the rows then shown drawn. A
// frame is 16.7 ms; "rows" is how many rows each iteration draws.
void BM_ScrollToEndAndDraw(benchmark::State& state) {
    LogSetup setup(static_cast<int>(state.range(0)));
    CLxLogList& list = CLxLogWindow::Existing()->List();
    for (auto _ : state) {
        list.ScrollTo(0, 0);
        list.ScrollToEnd();
        std::unique_ptr<ILxGraphicsContextImp> context = setup.driver.Paint(list.Imp());
        benchmark::DoNotOptimize(context.get());
    }
    state.counters["rows"] = list.VisibleRows();
    state.counters["rows_drawn_per_s"] =
        benchmark::Counter(list.VisibleRows(), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScrollToEndAndDraw)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

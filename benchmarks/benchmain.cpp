/*
 * Runs the benchmarks against a generated shop. The book's size is taken from the program's own
 * flags, then the offscreen Qt application and the benchmark library are set up. The shop is
 * written and its size and disk are reported, and each group of waits is registered against it.
 * The run ends with the summary and the stretch report, and any message box aborts it, since
 * nothing would answer one.
 */
#include "benchshop.h"
#include "goodsanalysiswaits.h"
#include "goodslistwaits.h"
#include "keptwindows.h"
#include "longworkwaits.h"
#include "messagebox.h"
#include "personlinewaits.h"
#include "recordswaits.h"
#include "slipentrywaits.h"
#include "slipwaits.h"
#include "stockquerywaits.h"
#include "stretchwatch.h"
#include "summary.h"
#include "summarywaits.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {
// The offscreen platform warns at each window shown; the figures are what matters.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Every other message is still formatted and written to stderr.
    if (!message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The book's size from --lines=N and --years=N, taken out of the arguments
// before the benchmark library reads them.
bool takeSize(int& argc, char** argv, BenchShop::Size& size)
{
    // These are the defaults when a flag is absent: three years, and the line count already in
    // size.
    int years = 3;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Both flag prefixes are eight characters long, so the value starts at arg + 8.
        int* target = std::strncmp(arg, "--lines=", 8) == 0   ? &size.books.salesLines
                      : std::strncmp(arg, "--years=", 8) == 0 ? &years
                                                              : nullptr;
        if (!target) {
            // Arguments that are not ours are packed to the front in order, after argv[0]. For
            // example, prog --lines=500 --v=1 leaves prog --v=1 with argc 2.
            argv[kept++] = argv[i];
            continue;
        }
        bool ok = false;
        *target = QByteArray(arg + 8).toInt(&ok);
        // Zero, a negative number or text such as --years=two ends the program before anything is
        // written.
        if (!ok || *target < 1) {
            std::fprintf(stderr, "not a size: %s\n", arg);
            return false;
        }
    }
    argc = kept;
    // Days are counted on the calendar, so three years from the first day give 1095 or 1096 days,
    // depending on leap days.
    size.books.days = int(size.books.firstDay.daysTo(size.books.firstDay.addYears(years)));
    return true;
}
}

int main(int argc, char** argv)
{
    // A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchShop::Size size;
    if (!takeSize(argc, argv, size))
        return 1;
    KeptWindowsApplication app(argc, argv);
    qInstallMessageHandler(quietOffscreen);
    benchmark::Initialize(&argc, argv);
    // Flags that are neither ours nor the benchmark library's stop the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // A box would wait for an answer nobody gives: a failure ends the run.
    MessageBox::setScripted(true);
    MessageBox::setUnqueuedAction([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "message box during the benchmark: %s\n", qPrintable(box.text));
        std::exit(1);
    });

    QElapsedTimer writing;
    writing.start();
    QString error;
    // The timer started above covers the whole writing: goods, books and summing.
    const auto shop = BenchShop::create(size, &error);
    if (!shop) {
        std::fprintf(stderr, "the shop could not be written: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("shop of %d goods (%d with a stock row), %d days of books with %d sales lines, written in %.1f s, "
                "%.0f MB\n",
                size.goods, size.goodsWithStock, size.books.days, size.books.salesLines, double(writing.elapsed()) / 1000.0,
                double(QFileInfo(shop->databasePath()).size()) / 1e6);

    std::printf("shop folder %s on %s\n", qPrintable(shop->folder()), qPrintable(shop->fileSystem()));

    addGoodsListWaits(*shop);
    addSlipWaits(*shop);
    addSlipEntryWaits(*shop);
    addRecordsWaits(*shop);
    addSummaryWaits(*shop);
    addGoodsAnalysisWaits(*shop);
    addPersonLineWaits(*shop);
    addStockQueryWaits(*shop);
    addLongWorkWaits(*shop);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    StretchWatch::printReport();
    benchmark::Shutdown();
    return 0;
}

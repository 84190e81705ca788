/*
 * Exercises ExportToExcel from start to finish. Each test builds an ExcelExport request from a
 * template, an optional sheet, ranges to clear, headers and cells, then runs it. It reads the
 * written workbook back as JSON through Openpyxl to check values, types and formats cell by cell.
 * DesktopOpener's recorder shows whether the result was handed on to be opened, and with which
 * file. Two tests run the program named by EXPORT_MEMORY_CHILD in a process of its own: one
 * measures peak memory over 100,000 rows, the other kills the process partway through.
 */
#include "cellrange.h"
#include "desktop.h"
#include "exporttoexcel.h"
#include "fixture.h"
#include "longworkshown.h"
#include "openpyxl.h"
#include "paths.h"
#include "workbook.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>

class TestExportToExcel : public VarnholtTestCase {
    Q_OBJECT

    static QByteArray digest(const QString& path)
    {
        QFile file(path);
        // An unreadable file gives an empty digest.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    static QStringList customerHeaders()
    {
        return {QStringLiteral("编号"),     QStringLiteral("积分"),     QStringLiteral("名称"),   QStringLiteral("电话"),
                QStringLiteral("传真"),     QStringLiteral("地址"),     QStringLiteral("联系人"), QStringLiteral("QQ号码"),
                QStringLiteral("开户银行"), QStringLiteral("银行帐号"), QStringLiteral("备注"),   QStringLiteral("维护日期"),
                QStringLiteral("拼音码")};
    }

    static QJsonValue value(const QJsonObject& book, int sheet, const QString& reference)
    {
        // A missing "v" key gives an undefined QJsonValue, which is told apart from a stored null;
        // the tests check for both.
        return Openpyxl::cell(book, sheet, reference).value(QStringLiteral("v"));
    }

private slots:
    // A list of 100,000 rows in a process of its own: what the export adds to
    // the peak stays far below what holding the rows as cells takes (some
    // kilobytes a row), and the workbook holds every row.
    void aLongListStreamsWithinBoundedMemory()
    {
        // The child exports with the template name data2.xls, so the delivered template is copied
        // into the application folder the child is given.
        QVERIFY(QFile::copy(Paths::deliveredDir() + QStringLiteral("/data2.xls"), appPath() + QStringLiteral("/data2.xls")));
        QProcess child;
        child.start(QStringLiteral(EXPORT_MEMORY_CHILD), {appPath(), QStringLiteral("100000")});
        // The wait is 90 s, long enough for 100,000 rows without the per-row delay.
        QVERIFY(child.waitForFinished(90000));
        QCOMPARE(child.exitCode(), 0);
        // The child prints peak kB before the export, peak kB after it, and the workbook's path.
        const QStringList printed = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        QCOMPARE(printed.size(), 3);
        // This is only the growth during the export, because the rows are generated before the
        // first reading.
        const qint64 addedKb = printed[1].toLongLong() - printed[0].toLongLong();
#ifdef __SANITIZE_ADDRESS__
        // The sanitizer's allocator keeps freed blocks aside: the peak measures it, not the export.
        qInfo("the memory bound is not checked under AddressSanitizer (%lld kB added)", addedKb);
#else
        // A first reading of -1 means /proc could not be read, so it must be positive. 48 * 1024
        // kB spread over 100,000 rows is under 0.5 kB a row.
        QVERIFY2(printed[0].toLongLong() > 0 && addedKb < 48 * 1024, qPrintable(printed.join(QLatin1Char(' '))));
#endif

        int rows = 0;
        double sum = 0;
        // The child writes 合计金额 as i % 1000 + 0.25. 100 rounds of 0..999 give 49,950,000, and the
        // quarters add 25,000.
        QVERIFY(Openpyxl::columnTotal(printed[2], 1, &rows, &sum));
        QCOMPARE(rows, 100000);
        QCOMPARE(sum, 49975000.0);
    }

    // A program killed halfway through an export leaves no file under an
    // export's name, only the partial file beside it, which the next start
    // removes.
    void aKilledExportLeavesNoWorkbook()
    {
        QVERIFY(QFile::copy(Paths::deliveredDir() + QStringLiteral("/data2.xls"), appPath() + QStringLiteral("/data2.xls")));
        QProcess child;
        // A millisecond a row: the export of 100,000 rows lasts minutes.
        child.start(QStringLiteral(EXPORT_MEMORY_CHILD), {appPath(), QStringLiteral("100000"), QStringLiteral("1000")});
        // Only the start is awaited, because the child must still be exporting when it is killed.
        QVERIFY(child.waitForStarted());
        const QDir temporary(tempFolder());
        const QStringList partial{QStringLiteral("*.export-part")};
        // Waits up to 60 s for a partial file that already holds bytes, so the kill lands while
        // the workbook is being written.
        QTRY_VERIFY_WITH_TIMEOUT(!temporary.entryInfoList(partial, QDir::Files).isEmpty()
                                     && temporary.entryInfoList(partial, QDir::Files).constFirst().size() > 0,
                                 60000);
        // Still running means the export had not finished when the kill was sent.
        QCOMPARE(child.state(), QProcess::Running);
        child.kill();
        QVERIFY(child.waitForFinished());

        // The kill leaves no .xlsx in the temporary folder and exactly one partial file.
        QCOMPARE(temporary.entryList({QStringLiteral("*.xlsx")}, QDir::Files), QStringList());
        QCOMPARE(temporary.entryList(partial, QDir::Files).size(), 1);
        // This is the cleanup the next start runs; afterwards no partial file remains.
        removeExportLeftovers();
        QCOMPARE(temporary.entryList(partial, QDir::Files), QStringList());
    }

    // The export shows what it does until the workbook is handed on.
    void anExportShowsWhatItDoes()
    {
        // An opener that opens nothing and records what longWorkShown reports at the moment the
        // workbook is handed on.
        struct Watching : DesktopOpener {
            QString shown = QStringLiteral("(not opened)");
            bool openUrl(const QUrl&) override
            {
                shown = longWorkShown();
                return true;
            }
            bool startProgram(const QString&, const QStringList&) override { return true; }
        };
        auto watching = std::make_unique<Watching>();
        Watching* opener = watching.get();
        DesktopOpener::install(std::move(watching));
        ExcelExport request;
        request.templateName = QStringLiteral("data2.xls");
        request.data = {ExportCells::cell(QStringLiteral("A2"), QStringLiteral("C0000001"))};
        const ExportOutcome outcome = ExportToExcel(request);
        // Copied while this opener is still installed. installRecorder runs before any check, so a
        // failing QCOMPARE, which returns at once, still leaves the recorder in place.
        const QString shown = opener->shown;
        DesktopOpener::installRecorder();
        QCOMPARE(outcome.error, QString());
        QCOMPARE(shown, QStringLiteral("正在导出……"));
        // After the export the busy text is cleared and no override cursor is left.
        QCOMPARE(longWorkShown(), QString());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The customer export: the shop's own data.xls, the range "a1:m65536",
    // 13 list headers and a query of 14 columns copied from a2.
    void copiesAQueryUnderTheListHeaders()
    {
        const QString templatePath = appPath() + QStringLiteral("/data.xls");
        // Row 1 holds bold placeholders in columns A to M, N1 lies just outside a1:m65536, A5 is a
        // bold old value inside that range, M4 carries a number format, and a second sheet must
        // survive.
        QVERIFY(Openpyxl::write(templatePath, QStringLiteral(R"(
ws.title = '客户'
for col in range(1, 14):
    ws.cell(row=1, column=col, value='旧').font = Font(bold=True)
ws['N1'] = '五笔码'
ws['A5'] = '上次的数据'; ws['A5'].font = Font(bold=True)
ws['M4'].number_format = '0.00'
wb.create_sheet('店里的备注')['A1'] = '不动'
)")));
        QJsonObject before;
        // Reading the template back first proves the script wrote what the later checks rely on.
        QVERIFY(Openpyxl::read(templatePath, &before));
        QCOMPARE(value(before, 0, QStringLiteral("N1")).toString(), QStringLiteral("五笔码"));
        QCOMPARE(value(before, 0, QStringLiteral("A5")).toString(), QStringLiteral("上次的数据"));
        QVERIFY(Openpyxl::cell(before, 0, QStringLiteral("A5")).value(QStringLiteral("bold")).toBool());
        QCOMPARE(Openpyxl::cell(before, 0, QStringLiteral("M4")).value(QStringLiteral("fmt")).toString(), QStringLiteral("0.00"));
        // Taken before the export, to show later that the template file itself is never written.
        const QByteArray templateDigest = digest(templatePath);

        ExportTable customers;
        for (const QString& column : customerHeaders())
            customers.columns << (column == QLatin1String("银行帐号") ? QStringLiteral("帐号") : column);
        customers.columns << QStringLiteral("五笔码");
        // The first row mixes a double with an empty fax, and the second holds an integer 0 and
        // mostly nulls, so every cell type checked below occurs.
        customers.rows = {
            {QStringLiteral("KH000001"), 12.6, QStringLiteral("王小明"), QStringLiteral("13800138000"), QVariant(),
             QStringLiteral("北京路1号"), QStringLiteral("王"), QStringLiteral("12345"), QStringLiteral("工商银行"),
             QStringLiteral("6222 0000"), QStringLiteral("老客户"), QStringLiteral("2024-03-05"), QStringLiteral("WXM"),
             QStringLiteral("GIJ")},
            {QStringLiteral("KH000002"), qlonglong(0), QStringLiteral("李四"), QVariant(), QVariant(), QVariant(), QVariant(),
             QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("2024-04-01"), QStringLiteral("LS"),
             QStringLiteral("SL")},
        };
        ExcelExport request;
        request.templateName = QStringLiteral("data.xls");
        // Clears columns 1 to 13 before the headers go into row 1 and the query from A2.
        request.clearRanges = {QStringLiteral("a1:m65536")};
        request.headers = customerHeaders();
        request.data = {ExportCells::query(customers)};
        const ExportOutcome outcome = ExportToExcel(request);

        QCOMPARE(outcome.error, QString());
        QVERIFY(QFileInfo::exists(outcome.file));
        // Both sides are made absolute so that differently written forms of the temp path still
        // compare equal.
        QCOMPARE(QFileInfo(outcome.file).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        // Read and write for the owner only; for a file the current user owns, Qt sets the User
        // flags alongside the Owner ones.
        QCOMPARE(QFile::permissions(outcome.file), ownerOnly);
        // Opened exactly once, and with the exported file.
        QCOMPARE(DesktopOpener::recorded().size(), 1);
        QCOMPARE(DesktopOpener::recorded().at(0).target, outcome.file);
        QCOMPARE(digest(templatePath), templateDigest);

        QJsonObject after;
        QVERIFY(Openpyxl::read(outcome.file, &after));
        // The second sheet, index 1, is still present under its own name.
        QCOMPARE(after.value(QStringLiteral("sheets")).toArray().at(1).toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("店里的备注"));
        for (int column = 1; column <= 13; ++column) {
            const QString reference = CellRange::cellName(1, column);
            QCOMPARE(value(after, 0, reference).toString(), customerHeaders().at(column - 1));
            // The headers keep the bold font of the cleared placeholders, because clearing removes
            // values, not formats.
            QVERIFY2(Openpyxl::cell(after, 0, reference).value(QStringLiteral("bold")).toBool(), qPrintable(reference));
        }
        // N1 is column 14, outside the cleared range and past the 13 headers, so its template
        // value stays.
        QCOMPARE(value(after, 0, QStringLiteral("N1")).toString(), QStringLiteral("五笔码"));
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 14; ++column) {
                const QVariant expected = customers.rows[row][column];
                const QJsonObject cell = Openpyxl::cell(after, 0, CellRange::cellName(row + 2, column + 1));
                const QByteArray where = CellRange::cellName(row + 2, column + 1).toLatin1();
                // Null query values leave the cell empty, strings are stored as type s, and
                // numbers, the integer 0 included, as type n.
                if (expected.isNull()) {
                    QVERIFY2(cell.value(QStringLiteral("v")).toVariant().isNull(), where);
                } else if (expected.typeId() == QMetaType::QString) {
                    QCOMPARE(cell.value(QStringLiteral("t")).toString(), QStringLiteral("s"));
                    QCOMPARE(cell.value(QStringLiteral("v")).toString(), expected.toString());
                } else {
                    QCOMPARE(cell.value(QStringLiteral("t")).toString(), QStringLiteral("n"));
                    QCOMPARE(cell.value(QStringLiteral("v")).toDouble(), expected.toDouble());
                }
            }
        }
        // Cleared below the data: the values go, the formats stay.
        QVERIFY(value(after, 0, QStringLiteral("A5")).isNull());
        QVERIFY(Openpyxl::cell(after, 0, QStringLiteral("A5")).value(QStringLiteral("bold")).toBool());
        QCOMPARE(Openpyxl::cell(after, 0, QStringLiteral("M4")).value(QStringLiteral("fmt")).toString(), QStringLiteral("0.00"));
        const QJsonObject ordered = after.value(QStringLiteral("ordered")).toObject();
        for (const QString& part : ordered.keys())
            QVERIFY2(ordered.value(part).toBool(), qPrintable(part));
        const QJsonObject entriesBefore = before.value(QStringLiteral("entries")).toObject();
        const QJsonObject entriesAfter = after.value(QStringLiteral("entries")).toObject();
        // The export keeps the template's zip entries, and these four read back equal to the
        // template's.
        QCOMPARE(entriesAfter.keys(), entriesBefore.keys());
        for (const char* untouched : {"xl/worksheets/sheet2.xml", "xl/sharedStrings.xml", "xl/styles.xml", "docProps/app.xml"})
            QVERIFY2(entriesAfter.value(QLatin1String(untouched)) == entriesBefore.value(QLatin1String(untouched)), untouched);

        // The next export starts from the template again, into a file of its own.
        const ExportOutcome second = ExportToExcel(request);
        QVERIFY(!second.file.isEmpty());
        QVERIFY(second.file != outcome.file);
        QVERIFY(QFileInfo::exists(outcome.file));
        QCOMPARE(digest(templatePath), templateDigest);
        QCOMPARE(DesktopOpener::recorded().size(), 2);
    }

    // The sales quantity export: the grid, header row included, from row 1;
    // nothing cleared; the delivered template, which stays where it is.
    void writesAGridCellByCellFromRowOne()
    {
        // Without data6.xls in the application folder, the delivered template is used; the check
        // after the export shows that nothing was copied there.
        QVERIFY(!QFileInfo::exists(appPath() + QStringLiteral("/data6.xls")));
        const QList<QVariantList> grid = {{QStringLiteral("商品名称"), QStringLiteral("销量")},
                                          {QStringLiteral("苹果"), 12},
                                          {QStringLiteral("梨"), 0},
                                          {QStringLiteral("香蕉"), 2.5}};
        ExcelExport request;
        request.templateName = QStringLiteral("data6.xls");
        request.data = {ExportCells{QStringLiteral("A1"), grid}};
        // With skipFailures off, any failure would come back as an error, and the error must be
        // empty.
        request.skipFailures = false;
        const ExportOutcome outcome = ExportToExcel(request);
        QCOMPARE(outcome.error, QString());
        QVERIFY(!QFileInfo::exists(appPath() + QStringLiteral("/data6.xls")));

        QJsonObject after;
        QVERIFY(Openpyxl::read(outcome.file, &after));
        for (int row = 0; row < grid.size(); ++row) {
            QCOMPARE(value(after, 0, CellRange::cellName(row + 1, 1)).toString(), grid[row][0].toString());
            const QJsonValue second = value(after, 0, CellRange::cellName(row + 1, 2));
            // Row 0 is the header row, written as text; below it the quantities 12, 0 and 2.5 are
            // stored as numbers.
            if (row == 0)
                QCOMPARE(second.toString(), grid[row][1].toString());
            else
                QCOMPARE(second.toDouble(), grid[row][1].toDouble());
        }
        // Nothing is cleared and the grid ends at row 4, so A5 has no "v" key at all, unlike a
        // cleared cell, which reads as null.
        QVERIFY(value(after, 0, QStringLiteral("A5")).isUndefined());
    }

    // The printed sales slip: sheet 4 of the delivered 销售单.xls.
    void fillsTheFourthSheetOfTheSalesSlip()
    {
        ExcelExport request;
        request.templateName = QStringLiteral("销售单.xls");
        // Sheets count from 1 in the request, so the reader's 0-based index 3 below is the same
        // sheet.
        request.sheet = 4;
        // Both blocks are cleared before filling: the goods lines A21:F46 and the header fields
        // B12:G18.
        request.clearRanges = {QStringLiteral("A21:F46"), QStringLiteral("B12:G18")};
        request.data = {
            ExportCells::cell(QStringLiteral("B18"), QStringLiteral("C0000001")),
            ExportCells::cell(QStringLiteral("B17"), QStringLiteral("2024-03-05")),
            ExportCells::cell(QStringLiteral("B12"), QStringLiteral("张业务")),
            ExportCells{QStringLiteral("B13"),
                        {{QStringLiteral("王小明")},
                         {QStringLiteral("北京路1号")},
                         {QStringLiteral("王")},
                         {QStringLiteral("13800138000")}}},
            ExportCells{QStringLiteral("A21"),
                        {{QStringLiteral("苹果"), QStringLiteral("500g"), QStringLiteral("袋"), 2, 3.5, 7},
                         {QStringLiteral("梨"), QString(), QStringLiteral("个"), 1, 1.25, 1.25}}},
        };
        const ExportOutcome outcome = ExportToExcel(request);
        QCOMPARE(outcome.error, QString());

        QJsonObject after;
        QVERIFY(Openpyxl::read(outcome.file, &after));
        // The filled sheet becomes the active one.
        QCOMPARE(after.value(QStringLiteral("active")).toInt(), 3);
        const QList<std::pair<const char*, QJsonValue>> expected = {{"B12", QStringLiteral("张业务")},
                                                                    {"B13", QStringLiteral("王小明")},
                                                                    {"B14", QStringLiteral("北京路1号")},
                                                                    {"B15", QStringLiteral("王")},
                                                                    {"B16", QStringLiteral("13800138000")},
                                                                    {"B17", QStringLiteral("2024-03-05")},
                                                                    {"B18", QStringLiteral("C0000001")},
                                                                    {"A21", QStringLiteral("苹果")},
                                                                    {"B21", QStringLiteral("500g")},
                                                                    {"C21", QStringLiteral("袋")},
                                                                    {"D21", 2},
                                                                    {"E21", 3.5},
                                                                    {"F21", 7},
                                                                    {"A22", QStringLiteral("梨")},
                                                                    {"D22", 1},
                                                                    {"E22", 1.25},
                                                                    {"F22", 1.25}};
        for (const auto& [reference, wanted] : expected)
            QVERIFY2(value(after, 3, QLatin1String(reference)) == wanted, reference);
        // The second line's empty QString() reads back as null, as does A23, a cleared row past
        // the data.
        QVERIFY(value(after, 3, QStringLiteral("B22")).isNull());
        QVERIFY(value(after, 3, QStringLiteral("A23")).isNull());
        // The template's labels and totals stay beside what was filled.
        QCOMPARE(value(after, 3, QStringLiteral("A18")).toString(), QStringLiteral("单据编号："));
        QCOMPARE(value(after, 3, QStringLiteral("A20")).toString(), QStringLiteral("商品名称"));
        QCOMPARE(value(after, 3, QStringLiteral("F47")).toString(), QStringLiteral("=SUM(F21:F46)"));
        // F21 keeps its number format under the new value.
        QCOMPARE(Openpyxl::cell(after, 3, QStringLiteral("F21")).value(QStringLiteral("fmt")).toString(), QStringLiteral("0.00"));
        // Wrapping goes off on the filled sheet only; the guide keeps its paragraphs.
        QVERIFY(Openpyxl::cell(after, 0, QStringLiteral("A3")).value(QStringLiteral("wrap")).toBool());
    }

    void passesFailuresOverOrStops_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("skipFailures");
        QTest::addColumn<bool>("opened");
        // Every row ends with an error; only skipFailures together with a template that exists
        // lets the export go on, write and open the file.
        QTest::newRow("no template") << "data9.xls" << 1 << "a1:m65536" << true << false;
        QTest::newRow("no template, strict") << "data9.xls" << 1 << "a1:m65536" << false << false;
        // a1:m gives no row for the end of the range, so the range cannot be read.
        QTest::newRow("bad range passed over") << "data5.xls" << 1 << "a1:m" << true << true;
        QTest::newRow("bad range stops") << "data5.xls" << 1 << "a1:m" << false << false;
        // Sheet 2 is expected to be absent from data5.xls.
        QTest::newRow("no such sheet passed over") << "data5.xls" << 2 << "a1:m65536" << true << true;
        QTest::newRow("no such sheet stops") << "data5.xls" << 2 << "a1:m65536" << false << false;
    }

    void passesFailuresOverOrStops()
    {
        QFETCH(QString, templateName);
        QFETCH(int, sheet);
        QFETCH(QString, range);
        QFETCH(bool, skipFailures);
        QFETCH(bool, opened);
        ExcelExport request;
        request.templateName = templateName;
        request.sheet = sheet;
        request.clearRanges = {range};
        request.headers = {QStringLiteral("商品类别")};
        request.data = {ExportCells::query({{QStringLiteral("类别")}, {{QStringLiteral("水果")}}})};
        request.skipFailures = skipFailures;
        const ExportOutcome outcome = ExportToExcel(request);
        // The error is reported even when the failure is passed over.
        QVERIFY(!outcome.error.isEmpty());
        QCOMPARE(DesktopOpener::recorded().size(), opened ? 1 : 0);
        QCOMPARE(!outcome.file.isEmpty(), opened);
        // Counting files assumes the temp folder holds nothing else; an export that stops must
        // leave no file there.
        QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::Files).size(), opened ? 1 : 0);
        // Only with sheet 1 does the query land on a sheet that exists, and with the bad range
        // passed over it still fills A2 under the header.
        if (opened && sheet == 1) {
            QJsonObject after;
            QVERIFY(Openpyxl::read(outcome.file, &after));
            QCOMPARE(value(after, 0, QStringLiteral("A2")).toString(), QStringLiteral("水果"));
        }
    }

    void everyTemplateIsDeliveredAndOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sheet");
        for (const char* name : {"data.xls", "data2.xls", "data3.xls", "data4.xls", "data5.xls", "data6.xls"})
            QTest::newRow(name) << QString::fromUtf8(name) << 1;
        QTest::newRow("sales slip") << QStringLiteral("销售单.xls") << 4;
    }

    void everyTemplateIsDeliveredAndOpens()
    {
        QFETCH(QString, name);
        QFETCH(int, sheet);
        // Opens the delivered copies directly, not copies in the application folder.
        auto book = Workbook::open(Paths::deliveredDir() + QLatin1Char('/') + name);
        QVERIFY(book);
        QVERIFY(book->worksheet(sheet));
        // The sheet each export uses, 4 for the sales slip, must also be the one the workbook
        // marks active.
        QCOMPARE(book->activeWorksheet(), book->worksheet(sheet));
    }

    // The points template heads its columns as the export does.
    void pointsTemplateHeadsItsColumns()
    {
        QJsonObject book;
        // The delivered data4.xls is read directly, so its own header cells are what the check
        // sees.
        QVERIFY(Openpyxl::read(Paths::deliveredDir() + QStringLiteral("/data4.xls"), &book));
        QCOMPARE(value(book, 0, QStringLiteral("A1")).toString(), QStringLiteral("客户"));
        QCOMPARE(value(book, 0, QStringLiteral("B1")).toString(), QStringLiteral("积分"));
    }
};

VARNHOLT_TEST(TestExportToExcel)
#include "tst_exporttoexcel.moc"

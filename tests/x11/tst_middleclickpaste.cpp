#include "fixture.h"
#include "moneybox.h"
#include "ownserver.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

// The offscreen platform has no selection: what X11's middle click puts into
// a figure box is tested here, clicked on a real server. It is a paste like
// any other, rounded once to what the box reads (12.34495 at the cent is
// 12.34, never 12.3450 and then 12.35).
class TestMiddleClickPaste : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aMiddleClickPastesThroughTheFigureRule()
    {
        QWidget window;
        auto* box = new QLineEdit(QStringLiteral("0.00"), &window);
        box->setGeometry(10, 10, 200, 30);
        MoneyBox::install(box, {.caption = QStringLiteral("现金支付"), .limit = Amount::bookLimit(), .readDecimals = 2});
        window.resize(220, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QApplication::clipboard()->supportsSelection());
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QApplication::clipboard()->setText(QStringLiteral("12.34495"), QClipboard::Selection);
        const QPoint at = box->mapToGlobal(QPoint(box->width() - 4, box->height() / 2));
        QVERIFY(OwnServer::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                    QStringLiteral("click"), QStringLiteral("2")}));
        QTRY_COMPARE(box->text(), QStringLiteral("12.34"));
        QCOMPARE(MoneyBox::figureOf(box).toPlainText(), QStringLiteral("12.34"));
    }
};

VARNHOLT_TEST(TestMiddleClickPaste)
#include "tst_middleclickpaste.moc"

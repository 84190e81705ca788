#include "fixture.h"
#include "moneybox.h"
#include "ownserver.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

// The offscreen platform has no selection: what X11's middle click puts into
// a figure box is tested here, clicked on a real server. It is a paste like
// any other: a text of more decimals than the box takes is refused whole,
// never rounded (12.34495 is neither 12.3450 nor then 12.35), and what it
// takes is read once at the box's cent.
namespace {
// Counts the mouse releases a widget handled: a middle click pastes as it is released.
class ReleaseCount : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(
                this, [this] { ++count; }, Qt::QueuedConnection);
        return false;
    }
};
}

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
        const QPoint at = box->mapToGlobal(QPoint(box->width() - 4, box->height() / 2));
        ReleaseCount released;
        box->installEventFilter(&released);
        const auto middleClick = [&at](const QString& selected) {
            QApplication::clipboard()->setText(selected, QClipboard::Selection);
            return OwnServer::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                       QStringLiteral("click"), QStringLiteral("2")});
        };
        // Refused, the box stays empty once the click is handled.
        QVERIFY(middleClick(QStringLiteral("12.34495")));
        QTRY_COMPARE(released.count, 1);
        QCOMPARE(box->text(), QString());
        QVERIFY(middleClick(QStringLiteral("12.3449")));
        QTRY_COMPARE(box->text(), QStringLiteral("12.3449"));
        QCOMPARE(MoneyBox::figureOf(box).toPlainText(), QStringLiteral("12.34"));
    }
};

VARNHOLT_TEST(TestMiddleClickPaste)
#include "tst_middleclickpaste.moc"

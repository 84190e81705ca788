/*
 * Drives Teskarn's search bar (search) on the test screen and checks where it opens, how it hides
 * at the top edge, what place it stores and what it asks the rest of the program for. The bar's
 * place is kept in twips, 15 to a pixel: Top() and Left() hold twips and pos() holds the rounded
 * pixels. The place is stored as strings under section pos of the searchtool user settings, read
 * back through stored() and written in advance through store(). The edge-hiding tests move the
 * cursor directly and then step the bar on with Clock::advance(100). Requests for menus, panels
 * and hot-key actions leave the bar as signals counted with QSignalSpy, and window messages reach
 * it through a procedure chained to the one it replaced.
 */
#include "ReJian.h"
#include "clock.h"
#include "desktop.h"
#include "environment.h"
#include "fixture.h"
#include "forms.h"
#include "hotkeys.h"
#include "inifile.h"
#include "messagerecorder.h"
#include "search.h"
#include "startteskarn.h"
#include "teskarnstate.h"
#include "typing.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QUrl>

using Teskarn::search;
namespace Forms = Teskarn::Forms;

namespace {
// Returns a stored place value as its string; after a place of 45 twips, stored("top") gives "45".
QString stored(const QString& key) { return UserSettings::get(QStringLiteral("searchtool"), QStringLiteral("pos"), key); }

// Writes both values, top first, before the bar is shown; either may be text the bar has to
// refuse.
void store(const QString& top, const QString& left)
{
    UserSettings::save(QStringLiteral("searchtool"), QStringLiteral("pos"), QStringLiteral("top"), top);
    UserSettings::save(QStringLiteral("searchtool"), QStringLiteral("pos"), QStringLiteral("left"), left);
}

// The last address handed to the browser, as it goes over the wire.
QByteArray openedAddress() { return QUrl(DesktopOpener::recorded().last().target).toEncoded(); }

QSize screenPixels() { return QGuiApplication::primaryScreen()->size(); }

// Where a bar of that size opens without a stored place, in twips: the
// offscreen screen has no taskbar.
QPointF defaultTopLeft(const search* bar)
{
    // The point's x is the top and its y is the left, both in twips: the bar sits at the bottom
    // right, 10 twips in from the right edge. On a 1920×1080 screen a 300×30 bar gets top 16200 −
    // 450 = 15750 and left 28800 − 4500 − 10 = 24290.
    return {screenPixels().height() * 15.0 - bar->height() * 15.0, screenPixels().width() * 15.0 - bar->width() * 15.0 - 10};
}
}

class TestSearch : public VarnholtTestCase {
    Q_OBJECT
public:
    TestSearch()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private slots:
    void startShowsTheBarAtTheDefaultAndStoresTopThenLeft()
    {
        // Started with nothing stored, so the bar must open at its default place and then write
        // that place.
        QVERIFY(Teskarn::start().runEventLoop);
        search* bar = Forms::loaded<search>();
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->windowTitle(), QStringLiteral("搜索条"));
        QVERIFY(bar->windowFlags().testFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        // The opacity is compared as a 0–255 alpha; 168/255 is about 0.659.
        QCOMPARE(qRound(bar->windowOpacity() * 255), 168);
        QVERIFY(bar->findChild<QRadioButton*>(QStringLiteral("OptBD"))->isChecked());

        const QPointF place = defaultTopLeft(bar);
        QCOMPARE(bar->Top(), place.x());
        QCOMPARE(bar->Left(), place.y());
        // pos() is the twips divided by 15 and rounded; with the example above that is
        // (round(24290/15), round(15750/15)) = (1619, 1050).
        QCOMPARE(bar->pos(), QPoint(qRound(place.y() / 15), qRound(place.x() / 15)));
        QFile file(UserSettings::filePath(QStringLiteral("searchtool")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Opening writes the file with top before left, bare line feeds, and the numbers as
        // QString::arg prints them.
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("[pos]\ntop=%1\nleft=%2\n").arg(place.x()).arg(place.y()));
        QVERIFY(UserSettings::filePath(QStringLiteral("searchtool")).endsWith(QStringLiteral("/config/Teskarn/searchtool.ini")));
    }

    void storedPlaceIsTakenWhenUsable_data()
    {
        // Each row pairs a stored top and left with whether the bar takes them; when it does not,
        // the bar falls back to its default place.
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("taken");
        // −410 twips is 40 − 450, which is where the hidden top of a bar 30 pixels high ends up.
        QTest::newRow("hidden at the top") << "-410"
                                           << "1500" << true;
        QTest::newRow("fraction") << "1234.5"
                                  << "60" << true;
        QTest::newRow("not a number") << "abc"
                                      << "1500" << false;
        QTest::newRow("number and text") << "300"
                                         << "12px" << false;
        QTest::newRow("left missing") << "300"
                                      << "" << false;
        // 9999999 twips is about 666667 pixels, beyond any screen.
        QTest::newRow("off every screen") << "300"
                                          << "9999999" << false;
        // 2^32 + 100 pixels, which an int wraps to 100.
        QTest::newRow("past an int's range") << "300"
                                             << "64424510940" << false;
        // 1e30 reads as a number, but one far outside any screen.
        QTest::newRow("1e30") << "1e30"
                              << "1500" << false;
    }
    void storedPlaceIsTakenWhenUsable()
    {
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(bool, taken);
        store(top, left);
        search* bar = Forms::showModeless<search>();
        // A taken row is used as is: "1234.5" puts the bar at pixel row round(82.3) = 82.
        const QPointF expected = taken ? QPointF(top.toDouble(), left.toDouble()) : defaultTopLeft(bar);
        QCOMPARE(bar->Top(), expected.x());
        QCOMPARE(bar->Left(), expected.y());
        QCOMPARE(bar->pos(), QPoint(qRound(expected.y() / 15), qRound(expected.x() / 15)));
        // A taken top stays stored as it was given, while a refused one is replaced by the default
        // top written as a number.
        QCOMPARE(stored(QStringLiteral("top")), taken ? top : QString::number(expected.x()));
    }

    void barHidesAtTheTopAndComesBackUnderTheCursor()
    {
        store(QStringLiteral("45"), QStringLiteral("1500")); // 3 pixels from the top
        search* bar = Forms::showModeless<search>();
        // The bar's height in twips, used below to predict where the hidden top lands.
        const int twipsHigh = bar->height() * 15;
        // The cursor goes 200 pixels below the bar's centre, away from it, which would normally
        // start the hiding.
        QCursor::setPos(bar->geometry().center() + QPoint(0, 200));
        // Not shown yet: the edge hiding waits.
        Clock::advance(100);
        QCOMPARE(bar->Top(), 45.0);
        // Once the bar is exposed, hiding is possible, but with the cursor over its centre it
        // stays at 45.
        QVERIFY(QTest::qWaitForWindowExposed(bar));
        QCursor::setPos(bar->geometry().center());
        Clock::advance(100);
        QCOMPARE(bar->Top(), 45.0);

        QCursor::setPos(bar->geometry().center() + QPoint(0, 200));
        Clock::advance(100);
        // When hidden, the bar's bottom edge sits 40 twips below the screen top, leaving a strip
        // about 2.7 pixels high; a 30-pixel bar gets top −410 and pixel row round(−27.3) = −27.
        QCOMPARE(bar->Top(), 40.0 - twipsHigh);
        QCOMPARE(bar->pos().y(), qRound((40.0 - twipsHigh) / 15));

        QCursor::setPos(QPoint(bar->x() + 20, 1)); // in the strip left on the screen
        Clock::advance(100);
        // Coming back, the top goes to −10 twips rather than the stored 45, which is pixel row
        // round(−0.67) = −1.
        QCOMPARE(bar->Top(), -10.0);
        QCOMPARE(bar->pos().y(), -1);
        QVERIFY(bar->isVisible());

        bar->close();
        // Closing stores the top the bar was left at, −10, not its place before hiding.
        QCOMPARE(stored(QStringLiteral("top")), QStringLiteral("-10"));
    }

    void minimisedBarIsLeftAlone()
    {
        store(QStringLiteral("45"), QStringLiteral("1500"));
        search* bar = Forms::showModeless<search>();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
        // While minimised, the bar ignores the cursor being away and keeps its top.
        bar->showMinimized();
        QCursor::setPos(bar->geometry().center() + QPoint(0, 200));
        Clock::advance(100);
        QCOMPARE(bar->Top(), 45.0);
    }

    void draggedPlaceIsStoredOnActivationAndClose()
    {
        // 3000 twips is 200 pixels, well clear of the top edge, so no hiding gets in the way of
        // the drag.
        store(QStringLiteral("3000"), QStringLiteral("3000"));
        search* bar = Forms::showModeless<search>();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
        const QPoint start = bar->pos();
        // PictureM is a grip: press, move and release on it shift the whole bar by the mouse's
        // offset.
        auto* grip = bar->findChild<QLabel*>(QStringLiteral("PictureM"));
        const QPoint hold = grip->rect().center();
        QTest::mousePress(grip, Qt::LeftButton, {}, hold);
        QTest::mouseMove(grip, hold + QPoint(-50, -20));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, hold + QPoint(-50, -20));
        QCOMPARE(bar->pos(), start + QPoint(-50, -20));
        // The drag updates Left and Top in twips at once (for a start at 200 pixels, 150 × 15 =
        // 2250) but writes nothing yet, so stored left is still 3000.
        QCOMPARE(bar->Left(), (start.x() - 50) * 15.0);
        QCOMPARE(bar->Top(), (start.y() - 20) * 15.0);
        QCOMPARE(stored(QStringLiteral("left")), QStringLiteral("3000"));

        // Activating the bar stores its place, and so does closing it.
        QApplication::setActiveWindow(nullptr);
        // Clearing the active window first makes this a real change of activation, which is when
        // the bar stores its place.
        QApplication::setActiveWindow(bar);
        QCOMPARE(stored(QStringLiteral("left")), QString::number((start.x() - 50) * 15));
        QCOMPARE(stored(QStringLiteral("top")), QString::number((start.y() - 20) * 15));
        QTest::mousePress(grip, Qt::LeftButton, {}, hold);
        QTest::mouseMove(grip, hold + QPoint(5, 0));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, hold + QPoint(5, 0));
        bar->close();
        // Closing after a further 5-pixel drag stores (start.x − 45) × 15.
        QCOMPARE(stored(QStringLiteral("left")), QString::number((start.x() - 45) * 15));
        // Closing the bar counts as exactly one end request.
        QCOMPARE(EndRequest::count(), 1);
    }

    void otherButtonsAskForTheMenuAtTheCursor()
    {
        search* bar = Forms::showModeless<search>();
        QSignalSpy menu(bar, &search::menuRequested);
        const QPoint start = bar->pos();
        QCursor::setPos(bar->geometry().center());
        // A right press on each of the three grips and a middle press on the background make four
        // requests, and none of them starts a drag, so pos() stays put.
        for (const char* grip : {"PictureM", "PictureM2", "PictureM3"})
            QTest::mousePress(bar->findChild<QLabel*>(QString::fromLatin1(grip)), Qt::RightButton);
        QTest::mousePress(bar, Qt::MiddleButton, {}, QPoint(1, 1)); // the background
        QCOMPARE(menu.size(), 4);
        // The last press was at (1, 1) of the bar, yet the point carried is the cursor position
        // set at the bar's centre.
        QCOMPARE(menu.last().first().toPoint(), bar->geometry().center());
        QCOMPARE(bar->pos(), start);
    }

    void logoAsksForAPanelAfterStoringThePlace()
    {
        store(QStringLiteral("3000"), QStringLiteral("3000"));
        search* bar = Forms::showModeless<search>();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
        QSignalSpy panel(bar, &search::panelRequested);
        // Moving the bar 10 pixels first makes its place differ from the stored 3000, so the store
        // done by the logo press can be seen.
        bar->move(bar->pos() + QPoint(10, 0));
        auto* image1 = bar->findChild<QLabel*>(QStringLiteral("Image1"));
        // A left press stores the place before asking for the QuickLaunch panel; the right press
        // below asks for QuickFolders.
        QTest::mousePress(image1, Qt::LeftButton);
        QCOMPARE(stored(QStringLiteral("left")), QString::number(bar->x() * 15));
        QTest::mousePress(image1, Qt::RightButton);
        QCOMPARE(panel.size(), 2);
        QCOMPARE(panel.at(0).first().value<search::Panel>(), search::Panel::QuickLaunch);
        QCOMPARE(panel.at(1).first().value<search::Panel>(), search::Panel::QuickFolders);
    }

    // A query longer than its box shows its start once the box is left,
    // whole in the box's tool tip.
    void aLongQueryShowsItsStartWhenLeft()
    {
        search* bar = Forms::showModeless<search>();
        // Activated so the box can take the focus; while typing, the cursor sits at the end of the
        // text.
        QApplication::setActiveWindow(bar);
        auto* query = bar->findChild<QLineEdit*>(QStringLiteral("Text1"));
        query->setFocus(Qt::MouseFocusReason);
        QVERIFY(query->hasFocus());
        const QString text = QStringLiteral("二〇二六年新款男士加厚羽绒服 中长款 连帽 保暖外套 黑色 XL 包邮");
        typeText(query, text);
        QCOMPARE(query->cursorPosition(), int(text.size()));
        QTest::keyClick(query, Qt::Key_Tab);
        QVERIFY(!query->hasFocus());
        QCOMPARE(query->cursorPosition(), 0);
        QCOMPARE(query->toolTip(), text);
    }

    void enterAndTheButtonSearchTheChosenService()
    {
        search* bar = Forms::showModeless<search>();
        auto* text1 = bar->findChild<QLineEdit*>(QStringLiteral("Text1"));
        // The OptJD choice decides the service; Return in Text1 searches just as CmdOK does.
        QTest::mouseClick(bar->findChild<QRadioButton*>(QStringLiteral("OptJD")), Qt::LeftButton);
        typeText(text1, QStringLiteral("红 苹果"));
        QTest::keyClick(text1, Qt::Key_Return);
        QCOMPARE(DesktopOpener::recorded().size(), 1);
        // "红 苹果" goes out percent-encoded as UTF-8, with its space as %20, and enc=utf-8 names the
        // encoding.
        QVERIFY(openedAddress().endsWith("keyword=%E7%BA%A2%20%E8%8B%B9%E6%9E%9C&enc=utf-8"));

        text1->clear();
        QTest::mouseClick(bar->findChild<QRadioButton*>(QStringLiteral("OptTB")), Qt::LeftButton);
        // An empty query still opens the chosen service, with the q parameter left empty.
        QTest::mouseClick(bar->findChild<QToolButton*>(QStringLiteral("CmdOK")), Qt::LeftButton);
        QCOMPARE(DesktopOpener::recorded().size(), 2);
        QVERIFY(openedAddress().endsWith("&q="));
    }

    void hotKeyProcedureAsksAndPassesEveryMessageOn()
    {
        search* bar = Forms::showModeless<search>();
        const WindowId window = bar->hWnd();
        // Showing the bar installs ReJian::HotKeyWndProc on its window and keeps the procedure it
        // replaced in State::PreviousWndProc.
        QVERIFY(WindowMessages::windowProc(window) == &Teskarn::ReJian::HotKeyWndProc);
        const WindowProcedure before = Teskarn::State::instance().PreviousWndProc;
        QVERIFY(before);

        MessageRecorder::received().clear();
        // The recorder takes the previous procedure's place, so every message passed on is logged
        // and send returns the recorder's answer.
        Teskarn::State::instance().PreviousWndProc = MessageRecorder::procedure;
        QSignalSpy slot8(bar, &search::slot8Requested);
        QSignalSpy screenshot(bar, &search::screenshotRequested);
        // Hot-key ids 1, 2 and 3 plus one message that is not a hot key: slot8Requested and
        // screenshotRequested each fire once, and all four messages still reach the previous
        // procedure in order.
        QCOMPARE(WindowMessages::send(window, HotKeys::Message, 1, 0), MessageRecorder::answer);
        QCOMPARE(WindowMessages::send(window, HotKeys::Message, 2, 0), MessageRecorder::answer);
        QCOMPARE(WindowMessages::send(window, HotKeys::Message, 3, 0), MessageRecorder::answer);
        QCOMPARE(WindowMessages::send(window, 0x0200, 1, 0), MessageRecorder::answer);
        QCOMPARE(slot8.size(), 1);
        QCOMPARE(screenshot.size(), 1);
        QCOMPARE(
            MessageRecorder::received(),
            (QList<MessageRecorder::Message>{{HotKeys::Message, 1}, {HotKeys::Message, 2}, {HotKeys::Message, 3}, {0x0200, 1}}));

        // The real previous procedure goes back into State before closing, so the close restores
        // it onto the window.
        Teskarn::State::instance().PreviousWndProc = before;
        bar->close();
        QVERIFY(WindowMessages::windowProc(window) == before);
        QCOMPARE(EndRequest::count(), 1);
    }
};

VARNHOLT_TEST(TestSearch)
#include "tst_search.moc"

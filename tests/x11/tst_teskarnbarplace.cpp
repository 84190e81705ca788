#include "clock.h"
#include "desktoppanel.h"
#include "fixture.h"
#include "inifile.h"
#include "search.h"
#include "serverwindows.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <memory>
#include <optional>

using Teskarn::search;

// Where Teskarn's bar opens on a managed desktop with a panel at its bottom,
// as the X server has it, start after start, one bar at a time and three at
// once; and what each run stores as it ends. The edge hiding runs on the real
// clock, so a place the window manager reports in passing would be acted on.
namespace {
constexpr QRect Screen = DesktopPanel::Screen;
constexpr QRect WorkArea = DesktopPanel::WorkArea;
constexpr int AtOnce = 3;

struct Stored {
    QString top;
    QString left;
};

}
Q_DECLARE_METATYPE(Stored)
Q_DECLARE_METATYPE(std::optional<Stored>)
Q_DECLARE_METATYPE(std::optional<QPoint>)

namespace {
void store(const std::optional<Stored>& place)
{
    QFile::remove(UserSettings::filePath(QStringLiteral("searchtool")));
    if (place)
        UserSettings::save(QStringLiteral("searchtool"), {{QStringLiteral("pos"), QStringLiteral("top"), place->top},
                                                          {QStringLiteral("pos"), QStringLiteral("left"), place->left}});
}

Stored stored()
{
    const IniFile::Values values = UserSettings::getAll(QStringLiteral("searchtool"));
    return {values.value(QStringLiteral("pos"), QStringLiteral("top")),
            values.value(QStringLiteral("pos"), QStringLiteral("left"))};
}

// The bar as the program's start makes it.
// Whether a bar stands at the place asked; past the screen's right edge, as
// far as the window manager lets it (openbox keeps a tenth of a window on
// the screen).
bool standsAt(const QRect& bar, const QPoint& asked)
{
    if (asked.x() + bar.width() <= Screen.width())
        return bar.topLeft() == asked;
    return bar.y() == asked.y() && bar.x() <= asked.x() && bar.x() + bar.width() > Screen.width();
}

search* startBar()
{
    auto* bar = new search;
    bar->Form_Load();
    bar->show();
    return bar;
}
}

class TestTeskarnBarPlace : public VarnholtTestCase {
    Q_OBJECT
public:
    TestTeskarnBarPlace()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private:
    std::unique_ptr<DesktopPanel> m_panel;

    QRect placeOf(const search* bar) const { return ServerWindows::placeOf(m_panel->connection(), xcb_window_t(bar->winId())); }

    // Starts the bars together, waits for each at the place expected (as
    // pixels of the X server; none: the default place), lets the edge hiding
    // run, and ends them; what a bar at the default place stores.
    void startAndEnd(int bars, std::optional<QPoint> expected, int round, Stored& defaultPlace)
    {
        QList<QPointer<search>> started;
        for (int i = 0; i < bars; ++i)
            started << startBar();
        if (!expected) {
            // One pixel (10 twips) from the screen's right edge, its bottom
            // on the work area's.
            const QSize size = started.first()->size();
            expected = QPoint(Screen.width() - size.width() - 1, WorkArea.height() - size.height());
            defaultPlace = {QString::number(expected->y() * 15), QString::number((Screen.width() - size.width()) * 15 - 10)};
        }
        const auto where = [&](const search* bar) {
            return QStringLiteral("start %1: %2").arg(round).arg(ServerWindows::text(placeOf(bar)));
        };
        for (const QPointer<search>& bar : started) {
            QVERIFY(QTest::qWaitForWindowExposed(bar));
            QTRY_VERIFY2_WITH_TIMEOUT(standsAt(placeOf(bar), *expected), qPrintable(where(bar)), 5000);
        }
        // Five ticks of the edge hiding: nothing moves the bar from there.
        QTest::qWait(500);
        for (const QPointer<search>& bar : started) {
            QVERIFY2(standsAt(placeOf(bar), *expected), qPrintable(where(bar)));
            bar->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        m_panel = std::make_unique<DesktopPanel>();
        QVERIFY(m_panel->waitUntilUp());
    }

    void cleanupTestCase() { m_panel.reset(); }

    void barOpensAtItsPlaceStartAfterStart_data()
    {
        QTest::addColumn<int>("starts");
        QTest::addColumn<int>("bars");
        QTest::addColumn<std::optional<Stored>>("before");
        QTest::addColumn<std::optional<QPoint>>("expected"); // the bar's top left in pixels; none: the default place
        QTest::newRow("none stored") << 12 << 1 << std::optional<Stored>() << std::optional<QPoint>();
        QTest::newRow("none stored, three at once") << 12 << AtOnce << std::optional<Stored>() << std::optional<QPoint>();
        QTest::newRow("mid-screen") << 3 << 1 << std::optional(Stored{QStringLiteral("4500"), QStringLiteral("6000")})
                                    << std::optional(QPoint(400, 300));
        QTest::newRow("hidden at the top") << 3 << 1 << std::optional(Stored{QStringLiteral("-410"), QStringLiteral("6000")})
                                           << std::optional(QPoint(400, -27));
        QTest::newRow("hidden at the right") << 3 << 1 << std::optional(Stored{QStringLiteral("4500"), QStringLiteral("15320")})
                                             << std::optional(QPoint(1021, 300));
        QTest::newRow("hidden at the right, three at once")
            << 3 << AtOnce << std::optional(Stored{QStringLiteral("4500"), QStringLiteral("15320")})
            << std::optional(QPoint(1021, 300));
        // Its strip would lie on the panel: the default place instead.
        QTest::newRow("under the panel") << 3 << 1 << std::optional(Stored{QStringLiteral("11100"), QStringLiteral("6000")})
                                         << std::optional<QPoint>();
        QTest::newRow("above the screen") << 3 << 1 << std::optional(Stored{QStringLiteral("-900"), QStringLiteral("6000")})
                                          << std::optional<QPoint>();
    }
    void barOpensAtItsPlaceStartAfterStart()
    {
        QFETCH(int, starts);
        QFETCH(int, bars);
        QFETCH(std::optional<Stored>, before);
        QFETCH(std::optional<QPoint>, expected);
        Clock::useRealClock();
        for (int round = 1; round <= starts / bars; ++round) {
            store(before);
            Stored defaultPlace;
            startAndEnd(bars, expected, round, defaultPlace);
            if (QTest::currentTestFailed())
                return;
            // What was stored stays; the default place replaces a place out of reach.
            const Stored wanted = expected ? *before : defaultPlace;
            QCOMPARE(stored().top, wanted.top);
            QCOMPARE(stored().left, wanted.left);
        }
    }

    // Hidden at the right edge as far as the window manager lets it, the bar
    // comes back once the mouse is on what shows of it.
    void barHiddenAtTheRightComesBackUnderTheMouse()
    {
        Clock::useRealClock();
        store(Stored{QStringLiteral("4500"), QStringLiteral("15320")});
        QPointer<search> bar = startBar();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
        QTRY_VERIFY_WITH_TIMEOUT(standsAt(placeOf(bar), QPoint(1021, 300)), 5000);
        QCursor::setPos(QPoint(Screen.width() - 2, 300 + bar->height() / 2));
        // 10 twips past the edge: one pixel.
        const QPoint back(Screen.width() - bar->width() + 1, 300);
        QTRY_VERIFY2_WITH_TIMEOUT(placeOf(bar).topLeft() == back, qPrintable(ServerWindows::text(placeOf(bar))), 5000);
        bar->close();
    }
};

VARNHOLT_TEST(TestTeskarnBarPlace)
#include "tst_teskarnbarplace.moc"

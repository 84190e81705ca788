/*
 * Checks, under a real window manager, that the long work's window is transient for the main
 * window and is back on the screen within half a second after another X client asks the window
 * manager to minimise it or roll it up. A timer polls until the work reports its window shown,
 * then hands that window to a StateWatch. The watch's thread samples map state, WM_STATE and
 * _NET_WM_STATE every 5 ms and sends the hide request once, on the first fully shown sample. After
 * the export returns, the watch is stopped, and the samples taken after the request are scanned
 * for the first hidden one and the next shown one.
 */
#include "exporttoexcel.h"
#include "fixture.h"
#include "formregistry.h"
#include "longworkshown.h"
#include "ownserver.h"
#include "serverwindows.h"
#include "workevents.h"

#include <QMainWindow>
#include <QTimer>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

// The long work's window under a real window manager (openbox): it stands
// over the main window, and when the window manager minimises it or rolls it
// up, the work shows it again, so its seconds stay on the screen.
namespace {
// ICCCM's states of a managed window.
constexpr uint32_t NormalState = 1;
// IconicState is the word put into WM_CHANGE_STATE to ask for iconify; NormalState is what
// WM_STATE holds for a window that shows.
constexpr uint32_t IconicState = 3;
// Upper bound on the gap between the first hidden sample and the next shown one; with a sample
// every 5 ms, the gap is measured to about that step.
constexpr qint64 showAgainWithinMs = 500;

// Another X client that follows a window's state from a thread of its own,
// as the server holds it, and once the window is shown asks the window
// manager to minimise it or roll it up, as a task bar or a pager does.
class StateWatch {
public:
    // One reading of the window as the server holds it, stamped with milliseconds since the watch
    // was made, on the same clock as now().
    struct Sample {
        qint64 ms = 0;
        bool viewable = false;
        uint32_t state = 0; // WM_STATE, 0 while the window manager set none
        bool rolledUp = false;
        // A sample is shown only if all three hold; any one failing, such as an iconic WM_STATE or
        // the shaded atom, makes it hidden.
        bool shown() const { return viewable && state == NormalState && !rolledUp; }
    };
    enum class Hide { Minimise, RollUp };

    // Uses a connection of its own from OwnServer, so the watch thread can block on replies apart
    // from Qt's connection. If connecting fails, every atom stays 0 and isConnected() is false;
    // the test stops at that check before any other call.
    StateWatch()
        : m_connection(OwnServer::connect())
        , m_started(std::chrono::steady_clock::now())
    {
        if (!m_connection)
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_wmState = atom("WM_STATE");
        m_changeState = atom("WM_CHANGE_STATE");
        m_netState = atom("_NET_WM_STATE");
        m_shaded = atom("_NET_WM_STATE_SHADED");
    }
    ~StateWatch()
    {
        // The thread is joined before the disconnect, because it keeps using m_connection until it
        // sees m_stop.
        stop();
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    StateWatch(const StateWatch&) = delete;
    StateWatch& operator=(const StateWatch&) = delete;

    bool isConnected() const { return m_connection != nullptr; }
    qint64 now() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started).count();
    }

    // Asks for one 32-bit item of WM_TRANSIENT_FOR. A missing property or any other length yields
    // 0, which the test then finds unequal to the main window's id.
    xcb_window_t transientFor(xcb_window_t window)
    {
        const auto cookie = xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        xcb_window_t parent = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            parent = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return parent;
    }

    // Follows the window; asks once that it be hidden so when first shown.
    void follow(xcb_window_t window, Hide hide)
    {
        // The thread captures this, so stop() or the destructor must join it before the watch
        // goes. The test calls follow once, guarded by its `shown` variable.
        m_thread = std::thread([this, window, hide] {
            while (!m_stop) {
                const Sample sample = read(window);
                // Only the first shown sample triggers the request; after it m_askedAt is nonzero.
                // That sample is stored as well, like every other one.
                if (!m_askedAt && sample.shown())
                    ask(window, hide);
                {
                    const std::lock_guard lock(m_mutex);
                    m_samples << sample;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }

    // A second call, as from the destructor after the test's own stop(), finds the thread no
    // longer joinable and only sets the flag again.
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    qint64 askedAt() const { return m_askedAt; }
    QList<Sample> samples() const
    {
        const std::lock_guard lock(m_mutex);
        return m_samples;
    }

private:
    xcb_atom_t atom(const char* name) { return ServerWindows::atom(m_connection, name); }

    // Sends all three requests before waiting on any reply, so their round trips overlap. A failed
    // reply leaves its field at the default: not viewable, state 0, not rolled up.
    Sample read(xcb_window_t window)
    {
        Sample sample{now()};
        const auto attributesCookie = xcb_get_window_attributes(m_connection, window);
        const auto stateCookie = xcb_get_property(m_connection, 0, window, m_wmState, m_wmState, 0, 2);
        // Up to 32 atoms; the length below is in bytes, so 12 bytes means 3 atoms to compare
        // against the shaded atom.
        const auto netCookie = xcb_get_property(m_connection, 0, window, m_netState, XCB_ATOM_ATOM, 0, 32);
        if (xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(m_connection, attributesCookie,
                                                                                            nullptr)) {
            sample.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
        }
        if (xcb_get_property_reply_t* state = xcb_get_property_reply(m_connection, stateCookie, nullptr)) {
            if (xcb_get_property_value_length(state) >= 4)
                sample.state = *static_cast<const uint32_t*>(xcb_get_property_value(state));
            std::free(state);
        }
        if (xcb_get_property_reply_t* net = xcb_get_property_reply(m_connection, netCookie, nullptr)) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(net));
            for (int i = 0; i < xcb_get_property_value_length(net) / 4; ++i)
                sample.rolledUp = sample.rolledUp || atoms[i] == m_shaded;
            std::free(net);
        }
        return sample;
    }

    // The client messages a window manager takes as "iconify" (ICCCM 4.1.4)
    // and as "shade" (EWMH _NET_WM_STATE, added, from a pager).
    void ask(xcb_window_t window, Hide hide)
    {
        // Sent to the root with the substructure masks, which is how a window manager receives
        // requests about other clients' windows. data32[2] stays 0: no second property.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        if (hide == Hide::Minimise) {
            message.type = m_changeState;
            message.data.data32[0] = IconicState;
        } else {
            message.type = m_netState;
            message.data.data32[0] = 1;
            message.data.data32[1] = m_shaded;
            message.data.data32[3] = 2;
        }
        xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
        // The time is taken after the flush; the test ignores samples stamped before it.
        m_askedAt = now();
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_wmState = 0;
    xcb_atom_t m_changeState = 0;
    xcb_atom_t m_netState = 0;
    xcb_atom_t m_shaded = 0;
    std::chrono::steady_clock::time_point m_started;
    mutable std::mutex m_mutex;
    // Written by the watch thread and read by the test thread, always under m_mutex; samples()
    // returns a copy.
    QList<Sample> m_samples;
    // m_stop is set by the test thread; m_askedAt is set by the watch thread and read by the test
    // after the join.
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_askedAt = 0;
    std::thread m_thread;
};

// Finds the work's window by object name among the top-level widgets; null if none is open.
QWidget* workWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("LongWorkProgress"))
            return window;
    }
    return nullptr;
}
}

class TestWorkWindowManaged : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aHiddenWorkWindowIsShownAgain_data()
    {
        QTest::addColumn<int>("hide");
        QTest::newRow("minimised") << int(StateWatch::Hide::Minimise);
        QTest::newRow("rolled up") << int(StateWatch::Hide::RollUp);
    }

    // The Hide value travels through the data rows as an int and is cast back when handed to
    // follow().
    void aHiddenWorkWindowIsShownAgain()
    {
        QFETCH(int, hide);
        QMainWindow main;
        main.setObjectName(QStringLiteral("MDIF_main"));
        // The main window is registered by its object name before the export starts; the work's
        // window is later expected to be transient for this window.
        FormRegistry::registerForm(main.objectName(), &main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main, 20000));
        StateWatch watch;
        QVERIFY(watch.isConnected());

        xcb_window_t shown = 0;
        xcb_window_t standsOver = 0;
        QTimer tick;
        tick.setInterval(20);
        // Does nothing until the work reports a window in longWorkShown(); once `shown` is set,
        // later ticks return at once.
        connect(&tick, &QTimer::timeout, this, [&] {
            if (shown || longWorkShown().isEmpty())
                return;
            shown = xcb_window_t(workWindow()->winId());
            standsOver = watch.transientFor(shown);
            watch.follow(shown, StateWatch::Hide(hide));
        });
        tick.start();
        // Each row waits so long: the export lasts some seconds.
        WorkEvents::setTestDelay(std::chrono::milliseconds(10));
        ExcelExport request;
        request.templateName = QStringLiteral("data2.xls");
        // 400 generated rows; row i is {i, 1.5}.
        request.data = {{QStringLiteral("a2"), {}, 0, {}, {400, 2, [](int i) { return QVariantList{i, 1.5}; }}}};
        const ExportOutcome outcome = ExportToExcel(request);
        // The delay is reset, so later tests do not wait on each row.
        WorkEvents::setTestDelay(std::chrono::microseconds(0));
        // `ended` is on the watch's clock, so it compares directly with the samples' ms.
        const qint64 ended = watch.now();
        tick.stop();
        // The watch is stopped before its samples are read, so the list no longer grows.
        watch.stop();

        QCOMPARE(outcome.error, QString());
        QVERIFY2(shown, "the work's window was never shown");
        QCOMPARE(standsOver, xcb_window_t(main.winId()));
        QVERIFY2(watch.askedAt() > 0, "the window was never seen shown in its normal state");
        const QList<StateWatch::Sample> samples = watch.samples();
        // Example: askedAt 1200 and samples at 1205 shown, 1210 hidden, …, 1480 shown give hidden
        // 1210 and shownAgain 1480. The gap of 270 ms is within 500, so the check passes if 1480
        // is before `ended`.
        qint64 hidden = -1;
        qint64 shownAgain = -1;
        for (const StateWatch::Sample& sample : samples) {
            if (sample.ms < watch.askedAt())
                continue;
            if (hidden < 0 && !sample.shown())
                hidden = sample.ms;
            else if (hidden >= 0 && shownAgain < 0 && sample.shown())
                shownAgain = sample.ms;
        }
        QVERIFY2(hidden >= 0, "the window manager never hid the window");
        // At the work's next answer, within some tenths of a second, and
        // well before the work ends.
        QVERIFY2(shownAgain >= 0 && shownAgain < ended && shownAgain - hidden <= showAgainWithinMs,
                 qPrintable(QStringLiteral("hidden at %1 ms, shown again at %2 ms, the work ended at %3 ms")
                                .arg(hidden)
                                .arg(shownAgain)
                                .arg(ended)));
        // Logs the three times on a pass as well.
        qInfo("hidden at %lld ms, shown again at %lld ms, the work ended at %lld ms", hidden, shownAgain, ended);
    }
};

VARNHOLT_TEST(TestWorkWindowManaged)
#include "tst_workwindowmanaged.moc"

#include "environment.h"
#include "fixture.h"
#include "ownserver.h"
#include "serverwindows.h"
#include "trayavailability.h"
#include "../shell/uidriver.h"
#include "waitdrive.h"

#include <QAbstractNativeEventFilter>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <cstdlib>

// The window manager asks to close the main window (no notification area:
// the close ends the program) while a person is asked something: a popup
// drops it as a box does, and keeps nothing for later; the program's own
// close under a popup acts. These tests wait in real time for the X server.
namespace {
// Counts the window manager's requests to close the window as they reach the program.
class DeleteRequests : public QAbstractNativeEventFilter {
public:
    explicit DeleteRequests(xcb_window_t window)
        : m_window(window)
    {
        xcb_connection_t* connection = OwnServer::connect();
        m_protocols = ServerWindows::atom(connection, "WM_PROTOCOLS");
        m_delete = ServerWindows::atom(connection, "WM_DELETE_WINDOW");
        xcb_disconnect(connection);
        qApp->installNativeEventFilter(this);
    }
    ~DeleteRequests() override { qApp->removeNativeEventFilter(this); }
    DeleteRequests(const DeleteRequests&) = delete;
    DeleteRequests& operator=(const DeleteRequests&) = delete;

    int count = 0;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* event = static_cast<xcb_generic_event_t*>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (client->window == m_window && client->type == m_protocols && client->data.data32[0] == m_delete)
            ++count;
        return false;
    }

private:
    xcb_window_t m_window;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_delete = XCB_ATOM_NONE;
};

// Asks for the window's close from another client: as a pager asks the
// window manager (_NET_CLOSE_WINDOW), or as the window manager asks the
// window itself (WM_DELETE_WINDOW).
bool askToClose(xcb_window_t window, const QByteArray& message)
{
    xcb_connection_t* connection = OwnServer::connect();
    if (!connection)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    const bool viaWindowManager = message == "_NET_CLOSE_WINDOW";
    if (viaWindowManager) {
        event.type = ServerWindows::atom(connection, message.constData());
        event.data.data32[1] = 2; // a pager's request
    } else {
        event.type = ServerWindows::atom(connection, "WM_PROTOCOLS");
        event.data.data32[0] = ServerWindows::atom(connection, message.constData());
    }
    const xcb_void_cookie_t cookie = xcb_send_event_checked(connection, 0, viaWindowManager ? root : window,
                                                            viaWindowManager ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT
                                                                                   | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY
                                                                             : XCB_EVENT_MASK_NO_EVENT,
                                                            reinterpret_cast<const char*>(&event));
    // Checked: the server has taken the request before the connection goes.
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    const bool sent = error == nullptr;
    free(error);
    xcb_disconnect(connection);
    return sent;
}

// Opens the main window's first menu with a click on the menu bar; the popup shown.
QWidget* openAMenu(QWidget* main)
{
    auto* bar = main->findChild<QMenuBar*>();
    const QPoint at = bar->mapToGlobal(bar->actionGeometry(bar->actions().value(0)).center());
    if (!OwnServer::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                             QStringLiteral("click"), QStringLiteral("1")}))
        return nullptr;
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }) ? QApplication::activePopupWidget()
                                                                                        : nullptr;
}

// The close ended the program; the main window may be gone with it.
bool ended(const QPointer<QWidget>& main) { return EndRequest::count() == 1 && (!main || !main->isVisible()); }
}

class TestCloseUnderPopup : public VarnholtTestCase {
    Q_OBJECT

    QWidget* logInWithoutATray()
    {
        MachineState::setSystemTrayOverride(false);
        QWidget* main = UiDriver::logIn(QStringLiteral("管理员"), QStringLiteral("admin"));
        return main && QTest::qWaitForWindowExposed(main) ? main : nullptr;
    }

private slots:
    void theWindowManagersClose_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("over");
        QTest::addColumn<bool>("closes");
        for (const char* name : {"_NET_CLOSE_WINDOW", "WM_DELETE_WINDOW"}) {
            const QByteArray message(name);
            QTest::addRow("%s, nothing open", name) << message << QStringLiteral("nothing") << true;
            QTest::addRow("%s under a popup", name) << message << QStringLiteral("popup") << false;
            QTest::addRow("%s under a box", name) << message << QStringLiteral("box") << false;
        }
    }

    void theWindowManagersClose()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, over);
        QFETCH(bool, closes);
        const QPointer<QWidget> main = logInWithoutATray();
        QVERIFY(main);
        const auto window = xcb_window_t(main->winId());
        DeleteRequests requests(window);
        const auto askedAndAnswered = [&] {
            QVERIFY(askToClose(window, message));
            QTRY_COMPARE(requests.count, 1);
            WaitDrive::settle();
            QCOMPARE(ended(main), closes);
        };
        if (over == QLatin1String("popup")) {
            const QPointer<QWidget> popup = openAMenu(main);
            QVERIFY(popup);
            askedAndAnswered();
            QVERIFY(popup && popup->isVisible());
            QVERIFY(OwnServer::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else if (over == QLatin1String("box")) {
            WaitDrive::insideABox(askedAndAnswered);
        } else {
            askedAndAnswered();
        }
        // Nothing was kept for later.
        WaitDrive::settle();
        QCOMPARE(ended(main), closes);
        QCOMPARE(requests.count, 1);
    }

    void theProgramsOwnCloseUnderAPopupActs()
    {
        const QPointer<QWidget> main = logInWithoutATray();
        QVERIFY(main);
        QVERIFY(openAMenu(main));
        // As a queued call of the program's closes it.
        QTimer::singleShot(0, main.data(), &QWidget::close);
        QTRY_VERIFY(ended(main));
    }
};

VARNHOLT_TEST(TestCloseUnderPopup)
#include "tst_closeunderpopup.moc"

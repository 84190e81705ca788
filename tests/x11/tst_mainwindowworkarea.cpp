#include "MDIF_main.h"
#include "appstate.h"
#include "dialogrules.h"
#include "fixture.h"
#include "ownserver.h"
#include "serverwindows.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <optional>
#include <xcb/xcb.h>

// The main window on a real X server under a window manager, with a panel
// that keeps the screen's lowest 30 pixels: its frame, as the window manager
// reports it, stands within the work area the panel leaves. These tests wait
// in real time for the window manager.
namespace {
constexpr int PanelHeight = 30;

using ServerWindows::atom;

// A panel at the bottom of the screen, as a desktop's task bar stands there.
class Panel {
public:
    explicit Panel(xcb_connection_t* connection)
        : m_connection(connection)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        m_window = xcb_generate_id(connection);
        const uint32_t background = screen->white_pixel;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0,
                          int16_t(screen->height_in_pixels - PanelHeight), screen->width_in_pixels, PanelHeight, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
        const xcb_atom_t dock = atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, m_window, atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                            32, 1, &dock);
        const uint32_t strut[4] = {0, 0, 0, PanelHeight};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, m_window, atom(connection, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32,
                            4, strut);
        const uint32_t partial[12] = {0, 0, 0, PanelHeight, 0, 0, 0, 0, 0, 0, 0, uint32_t(screen->width_in_pixels - 1)};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, m_window, atom(connection, "_NET_WM_STRUT_PARTIAL"),
                            XCB_ATOM_CARDINAL, 32, 12, partial);
        show();
    }

    // Maps the panel again: a window manager that had only begun to start
    // may have let the first map through without taking the panel in.
    void show()
    {
        xcb_unmap_window(m_connection, m_window);
        xcb_map_window(m_connection, m_window);
        xcb_flush(m_connection);
    }

    ~Panel()
    {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};
}

class TestMainWindowWorkArea : public VarnholtTestCase {
    Q_OBJECT
private:
    std::unique_ptr<xcb_connection_t, ServerWindows::Disconnect> m_connection;
    std::optional<Panel> m_panel;
    xcb_window_t m_root = 0;
    const QRect m_expected{0, 0, 1024, 768 - PanelHeight};

    QRect workArea() const { return ServerWindows::workArea(m_connection.get()); }
    QRect frameOf(xcb_window_t window) const { return ServerWindows::frameOf(m_connection.get(), window); }

    void checkFramedWithin(xcb_window_t window) const
    {
        const auto shown = [this, window] { return QStringLiteral("frame ") + ServerWindows::text(frameOf(window)); };
        QTRY_VERIFY2_WITH_TIMEOUT(frameOf(window).isValid() && m_expected.contains(frameOf(window)), qPrintable(shown()), 10000);
    }

private slots:
    void initTestCase()
    {
        m_connection.reset(OwnServer::connect());
        QVERIFY(m_connection);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
        m_panel.emplace(m_connection.get());
        for (int tries = 0; tries < 20 && !QTest::qWaitFor([this] { return workArea() == m_expected; }, 500); ++tries)
            m_panel->show();
        QCOMPARE(workArea(), m_expected);
        // The program reads the work area from the server as it changes.
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->availableGeometry(), m_expected, 10000);
    }

    void cleanupTestCase()
    {
        m_panel.reset();
        m_connection.reset();
    }

    void theMainWindowOpensWithinTheWorkAreaWithEveryToolbarEntry()
    {

        appState().currentOperator = QStringLiteral("管理员");
        QPointer<MDIF_main> main = new MDIF_main;
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        const xcb_window_t window = xcb_window_t(main->winId());
        checkFramedWithin(window);

        auto* toolbar = main->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        QVERIFY(toolbar);
        QCOMPARE(toolbar->actions().size(), 17);
        for (QAction* entry : toolbar->actions()) {
            QWidget* shown = toolbar->widgetForAction(entry);
            QTRY_VERIFY2(shown && shown->isVisible(), qPrintable(entry->objectName()));
            QVERIFY2(main->rect().contains(QRect(shown->mapTo(main, QPoint(0, 0)), shown->size())),
                     qPrintable(entry->objectName()));
        }
        for (const QToolButton* arrow : toolbar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            QVERIFY(!arrow->isVisible());
        delete main;
    }

    // A window as large as the screen, placed in the middle before it had a
    // frame, is placed again once it has one.
    void aCentredWindowOpensWithinTheWorkArea()
    {
        QDialog dialog;
        dialog.resize(1024, 768);
        DialogRules::CenterForm(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        checkFramedWithin(xcb_window_t(dialog.winId()));
    }
};

VARNHOLT_TEST(TestMainWindowWorkArea)
#include "tst_mainwindowworkarea.moc"

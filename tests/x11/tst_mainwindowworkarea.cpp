#include "MDIF_main.h"
#include "appstate.h"
#include "dialogrules.h"
#include "fixture.h"
#include "ownserver.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

// The main window on a real X server under a window manager, with a panel
// that keeps the screen's lowest 30 pixels: its frame, as the window manager
// reports it, stands within the work area the panel leaves. These tests wait
// in real time for the window manager.
namespace {
constexpr int PanelHeight = 30;

using OwnServer::atom;

// A window's CARDINAL property, empty when it has none.
QList<quint32> cardinals(xcb_connection_t* connection, xcb_window_t window, const char* name)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom(connection, name), XCB_ATOM_CARDINAL, 0, 64), nullptr);
    QList<quint32> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
        values = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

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

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
}

class TestMainWindowWorkArea : public VarnholtTestCase {
    Q_OBJECT
private:
    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    std::optional<Panel> m_panel;
    xcb_window_t m_root = 0;
    const QRect m_expected{0, 0, 1024, 768 - PanelHeight};

    // The first desktop's work area as the window manager publishes it.
    QRect workArea() const
    {
        const QList<quint32> area = cardinals(m_connection.get(), m_root, "_NET_WORKAREA");
        return area.size() < 4 ? QRect() : QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    }

    // A top-level window's frame on the screen: the window's own place
    // widened by the frame extents its window manager gives it.
    QRect frameOf(xcb_window_t window) const
    {
        const QList<quint32> extents = cardinals(m_connection.get(), window, "_NET_FRAME_EXTENTS");
        xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(m_connection.get(), xcb_get_geometry(m_connection.get(), window),
                                                                nullptr);
        xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
            m_connection.get(), xcb_translate_coordinates(m_connection.get(), window, m_root, 0, 0), nullptr);
        QRect frame;
        if (extents.size() == 4 && size && place) {
            frame = QRect(place->dst_x - int(extents[0]), place->dst_y - int(extents[2]),
                          size->width + int(extents[0] + extents[1]), size->height + int(extents[2] + extents[3]));
        }
        free(size);
        free(place);
        return frame;
    }

    void checkFramedWithin(xcb_window_t window) const
    {
        const auto shown = [this, window] {
            const QRect frame = frameOf(window);
            return QStringLiteral("frame %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
        };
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

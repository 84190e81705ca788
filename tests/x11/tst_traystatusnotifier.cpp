#include "fixture.h"
#include "traydrive.h"
#include "waitdrive.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMutex>
#include <QThread>

#include <unistd.h>

// The tray on a desktop whose notification host speaks StatusNotifier, on a
// session bus of the test's own: the host shows the menu the item exports,
// so the program shows none of its own, also when the host asks for the
// context menu, and each item the host's menu reports as clicked acts once.
namespace {
// The watcher items register with, as a desktop's panel runs it. It answers on
// a thread of its own, as another program would: Qt asks it with blocking
// calls from the GUI thread.
class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    QStringList items() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString& service)
    {
        QMutexLocker lock(&m_mutex);
        m_items << service;
    }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    mutable QMutex m_mutex;
    QStringList m_items;
};

const QString HostConnection = QStringLiteral("stand-in host");
const QString MenuInterface = QStringLiteral("com.canonical.dbusmenu");

QDBusConnection host() { return QDBusConnection(HostConnection); }

// Calls the item as the host does, answering the program's events meanwhile.
QDBusMessage callItem(const QString& service, const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    QDBusPendingCall pending = host().asyncCall(message);
    const QDeadlineTimer deadline(10000);
    while (!pending.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pending.reply();
}

// The menu's items as the host lists them: their labels and ids, in order.
QList<std::pair<QString, int>> menuItems(const QDBusMessage& layout)
{
    QList<std::pair<QString, int>> items;
    const QDBusArgument root = layout.arguments().value(1).value<QDBusArgument>();
    int id = 0;
    QVariantMap properties;
    root.beginStructure();
    root >> id >> properties;
    root.beginArray();
    while (!root.atEnd()) {
        QDBusVariant child;
        root >> child;
        const QDBusArgument item = child.variant().value<QDBusArgument>();
        item.beginStructure();
        item >> id >> properties;
        item.endStructure();
        items.append({properties.value(QStringLiteral("label")).toString(), id});
    }
    root.endArray();
    root.endStructure();
    return items;
}
}

class TestTrayStatusNotifier : public VarnholtTestCase {
    Q_OBJECT
    QThread m_hostThread;
    Watcher* m_watcher = nullptr;

private slots:
    // Before the program first asks whether there is a notification area:
    // Qt asks the bus once per run.
    void initTestCase()
    {
        m_watcher = new Watcher;
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, HostConnection);
        QVERIFY(bus.isConnected());
        // Registered first: what the bus hangs on it moves to the thread with it.
        QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), m_watcher,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        m_watcher->moveToThread(&m_hostThread);
        m_hostThread.start();
        QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierHost-%1").arg(::getpid())));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(HostConnection);
        m_hostThread.quit();
        m_hostThread.wait();
        delete m_watcher;
    }

    void theHostShowsTheMenuAndEachItemActsOnce_data()
    {
        QTest::addColumn<bool>("overABox");
        QTest::newRow("no box open") << false;
        QTest::newRow("a box open") << true;
    }

    void theHostShowsTheMenuAndEachItemActsOnce()
    {
        QFETCH(bool, overABox);
        const qsizetype registered = m_watcher->items().size();
        QVERIFY(TrayDrive::logIn());
        QTRY_COMPARE(m_watcher->items().size(), registered + 1);
        const QString item = m_watcher->items().last();
        const QDBusMessage menuPath = callItem(item, QStringLiteral("/StatusNotifierItem"),
                                               QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                               {QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Menu")});
        const QString menu = menuPath.arguments().value(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
        QCOMPARE(menu, QStringLiteral("/MenuBar"));
        TrayDrive::MenuWatch watch(TrayDrive::menu());

        const auto hostShowsTheMenu = [&] {
            // A host may ask for the context menu too; then it shows the exported one.
            QCOMPARE(callItem(item, QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
                              QStringLiteral("ContextMenu"), {10, 10})
                         .type(),
                     QDBusMessage::ReplyMessage);
            callItem(item, menu, MenuInterface, QStringLiteral("AboutToShow"), {0});
            const QList<std::pair<QString, int>> items = menuItems(
                callItem(item, menu, MenuInterface, QStringLiteral("GetLayout"), {0, -1, QStringList()}));
            QStringList labels;
            for (const auto& [label, id] : items)
                labels << label;
            QCOMPARE(labels, (QStringList{QStringLiteral("主界面"), QStringLiteral("数据管理"), QStringLiteral("注销"),
                                          QStringLiteral("退出")}));
            // 注销 clicked, and the menu closed.
            for (const auto& [id, event] :
                 {std::pair{items.value(2).second, QStringLiteral("clicked")}, std::pair{0, QStringLiteral("closed")}})
                callItem(item, menu, MenuInterface, QStringLiteral("Event"),
                         {id, event, QVariant::fromValue(QDBusVariant(0)), 0u});
            WaitDrive::settle();
            QCOMPARE(watch.shows, 0);
            // The item waits for the box.
            if (overABox)
                QVERIFY(!TrayDrive::loggedOff());
        };
        if (overABox)
            WaitDrive::insideABox(hostShowsTheMenu);
        else
            hostShowsTheMenu();
        QTRY_VERIFY(TrayDrive::loggedOff());
        WaitDrive::settle();
        QCOMPARE(watch.shows, 0);
        QCOMPARE(watch.triggered, QStringList{QStringLiteral("zhuxiao")});
    }
};

VARNHOLT_TEST(TestTrayStatusNotifier)
#include "tst_traystatusnotifier.moc"

#include "../backup/backupworld.h"
#include "MDIF_main.h"
#include "bookupgrade.h"
#include "exporttoexcel.h"
#include "fixture.h"
#include "frm_del_Data.h"
#include "immediatebackup.h"
#include "longworkshown.h"
#include "uidriver.h"
#include "workevents.h"

#include <QAction>
#include <QDateEdit>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace UiDriver;

namespace {
enum class Work { Export, Compaction, Purge, Restore, Upgrade, Initialisation, Backup };

// Kinds of event the program has no name for, as a platform of a later day
// may bring them.
constexpr int unknownKinds = 16;
bool unknownKind(QEvent::Type type) { return type >= QEvent::User && type < QEvent::User + unknownKinds; }

// Which drag events, and events of unknown kinds, reached a widget.
class DropsSeen : public QObject {
public:
    explicit DropsSeen(QWidget* target) { target->installEventFilter(this); }
    QList<QEvent::Type> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop
            || unknownKind(event->type()))
            seen << event->type();
        return false;
    }
};

// Text dragged from another program over a place of a top-level window and
// dropped there, delivered to the window as the platform delivers it.
void dropText(QWidget* target, const QString& text)
{
    QWindow* window = target->window()->windowHandle();
    const QPointF at = target->mapTo(target->window(), target->rect().center());
    QMimeData mime;
    mime.setText(text);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    deliverFromOutside(window, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    deliverFromOutside(window, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    deliverFromOutside(window, &drop);
}

// Events of every unknown kind, from outside, to the widget.
void sendUnknownKinds(QWidget* target)
{
    for (int kind = 0; kind < unknownKinds; ++kind) {
        QEvent event(QEvent::Type(QEvent::User + kind));
        deliverFromOutside(target, &event);
    }
}

QWidget* workWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("LongWorkProgress"))
            return window;
    }
    return nullptr;
}

// A book from before the versions: the upgrade runs its steps.
bool makeVersionZero(const QString& path)
{
    auto conn = Database::openFile(path);
    return conn && conn->exec(QStringLiteral("DROP INDEX ix_out_lines_customer_date"))
           && conn->exec(QStringLiteral("PRAGMA user_version = 0"));
}
}

// While a long work runs, what a person or another program does reaches
// nothing: the work's window is the application's modal window, and text
// dropped from another program on the main window or on a form inside it
// reaches no widget, no box and not the books; nor does an event of a kind
// the program has no name for.
class TestWorkInput : public VarnholtTestCase {
    Q_OBJECT

    // The work as the user starts it, with the answers its boxes get; what
    // it tells at its end.
    QString run(Work work, MDIF_main* main)
    {
        switch (work) {
        case Work::Export: {
            ExcelExport request;
            request.templateName = QStringLiteral("data2.xls");
            request.data = {{QStringLiteral("a2"), {}, 0, {}, {20, 2, [](int i) { return QVariantList{i, 1.5}; }}}};
            const ExportOutcome outcome = ExportToExcel(request);
            return outcome.error.isEmpty() ? QStringLiteral("exported") : outcome.error;
        }
        case Work::Compaction:
            MessageBox::setNextAnswer(QMessageBox::Ok);
            BackupWorld::click(BackupWorld::openWindow(), "ComCompress");
            break;
        case Work::Purge: {
            frm_backup* form = BackupWorld::openWindow();
            BackupWorld::control<QDateEdit>(form, "DTPicker1")->setDate(QDate(2024, 12, 31));
            MessageBox::setNextAnswer(QMessageBox::Yes);
            MessageBox::setNextAnswer(QMessageBox::Ok);
            BackupWorld::click(form, "ComDel");
            break;
        }
        case Work::Restore: {
            const QString backup = BackupWorld::makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
            if (!ImmediateBackup::copy(dbPath(), backup))
                return QStringLiteral("no backup");
            BackupWorld::restoreChosen(backup);
            break;
        }
        case Work::Upgrade:
            if (!makeVersionZero(dbPath()))
                return QStringLiteral("no book of version 0");
            return BookUpgrade::run(main) ? QStringLiteral("upgraded") : QString();
        case Work::Initialisation: {
            auto* form = new frm_del_Data;
            form->show();
            child<QPushButton>(form, QStringLiteral("cmdSel"))->click();
            MessageBox::setNextAnswer(QMessageBox::Ok);
            child<QPushButton>(form, QStringLiteral("cmdDel"))->click();
            break;
        }
        case Work::Backup:
            BackupWorld::makeBackupFolder();
            MessageBox::setNextAnswer(QMessageBox::Ok);
            ImmediateBackup::runAndReport(main);
            break;
        }
        return MessageBox::shownTexts().value(MessageBox::shownTexts().size() - 1);
    }

private slots:
    void dropsDuringEachWorkReachNothing_data()
    {
        QTest::addColumn<int>("work");
        QTest::addColumn<QString>("told");
        // A restore refuses while a form of the books is open: the drop lands
        // on the main window alone.
        QTest::addColumn<bool>("withForm");
        QTest::newRow("导出") << int(Work::Export) << QStringLiteral("exported") << true;
        QTest::newRow("修复与压缩数据库") << int(Work::Compaction) << QStringLiteral("压缩修复数据库完成") << true;
        QTest::newRow("数据清理") << int(Work::Purge) << QStringLiteral("数据成功删除！") << true;
        QTest::newRow("恢复") << int(Work::Restore) << QStringLiteral("成功恢复数据！") << false;
        QTest::newRow("升级") << int(Work::Upgrade) << QStringLiteral("upgraded") << true;
        QTest::newRow("数据初始化") << int(Work::Initialisation) << QStringLiteral("初始化完成") << true;
        QTest::newRow("立即备份") << int(Work::Backup) << QStringLiteral("成功备份数据") << true;
    }

    void dropsDuringEachWorkReachNothing()
    {
        QFETCH(int, work);
        QFETCH(QString, told);
        QFETCH(bool, withForm);
        auto* main = qobject_cast<MDIF_main*>(logIn(QStringLiteral("管理员"), QStringLiteral("admin")));
        QVERIFY(main);
        QPointer<QLineEdit> filter;
        if (withForm) {
            main->findChild<QAction*>(QStringLiteral("Toolbar1_3"))->trigger();
            const QList<QWidget*> forms = childForms(main);
            QCOMPARE(forms.size(), 1);
            filter = child<QLineEdit>(forms.first(), QStringLiteral("TextName2"));
            QVERIFY(filter);
        }
        QWidget* mainPlace = main->mdiArea();
        DropsSeen onMain(mainPlace);
        std::unique_ptr<DropsSeen> onFilter(filter ? new DropsSeen(filter) : nullptr);

        // Once inside the work: the drops, and what ran while they were delivered.
        bool dropped = false;
        QWindow* modal = nullptr;
        QWindow* workHandle = nullptr;
        QStringList statementsOfTheDrops;
        qsizetype boxesBefore = 0;
        qsizetype boxesOfTheDrops = 0;
        bool dropping = false;
        Database::setFailureHook([&](const QString& sql) -> std::optional<DbError> {
            if (dropping)
                statementsOfTheDrops << sql;
            return std::nullopt;
        });
        QTimer inside;
        inside.setInterval(0);
        connect(&inside, &QTimer::timeout, this, [&] {
            if (dropped || longWorkShown().isEmpty())
                return;
            dropped = true;
            modal = QGuiApplication::modalWindow();
            workHandle = workWindow()->windowHandle();
            boxesBefore = MessageBox::shown().size();
            dropping = true;
            dropText(mainPlace, QStringLiteral("可乐"));
            sendUnknownKinds(mainPlace);
            if (filter) {
                dropText(filter, QStringLiteral("可乐"));
                sendUnknownKinds(filter);
            }
            dropping = false;
            boxesOfTheDrops = MessageBox::shown().size() - boxesBefore;
        });
        inside.start();
        const QString outcome = run(Work(work), main);
        inside.stop();
        Database::setFailureHook({});

        QCOMPARE(outcome, told);
        QVERIFY2(dropped, "no drop was made inside the work");
        QVERIFY(workHandle);
        QCOMPARE(modal, workHandle);
        QCOMPARE(onMain.seen, QList<QEvent::Type>());
        QCOMPARE(statementsOfTheDrops, QStringList());
        QCOMPARE(boxesOfTheDrops, 0);
        if (!filter)
            return;
        QCOMPARE(onFilter->seen, QList<QEvent::Type>());
        QCOMPARE(filter->text(), QString());

        // The same drop once the work has ended reaches the filter.
        QVERIFY(activate(main));
        dropText(filter, QStringLiteral("可乐"));
        QCOMPARE(onFilter->seen, (QList<QEvent::Type>{QEvent::DragEnter, QEvent::DragMove, QEvent::Drop}));
        QCOMPARE(filter->text(), QStringLiteral("可乐"));
    }

    // A box that opens inside a work is a fault the work tells; it still
    // takes its own input, so the program does not wait for good.
    void aBoxOpenedInsideAWorkTakesItsInput()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("inside a long work.*QMessageBox")));
        QPointer<QMessageBox> box;
        bool answered = false;
        QTimer inside;
        inside.setInterval(0);
        connect(&inside, &QTimer::timeout, this, [&] {
            if (box || answered || longWorkShown().isEmpty())
                return;
            box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("opened inside"), QMessageBox::Ok);
            box->setAttribute(Qt::WA_DeleteOnClose);
            // Its key, typed once it shows; a safety close where it never takes it.
            QTimer::singleShot(50, box, [&] { QTest::keyClick(box, Qt::Key_Escape); });
            QTimer::singleShot(3000, box, [&] { box->done(QMessageBox::Cancel); });
            answered = box->exec() == QMessageBox::Ok;
        });
        inside.start();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        BackupWorld::click(BackupWorld::openWindow(), "ComCompress");
        inside.stop();
        QVERIFY(answered);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("压缩修复数据库完成")});
    }
};

VARNHOLT_TEST(TestWorkInput)
#include "tst_workinput.moc"

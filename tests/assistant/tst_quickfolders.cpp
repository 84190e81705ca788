/*
 * Drives the quick-folder panel UrlF through the shared form helpers. It checks how the panel lays
 * out and captions the six stored slots, how it shortens long names, what a click opens or
 * reports, and how the logo's mouse buttons swap it with UrlS. Slots are written with
 * WriteConfigValue before the panel is shown. The click test also rewrites a slot while the panel
 * is open, to show that a click reads the file again. A MessageBox answer is queued before any
 * click that should raise a box, and openedTargets records what the program asked to open.
 */
#include "UrlF.h"
#include "UrlS.h"
#include "configvalue.h"
#include "fixture.h"
#include "kuaijie2.h"
#include "messagebox.h"
#include "quickdrive.h"
#include "startteskarn.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPushButton>

using namespace QuickDrive;
using Teskarn::kuaijie2;
using Teskarn::UrlF;
using Teskarn::UrlS;
namespace Forms = Teskarn::Forms;

namespace {
// Writes a slot's target under section file<n>, key file, and its caption under section name<n>,
// key name, the same pair the panel reads.
void setFolderSlot(int slot, const QString& target, const QString& name)
{
    QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("file%1").arg(slot), QStringLiteral("file"), target));
    QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("name%1").arg(slot), QStringLiteral("name"), name));
}

// Panel buttons are named cmd1 to cmd7 after the slot they show.
QPushButton* slotButton(QWidget* panel, int slot) { return control<QPushButton>(panel, QStringLiteral("cmd%1").arg(slot)); }
}

class TestQuickFolders : public VarnholtTestCase {
    Q_OBJECT
public:
    TestQuickFolders()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private slots:
    void panelShowsTheNamesInItsOwnDesign()
    {
        setFolderSlot(1, QStringLiteral("/srv/一"), QStringLiteral("合同"));
        setFolderSlot(7, QStringLiteral("/srv/七"), QStringLiteral("  报表  "));
        UrlF* panel = Forms::showModeless<UrlF>();
        QCOMPARE(panel->windowTitle(), QStringLiteral("快捷文件夹"));
        QVERIFY(panel->windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        // windowOpacity is a fraction from 0 to 1, and 168 of 255 is about 0.66.
        QCOMPARE(qRound(panel->windowOpacity() * 255), 168);
        QCOMPARE(panel->size(), QSize(173, 48));
        QCOMPARE(panel->font().family(), QStringLiteral("微软雅黑"));
        // Slots 4 and 8 get no button at all.
        QVERIFY(!panel->findChild<QPushButton*>(QStringLiteral("cmd4")));
        QVERIFY(!panel->findChild<QPushButton*>(QStringLiteral("cmd8")));
        QCOMPARE(slotButton(panel, 1)->text(), QStringLiteral("合同"));
        // The stored name "  报表  " is shown without its outer blanks.
        QCOMPARE(slotButton(panel, 7)->text(), QStringLiteral("报表"));
        QCOMPARE(slotButton(panel, 2)->text(), QString());
        // Slot 6 sits on the second row, 23 pixels down and 56 across, and each button is 55 x 23.
        QCOMPARE(slotButton(panel, 6)->geometry(), QRect(56, 23, 55, 23));
        // Within the borderless panel, not partly above it.
        QCOMPARE(control<QLabel>(panel, QStringLiteral("lblX"))->geometry(), QRect(165, 0, 6, 15));
        QTest::mouseClick(control<QLabel>(panel, QStringLiteral("lblX")), Qt::LeftButton);
        QVERIFY(!Forms::loaded<UrlF>());
    }

    // A name longer than its button ends in "…" after its start, whole in the
    // button's tool tip; a short one shows whole, with no tool tip.
    void aLongNameEndsInAnEllipsis_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QStringLiteral("合同") << false;
        QTest::newRow("Chinese") << QStringLiteral("各种报表以及月度汇总") << true;
        QTest::newRow("Latin") << QStringLiteral("Monthly reports") << true;
    }
    void aLongNameEndsInAnEllipsis()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        setFolderSlot(3, QStringLiteral("/srv/三"), name);
        UrlF* panel = Forms::showModeless<UrlF>();
        const QPushButton* button = slotButton(panel, 3);
        const QString shown = button->text();
        // Whatever is shown, cut or whole, must fit the button's width in the button's own font.
        QVERIFY2(QFontMetricsF(button->font()).horizontalAdvance(shown) <= button->width(), qPrintable(shown));
        if (!cut) {
            QCOMPARE(shown, name);
            QCOMPARE(button->toolTip(), QString());
            return;
        }
        // The cut text keeps at least one character from the start of the name before the
        // ellipsis.
        QVERIFY2(shown.endsWith(QStringLiteral("…")) && shown.size() > 1 && name.startsWith(shown.chopped(1)), qPrintable(shown));
        QCOMPARE(button->toolTip(), name);
    }

    void clickOpensTheTargetAsStoredAtThatMoment_data()
    {
        // "^" stands for the test's temporary folder.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("storedWhileOpen"); // target and name written while the panel is open
        QTest::addColumn<bool>("removeFolder");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("message");
        // With a name but no target, the click opens nothing and loads the settings form instead.
        QTest::newRow("name, no target") << "报表"
                                         << ""
                                         << "" << false << ""
                                         << "";
        QTest::newRow("target, no name") << ""
                                         << "^/工作/报表"
                                         << "" << false << "^/工作/报表"
                                         << "";
        // The target is rewritten to its parent folder while the panel is open. The click opens
        // the new target, but the button keeps its old caption.
        QTest::newRow("changed while open") << "旧"
                                            << "^/工作/报表"
                                            << "^/工作" << false << "^/工作"
                                            << "";
        QTest::newRow("web address") << "网"
                                     << "https://example.com/a b"
                                     << "" << false << "https://example.com/a b"
                                     << "";
        // A target folder deleted after the panel opened is reported in a box naming the path, and
        // nothing is opened.
        QTest::newRow("removed folder") << "旧"
                                        << "^/工作/报表"
                                        << "" << true << ""
                                        << "无法打开：^/工作/报表";
    }
    void clickOpensTheTargetAsStoredAtThatMoment()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(QString, storedWhileOpen);
        QFETCH(bool, removeFolder);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        for (QString* text : {&target, &storedWhileOpen, &opened, &message})
            text->replace(QLatin1Char('^'), tempFolder());
        QVERIFY(QDir().mkpath(tempFolder() + QStringLiteral("/工作/报表")));
        setFolderSlot(5, target, name);

        UrlF* panel = Forms::showModeless<UrlF>();
        QCOMPARE(slotButton(panel, 5)->text(), name);
        if (!storedWhileOpen.isEmpty())
            setFolderSlot(5, storedWhileOpen, QStringLiteral("新"));
        if (removeFolder)
            QVERIFY(QDir(tempFolder() + QStringLiteral("/工作/报表")).removeRecursively());
        // An Ok is queued only when a box should appear, so shownTexts can check the exact list of
        // messages.
        if (!message.isEmpty())
            MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(slotButton(panel, 5), Qt::LeftButton);

        QCOMPARE(slotButton(panel, 5)->text(), name);
        QCOMPARE(openedTargets(), opened.isEmpty() ? QStringList() : QStringList{opened});
        QCOMPARE(MessageBox::shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The settings form appears exactly when the slot had no target.
        QCOMPARE(bool(Forms::loaded<kuaijie2>()), target.isEmpty());
        // Every click closes the panel, whatever its outcome.
        QVERIFY(!Forms::loaded<UrlF>());
        // The click only reads the slot, so the stored target is whatever was last written.
        QCOMPARE(Teskarn::ReadConfigValue(QStringLiteral("file5"), QStringLiteral("file")),
                 storedWhileOpen.isEmpty() ? target : storedWhileOpen);
    }

    void logoButtonsSwapThePanels()
    {
        QVERIFY(Teskarn::start().runEventLoop);
        QVERIFY(!Forms::loaded<UrlF>()); // the start-up load is never shown
        // A left press loads the quick-launch UrlS, and a right press replaces it with a visible
        // UrlF. A middle press changes nothing. A second left press brings UrlS back and unloads
        // UrlF, so the two are never loaded together here.
        pressLogo(Qt::LeftButton);
        QVERIFY(Forms::loaded<UrlS>());
        pressLogo(Qt::RightButton);
        QVERIFY(Forms::loaded<UrlF>() && Forms::loaded<UrlF>()->isVisible());
        QVERIFY(!Forms::loaded<UrlS>());
        pressLogo(Qt::MiddleButton);
        QVERIFY(Forms::loaded<UrlF>());
        pressLogo(Qt::LeftButton);
        QVERIFY(Forms::loaded<UrlS>() && Forms::loaded<UrlS>()->isVisible());
        QVERIFY(!Forms::loaded<UrlF>());
    }
};

VARNHOLT_TEST(TestQuickFolders)
#include "tst_quickfolders.moc"

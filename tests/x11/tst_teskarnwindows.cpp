#include "JieTu.h"
#include "UrlF.h"
#include "UrlS.h"
#include "configvalue.h"
#include "desktoppanel.h"
#include "fixture.h"
#include "forms.h"
#include "kuaijie.h"
#include "kuaijie2.h"
#include "search.h"
#include "serverwindows.h"
#include "shutdown.h"
#include "startteskarn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <cmath>
#include <cstdlib>
#include <memory>

// Teskarn's windows on a 1024x768 desktop with a panel at its bottom, under
// a window manager, in the font a C locale gives (DejaVu) and in the one a
// Chinese desktop gives (WenQuanYi): each window stands within the work area
// (the screenshot covers the whole screen, as it pictures it), and no text a
// person reads is cut.
namespace Forms = Teskarn::Forms;

namespace {
constexpr QRect Screen = DesktopPanel::Screen;
constexpr QRect WorkArea = DesktopPanel::WorkArea;
constexpr int SkipCode = 77;

// What of a control's text does not show: the text needs more room than the
// control gives it, or it stands (aligned there) out of its window.
QString cut(const QWidget* window, const QWidget* control, const QString& text, const QSize& needed, const QRect& room,
            Qt::Alignment alignment)
{
    if (text.isEmpty())
        return {};
    const QPoint offset = control->mapTo(window, QPoint(0, 0));
    const QRect line = QStyle::alignedRect(Qt::LeftToRight, alignment, needed, room).translated(offset);
    if (needed.width() <= room.width() && needed.height() <= room.height() && window->rect().contains(line))
        return {};
    return QStringLiteral("%1 \"%2\": text %3 in %4")
        .arg(control->objectName(), text, ServerWindows::text(line), ServerWindows::text(room.translated(offset)));
}

// A label's text as Qt lays it out (fallback fonts included).
QString cut(const QWidget* window, const QLabel* label)
{
    return cut(window, label, label->text(), label->sizeHint(), label->rect(), label->alignment());
}

// The texts of a window that do not show whole.
QStringList cutTexts(const QWidget* window)
{
    QStringList found;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window))
            continue;
        QString why;
        if (const auto* label = qobject_cast<const QLabel*>(control); label && label->pixmap().isNull()) {
            why = cut(window, label);
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            // Within the button's frame.
            const QString caption = QString(button->text()).remove(QLatin1Char('&'));
            const QFontMetricsF metrics(button->font());
            const QSize needed(int(std::ceil(metrics.horizontalAdvance(caption))), int(std::ceil(metrics.height())));
            why = cut(window, button, caption, needed, button->rect().adjusted(2, 2, -2, -2), Qt::AlignCenter);
        } else if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)
                   || qobject_cast<const QLineEdit*>(control)) {
            if (control->width() < control->minimumSizeHint().width() || control->height() < control->minimumSizeHint().height())
                why = QStringLiteral("%1: %2x%3, needs %4x%5")
                          .arg(control->objectName())
                          .arg(control->width())
                          .arg(control->height())
                          .arg(control->minimumSizeHint().width())
                          .arg(control->minimumSizeHint().height());
        }
        if (!why.isEmpty())
            found << why;
    }
    return found;
}
}

class TestTeskarnWindows : public VarnholtTestCase {
    Q_OBJECT
public:
    TestTeskarnWindows()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private:
    std::unique_ptr<DesktopPanel> m_panel;

    // The window with its frame as the X server has it.
    QRect onScreen(const QWidget* window) const
    {
        const auto id = xcb_window_t(window->winId());
        const QRect frame = ServerWindows::frameOf(m_panel->connection(), id);
        return frame.isNull() ? ServerWindows::placeOf(m_panel->connection(), id) : frame;
    }

    void checkShown(QWidget* window, const QRect& room)
    {
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const auto where = [&] { return window->objectName() + QStringLiteral(": ") + ServerWindows::text(onScreen(window)); };
        QTRY_VERIFY2_WITH_TIMEOUT(room.contains(onScreen(window)), qPrintable(where()), 5000);
        const QStringList cuts = cutTexts(window);
        QVERIFY2(cuts.isEmpty(), qPrintable(window->objectName() + QStringLiteral(": ") + cuts.join(QStringLiteral("; "))));
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("LANG").startsWith(QStringLiteral("zh_CN"))) {
            const QString family = QFontInfo(QApplication::font()).family();
            if (!family.contains(QStringLiteral("WenQuanYi")) && !family.contains(QStringLiteral("文泉驿"))) {
                qWarning("SKIP: the WenQuanYi font is missing (the font is %s): install fonts-wqy-zenhei", qPrintable(family));
                std::exit(SkipCode);
            }
        }
        m_panel = std::make_unique<DesktopPanel>();
        QVERIFY(m_panel->waitUntilUp());
    }

    void cleanupTestCase() { m_panel.reset(); }

    void everyWindowStandsWithinTheWorkAreaWithItsTextsWhole()
    {
        for (const int slot : {1, 2, 3, 5, 6, 7}) {
            QVERIFY(
                Teskarn::WriteConfigValue(QStringLiteral("name%1").arg(slot), QStringLiteral("name"), QStringLiteral("报表")));
            QVERIFY(
                Teskarn::WriteConfigValue(QStringLiteral("file%1").arg(slot), QStringLiteral("file"), QStringLiteral("/srv")));
        }
        QVERIFY(Teskarn::start().runEventLoop);
        auto* bar = Forms::loaded<Teskarn::search>();
        checkShown(bar, WorkArea);
        auto* logo = bar->findChild<QLabel*>(QStringLiteral("Image1"));
        QTest::mousePress(logo, Qt::LeftButton);
        checkShown(Forms::loaded<Teskarn::UrlS>(), WorkArea);
        QTest::mousePress(logo, Qt::RightButton);
        checkShown(Forms::loaded<Teskarn::UrlF>(), WorkArea);
        checkShown(Forms::showModeless<Teskarn::shutdown>(), WorkArea);
        checkShown(Forms::showModeless<Teskarn::kuaijie>(), WorkArea);
        checkShown(Forms::showModeless<Teskarn::kuaijie2>(), WorkArea);

        // The screenshot pictures the whole screen; its colour reading shows
        // whole at its widest.
        auto* screenshot = Forms::showModeless<Teskarn::JieTu>();
        checkShown(screenshot, Screen);
        QCOMPARE(onScreen(screenshot), Screen);
        auto* info = screenshot->findChild<QLabel*>(QStringLiteral("lblInfo"));
        QVERIFY(info);
        info->setText(QStringLiteral("(255,255,255)"));
        const QString infoCut = cut(info, info);
        QVERIFY2(infoCut.isEmpty(), qPrintable(infoCut));
        screenshot->close();
    }
};

VARNHOLT_TEST(TestTeskarnWindows)
#include "tst_teskarnwindows.moc"

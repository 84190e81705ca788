/*
 * Tests the full-screen screenshot form JieTu by showing it and driving mouse and keyboard over
 * it. Each test then checks its mode string ("draw" or "move"), the selection rectangle, the
 * handles, the size label and the button bar. Child widgets are found by object name, and the
 * button bar's Image2_n buttons are pressed by name. File dialogs, message boxes and the clipboard
 * are checked through their recorded answers and contents, so a save test sees the caption,
 * filters and starting folder without a real dialog.
 */
#include "JieTu.h"
#include "filedialogs.h"
#include "fixture.h"
#include "forms.h"
#include "messagebox.h"
#include "search.h"
#include "screenshotdrive.h"
#include "startteskarn.h"
#include "teskarndriver.h"

#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

using Teskarn::JieTu;
namespace Forms = Teskarn::Forms;
using namespace ScreenshotDrive;

namespace {
// The save dialog receives these three filters joined by ";;" in this order, and the JPEG one is
// preselected.
const QString bmpFilter = QStringLiteral("位图文件(*.bmp) (*.bmp)");
const QString jpegFilter = QStringLiteral("JPEG文件(*.jpg) (*.jpg)");
const QString allFilter = QStringLiteral("所有文件(*.*) (*)");

// Top-left of handle Image1_<index>, in form coordinates. Each test compares it with a selection
// corner offset by a few pixels.
QPoint handlePlace(int index) { return part(QStringLiteral("Image1_%1").arg(index))->pos(); }
// The button bar. It is hidden while drawing or resizing and shown under the selection once the
// mouse is released.
QWidget* toolbar() { return part(QStringLiteral("Picture1")); }

// Drags a handle until its top-left is at the point, as the mouse moves it.
void dragHandleTo(QWidget* handle, QPoint point)
{
    // Sets the real cursor first and then sends the move at that same cursor spot in the handle's
    // own coordinates. The handle thus sees the move a real drag would give, relative to where it
    // sits now.
    QCursor::setPos(Forms::loaded<JieTu>()->mapToGlobal(point));
    QTest::mouseMove(handle, handle->mapFromGlobal(QCursor::pos()));
}
}

class TestJieTu : public VarnholtTestCase {
    Q_OBJECT
public:
    // Binds every test here to the Teskarn program's fixture.
    TestJieTu()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private slots:
    void opensOverTheWholeScreenAndOnlyOnce()
    {
        // A fresh form starts in "draw" mode over the primary screen, frameless and on top, with
        // no bar shown.
        JieTu* form = Forms::showModeless<JieTu>();
        QVERIFY(form->isVisible());
        QCOMPARE(form->geometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(form->windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        QCOMPARE(form->mode(), QStringLiteral("draw"));
        QVERIFY(!toolbar()->isVisible());
        // A second show returns the same form rather than a new one, and only one top-level
        // instance of it exists.
        QCOMPARE(Forms::showModeless<JieTu>(), form);
        QCOMPARE(QApplication::topLevelWidgets().count(form), 1);
    }

    void menuEntryOpensTheForm()
    {
        // Only a full start builds the tray menu, whose entry JTF3 is captioned 截图-F3.
        QVERIFY(Teskarn::start().runEventLoop);
        QVERIFY(TeskarnDriver::chooseFromMenu(QStringLiteral("JTF3")));
        // The form may appear only after the event loop runs, so the check retries until it does.
        QTRY_VERIFY(Forms::loaded<JieTu>() && Forms::loaded<JieTu>()->isVisible());
    }

    // F3 over one of the program's modal dialogs: the picture takes the mouse.
    void f3OverAModalDialogGivesThePictureTheInput()
    {
        QVERIFY(Teskarn::start().runEventLoop);
        QDialog dialog;
        QString mode;
        // Runs inside dialog.exec()'s own loop, so the screenshot request arrives while the modal
        // dialog is active. The mode is read before closing the form. If no form was loaded, mode
        // stays empty and the comparison fails.
        QTimer::singleShot(0, &dialog, [&dialog, &mode] {
            emit Forms::loaded<Teskarn::search>()->screenshotRequested();
            if (JieTu* form = Forms::loaded<JieTu>()) {
                // Through the window, where a modal dialog blocks what it does not own.
                QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
                mode = form->mode();
                form->close();
            }
            // Ends exec(); without it the test would block inside the dialog.
            dialog.reject();
        });
        dialog.exec();
        QCOMPARE(mode, QStringLiteral("move"));
    }

    void clickLeavesAnEmptySelectionThatCopiesAndSavesNothing()
    {
        // Seeded so that any write by the copy or save buttons would show as a changed clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("先前的内容"));
        for (const QString& button : {QStringLiteral("Image2_1"), QStringLiteral("Image2_2")}) {
            JieTu* form = Forms::showModeless<JieTu>();
            // A click without a drag gives a zero-size selection at the click point.
            QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(300, 200));
            QCOMPARE(form->mode(), QStringLiteral("move"));
            QCOMPARE(selection(), QRect(300, 200, 0, 0));
            QVERIFY(toolbar()->isVisible());
            // The bar's right edge lines up with the selection's right x (300), and its top sits 4
            // px below the bottom (200 + 4 = 204).
            QCOMPARE(toolbar()->pos(), QPoint(300 - toolbar()->width(), 204));

            // QPointer turns null once the form is deleted, so the retry waits for the close to
            // finish.
            QPointer<JieTu> closing(form);
            click(button);
            QTRY_VERIFY(!closing);
            // An empty selection opens no save dialog and leaves the clipboard's earlier text.
            QVERIFY(FileDialogs::captionsShown().isEmpty());
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("先前的内容"));
        }
    }

    void dragEitherWayGivesTheSameSelection_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // Both rows span the same two corners, drawn in opposite directions.
        QTest::newRow("down right") << QPoint(100, 100) << QPoint(300, 200);
        QTest::newRow("up left") << QPoint(300, 200) << QPoint(100, 100);
    }
    void dragEitherWayGivesTheSameSelection()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        JieTu* form = Forms::showModeless<JieTu>();
        drag(from, to);
        // Normalized in both rows: top-left (100,100), 300 - 100 = 200 wide, 200 - 100 = 100 high.
        QCOMPARE(selection(), QRect(100, 100, 200, 100));
        QVERIFY(part(QStringLiteral("Shape1"))->isVisible());
        QCOMPARE(sizeShown(), QStringLiteral("200x100"));
        // The size label sits 2 px inside the top-left corner; handles 0 and 6 sit 3 px up-left of
        // the top-left and bottom-right corners.
        QCOMPARE(part(QStringLiteral("LblPos"))->pos(), QPoint(102, 102));
        QCOMPARE(handlePlace(0), QPoint(97, 97));
        QCOMPARE(handlePlace(2), QPoint(296, 97));
        QCOMPARE(handlePlace(6), QPoint(297, 197));
        QCOMPARE(form->mode(), QStringLiteral("move"));
        QCOMPARE(toolbar()->pos(), QPoint(300 - toolbar()->width(), 204));
    }

    void movedSelectionStopsAtTheScreenEdges()
    {
        JieTu* form = Forms::showModeless<JieTu>();
        drag({100, 100}, {300, 200});
        // A press inside the selection moves it: (150,150) to (10,20) shifts it by (-140,-130), to
        // (-40,-30), which stops at (0,0).
        drag({150, 150}, {10, 20});
        QCOMPARE(selection(), QRect(0, 0, 200, 100));
        QCOMPARE(part(QStringLiteral("LblPos"))->pos(), QPoint(2, 2));
        // A drag far past the bottom-right stops the selection flush with the right and bottom
        // edges, keeping its 200x100 size.
        drag({50, 50}, {form->width() + 500, form->height() + 500});
        QCOMPARE(selection(), QRect(form->width() - 200, form->height() - 100, 200, 100));
        QCOMPARE(form->cursor().shape(), Qt::SizeAllCursor);
        QCOMPARE(sizeShown(), QStringLiteral("200x100"));
    }

    void pressOutsideDropsTheSelection()
    {
        JieTu* form = Forms::showModeless<JieTu>();
        drag({100, 100}, {300, 200});
        // The right edge is outside.
        QTest::mousePress(form, Qt::LeftButton, {}, QPoint(300, 150));
        QCOMPARE(form->mode(), QStringLiteral("draw"));
        QVERIFY(!part(QStringLiteral("Shape1"))->isVisible());
        QVERIFY(!part(QStringLiteral("LblPos"))->isVisible());
        QVERIFY(!part(QStringLiteral("Image1_0"))->isVisible());
        QVERIFY(!toolbar()->isVisible());
        // The outside press starts a new draw, so the release at (400,300) gives 100x150 from
        // (300,150).
        QTest::mouseMove(form, QPoint(400, 300));
        QTest::mouseRelease(form, Qt::LeftButton, {}, QPoint(400, 300));
        QCOMPARE(selection(), QRect(300, 150, 100, 150));
    }

    void handleResizesAndKeepsTheLastSizeWhenDraggedPastTheOppositeSide()
    {
        JieTu* form = Forms::showModeless<JieTu>();
        // Selection from (100,100) to (400,300), 300x200; handle 6 is its bottom-right one.
        drag({100, 100}, {400, 300});
        QWidget* handle6 = part(QStringLiteral("Image1_6"));
        QCOMPARE(handle6->cursor().shape(), Qt::SizeFDiagCursor);
        QTest::mousePress(handle6, Qt::LeftButton);
        QVERIFY(!toolbar()->isVisible());
        // Moving handle 6 to (450,350) makes the selection 450 - 100 = 350 wide and 350 - 100 =
        // 250 high.
        dragHandleTo(handle6, {450, 350});
        QCOMPARE(selection(), QRect(100, 100, 350, 250));
        QCOMPARE(sizeShown(), QStringLiteral("350x250"));
        QCOMPARE(handlePlace(6), QPoint(447, 347));

        // (60,200) lies left of the selection's left side at x 100. The resize refuses a negative
        // width and keeps the last size and handle place.
        dragHandleTo(handle6, {60, 200});
        QCOMPARE(selection(), QRect(100, 100, 350, 250));
        QCOMPARE(handlePlace(6), QPoint(447, 347));
        QTest::mouseRelease(handle6, Qt::LeftButton);
        QVERIFY(toolbar()->isVisible());
        // After release the bar returns under the resized selection: right at 450, top at 350 + 4
        // = 354.
        QCOMPARE(toolbar()->pos(), QPoint(450 - toolbar()->width(), 354));

        // The next move starts from where the resize left the selection.
        drag({200, 200}, {210, 220});
        // Moved by (10,20) from the resized top-left (100,100), giving (110,120) with the size
        // unchanged.
        QCOMPARE(selection(), QRect(110, 120, 350, 250));
        QCOMPARE(form->mode(), QStringLiteral("move"));
    }

    void cancelButtonDropsTheSelectionAndKeepsTheFormOpen()
    {
        JieTu* form = Forms::showModeless<JieTu>();
        drag({100, 100}, {300, 200});
        // Image2_0 is the cancel button. It drops the selection but leaves the form open and back
        // in "draw".
        click(QStringLiteral("Image2_0"));
        QVERIFY(form->isVisible());
        QCOMPARE(form->mode(), QStringLiteral("draw"));
        QVERIFY(!part(QStringLiteral("Shape1"))->isVisible());
        QVERIFY(!part(QStringLiteral("LblPos"))->isVisible());
        QVERIFY(!part(QStringLiteral("Image1_7"))->isVisible());
        QVERIFY(!toolbar()->isVisible());
        // The form still accepts a fresh draw after the cancel.
        drag({500, 400}, {520, 430});
        QCOMPARE(selection(), QRect(500, 400, 20, 30));
    }

    void closeButtonAndEscCloseTheForm()
    {
        QPointer<JieTu> form(Forms::showModeless<JieTu>());
        drag({100, 100}, {300, 200});
        // Image2_3 closes the form; Esc does the same with no selection involved.
        click(QStringLiteral("Image2_3"));
        QTRY_VERIFY(!form);
        form = Forms::showModeless<JieTu>();
        QTest::keyClick(form, Qt::Key_Escape);
        QTRY_VERIFY(!form);
    }

    void hoverFramesTheButtonUnderTheMouse()
    {
        Forms::showModeless<JieTu>();
        drag({100, 100}, {300, 200});
        // Collects which of the four frames Shape3_0..Shape3_3 are visible.
        const auto framesShown = [] {
            QList<int> shown;
            for (int i = 0; i < 4; ++i) {
                if (part(QStringLiteral("Shape3_%1").arg(i))->isVisible())
                    shown << i;
            }
            return shown;
        };
        QCOMPARE(framesShown(), QList<int>());
        QTest::mouseMove(part(QStringLiteral("Image2_2")));
        // Only the frame of the hovered button shows, and it moves with the mouse.
        QCOMPARE(framesShown(), QList<int>{2});
        QTest::mouseMove(part(QStringLiteral("Image2_0")));
        QCOMPARE(framesShown(), QList<int>{0});
        // (1,1) on the bar itself is on no button, so no frame shows and the cursor is the plain
        // arrow.
        QTest::mouseMove(toolbar(), QPoint(1, 1));
        QCOMPARE(framesShown(), QList<int>());
        QCOMPARE(toolbar()->cursor().shape(), Qt::ArrowCursor);
    }

    void saveDialogOffersJpegFirstAndStartsInPicturesElseHome()
    {
        // Runs without Pictures first, since mkpath leaves the folder behind for any later pass.
        for (const bool withPictures : {false, true}) {
            const QString pictures = homeFolder() + QStringLiteral("/Pictures");
            if (withPictures)
                QVERIFY(QDir().mkpath(pictures));
            // Clears the dialog records and the clipboard so each pass checks only its own.
            FileDialogs::clear();
            QGuiApplication::clipboard()->clear();
            Forms::showModeless<JieTu>();
            drag({100, 100}, {300, 200});
            // An empty answer is a cancelled save dialog.
            FileDialogs::setNextAnswer(QString());
            click(QStringLiteral("Image2_2"));
            QCOMPARE(FileDialogs::captionsShown(), QStringList{QStringLiteral("保存为")});
            QCOMPARE(FileDialogs::filtersShown(), QStringList{QStringList({bmpFilter, jpegFilter, allFilter}).join(";;")});
            QCOMPARE(FileDialogs::selectedFiltersShown(), QStringList{jpegFilter});
            // Starts in home/Pictures when it exists, otherwise in home.
            QCOMPARE(FileDialogs::dirsShown(), QStringList{withPictures ? pictures : homeFolder()});
            // Cancelled: the picture stays on the clipboard.
            QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(200, 100));
            // The form closes even after the save is cancelled.
            QTRY_VERIFY(!Forms::loaded<JieTu>());
        }
    }

    void saveIntoAFolderBlockedByAFileReportsAndKeepsThePicture()
    {
        // A plain file named 截图 stands where a folder is needed, so writing blocker/x.jpg fails
        // with "Not a directory".
        const QString blocker = tempFolder() + QStringLiteral("/截图");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString path = blocker + QStringLiteral("/x.jpg");
        Forms::showModeless<JieTu>();
        drag({100, 100}, {300, 200});
        FileDialogs::setNextAnswer(path);
        // Answers the error box that the failed save shows.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(QStringLiteral("Image2_2"));
        // The message names the full path and carries the system's error text in parentheses.
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{QStringLiteral("截图保存失败：") + path + QStringLiteral("\n读写文件出错（Not a directory）")});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Teskarn"));
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(200, 100));
        QTRY_VERIFY(!Forms::loaded<JieTu>());
    }
};

// Registers the test class with the test runner.
VARNHOLT_TEST(TestJieTu)
#include "tst_JieTu.moc"

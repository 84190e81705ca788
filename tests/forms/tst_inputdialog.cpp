/*
 * Drives InputDialog's askNumber and askText through their modal dialog and checks what they hand
 * back. Each test first registers a whenModal callback that works the dialog's controls (Text1 for
 * a number, Text2 for a text, the ComOK and ComRtn buttons), then makes the blocking ask call; the
 * callback must be set up first because the call does not return until the dialog closes.
 * MessageBox is scripted: setNextAnswer supplies the answer to the next box raised, and shown()
 * and shownTexts() are checked afterwards for the boxes that were raised. A number comes back as
 * std::optional<Amount>, empty when the entry is refused or the dialog is cancelled.
 */
#include "fixture.h"
#include "inputdialog.h"
#include "messagebox.h"
#include "slipentrydrive.h"

#include <QLabel>
#include <QPushButton>

using namespace SlipEntryDrive;

// Lets QTest::addColumn and QFETCH carry std::optional<Amount> as a data column.
Q_DECLARE_METATYPE(std::optional<Amount>)

namespace {
enum class Confirm { Enter, Click };

// Types `typed` into Text1, confirms it by Enter or by a click on ComOK, and returns what
// askNumber hands back under the 数量 caption.
std::optional<Amount> answered(const QString& typed, Confirm confirm)
{
    whenModal([typed, confirm](QDialog* dialog) {
        auto* box = control(dialog, "Text1");
        fill(box, typed);
        if (confirm == Confirm::Enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::mouseClick(control<QPushButton>(dialog, "ComOK"), Qt::LeftButton);
    });
    QWidget owner;
    // Blocks until the callback above has closed the dialog.
    return InputDialog::askNumber(&owner, QStringLiteral("frmIn15"), QStringLiteral("修改数量"), QStringLiteral("请输入数量："),
                                  QStringLiteral("数量"));
}
}

class TestInputDialog : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aNumberIsHandedBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<Amount>>("number");
        QTest::newRow("decimal") << QStringLiteral("12.5") << std::optional(Amount::fromText(QStringLiteral("12.5")));
        QTest::newRow("negative") << QStringLiteral("-3") << std::optional(Amount::whole(-3));
        // A number followed by other characters is not read as its leading part, so nothing comes
        // back.
        QTest::newRow("a leading number is none") << QStringLiteral("7kg") << std::optional<Amount>();
        QTest::newRow("letters") << QStringLiteral("abc") << std::optional<Amount>();
        // Under the 数量 caption a bare 0 comes back as nothing with no message, unlike the 单价 case
        // in zeroAsShownIsRefused.
        QTest::newRow("a bare 0") << QStringLiteral("0") << std::optional<Amount>();
    }
    void aNumberIsHandedBack()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<Amount>, number);
        QCOMPARE(answered(typed, Confirm::Enter), number);
        // None of the rows, not even the refused ones, raises a message box.
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void zeroAsShownIsRefused()
    {
        whenModal([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("修改单价"));
            QCOMPARE(control<QLabel>(dialog, "Label1")->text(), QStringLiteral("请输入单价："));
            auto* box = control(dialog, "Text1");
            QVERIFY(box->isVisible());
            // The box opens holding a selected "0".
            QCOMPARE(box->selectedText(), QStringLiteral("0"));
            // Untouched, and a bare 0 left for the button.
            MessageBox::setNextAnswer(QMessageBox::Ok);
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            fill(box, QStringLiteral("0"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            QTest::mouseClick(control<QPushButton>(dialog, "ComOK"), Qt::LeftButton);
            QVERIFY(dialog->isVisible());
            // After a refusal, focus is back in Text1 so the user can type again.
            QCOMPARE(focusedName(dialog), QStringLiteral("Text1"));
            fill(box, QStringLiteral("8"));
            QTest::mouseClick(control<QPushButton>(dialog, "ComOK"), Qt::LeftButton);
        });
        QWidget owner;
        QCOMPARE(InputDialog::askNumber(&owner, QStringLiteral("frmIn15"), QStringLiteral("修改单价"),
                                        QStringLiteral("请输入单价："), QStringLiteral("单价")),
                 std::optional(Amount::fromText(QStringLiteral("8.00"))));
        // One refusal for each rejected attempt: Enter on the untouched box, then the click on a
        // typed 0.
        QCOMPARE(MessageBox::shownTexts(), (QStringList{"请输入非零售数字。", "请输入非零售数字。"}));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
    }

    // A click on 确认 leaves the box and then clicks: one action, one refusal.
    // Enter afterwards is another action, told again.
    void aNumberPastTheBoxIsToldOncePerAction()
    {
        // Ten digits, past the 999999999.99 limit named in the expected message.
        const QString typed = QStringLiteral("1000000000");
        whenModal([typed](QDialog* dialog) {
            // Makes the dialog the active window so that the click first leaves the box and then
            // presses the button, which must still yield only one message.
            QApplication::setActiveWindow(dialog);
            auto* box = control(dialog, "Text1");
            fill(box, typed);
            MessageBox::setNextAnswer(QMessageBox::Ok);
            QTest::mouseClick(control<QPushButton>(dialog, "ComOK"), Qt::LeftButton);
            QVERIFY(dialog->isVisible());
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("数量不能大于[999999999.99]。")});
            QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
            QCOMPARE(focusedName(dialog), QStringLiteral("Text1"));
            // The refused text stays in the box unchanged.
            QCOMPARE(box->text(), typed);
            MessageBox::setNextAnswer(QMessageBox::Ok);
            QTest::keyClick(box, Qt::Key_Return);
            // Enter counts as a separate action and raises a second message.
            QCOMPARE(MessageBox::shown().size(), 2);
            // Escape closes the dialog, so askNumber hands back nothing.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QWidget owner;
        QCOMPARE(InputDialog::askNumber(&owner, QStringLiteral("frmIn15"), QStringLiteral("修改数量"),
                                        QStringLiteral("请输入数量："), QStringLiteral("数量")),
                 std::optional<Amount>());
    }

    void cancellingHandsBackNothing()
    {
        whenModal([](QDialog* dialog) {
            fill(control(dialog, "Text1"), QStringLiteral("5"));
            QTest::keyClick(control(dialog, "Text1"), Qt::Key_Escape);
        });
        QWidget owner;
        // An empty title and an empty prompt are accepted; Escape with "5" typed still gives
        // nothing.
        QCOMPARE(InputDialog::askNumber(&owner, QStringLiteral("frmIn15"), {}, {}, QStringLiteral("数量")),
                 std::optional<Amount>());
        whenModal([](QDialog* dialog) {
            fill(control(dialog, "Text1"), QStringLiteral("5"));
            // Closing the window directly cancels the same way as Escape does.
            dialog->close();
        });
        QCOMPARE(InputDialog::askNumber(&owner, QStringLiteral("frmIn15"), {}, {}, QStringLiteral("数量")),
                 std::optional<Amount>());
    }

    void aTextIsHandedBackTrimmed()
    {
        QWidget owner;
        whenModal([](QDialog* dialog) {
            // askText hides the number box and uses Text2, which has focus when the dialog opens.
            QVERIFY(!control(dialog, "Text1")->isVisible());
            QCOMPARE(control<QLabel>(dialog, "Label1")->text(), QStringLiteral("请输入单据号："));
            auto* box = control(dialog, "Text2");
            QCOMPARE(focusedName(dialog), QStringLiteral("Text2"));
            typeText(box, QStringLiteral("  张三 "));
            // Return on ComRtn confirms; the spaces typed before and after the name are trimmed
            // from the result.
            QTest::keyClick(control<QPushButton>(dialog, "ComRtn"), Qt::Key_Return);
        });
        QCOMPARE(InputDialog::askText(&owner, QStringLiteral("frmIn15"), QStringLiteral("查询条件"),
                                      QStringLiteral("请输入单据号：")),
                 QStringLiteral("张三"));
        whenModal([](QDialog* dialog) {
            typeText(control(dialog, "Text2"), QStringLiteral("张三"));
            QTest::keyClick(control(dialog, "Text2"), Qt::Key_Escape);
        });
        // Escape hands back an empty string even when text has been typed.
        QCOMPARE(InputDialog::askText(&owner, QStringLiteral("frmIn15"), QStringLiteral("查询条件"), {}), QString());
    }
};

VARNHOLT_TEST(TestInputDialog)
#include "tst_inputdialog.moc"

/*
 * A modal prompt that asks for either a figure or a line of text, depending on whether a figure
 * caption is passed. In number mode Text1 is shown, starting at "0.00" and watched as a figure box
 * read at two decimals; in text mode Text2 is shown instead. The confirm button and Enter both go
 * through ComOK_Click, which either accepts or keeps the dialog open. askNumber and askText run
 * the dialog in their own loop, read its result and then delete it.
 */
#include "inputdialog.h"
#include "dialogrules.h"
#include "focushighlight.h"
#include "formparts.h"
#include "messagebox.h"
#include "module2.h"
#include "moneybox.h"
#include "ownloop.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FormParts;

InputDialog::InputDialog(QWidget* parent, const QString& formName, const QString& caption, const QString& prompt,
                         const QString& figure)
    : QDialog(parent)
    , m_number(!figure.isEmpty())
{
    setObjectName(formName);
    setWindowTitle(caption);
    setModal(true);
    Label1 = label(this, QStringLiteral("Label1"), prompt);
    // Both boxes stand on one spot; the mode shows one of them.
    Text1 = named(new QLineEdit(QStringLiteral("0.00"), this), QStringLiteral("Text1"));
    Text2 = named(new QLineEdit(this), QStringLiteral("Text2"));
    Text1->setVisible(m_number);
    Text2->setVisible(!m_number);
    auto* ComOK = button(this, QStringLiteral("ComOK"), QStringLiteral("确认"));
    auto* ComRtn = button(this, QStringLiteral("ComRtn"), QStringLiteral("取消"));
    connect(ComOK, &QPushButton::clicked, this, &InputDialog::ComOK_Click);
    connect(ComRtn, &QPushButton::clicked, this, &InputDialog::ComRtn_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addWidget(Text2);
    layout->addLayout(buttonRow({ComOK, ComRtn}));
    setTabOrder(Text1, Text2);
    (m_number ? Text1 : Text2)->setFocus();

    // The figure is taken at the cent ("0.00"), so it is read there once.
    (new FocusHighlight(this))
        ->watch(Text1, FocusHighlight::Role::Figure, MoneyBox::Design{.caption = figure, .readDecimals = 2});
    DialogKeyFilter::install(this, [this] { ComRtn_Click(); });
    // Enter confirms from any control, before the box it is typed in is left.
    installEventFilter(this);
    DialogRules::CenterForm(this);
}

bool InputDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses sent to the dialog itself are handled here. Return or Enter confirms and is
    // consumed. Any other key returns false, so the dialog still handles it.
    if (watched != this || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    ComOK_Click();
    return true;
}

void InputDialog::ComOK_Click()
{
    if (!m_number) {
        m_text = Text2->text().trimmed();
        accept();
        return;
    }
    // The untouched starting text counts as nothing entered: a notice is shown and the focus goes
    // back to the box instead of accepting.
    if (Text1->text() == QStringLiteral("0.00")) {
        MessageBox::show(this, QStringLiteral("请输入非零售数字。"), MessageBox::NoticeTitle);
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Enter confirms before the box is left; a click on 确认 has left it
    // already, and the refusal is not told twice.
    if (MoneyBox::of(Text1)->refuses())
        return;
    const Amount value = MoneyBox::figureOf(Text1);
    // A zero figure still accepts but leaves m_value empty, so askNumber returns no value, the
    // same as a cancel.
    if (!value.isZero())
        m_value = value;
    accept();
}

void InputDialog::ComRtn_Click() { reject(); }

std::optional<Amount> InputDialog::askNumber(QWidget* parent, const QString& formName, const QString& caption,
                                             const QString& prompt, const QString& figure)
{
    const QPointer<InputDialog> dialog = new InputDialog(parent, formName, caption, prompt, figure);
    OwnLoop::exec(dialog);
    // The guarded pointer is null when the dialog was deleted during the loop, and the caller then
    // gets no result.
    if (!dialog)
        return {};
    const std::optional<Amount> value = dialog->m_value;
    delete dialog.data();
    return value;
}

QString InputDialog::askText(QWidget* parent, const QString& formName, const QString& caption, const QString& prompt)
{
    const QPointer<InputDialog> dialog = new InputDialog(parent, formName, caption, prompt, {});
    OwnLoop::exec(dialog);
    if (!dialog)
        return {};
    const QString text = dialog->m_text;
    delete dialog.data();
    return text;
}

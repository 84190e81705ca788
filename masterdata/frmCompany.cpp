/*
 * A dialog that edits the shop's details: four labelled boxes for name, address, contact and
 * phone. The boxes are filled from the database when the dialog is built and saved in one
 * transaction by 保存. Esc and 取消 close it without saving, and it is deleted once closed. The order
 * of Labels, of m_boxes and of the ShopDetails fields is the same throughout, so index i always
 * means the same detail.
 */
#include "frmCompany.h"
#include "dbsession.h"
#include "dialogrules.h"
#include "formparts.h"
#include "messagebox.h"
#include "namebox.h"
#include "shopdetails.h"
#include "unloadform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const Labels[] = {"店铺名称", "店铺地址", "联 系 人", "联系电话"};
}

frmCompany::frmCompany(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompany"));
    setWindowTitle(QStringLiteral("店铺信息"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("Tahoma")));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Widgets are named Label1–Label4 and Text1–Text4, and box i lands at m_boxes[i].
    for (int i = 0; i < 4; ++i) {
        auto* label = FormParts::label(this, QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(Labels[i]));
        auto* box = FormParts::named(new QLineEdit(this), QStringLiteral("Text%1").arg(i + 1));
        box->setMinimumWidth(FormParts::pixels(3000));
        NameBox::showStart(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        m_boxes << box;
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* save = FormParts::button(this, QStringLiteral("ComSave"), QStringLiteral("保    存"));
    auto* cancel = FormParts::button(this, QStringLiteral("Command2"), QStringLiteral("取    消"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &frmCompany::ComSave_Click);
    connect(cancel, &QPushButton::clicked, this, &frmCompany::Command2_Click);
    // No button acts on Enter from a box; Esc leaves as 取消 does.
    DialogKeyFilter::install(this, [this] { Command2_Click(); });

    // Runs last because it writes into m_boxes, which must already hold all four boxes.
    Form_Load();
}

void frmCompany::Form_Load()
{
    DialogRules::SetTopmost(this, true);
    DialogRules::CenterForm(this);
    // A database that cannot be read leaves the boxes empty, without a message.
    const auto details = Database::read([](DbSession& s) { return ReadShopDetails(s); });
    // The boxes stay empty both when the read fails and when it gives no details.
    if (!details || !*details)
        return;
    const ShopDetails& shop = **details;
    // Fills the boxes in the order of the ShopDetails fields, matching the order of the boxes.
    for (int i = 0; const QString& text : {shop.name, shop.address, shop.contact, shop.phone})
        m_boxes[i++]->setText(text);
}

void frmCompany::ComSave_Click()
{
    // A message box must not fall behind the dialog.
    DialogRules::SetTopmost(this, false);
    // The texts are saved as typed; this code does not trim them.
    const ShopDetails shop{m_boxes[0]->text(), m_boxes[1]->text(), m_boxes[2]->text(), m_boxes[3]->text()};
    const DbStatus status = Database::runInTransaction([&shop](DbSession& s) { return SaveShopDetails(s, shop); });
    if (!status) {
        MessageBox::show(this, status.error().text() + QLatin1Char('\n'));
        // The dialog stays open over the other windows, as it opened.
        DialogRules::SetTopmost(this, true);
        return;
    }
    // Only a successful save closes the dialog; a failure leaves the typed values in place for
    // another try.
    Module2::UnloadForm(this);
}

void frmCompany::Command2_Click() { Module2::UnloadForm(this); }

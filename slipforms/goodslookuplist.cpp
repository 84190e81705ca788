/*
 * Builds and drives the goods lookup controls on a slip form. The constructor makes one radio
 * button per SearchOptions entry, the filter box, the optional barcode box and the RecordGrid.
 * Typing in the filter refills the grid by the checked option's column, and Enter in either box is
 * caught by eventFilter. Every path that finds a goods ends in pick, which writes the code into
 * the form's code box and calls loadGoods; the chosen option is kept in config.ini through
 * optionSections.
 */
#include "goodslookuplist.h"
#include "goodslookup.h"
#include "keptoption.h"
#include "messagebox.h"
#include "recordgrid.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {
struct SearchOption {
    const char* name;
    const char* caption;
    const char* column;
    const char* section;
};
// The order here is relied on: the i-th radio button in m_options is built from entry i,
// searchColumn reads its column by that index, and the last entry is the barcode option that
// barcodeMode checks.
constexpr SearchOption SearchOptions[] = {
    {"Option1", "按拼音码", "拼音码", "option1"},
    {"Option2", "按五笔码", "五笔码", "option2"},
    {"Option3", "按自编码", "自编码", "option3"},
    {"Option4", "条形码", "条形码", "option4"},
};

// The first column's header comes from the design, but it reads the field 编号, so column 0, which
// pick copies into the code box, is always the goods number.
QList<ListColumn> lookupColumns(const QString& codeHeader)
{
    // The hidden columns stay empty.
    return {textColumn(codeHeader, 1852).from("编号"),
            nameColumn("商品名称", 2911),
            textColumn("库存", 1411, CellFormat::Number),
            {.header = "单位"},
            {.header = "进价"},
            {.header = "拼音码"},
            {.header = "五笔码"},
            {.header = "自编码"},
            noteColumn("存放位置", 5292),
            {.header = "类别"},
            {.header = "库存上限"},
            {.header = "库存下限"}};
}

// Each option's section of config.ini, in the options' order.
QStringList optionSections()
{
    QStringList sections;
    for (const SearchOption& option : SearchOptions)
        sections << QString::fromLatin1(option.section);
    return sections;
}

// Both Return and keypad Enter count; every other event, key releases included, passes through
// untouched.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
}

GoodsLookupList::GoodsLookupList(QWidget* form, const GoodsLookupDesign& design, QLineEdit* codeBox,
                                 std::function<void()> loadGoods)
    : QObject(form)
    , m_form(form)
    , m_code(codeBox)
    , m_loadGoods(std::move(loadGoods))
{
    auto* group = new QButtonGroup(this);
    for (const SearchOption& option : SearchOptions) {
        auto* button = new QRadioButton(QString::fromUtf8(option.caption), form);
        button->setObjectName(QString::fromLatin1(option.name));
        group->addButton(button);
        connect(button, &QRadioButton::clicked, this, &GoodsLookupList::optionClicked);
        m_options << button;
    }
    // The lookup starts in barcode mode, the last option, until restoreOption picks a kept one.
    m_options.last()->setChecked(true);

    m_filter = new QLineEdit(form);
    m_filter->setObjectName(QStringLiteral("TextName2"));
    // Refills on every text change, including text set by code.
    connect(m_filter, &QLineEdit::textChanged, this, &GoodsLookupList::refill);
    m_filter->installEventFilter(this);
    // Without a barcode box m_barcode stays null; goodsInput then returns the filter box, and
    // eventFilter never matches it.
    if (design.barcodeBox) {
        m_barcode = new QLineEdit(form);
        m_barcode->setObjectName(QStringLiteral("TextName3"));
        m_barcode->installEventFilter(this);
    }
    m_list = new RecordGrid(lookupColumns(design.codeHeader), form);
    m_list->fitEachFill();
    m_list->setObjectName(QStringLiteral("ListView2"));
    // The first row is selected after each fill, so pick has a row to take.
    m_list->setSelectsFirstRow(true);
    connect(m_list, &RecordGrid::chosen, this, &GoodsLookupList::pick);
}

bool GoodsLookupList::barcodeMode() const { return m_options.last()->isChecked(); }

QLineEdit* GoodsLookupList::goodsInput() const { return m_barcode && barcodeMode() ? m_barcode : m_filter; }

QString GoodsLookupList::searchColumn() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            return QString::fromUtf8(SearchOptions[i].column);
    }
    // With no option checked, the search falls back to the column of the fourth entry, the barcode
    // one.
    return QString::fromUtf8(SearchOptions[3].column);
}

void GoodsLookupList::showError(const QString& text) const { MessageBox::show(m_form, text); }

void GoodsLookupList::refill()
{
    const DbStatus filled = m_list->fill(GoodsLookup::filterStatement(searchColumn()), {m_filter->text().trimmed()});
    if (!filled)
        showError(filled.error().text());
}

void GoodsLookupList::restoreOption(const IniFile::Values& stored)
{
    // A negative result means nothing was kept, and the current option stays. Otherwise the option
    // is checked and optionClicked runs as a click would.
    if (const int kept = KeptOption(stored, optionSections(), QStringLiteral("name")); kept >= 0) {
        m_options[kept]->setChecked(true);
        optionClicked();
    }
}

void GoodsLookupList::optionClicked() { KeepOptions(optionSections(), QStringLiteral("name"), m_options); }

void GoodsLookupList::pick()
{
    // An empty list loads nothing; a list with rows but no selected row still calls loadGoods with
    // the code box unchanged.
    if (m_list->rowCount() == 0)
        return;
    if (const int row = m_list->selectedRow(); row >= 0)
        m_code->setText(m_list->text(row, 0));
    m_loadGoods();
}

void GoodsLookupList::filterEnter()
{
    if (m_list->rowCount() == 0)
        return;
    // Focus moves to the list before the pick, so it does not stay in the filter box.
    m_list->setFocus(Qt::OtherFocusReason);
    pick();
}

void GoodsLookupList::barcodeEnter()
{
    // Outside barcode mode the scanned text is refused and cleared.
    if (!barcodeMode()) {
        MessageBox::show(m_form, QStringLiteral("请先选择<条形码>"));
        m_barcode->clear();
        return;
    }
    // The barcode query replaces the filter results; with the first row selected after the fill,
    // pick takes the first match.
    const DbStatus filled = m_list->fill(GoodsLookup::barcodeStatement(), {m_barcode->text().trimmed()});
    if (!filled) {
        showError(filled.error().text());
    } else if (m_list->rowCount() > 0) {
        m_list->setFocus(Qt::OtherFocusReason);
        pick();
    } else {
        MessageBox::show(m_form, QStringLiteral("无此商品信息！"));
        m_barcode->setFocus(Qt::OtherFocusReason);
    }
    // Cleared on every path that reaches here, so the next scan starts empty.
    m_barcode->clear();
}

bool GoodsLookupList::eventFilter(QObject* watched, QEvent* event)
{
    // Enter goes no further than the box: it neither beeps nor reaches the form.
    if (!isEnter(event))
        return false;
    if (watched == m_filter)
        filterEnter();
    else if (watched == m_barcode)
        barcodeEnter();
    // Enter is swallowed for both watched boxes, even when filterEnter returns early on an empty
    // list.
    return true;
}

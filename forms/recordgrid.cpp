#include "recordgrid.h"
#include "columnroom.h"
#include "dbsession.h"
#include "formparts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <limits>
#include <utility>

using FormParts::pixels;

namespace {
// Paints a cell as the style does, its text on one line without the layout
// the style makes for wrapping and eliding: a fitted column never elides, and
// a list repaints a page at each keystroke. A column its view lets elide ends
// a longer text in "…" and shows it whole in a tool tip.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(RecordView* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        QString text = std::exchange(cell.text, QString());
        const QWidget* view = cell.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        if (text.isEmpty())
            return;
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view).adjusted(margin, 0, -margin, 0);
        if (m_view->elides(index.column())) {
            const QFontMetricsF metrics(cell.font);
            if (metrics.horizontalAdvance(text) > room.width())
                text = metrics.elidedText(text, Qt::ElideRight, room.width());
        }
        const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                                                 : QPalette::Inactive;
        painter->save();
        // A column the user narrowed cuts its text at its edge.
        painter->setClipRect(room, Qt::IntersectClip);
        painter->setPen(
            cell.palette.color(group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(cell.font);
        painter->drawText(room, int(cell.displayAlignment) | Qt::TextSingleLine, text);
        painter->restore();
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !m_view->elides(index.column()))
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data().toString();
        if (CellTextWidth(view, text) > option.rect.width())
            QToolTip::showText(event->globalPos(), text, view, option.rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    const RecordView* m_view;
};

// What a window takes beside its list's columns: frames, margins, a scroll bar.
constexpr int WindowChrome = 64;

// What a column's header needs; an empty one, such as a selector column's, nothing.
int headerNeed(const QTreeView* view, int column)
{
    return view->model()->headerData(column, Qt::Horizontal).toString().isEmpty() ? 0 : view->header()->sectionSizeHint(column);
}

// The window a view is shown in: a child window of the main window's area,
// or a window of its own.
template <typename Widget>
Widget* windowFrame(Widget* view)
{
    Widget* frame = view;
    while (!frame->isWindow() && !frame->inherits("QMdiSubWindow"))
        frame = frame->parentWidget();
    return frame;
}

// The widest and tallest a window may open: its area, or its screen.
QRect roomOf(const QWidget* frame)
{
    return frame->isWindow() ? frame->screen()->availableGeometry() : frame->parentWidget()->rect();
}

void fitEveryColumn(QTreeView* view)
{
    const QAbstractItemModel* model = view->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        int needed = headerNeed(view, c);
        for (int r = 0; r < model->rowCount(); ++r)
            needed = std::max(needed, CellTextWidth(view, model->index(r, c).data().toString()));
        if (view->columnWidth(c) != needed)
            view->setColumnWidth(c, needed);
    }
}
}

void SetUpRecordView(QTreeView* view, const QList<int>& widthsTwips)
{
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    for (int c = 0; c < widthsTwips.size(); ++c) {
        const int width = pixels(widthsTwips[c]);
        view->setColumnHidden(c, width == 0);
        if (width > 0)
            view->setColumnWidth(c, width);
    }
}

void FitColumnsEachChange(RecordView* view)
{
    QAbstractItemModel* model = view->model();
    const auto fit = [view] {
        fitEveryColumn(view);
        view->widenWindow();
    };
    fit();
    QObject::connect(model, &QAbstractItemModel::modelReset, view, fit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, fit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, view, fit);
}

RecordView::RecordView(QWidget* parent)
    : QTreeView(parent)
{
    setItemDelegate(new CellDelegate(this));
}

int RecordView::columnsWidth() const { return header()->length(); }

QSize RecordView::sizeHint() const
{
    // Room for the columns, the frame and a vertical scroll bar once rows fill the view.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int rowHeight = fontMetrics().height() + 2 * (style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this) + 1);
    const int rows = m_shownRows == 0 ? QTreeView::sizeHint().height()
                                      : header()->sizeHint().height() + m_shownRows * rowHeight + 2 * frameWidth();
    return {columnsWidth() + 2 * frameWidth() + scrollBar, rows};
}

RecordGrid::RecordGrid(QList<ListColumn> columns, QWidget* parent)
    : RecordView(parent)
{
    m_records = new RecordTableModel(std::move(columns), this);
    setModel(m_records);
    QList<int> widths;
    for (const ListColumn& column : m_records->columns())
        widths << column.widthTwips;
    SetUpRecordView(this, widths);
    connect(this, &QTreeView::doubleClicked, this, &RecordGrid::chosen);
}

void RecordGrid::fitEachFill()
{
    if (std::exchange(m_fitsEachFill, true))
        return;
    // A list starts at its twips where they leave its window on the screen,
    // else at what its headers need.
    if (const QScreen* shown = screen(); shown && columnsWidth() + WindowChrome > shown->availableGeometry().width())
        fitColumns();
    connect(m_records, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { widenRows(first, last); });
    connect(m_records, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { widenRows(from.row(), to.row()); });
    connect(m_records, &QAbstractItemModel::headerDataChanged, this, [this] {
        m_headerWidths.clear();
        fitColumns();
    });
}

int RecordGrid::headerWidth(int column) const
{
    if (m_headerWidths.isEmpty()) {
        for (int c = 0; c < m_records->columnCount(); ++c)
            m_headerWidths << headerNeed(this, c);
    }
    return m_headerWidths.value(column);
}

QList<int> RecordGrid::shownColumns() const
{
    QList<int> shown;
    for (int c = 0; c < m_records->columnCount(); ++c) {
        if (!isColumnHidden(c))
            shown << c;
    }
    return shown;
}

void RecordGrid::fitColumns()
{
    const QList<int> shown = shownColumns();
    const QList<int> widest = widestCells(m_records->widestTexts(shown, advances()));
    m_fitted = QList<int>(m_records->columnCount(), 0);
    for (qsizetype i = 0; i < shown.size(); ++i)
        m_fitted[shown[i]] = std::max(headerWidth(shown[i]), widest[i]);
    showFitted();
}

void RecordGrid::widenRows(int firstRow, int lastRow)
{
    // Before any fill the list stands at its twips.
    if (m_fitted.isEmpty()) {
        for (int c = 0; c < m_records->columnCount(); ++c)
            m_fitted << columnWidth(c);
    }
    const QList<int> shown = shownColumns();
    const QList<int> widest = widestCells(m_records->widestTexts(shown, advances(), firstRow, lastRow));
    for (qsizetype i = 0; i < shown.size(); ++i)
        m_fitted[shown[i]] = std::max(m_fitted[shown[i]], widest[i]);
    showFitted();
}

int RecordGrid::room() const
{
    // A grid keeping its widths has the room its layout gives it; hidden, no limit yet.
    if (m_keepsTextWidths)
        return isVisible() ? viewport()->width() : std::numeric_limits<int>::max();
    return roomForColumns();
}

QList<int> RecordGrid::widthsWithinRoom() const
{
    const QList<int> shown = shownColumns();
    QList<int> fitted;
    QList<int> floors;
    QList<int> turns;
    // Eight characters of what a column holds: Chinese ones, or the capitals
    // a search code is spelled in.
    const int eightCharacters = CellTextWidth(this, QString(8, QChar(u'汉')));
    const int eightCapitals = CellTextWidth(this, QString(8, QLatin1Char('X')));
    for (int c : shown) {
        const ColumnKind kind = m_records->columns()[c].kind;
        fitted << m_fitted.value(c);
        floors << (elides(c) ? std::max(headerWidth(c), kind == ColumnKind::SearchCode ? eightCapitals : eightCharacters) : -1);
        turns << int(kind);
    }
    const QList<int> within = ColumnsWithinRoom(fitted, floors, turns, room());
    QList<int> widths(m_records->columnCount(), 0);
    for (qsizetype i = 0; i < shown.size(); ++i)
        widths[shown[i]] = within[i];
    return widths;
}

void RecordGrid::showFitted()
{
    m_shownWidths = widthsWithinRoom();
    bool changed = false;
    {
        // Each resized column would repaint on its own after the view's
        // repaint of the rows; the view is repainted once, below.
        const QSignalBlocker quiet(header());
        for (int c = 0; c < m_shownWidths.size(); ++c) {
            if (!isColumnHidden(c) && m_shownWidths[c] != columnWidth(c)) {
                setColumnWidth(c, m_shownWidths[c]);
                changed = true;
            }
        }
    }
    if (changed) {
        updateGeometries();
        viewport()->update();
    }
    widenWindow();
}

bool RecordGrid::elides(int column) const { return m_records->columns()[column].kind != ColumnKind::Kept; }

void RecordGrid::showEvent(QShowEvent* event)
{
    RecordView::showEvent(event);
    // Only now is the room of the window known.
    if ((m_fitsEachFill || m_keepsTextWidths) && !m_fitted.isEmpty())
        showFitted();
}

void RecordGrid::resizeEvent(QResizeEvent* event)
{
    RecordView::resizeEvent(event);
    // What the window takes beside the list is known once it is laid out: a
    // change of it sets the columns again, and nothing else does, so a column
    // the user set stays as set.
    if ((m_fitsEachFill || m_keepsTextWidths) && !m_fitted.isEmpty() && isVisible() && widthsWithinRoom() != m_shownWidths)
        showFitted();
}

QList<int> RecordGrid::widestCells(const QList<QStringList>& candidates) const
{
    QList<int> widths;
    widths.reserve(candidates.size());
    for (const QStringList& texts : candidates)
        widths << CellTextWidth(this, texts);
    return widths;
}

const CharAdvances& RecordGrid::advances() const { return CharAdvances::of(font()); }

void RecordGrid::keepTextWidths()
{
    m_keepsTextWidths = true;
    connect(m_records, &QAbstractItemModel::modelReset, this, &RecordGrid::fitKeptColumns);
    connect(m_records, &QAbstractItemModel::headerDataChanged, this, [this] { m_headerWidths.clear(); });
}

void RecordGrid::fitKeptColumns()
{
    QList<int> kept;
    m_fitted = QList<int>(m_records->columnCount(), 0);
    for (int c : shownColumns()) {
        m_fitted[c] = pixels(m_records->columns()[c].widthTwips);
        if (!elides(c))
            kept << c;
    }
    const QList<QStringList> texts = m_records->widestTexts(kept, advances());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        // A column showing no text, such as a selector, keeps its width.
        const bool shows = std::any_of(texts[i].cbegin(), texts[i].cend(), [](const QString& t) { return !t.isEmpty(); });
        m_fitted[kept[i]] = std::max({m_fitted[kept[i]], headerWidth(kept[i]), shows ? CellTextWidth(this, texts[i]) : 0});
    }
    // Where they pass the grid's room, the names give it back.
    showFitted();
}

bool RecordView::elides(int /*column*/) const { return false; }

int RecordView::roomForColumns() const
{
    const QWidget* frame = windowFrame<const QWidget>(this);
    // Before the window is laid out, what a window usually takes.
    const int beside = isVisible() ? frame->frameGeometry().width() - width() : WindowChrome;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return roomOf(frame).width() - beside - scrollBar - 2 * frameWidth();
}

void RecordView::widenWindow()
{
    if (!isVisible())
        return;
    // The room the columns and a vertical scroll bar take beside what the view has.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int missing = columnsWidth() + scrollBar + 2 * frameWidth() - width();
    if (missing <= 0)
        return;
    QWidget* frame = windowFrame<QWidget>(this);
    const QRect room = roomOf(frame);
    const QRect now = frame->frameGeometry();
    const int wider = std::min(now.width() + missing, room.width());
    if (wider <= now.width())
        return;
    frame->resize(frame->width() + wider - now.width(), frame->height());
    // Shifted left as far as the right edge would pass the room.
    const int left = std::max(room.left(), std::min(now.left(), room.right() + 1 - wider));
    if (left != now.left())
        frame->move(frame->pos() + QPoint(left - now.left(), 0));
}

void RecordGrid::changeEvent(QEvent* event)
{
    // Another font or style measures the headers again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_headerWidths.clear();
    RecordView::changeEvent(event);
}

DbStatus RecordGrid::fill(const QString& sql, const QVariantList& params)
{
    // The list is reset once, by the rows read: a failure leaves it empty.
    auto read = Database::read([&](DbSession& s) { return s.query(sql, params); });
    if (!read) {
        clear();
        return read.error();
    }
    fill(std::move(*read));
    return {};
}

void RecordGrid::fill(Rows rows)
{
    QList<int> sources;
    for (const ListColumn& column : m_records->columns())
        sources << rows.columnIndex(column.column);
    m_records->setRows(std::move(rows), sources);
    if (m_fitsEachFill)
        fitColumns();
    if (m_selectsFirstRow && m_records->rowCount() > 0)
        selectRow(0);
}

void RecordGrid::refillRow(int row, const Rows& read)
{
    QVariantList values;
    for (const ListColumn& column : m_records->columns())
        values << read.value(0, column.column);
    m_records->setRow(row, values);
}

void RecordGrid::clear() { m_records->setRows(QList<QVariantList>{}); }

int RecordGrid::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void RecordGrid::selectRow(int row)
{
    const QModelIndex index = m_records->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void RecordGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit chosen();
        return;
    }
    RecordView::keyPressEvent(event);
}

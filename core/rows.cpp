/*
 * DbSession fills a result through the private append calls, cell by cell, and endRow counts each
 * finished row. Cells lie row by row in fixed blocks of CellsPerBlock. A text or blob cell points
 * by block and offset into separate byte blocks. Reads turn a cell into a QVariant only when
 * asked; data() builds every row once and caches it, and appendColumn rebuilds the cell blocks one
 * column wider.
 */
#include "rows.h"
#include "module2.h"

#include <algorithm>

// Names are stored lower-cased, so a lookup by name ignores case. A repeated name keeps the index
// of its last occurrence.
Rows::Rows(QStringList columns)
    : m_columns(std::move(columns))
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns[i].toLower(), i);
}

void Rows::appendCell(const Cell& cell)
{
    // A block is made whole at once and never grows, so a cell is one store.
    const qsizetype inBlock = m_cellCount % CellsPerBlock;
    // A full block is never touched again. For example, the 4096th cell (count 4096) starts a
    // second block, and m_block then points into it.
    if (inBlock == 0) {
        m_cells.append(QList<Cell>(CellsPerBlock));
        m_block = m_cells.last().data();
    }
    m_block[inBlock] = cell;
    ++m_cellCount;
}

void Rows::appendBytes(Kind kind, const char* bytes, int size)
{
    // A text that does not fit the block starts the next; a longer one has
    // a block of its own.
    if (m_bytes.isEmpty() || m_bytes.last().size() + size > m_bytes.last().capacity()) {
        // A text of 100000 bytes reserves 100000. An append that fits the reserved capacity keeps
        // the block from being reallocated.
        m_bytes.append(QByteArray());
        m_bytes.last().reserve(std::max<qsizetype>(BytesPerBlock, size));
    }
    Cell cell;
    cell.kind = kind;
    cell.size = quint32(size);
    // The offset is the block's size before the append, which is where these bytes begin.
    cell.bytes = {quint32(m_bytes.size() - 1), quint32(m_bytes.last().size())};
    m_bytes.last().append(bytes, size);
    appendCell(cell);
}

void Rows::appendNull() { appendCell(Cell{}); }

void Rows::appendInteger(qint64 value)
{
    Cell cell;
    cell.kind = Kind::Integer;
    cell.integer = value;
    appendCell(cell);
}

void Rows::appendReal(double value)
{
    Cell cell;
    cell.kind = Kind::Real;
    cell.real = value;
    appendCell(cell);
}

void Rows::appendText(const char* utf8, int size) { appendBytes(Kind::Text, utf8, size); }

void Rows::appendBlob(const void* bytes, int size) { appendBytes(Kind::Blob, static_cast<const char*>(bytes), size); }

void Rows::appendColumn(const QString& column, const QList<double>& numbers)
{
    // There must be exactly one number per row already read.
    Q_ASSERT(numbers.size() == m_rowCount);
    const qsizetype width = m_columns.size();
    QList<QList<Cell>> cells;
    // Every row gets longer, so every cell after the first row moves. With width 3, row 1's first
    // cell moves from 3 to 4. The old blocks are swapped out and each cell is copied into fresh
    // blocks.
    std::swap(cells, m_cells);
    m_cellCount = 0;
    for (int r = 0; r < m_rowCount; ++r) {
        for (qsizetype c = 0; c < width; ++c) {
            const qsizetype at = r * width + c;
            appendCell(cells[at / CellsPerBlock][at % CellsPerBlock]);
        }
        Cell number;
        number.kind = Kind::Real;
        number.real = numbers[r];
        appendCell(number);
    }
    m_index.insert(column.toLower(), int(width));
    m_columns << column;
    // The cached rows lack the new column, so they are dropped and rebuilt on the next data().
    m_data.reset();
}

const QList<QVariantList>& Rows::data() const
{
    if (!m_data) {
        QList<QVariantList> data;
        data.reserve(m_rowCount);
        for (int r = 0; r < m_rowCount; ++r) {
            QVariantList row;
            row.reserve(m_columns.size());
            for (int c = 0; c < m_columns.size(); ++c)
                row << value(r, c);
            data << std::move(row);
        }
        m_data = std::move(data);
    }
    return *m_data;
}

int Rows::columnIndex(const QString& column) const { return m_index.value(column.toLower(), -1); }

QVariant Rows::value(int row, int column) const
{
    // A row or column out of range reads like NULL, as an invalid QVariant.
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columns.size())
        return {};
    const Cell& cell = *cellAt(row, column);
    switch (cell.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return cell.integer;
    case Kind::Real:
        return cell.real;
    case Kind::Text:
        // The stored UTF-8 is decoded again on every read, and the QString is not kept.
        return QString::fromUtf8(bytesOf(cell), cell.size);
    case Kind::Blob:
        return QByteArray(bytesOf(cell), cell.size);
    }
    return {};
}

// An unknown name gives index -1, so the value is invalid.
QVariant Rows::value(int row, const QString& column) const { return value(row, columnIndex(column)); }

QString Rows::text(int row, const QString& column) const { return Module2::NumberText(value(row, column)); }

// NULL, a blob or a text that is not a number gives 0.
double Rows::number(int row, const QString& column) const { return value(row, column).toDouble(); }

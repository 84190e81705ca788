#pragma once
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

// The rows a statement returned, read whole: the count is known at once and
// fields are read by column name or index (NULL reads as an invalid QVariant).
// Values are kept as the engine gave them, texts as UTF-8, and become
// QVariants only when read: a list of thousands of rows costs a few
// allocations, not one per cell. Cells and texts are kept in blocks that a
// growing result never moves: a block grown by reallocation copied the whole
// result at each doubling, or faulted in fresh pages, as the allocator's state
// happened to be.
class Rows {
public:
    Rows() = default;

    int count() const { return m_rowCount; }
    bool isEmpty() const { return m_rowCount == 0; }
    const QStringList& columns() const { return m_columns; }
    // Every row as values; made on the first call.
    const QList<QVariantList>& data() const;
    int columnIndex(const QString& column) const;

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;
    // A number reads as its plain text ("3", "12.5"), NULL as "".
    QString text(int row, const QString& column) const;
    double number(int row, const QString& column) const;
    // Adds a column of numbers to the rows read, one per row, so that a
    // figure worked out from them shows in the same list.
    void appendColumn(const QString& column, const QList<double>& numbers);

    // The stored bytes of a text (UTF-8), without making a QString of them;
    // a null view for any other value. Valid while the rows live.
    QByteArrayView utf8(int row, int column) const
    {
        const Cell* cell = cellAt(row, column);
        if (!cell || cell->kind != Kind::Text)
            return {};
        return QByteArrayView(bytesOf(*cell), cell->size);
    }
    // A stored number (an integer or a real), without making a QVariant of
    // it; false for any other value.
    bool number(int row, int column, double* value) const
    {
        const Cell* cell = cellAt(row, column);
        if (!cell || (cell->kind != Kind::Real && cell->kind != Kind::Integer))
            return false;
        *value = cell->kind == Kind::Real ? cell->real : double(cell->integer);
        return true;
    }

private:
    friend class DbSession;
    explicit Rows(QStringList columns);
    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(const char* utf8, int size);
    void appendBlob(const void* bytes, int size);
    void endRow() { ++m_rowCount; }

    enum class Kind : quint8 { Null, Integer, Real, Text, Blob };
    struct Cell {
        Kind kind = Kind::Null;
        quint32 size = 0; // of a text or blob
        union {
            qint64 integer;
            double real;
            struct {
                quint32 block;
                quint32 offset;
            } bytes;
        };
    };
    static constexpr qsizetype CellsPerBlock = qsizetype(1) << 12;
    static constexpr qsizetype BytesPerBlock = qsizetype(1) << 16;

    void appendCell(const Cell& cell);
    void appendBytes(Kind kind, const char* bytes, int size);

    const Cell* cellAt(int row, int column) const
    {
        if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columns.size())
            return nullptr;
        const qsizetype at = qsizetype(row) * m_columns.size() + column;
        return &m_cells[at / CellsPerBlock][at % CellsPerBlock];
    }
    const char* bytesOf(const Cell& cell) const { return m_bytes[cell.bytes.block].constData() + cell.bytes.offset; }

    QStringList m_columns;
    QHash<QString, int> m_index;
    int m_rowCount = 0;
    QList<QList<Cell>> m_cells; // row by row, CellsPerBlock a block
    Cell* m_block = nullptr;    // the last block, written in place as cells arrive
    QList<QByteArray> m_bytes;  // the texts and blobs the cells point into
    qsizetype m_cellCount = 0;
    mutable std::optional<QList<QVariantList>> m_data;
};

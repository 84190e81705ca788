/*
 * Splits a period into whole months and edge days, and adds rows of (name, ten-thousandths...)
 * into exact sums per name. NameSums indexes the groups by the name's UTF-8 bytes. It borrows the
 * rows' own bytes where it can and keeps a copy only for a folded or made key. ordered() then
 * sorts the groups by those bytes, and find() looks up another row's name the same way.
 */
#include "salesperiod.h"

#include <QDate>
#include <algorithm>
#include <numeric>
#include <optional>

PeriodParts SplitPeriod(const DatePeriod& period)
{
    const QDate first = QDate::fromString(period.first, Qt::ISODate);
    const QDate last = QDate::fromString(period.last, Qt::ISODate);
    // Both texts must parse and be exactly ten characters long; otherwise the whole period is one
    // edge.
    const bool dates = first.isValid() && last.isValid() && period.first.size() == 10 && period.last.size() == 10;
    if (!dates)
        return {{}, {}, {period}};
    // For example, days 03-15 to 06-10 give months 04 to 05, with edges 03-15..03-31 and
    // 06-01..06-10.
    const QDate monthsStart = first.day() == 1 ? first : QDate(first.year(), first.month(), 1).addMonths(1);
    const QDate monthsEnd = last.day() == last.daysInMonth() ? last : QDate(last.year(), last.month(), 1).addDays(-1);
    // This happens, for instance, when a period lies inside one month without holding all of it.
    if (monthsStart > monthsEnd)
        return {{}, {}, {period}};
    PeriodParts parts{monthsStart.toString(QStringLiteral("yyyy-MM")), monthsEnd.toString(QStringLiteral("yyyy-MM")), {}};
    if (first < monthsStart)
        parts.edges.append({period.first, monthsStart.addDays(-1).toString(Qt::ISODate)});
    if (monthsEnd < last)
        parts.edges.append({monthsEnd.addDays(1).toString(Qt::ISODate), period.last});
    return parts;
}

NameSums::NameSums(const Rows& rows, bool foldCase)
    : m_foldCase(foldCase)
{
    const int sums = int(rows.columns().size()) - 1;
    m_index.reserve(size_t(rows.count() / 4));
    for (int r = 0; r < rows.count(); ++r) {
        std::optional<QByteArray> owned;
        std::string_view key = this->key(rows, r, owned);
        // A made key lives only in owned, which ends with this pass of the loop, so its bytes are
        // kept in m_owned and the key points there.
        if (owned) {
            m_owned << std::move(*owned);
            key = {m_owned.constLast().constData(), size_t(m_owned.constLast().size())};
        }
        // The first row of a name creates its group and gives it that row's name value; later rows
        // only add to it.
        const auto [at, added] = m_index.try_emplace(key, m_groups.size());
        if (added) {
            m_groups.append({rows.value(r, 0), QList<ExactSum>(sums)});
            m_keys.push_back(key);
        }
        GroupSums& group = m_groups[at->second];
        for (int c = 0; c < sums; ++c)
            group.sums[c].addUnits(rows.value(r, c + 1).toLongLong());
    }
}

std::string_view NameSums::key(const Rows& rows, int row, std::optional<QByteArray>& owned) const
{
    const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    const QByteArrayView stored = rows.utf8(row, 0);
    // A key is copied only when the stored text is NULL, or when folding is on and it has an ASCII
    // capital.
    if (!stored.isNull() && !(m_foldCase && std::any_of(stored.cbegin(), stored.cend(), capital)))
        return {stored.data(), size_t(stored.size())};
    QByteArray& text = owned.emplace(stored.isNull() ? rows.value(row, 0).toString().toUtf8() : stored.toByteArray());
    if (m_foldCase)
        std::transform(text.begin(), text.end(), text.begin(), [&](char c) { return capital(c) ? char(c + ('a' - 'A')) : c; });
    return {text.constData(), size_t(text.size())};
}

QList<GroupSums> NameSums::ordered() &&
{
    QList<qsizetype> order(m_groups.size());
    std::iota(order.begin(), order.end(), 0);
    // Keys are distinct per group, so this byte order is total.
    std::sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) { return m_keys[a] < m_keys[b]; });
    QList<GroupSums> ordered;
    ordered.reserve(m_groups.size());
    for (qsizetype i : std::as_const(order))
        ordered << std::move(m_groups[i]);
    return ordered;
}

const QList<ExactSum>* NameSums::find(const Rows& names, int row) const
{
    // A name that is NULL both as bytes and as a value matches no group.
    if (names.utf8(row, 0).isNull() && names.value(row, 0).isNull())
        return nullptr;
    std::optional<QByteArray> owned;
    const auto at = m_index.find(key(names, row, owned));
    return at == m_index.end() ? nullptr : &m_groups[at->second].sums;
}

QList<GroupSums> SumByName(const Rows& rows, bool foldCase) { return NameSums(rows, foldCase).ordered(); }

/*
 * Measures texts as an item view's cells draw them. CellTextWidth takes the exact fractional
 * advance of each text in the view's font, rounds the widest up and adds the style's margin on
 * both sides. CharAdvances keeps one table of character advances per font, so many texts can be
 * ranked cheaply by summing advances. Its ASCII part is filled when the table is built; every
 * other character is measured on first use and cached in mutable storage, which is why the const
 * estimates may still write to the table.
 */
#include "textwidths.h"

#include <QFont>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Space plus tab through carriage return; all are below 0x80, so a single UTF-8 byte can be tested
// without decoding.
bool isBlank(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr char32_t BasicPlane = 0x10000;
constexpr char32_t Replacement = 0xFFFD;

// The code point starting at bytes[i], and where the next one starts; a
// broken sequence reads as one replacement character per byte.
char32_t decode(QByteArrayView bytes, qsizetype& i)
{
    const auto lead = quint8(bytes[i++]);
    if (lead < 0x80)
        return lead;
    // The lead byte gives the count of continuation bytes: 0xC0–0xDF one, 0xE0–0xEF two, 0xF0 and
    // up three; a stray continuation byte (0x80–0xBF) gives -1.
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || i + more > bytes.size())
        return Replacement;
    // Keeps only the lead's payload bits: one continuation byte leaves 0x1F, two leave 0x0F, three
    // leave 0x07.
    char32_t code = lead & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        const auto next = quint8(bytes[i]);
        // i stays on the offending byte, so the next call starts its read there.
        if ((next & 0xC0) != 0x80)
            return Replacement;
        code = (code << 6) | (next & 0x3F);
        ++i;
    }
    return code;
}
}

int CellTextWidth(const QWidget* view, const QString& text) { return CellTextWidth(view, QStringList{text}); }

int CellTextWidth(const QWidget* view, const QStringList& texts)
{
    const QFontMetricsF metrics(view->font());
    qreal widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // For example, a focus-frame margin of 2 and a widest advance of 40.3 give 41 + 2 × 3 = 47.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return int(std::ceil(widest)) + 2 * margin;
}

CharAdvances::CharAdvances(const QFont& font)
    : m_metrics(font)
    , m_basic(BasicPlane, -1.0F)
{
    // The whole ASCII table is filled here, so estimate can read m_ascii without checking for an
    // unmeasured entry.
    for (char16_t c = 0; c < 0x80; ++c)
        m_ascii[c] = float(m_metrics.horizontalAdvance(QChar(c)));
    m_widestAscii = *std::max_element(m_ascii.begin(), m_ascii.end());
}

const CharAdvances& CharAdvances::of(const QFont& font)
{
    static QHash<QString, std::shared_ptr<CharAdvances>> tables;
    // operator[] inserts an empty pointer the first time a key is seen; the table lives behind a
    // shared_ptr, so the returned reference stays valid when the hash grows.
    std::shared_ptr<CharAdvances>& table = tables[font.key()];
    if (!table)
        table = std::make_shared<CharAdvances>(font);
    return *table;
}

double CharAdvances::advance(char32_t character) const
{
    if (character < BasicPlane) {
        // Code points below 0x10000 index the vector directly; the stored -1 means not yet
        // measured, and the reference writes the measurement back.
        float& known = m_basic[character];
        if (known < 0)
            known = float(m_metrics.horizontalAdvance(QChar(char16_t(character))));
        return known;
    }
    // Characters beyond the basic plane need a surrogate pair, so they are measured as a
    // one-code-point string and kept in the hash.
    auto known = m_other.constFind(character);
    if (known == m_other.constEnd())
        known = m_other.insert(character, float(m_metrics.horizontalAdvance(QString::fromUcs4(&character, 1))));
    return *known;
}

double CharAdvances::estimate(QByteArrayView utf8) const
{
    // The blanks at either end are left out first (no byte of a longer
    // character is a blank); then Latin letters and digits by a small
    // table, in one pass: a list of many goods costs little.
    while (!utf8.isEmpty() && isBlank(char32_t(quint8(utf8.front()))))
        utf8 = utf8.sliced(1);
    while (!utf8.isEmpty() && isBlank(char32_t(quint8(utf8.back()))))
        utf8.chop(1);
    const qsizetype size = utf8.size();
    double width = 0;
    qsizetype i = 0;
    while (i < size) {
        const auto byte = quint8(utf8[i]);
        if (byte < 0x80) {
            width += m_ascii[byte];
            ++i;
            continue;
        }
        // Chinese characters, three bytes each, without a call.
        if ((byte & 0xF0) == 0xE0 && i + 2 < size && (quint8(utf8[i + 1]) & 0xC0) == 0x80
            && (quint8(utf8[i + 2]) & 0xC0) == 0x80) {
            // For example, the bytes E4 B8 AD give 0x4000 | 0xE00 | 0x2D = 0x4E2D.
            const char32_t code = ((byte & 0x0F) << 12) | ((quint8(utf8[i + 1]) & 0x3F) << 6) | (quint8(utf8[i + 2]) & 0x3F);
            const float known = m_basic[code];
            // A measured entry is read straight from the table; only an unmeasured one pays for
            // the call.
            width += known >= 0 ? known : advance(code);
            i += 3;
        } else {
            // decode moves i past the bytes it read itself.
            width += advance(decode(utf8, i));
        }
    }
    return width;
}

double CharAdvances::estimate(const QString& text) const
{
    const QString shown = text.trimmed();
    double width = 0;
    // toUcs4 joins surrogate pairs, so each character is counted once.
    for (const char32_t character : shown.toUcs4())
        width += advance(character);
    return width;
}

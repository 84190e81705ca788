#include "settingstext.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace SettingsText {
namespace {
const QByteArray utf8Mark("\xEF\xBB\xBF");
const QByteArray utf16LeMark("\xFF\xFE");
const QByteArray utf16BeMark("\xFE\xFF");
constexpr auto stateless = QStringDecoder::Flag::Stateless;

bool isAscii(char32_t c) { return c < 0x80; }

bool inRange(char32_t u, char32_t first, char32_t last) { return u >= first && u <= last; }

// Ideographs, CJK punctuation and full-width forms.
bool isChinese(char32_t u)
{
    return inRange(u, 0x3000, 0x303F) || inRange(u, 0x3400, 0x4DBF) || inRange(u, 0x4E00, 0x9FFF) || inRange(u, 0xF900, 0xFAFF)
           || inRange(u, 0xFF00, 0xFFEF);
}

bool isLatinLetter(char32_t u) { return inRange(u, 0x00C0, 0x024F); }

// What a Chinese text in GBK holds besides ASCII and Chinese: general
// punctuation (“” …), the middle dot and the symbols GBK carries (℃ ① ★,
// arrows, box drawing).
bool isGbkSymbol(char32_t u)
{
    return u == 0x00B7 || u == 0x00D7 || u == 0x00F7 || u == 0x00B0 || u == 0x00B1 || inRange(u, 0x2000, 0x206F)
           || inRange(u, 0x2100, 0x22FF) || inRange(u, 0x2460, 0x26FF);
}

// A character UTF-8 stores in three or four bytes that GBK bytes seldom
// form by chance: one that is assigned and not for private use (GBK 蟾帆虏
// reads as a private-use character in UTF-8).
bool isWideAssigned(char32_t u)
{
    const QChar::Category category = QChar::category(u);
    return u >= 0x800 && category != QChar::Other_NotAssigned && category != QChar::Other_PrivateUse;
}

bool readsAsChinese(const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    return std::all_of(chars.begin(), chars.end(), [](char32_t c) { return isAscii(c) || isChinese(c) || isGbkSymbol(c); });
}

// A character of GBK's user-defined areas (AAA1–AFFE, F8A1–FEFE,
// A140–A7A0) is no text a user typed, nor is the byte FF, which no GBK
// character holds (the decoder gives both as private-use characters), so a
// reading that holds one is not whole. Told by the bytes, GBK read whole:
// GBK also maps a few characters of its own (ḿ A8BC, ǹ A8BF) to private use.
bool holdsUserDefined(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar lead = uchar(bytes[i]);
        if (lead == 0xFF)
            return true;
        if (lead < 0x81 || i + 1 >= bytes.size())
            continue;
        const uchar trail = uchar(bytes[++i]);
        if (trail == 0xFF || (inRange(lead, 0xAA, 0xAF) && trail >= 0xA1) || (lead >= 0xF8 && trail >= 0xA1)
            || (inRange(lead, 0xA1, 0xA7) && trail <= 0xA0))
            return true;
    }
    return false;
}

bool isUtf8Text(const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    return std::any_of(chars.begin(), chars.end(), isWideAssigned)
           || std::all_of(chars.begin(), chars.end(), [](char32_t c) { return isAscii(c) || isLatinLetter(c); });
}

// A decoder keeps a character cut at the end as pending state and reports no
// error; stateless, it reports it.
Decoded decodeWith(QStringDecoder decoder, const QByteArray& bytes, bool marked)
{
    const QString text = decoder.decode(bytes);
    return {text, marked, !decoder.hasError()};
}

Decoded asUtf8(const QByteArray& bytes) { return decodeWith(QStringDecoder(QStringDecoder::Utf8, stateless), bytes, false); }

Decoded asGbk(const QByteArray& bytes)
{
    Decoded gbk = decodeWith(QStringDecoder("GBK", stateless), bytes, false);
    gbk.whole = gbk.whole && !holdsUserDefined(bytes);
    // The decoder gives two of GBK's pinyin letters as private-use
    // characters: read them as the letters they are.
    gbk.text.replace(QChar(0xE7C7), QChar(0x1E3F)).replace(QChar(0xE7C8), QChar(0x01F9));
    return gbk;
}

bool holdsWideUtf8(const Decoded& utf8)
{
    const QList<uint> chars = utf8.text.toUcs4();
    return utf8.whole && std::any_of(chars.begin(), chars.end(), isWideAssigned);
}

// The lines of a file, each with its end (CR LF, LF or a CR alone; none
// for a last line without one). Neither byte is part of a GBK or UTF-8
// character, so the bytes split as the text would.
QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lines << bytes.mid(start, i + 1 - start);
        start = i + 1;
    }
    if (start < bytes.size())
        lines << bytes.mid(start);
    return lines;
}

// A file that is not UTF-8 as a whole, yet some of its lines are UTF-8
// holding a character of three or four bytes (an editor's lines beside
// another tool's GBK ones): read line by line, such a line as UTF-8, every
// other as GBK. Nothing when no line says UTF-8.
std::optional<Decoded> mixedReading(const QByteArray& bytes)
{
    const QList<QByteArray> lines = linesOf(bytes);
    if (std::none_of(lines.begin(), lines.end(), [](const QByteArray& line) { return holdsWideUtf8(asUtf8(line)); }))
        return std::nullopt;
    Decoded mixed;
    for (const QByteArray& line : lines) {
        const Decoded utf8 = asUtf8(line);
        const Decoded read = holdsWideUtf8(utf8) ? utf8 : asGbk(line);
        mixed.text += read.text;
        mixed.whole = mixed.whole && read.whole;
    }
    return mixed;
}
}

Decoded decode(const QByteArray& bytes, Encoding encoding)
{
    if (bytes.startsWith(utf8Mark))
        return decodeWith(QStringDecoder(QStringDecoder::Utf8, stateless), bytes.mid(utf8Mark.size()), true);
    if (bytes.startsWith(utf16LeMark) || bytes.startsWith(utf16BeMark)) {
        const auto order = bytes.startsWith(utf16LeMark) ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE;
        Decoded decoded = decodeWith(QStringDecoder(order, stateless), bytes.mid(utf16LeMark.size()), true);
        // A lone byte at the end is no error to the decoder.
        decoded.whole = decoded.whole && bytes.size() % 2 == 0;
        return decoded;
    }
    const Decoded utf8 = asUtf8(bytes);
    if (encoding == Encoding::Utf8 || (utf8.whole && isUtf8Text(utf8.text)))
        return utf8;
    if (!utf8.whole) {
        if (std::optional<Decoded> mixed = mixedReading(bytes))
            return *mixed;
    }
    const Decoded gbk = asGbk(bytes);
    // Not UTF-8 at all, GBK whatever its characters (kana, Greek, pinyin
    // beside Chinese); valid UTF-8 only when GBK reads it as Chinese.
    return gbk.whole && (!utf8.whole || readsAsChinese(gbk.text)) ? gbk : utf8;
}

QByteArray encode(const QString& text, Encoding encoding, bool marked)
{
    const QByteArray bytes = text.toUtf8();
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    return marked || (encoding == Encoding::Utf8OrGbk && !ascii) ? utf8Mark + bytes : bytes;
}
}

#pragma once
#include <QByteArray>
#include <QString>

// The text of a settings file. A mark says the encoding: UTF-8, UTF-16 LE or
// BE. Without one, Teskarn's file may still be in the old program's code
// page, GBK: valid UTF-8 is taken as UTF-8 when it holds an assigned
// character of three or four bytes that is not for private use (Chinese,
// “ ” — €, emoji) or when its only other characters are ASCII and Latin
// letters (Café, München); otherwise GBK when GBK reads it whole as Chinese
// (陆路 is also valid UTF-8, "½·"). A file that is not valid UTF-8 is GBK
// when GBK reads it whole, whatever its characters (の资料, α粒子, lǜ);
// otherwise UTF-8. A GBK reading holding a character of GBK's user-defined
// areas is not whole. Two cases stay ambiguous: GBK whose
// UTF-8 reading is Latin letters reads as UTF-8 (毛毛 reads "ëë"), and UTF-8
// two-byte characters whose GBK reading is Chinese read as GBK (a·b reads
// "a路b", Москва too). A file that is not valid UTF-8 but has lines that are,
// holding a character of three or four bytes, is mixed: those lines are
// UTF-8, the others GBK, and it is whole only when GBK reads each of them
// whole. This leaves two more cases ambiguous: a UTF-8 line of two-byte
// letters beside GBK lines reads as GBK, and a GBK line whose bytes form
// three-byte UTF-8 characters reads as UTF-8. Line ends are kept as read.
namespace SettingsText {
enum class Encoding {
    Utf8,      // files only this program writes
    Utf8OrGbk, // files the old program may have written
};

struct Decoded {
    QString text;
    bool marked = false;
    // False when no reading decodes every byte: a rewrite would lose some.
    bool whole = true;
};

Decoded decode(const QByteArray& bytes, Encoding encoding);
// UTF-8, marked when the file was, or, in a file that may be GBK, when it
// holds more than ASCII, so the next read knows it.
QByteArray encode(const QString& text, Encoding encoding, bool marked);
}

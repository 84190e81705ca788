#pragma once
#include <QString>
#include <QTest>
#include <QWidget>

// Types a text as keystrokes; characters outside ASCII arrive as key events
// carrying their text, as an input method delivers them, a character beyond
// the first plane as one key.
inline void typeText(QWidget* box, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

#pragma once
class QFont;
class QString;

// The advance of a text in a font, rounded up to whole pixels: Qt draws and
// elides a text at its fractional width, which a rounded advance can miss.
int TextAdvance(const QFont& font, const QString& text);

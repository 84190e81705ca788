/*
 * Rounds up, so an advance of 80.2 pixels counts as 81.
 */
#include "textadvance.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>

int TextAdvance(const QFont& font, const QString& text) { return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))); }

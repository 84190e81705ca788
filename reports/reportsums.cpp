/*
 * Tells an out-of-range sum by its texts instead of a figure, and recognises the engine's integer
 * overflow by its message.
 */
#include "reportsums.h"

namespace ReportSums {
namespace {
const QString PastTheLimit = QStringLiteral("合计超出范围");
}

QString text(Amount sum) { return sum.isOutOfRange() ? PastTheLimit : sum.toMoneyText(); }

QVariant cell(Amount sum) { return sum.isOutOfRange() ? QVariant(Amount::outOfRangeText()) : QVariant(sum.toDouble()); }

bool overflowed(const DbError& error) { return error.message == QStringLiteral("integer overflow"); }

}

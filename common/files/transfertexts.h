#pragma once
// The texts of long transfers: a byte count as the program shows it, and the
// estimate of the time still needed.

#include <QString>
#include <QtGlobal>

namespace zt {

// "<n> MB" from 1,048,576 bytes on, "<n> KB" from 1,024 bytes on (rounded, no
// decimals), otherwise "<n> B" (also for a negative count).
QString formatByteSize(qint64 bytes);

// In decimal units: "<n> MB" above 1,999,999 bytes, "<n> KB" above 1,999
// (rounded), otherwise "<n> B" (also for a negative count).
QString formatDecimalSize(qint64 bytes);
// Two blanks and the total, then what remains to be fetched: "  (zbývá
// stáhnout …)" above 0, "  (staženo kompletně)" at 0, nothing when negative.
QString downloadSizeText(qint64 total, qint64 remaining);

// "Zbývá " and the time left (hours, hours and minutes, or minutes and
// seconds), estimated from the bytes done since startTimeMs (milliseconds since
// the epoch), when doneAtStart bytes were there. Empty unless total is
// positive, more than doneAtStart and less than total is done, at least 500 ms
// have passed, and the estimate is below 2147483647 hours. The shown estimate
// never grows: bestEstimate keeps the smallest one, and the caller resets it to
// the largest double when the estimate is to start afresh.
QString remainingTimeText(double &bestEstimate, qint64 done, qint64 total, qint64 startTimeMs,
                          qint64 doneAtStart);

} // namespace zt

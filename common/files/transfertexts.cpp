/*
 * Turns byte counts and transfer progress into short display texts. Sizes come in two scales:
 * downloadSizeText builds on the decimal one, while formatByteSize divides by powers of 1024. The
 * time estimate keeps no state here: the caller owns bestEstimate and must pass the same variable
 * throughout a transfer.
 */
#include "common/files/transfertexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cmath>

namespace zt {

namespace {

QString transfertextsTr(const char *text)
{
    return QCoreApplication::translate("TitleCatalogTitleDownload", text);
}

// Rounded to the nearest whole number, halves away from zero.
qint64 transfertextsRound(long double value)
{
    return qint64(std::llround(value));
}

} // namespace

QString formatDecimalSize(qint64 bytes)
{
    // Adding half a unit before the integer division rounds to nearest: 2,500,000 gives "3 MB",
    // while 1,999,999 still falls to the next branch and gives "2000 KB".
    if (bytes > 1999999)
        return QStringLiteral("%1 MB").arg((bytes + 500000) / 1000000);
    if (bytes > 1999)
        return QStringLiteral("%1 KB").arg((bytes + 500) / 1000);
    return QStringLiteral("%1 B").arg(bytes);
}

QString downloadSizeText(qint64 total, qint64 remaining)
{
    QString text = QStringLiteral("  ") + formatDecimalSize(total);
    if (remaining > 0)
        text += QCoreApplication::translate("DownloadTitle2", "  (zbývá stáhnout %1)").arg(formatDecimalSize(remaining));
    else if (remaining == 0)
        text += QCoreApplication::translate("DownloadTitle2", "  (staženo kompletně)");
    return text;
}

QString formatByteSize(qint64 bytes)
{
    if (bytes >= 1048576)
        return QString::number(double(bytes) / 1048576.0, 'f', 0) + QStringLiteral(" MB");
    if (bytes >= 1024)
        return QString::number(double(bytes) / 1024.0, 'f', 0) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" B");
}

QString remainingTimeText(double &bestEstimate, qint64 done, qint64 total, qint64 startTimeMs,
                          qint64 doneAtStart)
{
    if (total <= 0 || done - doneAtStart <= 0 || total - done <= 0)
        return QString();
    // This is wall clock time, so a clock set back during the transfer can make it negative, which
    // also ends in the empty text.
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - startTimeMs;
    if (elapsed < 500)
        return QString();
    // Remaining bytes times the milliseconds per byte so far: 30 of 100 done, 10 of them at the
    // start, after 2000 ms gives 70 * 2000 / 20 = 7000, shown as 7 seconds.
    long double value = (long double)(total - done) * (long double)elapsed / (long double)(done - doneAtStart);
    if (value <= (long double)bestEstimate)
        bestEstimate = double(value);
    else
        value = bestEstimate;
    if (value > 7730941129200000.0L)
        return QString();

    QString text = transfertextsTr("Zbývá ");
    if (value >= 358200000.0L)
        return text + QString::number(transfertextsRound(value / 3600000.0L)) + transfertextsTr(" hodin");
    // The limits sit half a unit below 100 hours and 60 minutes, so a value that rounds up already
    // has the larger form: 3,570,000 ms is 59.5 minutes and reads as 1 hour 0 minutes.
    if (value >= 3570000.0L) {
        const qint64 minutes = transfertextsRound(value / 60000.0L);
        return text + QString::number(minutes / 60) + transfertextsTr("hod ") + QString::number(minutes % 60)
               + transfertextsTr("min");
    }
    const qint64 seconds = transfertextsRound(value / 1000.0L);
    if (seconds / 60 != 0)
        text += QString::number(seconds / 60) + transfertextsTr("min ");
    return text + QString::number(seconds % 60) + transfertextsTr("s");
}

} // namespace zt

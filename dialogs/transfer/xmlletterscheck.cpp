/*
 * Compares letters and points as two lists of blank-separated parts and reports the stretch where
 * they disagree. Matching pairs are dropped from the front, then from the back; what remains is
 * listed. With the words "ab cd ef" and parts of 2, 3 and 2 points, only "cd" is listed.
 */
#include "dialogs/transfer/xmlletterscheck.h"

#include "document/records/pagevalues.h"

#include <QCoreApplication>
#include <QStringList>

namespace zt {

namespace {

bool wordMatches(const QString &word, const QString &points)
{
    QList<QPoint> parsed;
    return parsePointList(points, parsed).isEmpty() && parsed.size() == word.size();
}

} // namespace

QString letterCoordsReportEntry(int page, const QString &letters, const QString &coords)
{
    const QStringList words = letters.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList points = coords.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int i = 0;
    while (i < words.size() && i < points.size() && wordMatches(words.at(i), points.at(i)))
        ++i;
    if (i == words.size() && i == points.size())
        return QString();
    int endWords = words.size();
    int endPoints = points.size();
    // The bound i keeps the two scans from overlapping when one list is shorter.
    while (i < endWords && i < endPoints && wordMatches(words.at(endWords - 1), points.at(endPoints - 1))) {
        --endWords;
        --endPoints;
    }
    QList<QPoint> all;
    parsePointList(coords, all);
    QString entry = QCoreApplication::translate("ImportXMLDialog", "%1. stránka").arg(page);
    if (all.size() == QString(letters).remove(QLatin1Char(' ')).size())
        entry += QCoreApplication::translate("ImportXMLDialog", " (celkový počet souhlasí)");
    entry += QStringLiteral(":\n");
    // The longer remainder sets the number of lines; once the shorter one is used up, its side
    // stays blank.
    for (int j = i; j < qMax(endWords, endPoints); ++j) {
        if (j < endWords)
            entry += words.at(j);
        entry += QLatin1Char(' ');
        if (j < endPoints)
            entry += points.at(j);
        entry += QLatin1Char('\n');
    }
    return entry;
}

} // namespace zt

#pragma once
// The page-selection file of a primer: a semicolon-separated table whose
// heading cell reads "Titul" and whose lines give a title, a page, the letter
// (or digraph) the page teaches, "O" or "X" when its kind must be told, and up
// to two search filters.

#include <QString>
#include <QStringList>
#include <QVector>

namespace zt {

// One page of the page-selection file (named apart from the store's page row).
struct PagesFileRow {
    qint32 titleIndex = -1; // -1 for lines without a title
    qint32 page = 0;
    QVector<ushort> consonantLetters;
    QVector<quint32> consonantDigraphs; // first letter in the high 16 bits
    QVector<ushort> vowelLetters;
    QVector<quint32> vowelDigraphs;
    QStringList firstFilters;
    QStringList secondFilters;
};

// Splits one line at semicolons; quoted cells keep semicolons and "" stands for
// a quote. Returns the error text, empty on success.
QString splitCsvLine(const QString &line, QStringList &cells);

// Reads the whole file text into titles (first appearance order) and records
// (file order). Returns the error text, empty on success; on failure both keep
// what was read before the failing line.
QString readPagesFile(const QString &text, QStringList &titles, QVector<PagesFileRow> &records);

QString vowelAlphabet();
QString consonantAlphabet();

} // namespace zt

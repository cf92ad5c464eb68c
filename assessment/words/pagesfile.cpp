/*
 * Turns the text of a page-selection table into a title list and page records. readPagesFile cuts
 * the text into lines, has splitCsvLine cut each line into cells, checks them and gathers
 * neighbouring lines of one page into one record. The two alphabets decide whether a letter counts
 * as a vowel or a consonant when the line doesn't tell. Errors travel as translated text, and the
 * first one ends the reading.
 */
#include "assessment/words/pagesfile.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace zt {

namespace {

QString pagesTr(const char *text)
{
    return QCoreApplication::translate("zt::ShowWordsList", text);
}

template <typename T>
void addOnce(QVector<T> &list, T value)
{
    if (!list.contains(value))
        list.append(value);
}

} // namespace

// Upper-case, ready for display in the O field; readPagesFile lower-cases its own copy before
// comparing.
QString vowelAlphabet()
{
    return QStringLiteral("AÁEÉĚIÍOÓUÚŮYÝ");
}

QString consonantAlphabet()
{
    return QStringLiteral("BCČDĎFGHJKLMNŇPQRŘSŠTŤVWXZŽ");
}

// Walks the line cell by cell, with pos at the start of the next one. An empty line gives one
// empty cell, and "a;" gives "a" and an empty cell. On an error, cells holds those finished before
// it.
QString splitCsvLine(const QString &line, QStringList &cells)
{
    cells.clear();
    const QChar sep = QLatin1Char(';');
    const QChar quote = QLatin1Char('"');
    int pos = 0;
    for (;;) {
        if (pos >= line.size()) {
            // an empty line, or a line that ends with a separator
            cells << QString();
            return QString();
        }
        if (line.at(pos) != quote) {
            const int next = line.indexOf(sep, pos);
            const int end = next < 0 ? line.size() : next;
            // A cell is quoted only when the quote is its very first character; a quote later in a
            // plain cell, even after a leading blank, is an error.
            if (line.indexOf(quote, pos) >= 0 && line.indexOf(quote, pos) < end)
                return pagesTr("Uvozovky jsou uvnitř buňky, která není obklopena uvozovkami.");
            cells << line.mid(pos, end - pos);
            if (next < 0)
                return QString();
            pos = next + 1;
            continue;
        }
        QString cell;
        int i = pos + 1;
        for (;;) {
            if (i >= line.size())
                return pagesTr("Neukončené uvozovky.");
            if (line.at(i) == quote) {
                // Two quotes in a row stand for one and the cell goes on; a single one closes it.
                // The cell "a""b" is read as a"b.
                if (i + 1 < line.size() && line.at(i + 1) == quote) {
                    cell.append(quote);
                    i += 2;
                    continue;
                }
                break;
            }
            cell.append(line.at(i));
            ++i;
        }
        cells << cell;
        if (i + 1 == line.size())
            return QString();
        if (line.at(i + 1) != sep)
            return pagesTr("Za uvozovkami následuje znak jiný než uvozovky a než středník.");
        // i is the closing quote and i + 1 the separator, so the next cell starts at i + 2. If
        // that is the line's end, the loop adds the final empty cell.
        pos = i + 2;
    }
}

QString readPagesFile(const QString &text, QStringList &titles, QVector<PagesFileRow> &records)
{
    titles.clear();
    records.clear();
    // Splitting at either character handles all line endings, as the empty piece inside a CR LF
    // pair is skipped. It also means that a quoted cell can't run over a line break.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    const QString vowels = vowelAlphabet().toLower();
    const QString consonants = consonantAlphabet().toLower();
    PagesFileRow current;
    bool filling = false;
    for (int n = 0; n < lines.size(); ++n) {
        QStringList cells;
        const QString splitError = splitCsvLine(lines.at(n), cells);
        if (!splitError.isEmpty())
            return pagesTr("Neplatný řádek: ") + splitError;
        if (cells.size() < 2)
            return pagesTr("Řádek obsahuje jen jednu buňku.");
        // The heading is the first line that isn't empty, and it too has passed the test for two
        // cells.
        if (n == 0) {
            if (cells.at(0).trimmed().toLower() != QLatin1String("titul"))
                return pagesTr("První buňka prvního řádku musí obsahovat nadpis \"Titul\" "
                               "(libovolně velkými/malými písmeny).");
            continue;
        }
        const QString title = cells.at(0).trimmed();
        const QString pageText = cells.at(1).trimmed();
        // Lines without a title keep -1 and 0, so neighbouring ones gather in one record of their
        // own.
        qint32 titleIndex = -1;
        qint32 page = 0;
        if (!title.isEmpty()) {
            if (!titles.contains(title))
                titles << title;
            titleIndex = titles.indexOf(title);
            bool ok = false;
            page = pageText.toInt(&ok, 10);
            // toInt would accept a leading plus sign, so it is refused separately.
            if (!ok || pageText.startsWith(QLatin1Char('+'))) {
                if (pageText.isEmpty())
                    return pagesTr("U titulu %1 není uvedena stránka.").arg(title);
                return pagesTr("Neplatná stránka \"%1\".").arg(pageText);
            }
        } else if (!pageText.isEmpty()) {
            return pagesTr("U prázdného titulu je uvedena stránka.");
        }
        // Only neighbouring lines merge: page 5, page 5, page 6, page 5 gives three records. The
        // filling flag is needed because a fresh record already equals an untitled line and would
        // otherwise never be started.
        if (!filling || current.titleIndex != titleIndex || current.page != page) {
            if (filling)
                records << current;
            current = PagesFileRow();
            current.titleIndex = titleIndex;
            current.page = page;
            filling = true;
        }

        if (cells.size() > 2) {
            const QString third = cells.at(2);
            const QStringList parts = third.toLower().split(QRegularExpression(QStringLiteral("\\s+")),
                                                            Qt::SkipEmptyParts);
            if (parts.size() >= 3)
                return pagesTr("Třetí sloupec může obsahovat maximálně dvě mezerou oddělené části "
                               "(druhá z nich musí být buď \"O\" anebo \"X\").");
            if (!parts.isEmpty()) {
                int kind = 0; // 1 vowel, 2 consonant
                if (parts.size() == 2) {
                    if (parts.at(1) == QLatin1String("o"))
                        kind = 1;
                    else if (parts.at(1) == QLatin1String("x"))
                        kind = 2;
                    else
                        return pagesTr("Třetí sloupec může za mezerou obsahovat jen \"O\" nebo \"X\".");
                }
                const QString letter = parts.at(0);
                if (letter.size() > 2)
                    return pagesTr("Třetí sloupec může obsahovat jen jedno písmeno nebo maximálně dvojici "
                                   "písmen jako např. \"CH\" nebo \"OU\" (plus případnou mezeru a \"O\" nebo \"X\").");
                // Without a mark the first letter decides: "ou" is a vowel pair, "ch" a consonant
                // pair. A mark overrides this, so "l o" files l under vowels.
                if (kind == 0) {
                    if (vowels.contains(letter.at(0)))
                        kind = 1;
                    else if (consonants.contains(letter.at(0)))
                        kind = 2;
                    else
                        return pagesTr("Třetí sloupec obsahuje znak, který nebyl rozpoznán ani jako souhláska "
                                       "ani jako samohláska: \"%1\"")
                            .arg(third.trimmed());
                }
                if (letter.size() == 1) {
                    addOnce(kind == 1 ? current.vowelLetters : current.consonantLetters, letter.at(0).unicode());
                } else {
                    // The second letter is tested even when a mark set the kind, so a pair never
                    // mixes the two alphabets.
                    const QString &same = kind == 1 ? vowels : consonants;
                    if (!same.contains(letter.at(1)))
                        return kind == 1
                            ? pagesTr("Druhé písmeno po samohlásce musí být taky samohláska: \"%1\"").arg(third.trimmed())
                            : pagesTr("Druhé písmeno po souhlásce musí být taky souhláska: \"%1\"").arg(third.trimmed());
                    addOnce(kind == 1 ? current.vowelDigraphs : current.consonantDigraphs,
                            (quint32(letter.at(0).unicode()) << 16) | letter.at(1).unicode());
                }
            }
        }
        for (int c = 3; c < 5 && c < cells.size(); ++c) {
            const QString filter = cells.at(c).trimmed();
            if (filter.isEmpty())
                continue;
            // ShowWordsList joins filters with blanks into one search text, where a blank inside a
            // filter would split it.
            if (filter.contains(QRegularExpression(QStringLiteral("\\s"))))
                return pagesTr("Filtr \"%1\" obsahuje mezeru.").arg(filter);
            QStringList &list = c == 3 ? current.firstFilters : current.secondFilters;
            if (!list.contains(filter))
                list << filter;
        }
    }
    // The loop stores a record only when the next one starts, so the last is stored here.
    if (filling)
        records << current;
    return QString();
}

} // namespace zt

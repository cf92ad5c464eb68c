/*
 * Walks the corpus table once per run(), doing the cheap tests before the pattern matching, and
 * collects a pool-allocated row for each word that passes. The rows point into the table for their
 * text, so the table must outlive them, and they last until the next run() resets the pool. A
 * successful run() leaves sorted() empty; sortRows() fills it, and only then can removeRow() find
 * a row.
 */
#include "assessment/words/wordsfilter.h"

#include "assessment/words/showwordslistsrc.h"

#include <QStringList>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace zt {

WordsFilter::WordsFilter(const quint16 *table)
    : m_table(table)
{
}

QString WordsFilter::run(const WordsFilterSettings &s, const QSet<QString> &eliminated)
{
    // Parsed into locals, so an error leaves the sets and rows of the last run untouched.
    LetterSet x;
    LetterSet o;
    const QString xError = parseLetterSet(s.xText, x);
    const QString oError = parseLetterSet(s.oText, o);
    if (!xError.isEmpty() || !oError.isEmpty()) {
        QStringList errors;
        if (!xError.isEmpty())
            errors << xError;
        if (!oError.isEmpty())
            errors << oError;
        return errors.join(QLatin1Char('\n'));
    }
    m_x = x;
    m_o = o;
    m_rows.clear();
    m_sorted.clear();
    m_pool.reset();

    const int sources = s.sources & 7;
    if (!sources)
        return QString();

    m_compiler.reset(x, o);
    std::vector<std::unique_ptr<WordPattern>> tokens;
    const QStringList parts = s.searchText.split(QRegularExpression(QStringLiteral("\\s")), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        auto pattern = std::make_unique<WordPattern>();
        m_compiler.compileWordPattern(part, *pattern);
        // No alternative is left when each one held an empty class, for instance X while the X set
        // is empty.
        if (pattern->alternatives.isEmpty()) {
            if (pattern->negated)
                continue; // excludes nothing
            return QString(); // no word can pass
        }
        tokens.push_back(std::move(pattern));
    }

    const quint16 *p = m_table;
    for (;;) {
        // A record is three numbers and a zero-terminated word.
        qint64 numbers[3];
        bool end = false;
        for (qint64 &n : numbers)
            if (!readCorpusNumber(p, n)) {
                end = true;
                break;
            }
        if (end)
            break;
        const quint16 *word = p;
        int length = 0;
        while (p[length])
            ++length;
        p += length + 1;

        // Bit k of sources picks numbers[k]: with counts 10, 5 and 20 and sources 5 the frequency
        // is 30. Words with none are skipped, so no share is taken of zero.
        qint64 frequency = 0;
        for (int k = 0; k < 3; ++k)
            if (sources & (1 << k))
                frequency += numbers[k];
        if (frequency == 0)
            continue;
        if (!s.capitalsAllowed && word[0] != QChar(word[0]).toLower().unicode())
            continue;
        if (!(s.dotsAllowed && s.dashesAllowed)) {
            bool refused = false;
            for (int k = 0; k < length && !refused; ++k)
                refused = (word[k] == '-' && !s.dashesAllowed) || (word[k] == '.' && !s.dotsAllowed);
            if (refused)
                continue;
        }
        // Wraps the table's characters without copying them; the lookup is case-sensitive.
        const QString text = QString::fromRawData(reinterpret_cast<const QChar *>(word), length);
        if (eliminated.contains(text))
            continue;
        if (!tokens.empty()) {
            // A token fails the word when its match result equals its negated flag. Without
            // tokens, inverted has no effect.
            bool passing = true;
            for (const auto &t : tokens)
                if (matchWordPattern(*t, word) == t->negated) {
                    passing = false;
                    break;
                }
            if (passing == s.inverted)
                continue;
        }
        ShowWordsListData *row = m_pool.allocate();
        row->word = word;
        row->frequency = frequency;
        row->fictionShare = wordsShare(numbers[0], frequency);
        row->professionalShare = wordsShare(numbers[1], frequency);
        row->journalismShare = wordsShare(numbers[2], frequency);
        m_rows.append(row);
    }
    return QString();
}

void WordsFilter::sortRows(qint32 sortMode)
{
    // Sorting a copy keeps m_rows in table order; the casts back hold because each pointer came
    // from m_rows.
    QVector<BalancedSortTreeData *> order(m_rows.begin(), m_rows.end());
    if (!order.isEmpty())
        BalancedSortTree::sort(order.data(), order.size(), sortMode);
    m_sorted.clear();
    m_sorted.reserve(order.size());
    for (BalancedSortTreeData *row : qAsConst(order))
        m_sorted.append(static_cast<ShowWordsListData *>(row));
}

void WordsFilter::removeRow(int sortedIndex)
{
    if (sortedIndex < 0 || sortedIndex >= m_sorted.size())
        return;
    // The index counts in sorted(), so the row is found in m_rows by its pointer. Its storage
    // stays in the pool until the next run.
    ShowWordsListData *row = m_sorted.takeAt(sortedIndex);
    m_rows.removeOne(row);
}

} // namespace zt

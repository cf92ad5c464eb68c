#pragma once
// The filter run of the word list: reads the corpus table once and keeps the
// words that fit the chosen sources, the capital, dash and dot rules, the search
// tokens over the two letter sets and that are not eliminated, then sorts them.

#include "assessment/words/blockpool.h"
#include "assessment/words/letterset.h"
#include "assessment/words/showwordslistdata.h"
#include "assessment/words/wordpattern.h"

#include <QSet>
#include <QString>
#include <QVector>

namespace zt {

struct WordsFilterSettings {
    enum Source { Fiction = 1, Professional = 2, Journalism = 4 };
    int sources = Fiction | Professional | Journalism;
    bool dotsAllowed = false;
    bool dashesAllowed = false;
    bool capitalsAllowed = false;
    bool inverted = false; // keep the words that fail the tokens
    QString xText;
    QString oText;
    QString searchText;
};

class WordsFilter {
public:
    explicit WordsFilter(const quint16 *table);

    // The run. On a letter-set error returns the message (the X field's first,
    // a line break between the two) and keeps the rows of the last run.
    QString run(const WordsFilterSettings &settings, const QSet<QString> &eliminated);
    // Sorts the rows into sorted() by a packed sort mode.
    void sortRows(qint32 sortMode);
    // Takes the row at index i of sorted() out of both lists.
    void removeRow(int sortedIndex);

    const QVector<ShowWordsListData *> &rows() const { return m_rows; }
    const QVector<ShowWordsListData *> &sorted() const { return m_sorted; }
    const LetterSet &xSet() const { return m_x; }
    const LetterSet &oSet() const { return m_o; }

private:
    const quint16 *m_table;
    BlockPool<ShowWordsListData, 10000> m_pool;
    WordPatternCompiler m_compiler;
    QVector<ShowWordsListData *> m_rows;
    QVector<ShowWordsListData *> m_sorted;
    LetterSet m_x;
    LetterSet m_o;
};

} // namespace zt

#pragma once
// A text search in the plain text of a code editor: the next hit from a start
// position, and every hit for highlighting them all.

#include <QList>
#include <QString>

// The code editors fill one of these per search; it lives beside CodeTextEdit,
// outside the program's namespace.
struct CodeSearch {
    QString text;          // the plain text searched
    QString needle;        // the text sought
    QList<int> positions;  // the hits found by findAll, ascending
    int from = 0;          // where the next search starts
    Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive;
    bool backward = false; // search towards the start

    // The first hit at or after `from`, or with `backward` the last hit starting
    // at or before it; -1 when there is none. An empty needle has no hits.
    static int findNext(const CodeSearch &search);

    // Replaces `positions` by every hit in ascending order, scanning from the
    // start of the text and restarting one character after each hit, whatever
    // `backward` says; returns -1, the answer of the search that found no more.
    static int findAll(CodeSearch &search);
};

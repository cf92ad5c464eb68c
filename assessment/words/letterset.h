#pragma once
// A set of letters a pupil has learnt: single letters and digraphs (two
// characters read as one letter, such as ch), all lower-case, each once, in the
// order they were first written.

#include <QList>
#include <QString>
#include <QVector>

namespace zt {

struct LetterSet {
    QVector<ushort> letters;
    // first character in the high 16 bits, second in the low 16 bits
    QVector<quint32> digraphs;

    void clear();
    bool isEmpty() const { return letters.isEmpty() && digraphs.isEmpty(); }
    void addLetter(ushort c);
    void addDigraph(ushort first, ushort second);
    // Upper-case letters and (CH) for each digraph, blank-separated.
    QString toText() const;
};

inline quint32 packDigraph(ushort first, ushort second)
{
    return (quint32(first) << 16) | second;
}

// Reads "m a (ch)": whitespace is dropped, "(" two characters ")" is a digraph,
// every other character a letter. Returns the error text, empty on success;
// the set is cleared first.
QString parseLetterSet(const QString &text, LetterSet &set);

} // namespace zt

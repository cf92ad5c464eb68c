#pragma once
// The search patterns of the word list. A token such as ma*, XOXO or -*x* is
// compiled into a small automaton, one node per pattern position, and matched
// against a whole word (patterns are anchored at both ends). Digraphs of the
// letter sets (ch, ou, ...) count as one letter: at a letter position the c of
// "ch" is not read as a c of its own unless the pattern itself spells c and h
// at two neighbouring positions.

#include "assessment/words/blockpool.h"
#include "assessment/words/letterset.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

namespace zt {

// How a letter stands towards its neighbours in the word: mode 0, a single
// letter that must not be the half of a digraph with the character before (in
// preceding) or after it (in following); mode 1, the first half of a digraph
// whose second half is one of following.
struct DigraphContext {
    QSet<ushort> preceding;
    QSet<ushort> following;
    int mode = 0;
};

struct PatternNode {
    // lower-case character -> plainMark() or a context
    QHash<ushort, const DigraphContext *> map;
    bool anyChar = false;
    PatternNode *child = nullptr;       // first node of the next position
    PatternNode *nextSibling = nullptr; // another node tried at this position
};

// The mark of a character listed without a digraph context.
const DigraphContext *plainMark();

struct WordPattern {
    WordPattern *next = nullptr;
    QVector<const PatternNode *> alternatives;
    bool negated = false;
};

// Compiles the tokens of one filter run. Nodes and contexts come from pools that
// reset() makes reusable for the next run; equal contexts are shared.
class WordPatternCompiler {
public:
    // Starts a run with the two letter sets; their digraphs together form the
    // digraph list of the run.
    void reset(const LetterSet &x, const LetterSet &o);
    void compileWordPattern(const QString &token, WordPattern &pattern);
    void compilePatternAlternative(const QString &alternative, WordPattern &pattern);

private:
    struct Position {
        enum Kind { Star, Any, Class } kind = Class;
        bool negated = false;
        QVector<ushort> letters;
        QVector<quint32> digraphs;
        QVector<ushort> named; // characters the pattern spells out at this position
        void clear()
        {
            kind = Class;
            negated = false;
            letters.clear();
            digraphs.clear();
            named.clear();
        }
    };

    PatternNode *newNode();
    const DigraphContext *context(int mode, const QSet<ushort> &preceding, const QSet<ushort> &following);
    const DigraphContext *letterContext(ushort c, const Position *before, const Position &at,
                                        const Position *after);
    PatternNode *digraphNode(const QVector<quint32> &digraphs, PatternNode *next);
    void addSet(Position &pos, const LetterSet &set);

    LetterSet m_x;
    LetterSet m_o;
    QVector<quint32> m_digraphs;
    BlockPool<PatternNode, 100> m_nodes;
    BlockPool<DigraphContext, 10> m_contexts;
    QVector<const DigraphContext *> m_madeContexts;
    QVector<Position> m_scratch; // grows to the longest token seen, kept between runs
};

// Whether the word from p to its terminating 0 is matched by one of the sibling
// nodes; prev is the (lower-cased) character before p, 0 at the word's start.
bool matchPatternNode(const PatternNode *siblings, ushort prev, const ushort *p);

// Whether any alternative of the token matches the whole word.
bool matchWordPattern(const WordPattern &pattern, const ushort *word);

} // namespace zt

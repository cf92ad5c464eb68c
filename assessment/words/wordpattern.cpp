/*
 * Turns a search token into a graph of nodes and walks it over a zero-terminated word by recursive
 * backtracking. Nodes joined by nextSibling are choices at one position, and child leads to the
 * position after it. Compiler and matcher share the meaning of the contexts: plainMark() is
 * recognised by its address, the others by their mode and sets. reset() starts a run, and patterns
 * compiled before it must not be matched afterwards, since their nodes and contexts go back to the
 * pools.
 */
#include "assessment/words/wordpattern.h"

namespace zt {

namespace {

ushort lowerUnit(ushort c)
{
    return QChar(c).toLower().unicode();
}

// Steps over count characters; the last one, lower-cased, becomes prev for the next position, so
// after the pair ch it is h. A node without a child accepts only at the word's end.
bool consumeAndMatch(const PatternNode *node, const ushort *p, int count)
{
    const ushort *q = p + count;
    if (!node->child)
        return *q == 0;
    return matchPatternNode(node->child, lowerUnit(q[-1]), q);
}

} // namespace

const DigraphContext *plainMark()
{
    static const DigraphContext mark;
    return &mark;
}

void WordPatternCompiler::reset(const LetterSet &x, const LetterSet &o)
{
    m_x = x;
    m_o = o;
    m_digraphs = x.digraphs;
    for (quint32 d : o.digraphs)
        if (!m_digraphs.contains(d))
            m_digraphs.append(d);
    m_nodes.reset();
    m_contexts.reset();
    // The remembered contexts lie in the pool just reset, so keeping them would let context() hand
    // out storage that is being reused.
    m_madeContexts.clear();
}

PatternNode *WordPatternCompiler::newNode()
{
    // All four fields are set because the pool may hand back a node filled in an earlier run.
    PatternNode *n = m_nodes.allocate();
    n->map.clear();
    n->anyChar = false;
    n->child = nullptr;
    n->nextSibling = nullptr;
    return n;
}

const DigraphContext *WordPatternCompiler::context(int mode, const QSet<ushort> &preceding,
                                                   const QSet<ushort> &following)
{
    if (preceding.isEmpty() && following.isEmpty())
        return plainMark();
    for (const DigraphContext *c : qAsConst(m_madeContexts))
        if (c->mode == mode && c->preceding == preceding && c->following == following)
            return c;
    DigraphContext *c = m_contexts.reserve();
    c->mode = mode;
    c->preceding = preceding;
    c->following = following;
    m_contexts.commit();
    m_madeContexts.append(c);
    return c;
}

// Collects the neighbours that would make c half of a digraph. With ch as the only digraph, the
// pattern c* gives c the following set {h}, so cena matches and chata does not. In ch* both halves
// are named side by side, so each gets plainMark(). Letters that came from X or O are not in named
// and keep their restrictions.
const DigraphContext *WordPatternCompiler::letterContext(ushort c, const Position *before, const Position &at,
                                                         const Position *after)
{
    const bool named = at.named.contains(c);
    QSet<ushort> preceding;
    QSet<ushort> following;
    for (quint32 d : qAsConst(m_digraphs)) {
        // The first character is in the high 16 bits, the second in the low ones: ch is
        // 0x00630068.
        const ushort first = ushort(d >> 16);
        const ushort second = ushort(d & 0xFFFF);
        // Two neighbouring positions that spell a digraph read its two halves
        // as letters of their own.
        if (second == c && !(named && before && before->named.contains(first)))
            preceding.insert(first);
        if (first == c && !(named && after && after->named.contains(second)))
            following.insert(second);
    }
    return context(0, preceding, following);
}

// Matches any listed digraph in one step. The map holds one entry per character, so digraphs are
// grouped by their first: ch and ck become c with the following set {h, k}.
PatternNode *WordPatternCompiler::digraphNode(const QVector<quint32> &digraphs, PatternNode *next)
{
    QHash<ushort, QSet<ushort>> byFirst;
    QVector<ushort> order;
    for (quint32 d : digraphs) {
        const ushort first = ushort(d >> 16);
        if (!byFirst.contains(first))
            order.append(first);
        byFirst[first].insert(ushort(d & 0xFFFF));
    }
    PatternNode *n = newNode();
    for (ushort first : qAsConst(order))
        n->map.insert(first, context(1, QSet<ushort>(), byFirst.value(first)));
    n->child = next;
    return n;
}

void WordPatternCompiler::addSet(Position &pos, const LetterSet &set)
{
    for (ushort c : set.letters)
        if (!pos.letters.contains(c))
            pos.letters.append(c);
    for (quint32 d : set.digraphs)
        if (!pos.digraphs.contains(d))
            pos.digraphs.append(d);
}

void WordPatternCompiler::compileWordPattern(const QString &token, WordPattern &pattern)
{
    pattern.next = nullptr;
    pattern.alternatives.clear();
    pattern.negated = false;

    QString t = token;
    // Both rewrites keep the meaning and leave one star behind the question marks, which spares
    // the matcher needless backtracking: a*?* becomes a?** and then a?*.
    while (t.contains(QLatin1String("**")) || t.contains(QLatin1String("*?"))) {
        t.replace(QLatin1String("**"), QLatin1String("*"));
        t.replace(QLatin1String("*?"), QLatin1String("?*"));
    }
    if (t == QLatin1String("-")) {
        t = QStringLiteral("[-]");
    } else if (t.startsWith(QLatin1Char('-'))) {
        pattern.negated = true;
        t.remove(0, 1);
    }

    const int length = t.size();
    QString rest = t;
    for (;;) {
        int bar = -1;
        for (int i = 1; i < rest.size(); ++i) {
            if (rest.at(i) != QLatin1Char('|'))
                continue;
            bool inBracket = false;
            // A bar is inside brackets when some [ before it has its first ] after it. In [a|b]c|d
            // the bar at 2 lies before the ] at 4 and is kept, while the one at 6 splits the
            // token.
            for (int j = 0; j < i && !inBracket; ++j) {
                if (rest.at(j) != QLatin1Char('['))
                    continue;
                const int close = rest.indexOf(QLatin1Char(']'), j + 1);
                inBracket = close > i;
            }
            if (!inBracket) {
                bar = i;
                break;
            }
        }
        if (bar < 0 || bar == length - 1) {
            compilePatternAlternative(rest, pattern);
            break;
        }
        compilePatternAlternative(rest.left(bar), pattern);
        rest = rest.mid(bar + 1);
    }
}

// Works in two passes: the text is first cut into positions in m_scratch, then nodes are made from
// them. A letter's context depends on the positions on both sides, so it cannot be built while the
// text is still being read.
void WordPatternCompiler::compilePatternAlternative(const QString &alt, WordPattern &pattern)
{
    if (m_scratch.size() < alt.size() + 1)
        m_scratch.resize(alt.size() + 1);
    int count = 0;
    auto literal = [](Position &pos, ushort c) {
        pos.letters.append(c);
        pos.named.append(c);
    };
    for (int i = 0; i < alt.size(); ++i) {
        Position &pos = m_scratch[count++];
        pos.clear();
        const QChar ch = alt.at(i);
        if (ch == QLatin1Char('*')) {
            pos.kind = Position::Star;
        } else if (ch == QLatin1Char('?')) {
            pos.kind = Position::Any;
        } else if (ch == QLatin1Char('X')) {
            addSet(pos, m_x);
        } else if (ch == QLatin1Char('O')) {
            addSet(pos, m_o);
        } else if (ch == QLatin1Char('[')) {
            const int close = alt.indexOf(QLatin1Char(']'), i + 1);
            const bool negated = i + 1 < alt.size() && alt.at(i + 1) == QLatin1Char('^');
            int from = i + 1;
            // An unclosed [ or an empty [] makes the bracket a literal, and the characters after
            // it become positions of their own.
            if (close < 0 || close == i + 1) {
                literal(pos, '[');
                continue;
            }
            if (negated && close == i + 2) {
                literal(pos, '^');
                i = close;
                continue;
            }
            if (negated) {
                pos.negated = true;
                from = i + 2;
            }
            for (int k = from; k < close; ++k) {
                const QChar m = alt.at(k);
                if (m == QLatin1Char('X'))
                    addSet(pos, m_x);
                else if (m == QLatin1Char('O'))
                    addSet(pos, m_o);
                else if (!pos.letters.contains(m.toLower().unicode()))
                    literal(pos, m.toLower().unicode());
            }
            i = close;
        } else {
            literal(pos, ch.toLower().unicode());
        }
    }

    // Nodes from the last position back to the first; the chain ends in a node
    // with an empty map and no child.
    PatternNode *next = newNode();
    for (int k = count - 1; k >= 0; --k) {
        const Position &pos = m_scratch.at(k);
        const Position *before = k > 0 ? &m_scratch.at(k - 1) : nullptr;
        const Position *after = k + 1 < count ? &m_scratch.at(k + 1) : nullptr;
        if (pos.kind == Position::Star) {
            // The star node consumes nothing and leads on to next; its sibling takes one character
            // and returns to the star. Zero characters are thus tried first, then one more each
            // time.
            PatternNode *star = newNode();
            PatternNode *any = newNode();
            any->anyChar = true;
            any->child = star;
            star->child = next;
            star->nextSibling = any;
            next = star;
            continue;
        }
        if (pos.kind == Position::Any) {
            PatternNode *any = newNode();
            any->anyChar = true;
            any->child = next;
            // With ch in the run, ? takes either one character or the whole pair, so ?a matches
            // both ba and cha.
            if (!m_digraphs.isEmpty())
                any->nextSibling = digraphNode(m_digraphs, next);
            next = any;
            continue;
        }
        QVector<quint32> digraphs;
        if (pos.negated) {
            for (quint32 d : qAsConst(m_digraphs))
                if (!pos.digraphs.contains(d))
                    digraphs.append(d);
        } else {
            if (pos.letters.isEmpty() && pos.digraphs.isEmpty())
                return; // an empty class matches no word
            digraphs = pos.digraphs;
        }
        PatternNode *letters = nullptr;
        if (!pos.letters.isEmpty() || pos.negated) {
            letters = newNode();
            // In a negated class the map lists the exceptions, and anyChar lets other characters
            // through.
            letters->anyChar = pos.negated;
            letters->child = next;
            for (ushort c : pos.letters)
                letters->map.insert(c, letterContext(c, before, pos, after));
        }
        PatternNode *pairs = digraphs.isEmpty() ? nullptr : digraphNode(digraphs, next);
        if (letters) {
            letters->nextSibling = pairs;
            next = letters;
        } else {
            next = pairs;
        }
    }
    pattern.alternatives.append(next);
}

bool matchPatternNode(const PatternNode *siblings, ushort prev, const ushort *p)
{
    // At the word's end only nodes that need no character can succeed: the end node, or a star
    // whose continuation also accepts nothing.
    if (*p == 0) {
        for (const PatternNode *n = siblings; n; n = n->nextSibling)
            if (n->map.isEmpty() && !n->anyChar && (!n->child || matchPatternNode(n->child, prev, p)))
                return true;
        return false;
    }
    const ushort c = lowerUnit(*p);
    for (const PatternNode *n = siblings; n; n = n->nextSibling) {
        if (n->map.isEmpty()) {
            if (!n->anyChar) {
                if (n->child && matchPatternNode(n->child, prev, p))
                    return true;
            } else if (consumeAndMatch(n, p, 1)) {
                return true;
            }
            continue;
        }
        const DigraphContext *ctx = n->map.value(c, nullptr);
        if (!ctx) {
            if (n->anyChar && consumeAndMatch(n, p, 1))
                return true;
            continue;
        }
        if (ctx == plainMark()) {
            if (!n->anyChar && consumeAndMatch(n, p, 1))
                return true;
            continue;
        }
        // Here the character is the second half of a digraph, not the listed letter: with ch in
        // the run, *h* does not match chata. A negated class takes it for the same reason.
        if (ctx->preceding.contains(prev)) {
            if (n->anyChar && consumeAndMatch(n, p, 1))
                return true;
            continue;
        }
        const bool followed = p[1] != 0 && ctx->following.contains(lowerUnit(p[1]));
        // Mode 1 needs the second half to follow, mode 0 needs it not to. If the listed item is
        // really there, an ordinary node consumes it and a negated one refuses; otherwise it is
        // the other way round.
        if (followed == (ctx->mode == 1)) {
            if (n->anyChar)
                continue;
            if (consumeAndMatch(n, p, ctx->mode == 1 ? 2 : 1))
                return true;
        } else if (n->anyChar && consumeAndMatch(n, p, 1)) {
            return true;
        }
    }
    return false;
}

// Ignores pattern.negated, which the caller has to apply.
bool matchWordPattern(const WordPattern &pattern, const ushort *word)
{
    for (const PatternNode *alt : pattern.alternatives)
        if (matchPatternNode(alt, 0, word))
            return true;
    return false;
}

} // namespace zt

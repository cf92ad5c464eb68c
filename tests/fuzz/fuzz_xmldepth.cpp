// The nesting check in front of the formula reader. The first byte picks a limit
// (1 to 64), the rest is the text. The check's answer must be the one the tree
// that QDomDocument builds gives (an element deeper than the limit, or none), and
// the formula reader, which reads with the check and the limit of zt.ini, never
// accepts a text whose tree is deeper than that limit.

#include "fuzzsupport.h"

#include "common/parsing/xmldepth.h"
#include "common/pictures/mathmlformula.h"

#include <QDomDocument>
#include <QList>
#include <QPair>

namespace {

// Deepest element of the tree, walked without recursion.
int fuzzXmldepthTree(const QDomDocument &document)
{
    int deepest = 0;
    QList<QPair<QDomNode, int>> open{{document, 0}};
    while (!open.isEmpty()) {
        const QPair<QDomNode, int> entry = open.takeLast();
        for (QDomNode child = entry.first.firstChild(); !child.isNull(); child = child.nextSibling()) {
            const int depth = child.isElement() ? entry.second + 1 : entry.second;
            deepest = qMax(deepest, depth);
            open.append({child, depth});
        }
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Inputs stay small (libFuzzer's 4 KB by default), so the tree reader
    // itself, run here unchecked to compare, stays far inside the stack.
    if (size < 1 || size > 16384)
        return 0;
    const int limit = 1 + data[0] % 64;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const bool within = zt::xmlDepthWithin(text, limit);
    QDomDocument document;
    document.setContent(text, false);
    const int depth = fuzzXmldepthTree(document);
    if (within != (depth <= limit))
        zt::fuzz::fail("the nesting check and the tree disagree");

    zt::MathMLFormula formula;
    const bool read = formula.setContent(text);
    const int most = zt::xmlMaxDepth();
    if (read && depth > most)
        zt::fuzz::fail("the formula reader read a text nested past its limit");
    if (formula.isTooDeep() != (depth > most))
        zt::fuzz::fail("the formula reader refused a text within its limit, or let a deeper one pass");
    return 0;
}

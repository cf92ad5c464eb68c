#include "dialogs/mathml/mathmltext.h"

#include "common/parsing/xmldepth.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>

namespace zt {

QString wrapInMathTag(const QString &text)
{
    if (text.contains(QLatin1String("<math")))
        return text;
    return QStringLiteral("<math>") + text + QStringLiteral("</math>");
}

void cleanMathDocument(QDomDocument &document)
{
    const QDomNodeList maths = document.elementsByTagName(QStringLiteral("math"));
    for (int i = 0; i < maths.count(); ++i) {
        QDomElement math = maths.at(i).toElement();
        math.removeAttribute(QStringLiteral("xmlns"));
        math.removeAttribute(QStringLiteral("display"));
    }
    // The document type is no child of the document (removeChild does not
    // reach it) and is written before the root: the document becomes its root
    // element alone, so a stored formula starts with its math tag.
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return;
    QDomDocument alone;
    alone.appendChild(alone.importNode(root, true));
    document = alone;
}

bool hasSingleMathRoot(const QDomDocument &document)
{
    return document.elementsByTagName(QStringLiteral("math")).count() == 1
           && document.documentElement().tagName() == QLatin1String("math");
}

bool parseMathText(const QString &text, QDomDocument &document, bool *tooDeep)
{
    const bool deep = !xmlDepthWithin(text, xmlMaxDepth());
    if (tooDeep)
        *tooDeep = deep;
    if (deep)
        return false;
    return document.setContent(text, false);
}

} // namespace zt

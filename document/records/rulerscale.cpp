/*
 * Finds the scale a page's scripts give to a measuring aid by searching the script text, without
 * running it. The page lookup feeds each row's script to the text search and stops at the first
 * number found, falling back to the page's own scale.
 */
#include "document/records/rulerscale.h"

#include "common/parsing/scriptscan.h"
#include "document/scrivofile.h"

#include <QRegularExpression>

namespace zt {

bool scriptRulerScale(const QString &script, const QString &name, double &scale)
{
    QString text = script;
    blankOutComments(text, findScriptComments(text));
    // The name is escaped so that it matches literally, and the word boundary keeps a longer
    // identifier ending in q from matching.
    const QRegularExpression call(QStringLiteral("\\bq\\s*[.]\\s*") + QRegularExpression::escape(name)
                                  + QStringLiteral("\\s*[(]"));
    QRegularExpressionMatchIterator it = call.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        int from = m.capturedEnd();
        bool separated = true;
        // Steps past three arguments, leaving from at the start of the fourth. Any separator but a
        // comma ends the loop early, and the search goes on with the next call.
        for (int argument = 0; argument < 3 && separated; ++argument) {
            const int at = findTopLevelSeparator(text, from);
            separated = at >= 0 && text.at(at) == QLatin1Char(',');
            from = at + 1;
        }
        if (!separated)
            continue;
        const int end = findTopLevelSeparator(text, from);
        if (end < 0)
            continue;
        bool ok = false;
        const double value = text.mid(from, end - from).trimmed().toDouble(&ok);
        if (ok) {
            scale = value;
            return true;
        }
    }
    return false;
}

double rulerScaleFromScript(const QString &name)
{
    ScrivoFile *document = currentDocument();
    if (!document || document->actPageId() < 0)
        return 1.0;
    const QList<FileItem> rows =
        ScrivoFile::findItems(-1, document->actPageId(), QString(), QString(), QString());
    for (const FileItem &row : rows) {
        double scale = 0;
        if (scriptRulerScale(row.effectiveScript(), name, scale))
            return scale;
    }
    return document->actPageScaleFactor();
}

} // namespace zt

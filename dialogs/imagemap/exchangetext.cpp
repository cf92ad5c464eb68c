/*
 * Writes and reads regions as lines of text under a header that names the version. Writing gives
 * one header or one line at a time; reading splits a whole text, matches its header against the
 * one the writing half produces, and has Region parse the geometry of the lines. A text is taken
 * or refused as a whole.
 */
#include "dialogs/imagemap/exchangetext.h"

#include "common/parsing/packedtext.h"

#include <QStringList>

namespace zt {

namespace {

// An unknown word gives -1, apart from the 0 of an empty word: the reader skips a line with the
// first and keeps a line with the second as untyped.
int exchangetextKindOfWord(const QString &word)
{
    if (word == QLatin1String("Page"))
        return 1;
    if (word == QLatin1String("Exc"))
        return 2;
    if (word == QLatin1String("Answer"))
        return 3;
    if (word.isEmpty())
        return 0;
    return -1;
}

QString exchangetextWordOfKind(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("Page");
    case 2: return QStringLiteral("Exc");
    case 3: return QStringLiteral("Answer");
    default: return QString();
    }
}

} // namespace

QString exchangeTextHeader(int version)
{
    return version == 1 ? QStringLiteral("Quorvane ImageMap 1.1") : QStringLiteral("Quorvane ImageMap 1.0");
}

QString exchangeTextLine(int version, int kind, const QString &regionText)
{
    if (version == 0)
        return regionText;
    return joinQuotedList({exchangetextWordOfKind(kind), regionText});
}

bool readExchangeText(const QString &text, ExchangeTextRead &read)
{
    read = ExchangeTextRead();
    // Every line counts, also an empty one after a final line feed, which then
    // refuses the text like any other line without a region.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return false;
    const QString header = lines.first().trimmed();
    int version = -1;
    if (header == exchangeTextHeader(0))
        version = 0;
    else if (header == exchangeTextHeader(1))
        version = 1;
    // The header does not count towards the cap: 10000 region lines pass, 10001 do not.
    if (version < 0 || lines.size() - 1 > kExchangeTextMaxLines)
        return false;
    // Filled apart from the caller's object, so a text refused halfway leaves read at its
    // defaults.
    ExchangeTextRead result;
    result.version = version;
    bool hasUntyped = false;
    qint64 vertices = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        QString regionText = line;
        int kind = 0;
        if (version == 1) {
            const QStringList fields = splitQuotedList(line);
            if (fields.size() < 2)
                return false;
            kind = exchangetextKindOfWord(fields.at(0));
            // Skipped before its geometry is parsed, so its vertices do not count towards the cap.
            if (kind < 0)
                continue;
            regionText = fields.at(1);
        }
        Region region;
        region.setCyclesFromText(-1, regionText);
        if (region.cycles.isEmpty())
            return false;
        for (const Cycle &cycle : region.cycles)
            vertices += cycle.points.size();
        if (vertices > kExchangeTextMaxVertices)
            return false;
        if (kind > 0)
            result.hasTyped = true;
        else
            hasUntyped = true;
        result.lines << ExchangeTextLine{kind, region.cycles};
    }
    // Both flags unset means that every line was skipped for its kind word.
    if (version == 1 && !result.hasTyped && !hasUntyped)
        return false;
    read = result;
    return true;
}

} // namespace zt

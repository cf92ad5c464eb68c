#include "common/parsing/tmpltext.h"

#include "common/parsing/htmlentities.h"

#include <QRegExp>
#include <QRegularExpression>

namespace zt {

namespace {

// A font tag becomes a font code only with colour, size and face in double
// quotes and values free of quotes, brackets and angle brackets: the players
// build the element from the code. Any other font tag stays text.
QString tmpltextFontCodes(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<font(\\s[^>]*)?>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(QStringLiteral("^\\s*(color|size|face)\\s*=\\s*\"([^\"'\\[\\]<>]*)\""),
                                              QRegularExpression::CaseInsensitiveOption);
    QString out;
    int from = 0;
    QRegularExpressionMatchIterator found = tag.globalMatch(text);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        out += text.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        QString rest = match.captured(1);
        bool allowed = true;
        while (allowed && !rest.trimmed().isEmpty()) {
            const QRegularExpressionMatch pair = attribute.match(rest);
            allowed = pair.hasMatch();
            if (allowed)
                rest = rest.mid(pair.capturedEnd());
        }
        out += allowed ? QLatin1Char('[') + match.captured(0).mid(1, match.capturedLength() - 2) + QLatin1Char(']')
                       : match.captured(0);
    }
    return out + text.mid(from);
}

} // namespace

QString tmplTextToXml(const QString &text, bool fontTags)
{
    QString out = text;
    out.replace(QRegExp(QStringLiteral("<([ibuIBU])>")), QStringLiteral("[\\1]"));
    out.replace(QRegExp(QStringLiteral("<(/[ibuIBU])>")), QStringLiteral("[\\1]"));
    out.replace(QRegExp(QStringLiteral("<([sS][uU][bBpP])>")), QStringLiteral("[\\1]"));
    out.replace(QRegExp(QStringLiteral("<(/[sS][uU][bBpP])>")), QStringLiteral("[\\1]"));
    if (fontTags) {
        out = tmpltextFontCodes(out);
        out.replace(QRegExp(QStringLiteral("<(/font)>"), Qt::CaseInsensitive), QStringLiteral("[\\1]"));
    }

    out.replace(QRegExp(QStringLiteral("\\b(\\w) (\\w\\w)")), QStringLiteral("\\1&nbsp;\\2"));

    out = out.toHtmlEscaped();
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));

    static const QStringList kept = {QStringLiteral("quot"), QStringLiteral("apos"), QStringLiteral("amp"),
                                     QStringLiteral("lt"), QStringLiteral("gt")};
    int at = out.indexOf(QLatin1Char('&'));
    while (at >= 0) {
        const int semicolon = out.indexOf(QLatin1Char(';'), at + 1);
        int next = at + 1;
        if (semicolon < 0) {
            out.replace(at, 1, QStringLiteral("&amp;"));
            next = at + 5;
        } else {
            const QString name = out.mid(at + 1, semicolon - at - 1);
            if (kept.contains(name)) {
                next = semicolon + 1;
            } else if (const uint codePoint = htmlReferenceCodePoint(name);
                       codePoint <= 0xFFFF && isXmlCharacter(codePoint)) {
                // A reference to one UTF-16 code unit, written in decimal; one
                // beyond it stays text as typed, and so does one to a
                // character XML forbids (U+0001, U+FFFE, a lone surrogate),
                // which would make the file unreadable.
                const QString numeric = QLatin1Char('#') + QString::number(codePoint);
                out.replace(at + 1, name.size(), numeric);
                next = at + 1 + numeric.size() + 1;
            } else {
                out.replace(at, 1, QStringLiteral("&amp;"));
                next = at + 5;
            }
        }
        at = out.indexOf(QLatin1Char('&'), next);
    }
    return out;
}

} // namespace zt

/*
 * Converts between a settings string of "#"-separated tokens and ChoiceImageSettings. The reader
 * recognises the settings by prefix, in whatever order they come, and takes other tokens with a
 * colon as pictures, whose sequence becomes the strip order. The writer puts the pictures first
 * and then one token for each setting.
 */
#include "scene/items/choice/choiceimagetext.h"

namespace zt {

namespace {

// Six hexadecimal digits RRGGBB; a missing or unreadable component counts 0.
QColor choiceimagetextColour(const QString &digits)
{
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = digits.mid(2 * i, 2).toInt(&ok, 16);
        // The size test rejects a lone last digit: "FF8" gives 255, 0, 0.
        parts[i] = ok && digits.mid(2 * i, 2).size() == 2 ? v : 0;
    }
    return QColor(parts[0], parts[1], parts[2]);
}

} // namespace

int parseChoiceImageText(const QString &text, ChoiceImageSettings &s)
{
    // Starting from defaults keeps a second reading from appending to the old paths.
    s = ChoiceImageSettings();
    const QStringList tokens = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        if (token.startsWith(QLatin1String("rollout:"))) {
            const QString where = token.mid(8);
            // "right", an unknown word and a malformed position all end up as kind 0.
            s.kind = 0;
            s.x = s.y = 0;
            if (where == QLatin1String("left")) {
                s.kind = 1;
            } else if (where == QLatin1String("up")) {
                s.kind = 3;
            } else if (where == QLatin1String("down")) {
                s.kind = 4;
            } else if (where.startsWith(QLatin1String("pos"))) {
                // "pos120,40" gives kind 2 with x 120 and y 40; both numbers must be readable.
                const QStringList xy = where.mid(3).split(QLatin1Char(','));
                bool okX = false;
                bool okY = false;
                const int x = xy.size() == 2 ? xy[0].toInt(&okX) : 0;
                const int y = xy.size() == 2 ? xy[1].toInt(&okY) : 0;
                if (okX && okY) {
                    s.kind = 2;
                    s.x = x;
                    s.y = y;
                }
            }
        } else if (token.startsWith(QLatin1String("markcol:"))) {
            s.mark = token.mid(8) == QLatin1String("Y");
        } else if (token.startsWith(QLatin1String("markcoldef:"))) {
            const QString colours = token.mid(11);
            s.okColour = choiceimagetextColour(colours.mid(0, 6));
            s.wrongColour = choiceimagetextColour(colours.mid(7, 6));
        } else if (token.startsWith(QLatin1String("scripts:"))) {
            const QStringList ids = token.mid(8).split(QLatin1Char(','));
            // A missing or unreadable id becomes 0, which the item takes as no action.
            s.okAction = ids.value(0).toInt();
            s.wrongAction = ids.value(1).toInt();
        } else {
            // A picture: its path, a colon and its mark. The marker before the
            // first token has no colon and is passed over.
            const int colon = token.lastIndexOf(QLatin1Char(':'));
            // Searching from the end keeps earlier colons in the path.
            if (colon <= 0)
                continue;
            // The size before the append is this picture's own index.
            if (token.mid(colon + 1) == QLatin1String("Y"))
                s.correctIndex = s.paths.size();
            s.paths.append(token.left(colon));
        }
    }
    return s.correctIndex;
}

QString writeChoiceImageText(const ChoiceImageSettings &s)
{
    QString text = QStringLiteral("##IMAGES##");
    for (int i = 0; i < s.paths.size(); ++i)
        text += s.paths[i] + QLatin1Char(':') + (i == s.correctIndex ? QLatin1Char('Y') : QLatin1Char('N'))
            + QLatin1Char('#');
    // Indexed by kind, so the order must match the kinds the reader assigns.
    static const char *const words[] = {"right", "left", "pos", "up", "down"};
    const int kind = s.kind >= 0 && s.kind <= 4 ? s.kind : 0;
    text += QStringLiteral("rollout:") + QLatin1String(words[kind]);
    if (kind == 2)
        text += QString::number(s.x) + QLatin1Char(',') + QString::number(s.y);
    text += QLatin1Char('#');
    text += QStringLiteral("markcol:%1#").arg(s.mark ? QLatin1Char('Y') : QLatin1Char('N'));
    const QColor ok = s.okColour.isValid() ? s.okColour : QColor(0, 255, 0);
    const QColor wrong = s.wrongColour.isValid() ? s.wrongColour : QColor(255, 0, 0);
    // name() yields "#rrggbb"; its "#" has to go, as it would split the token.
    text += QStringLiteral("markcoldef:%1,%2#").arg(ok.name().right(6), wrong.name().right(6));
    text += QStringLiteral("scripts:%1,%2#").arg(s.okAction).arg(s.wrongAction);
    return text;
}

} // namespace zt

/*
 * Walks the XML recursively and turns the elements it knows into visitor calls in document order.
 * The name of the element being read decides which children count, so the same tag in another
 * place is skipped with its contents. Error state lives in the shared reader, and that is how a
 * failure deep down ends the outer loops too.
 */
#include "games/bingo/game8configreader.h"

#include "templates/frame/gameconfigxml.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace zt {

namespace {

// Elements nested deeper than this end the reading as a malformed file.
const int kGame8MaxDepth = 16;

QString game8ReaderAttr(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

// A normal file goes document, game, level, deck, so depths 0 to 3. Unknown elements are skipped
// without recursion; only a game nested in other elements can drive the depth up to the limit.
void game8ReadElements(QXmlStreamReader &reader, const QString &endName, Game8ConfigVisitor &visitor, int depth)
{
    if (depth > kGame8MaxDepth) {
        reader.raiseError(QCoreApplication::translate("zt::Game8Dialog", "Příliš hluboké vnoření."));
        return;
    }
    const bool inGame = endName == QLatin1String("game");
    while (nextChildElement(reader, endName)) {
        // Copied, because the reader's own name changes as soon as it moves on, while this one is
        // still needed as the end name.
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            visitor.gameStart(reader.attributes());
            game8ReadElements(reader, name, visitor, depth + 1);
            // Also called when the contents ended in an error, so it does not prove a complete
            // file.
            visitor.gameEnd();
        } else if (inGame && name == QLatin1String("header-widget")) {
            visitor.headerWidget(reader);
        } else if (inGame && name == QLatin1String("level")) {
            visitor.level(game8ReaderAttr(reader, "header"));
            game8ReadElements(reader, name, visitor, depth + 1);
        } else if (endName == QLatin1String("level") && name == QLatin1String("deck")) {
            visitor.deck(game8ReaderAttr(reader, "name"));
            game8ReadElements(reader, name, visitor, depth + 1);
        } else if (endName == QLatin1String("deck") && name == QLatin1String("item")) {
            // The attributes belong to the start tag, so they are read before the skip moves the
            // reader. A missing "correct" gives an empty string and counts as false.
            visitor.item(game8ReaderAttr(reader, "src"), game8ReaderAttr(reader, "name"),
                         game8ReaderAttr(reader, "correct") == QLatin1String("true"));
            if (!skipToEndElement(reader, name))
                return;
        } else if (!skipToEndElement(reader, name)) {
            return;
        }
        if (reader.hasError())
            return;
    }
}

} // namespace

void game8ReadConfig(QXmlStreamReader &reader, const QString &endName, Game8ConfigVisitor &visitor)
{
    game8ReadElements(reader, endName, visitor, 0);
}

} // namespace zt

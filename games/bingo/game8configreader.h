#pragma once
// The reading of game8_config.xml that the configurator and the game share:
// the walk over the elements, each known one in its place handed to a
// visitor, everything else passed over.

#include <QString>

class QXmlStreamAttributes;
class QXmlStreamReader;

namespace zt {

class Game8ConfigVisitor {
public:
    virtual ~Game8ConfigVisitor() = default;
    // The root's start tag (in any place), and its end once its contents are read.
    virtual void gameStart(const QXmlStreamAttributes &attributes) = 0;
    virtual void gameEnd() {}
    // The header block inside the root: read it up to its end tag.
    virtual void headerWidget(QXmlStreamReader &reader) = 0;
    virtual void level(const QString &header) = 0;
    // A deck of the last level; its "#" is left as it is.
    virtual void deck(const QString &name) = 0;
    // An item of the last deck; correct only for exactly "true".
    virtual void item(const QString &src, const QString &name, bool correct) = 0;
};

// Reads the contents of the element named endName (empty: the document) until
// its end tag, the end of the input or an error. Nesting deeper than a few
// levels ends the reading as an error.
void game8ReadConfig(QXmlStreamReader &reader, const QString &endName, Game8ConfigVisitor &visitor);

} // namespace zt

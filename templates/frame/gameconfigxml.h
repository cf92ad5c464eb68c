#pragma once
// The small XML helper under the configuration files of the games: the text
// forms every writer uses, the common opening of a file, the number reading of
// the readers and the skip over elements a reader does not know.

#include <QString>

class QXmlStreamReader;

namespace zt {

// The text of an element: "&", "<", ">" and double quotes as entities (the
// apostrophe stays), characters that XML 1.0 does not allow dropped, line feeds
// kept.
QString gameXmlText(const QString &text);

// The value of an attribute: as gameXmlText, and tab, CR and LF as character
// references so that they survive the reading.
QString gameXmlAttr(const QString &value);

// name="value" with one blank before it.
QString gameXmlAttribute(const QString &name, const QString &value);

// The opening of the configuration file of a game: the declaration, an empty
// line, the root's start tag with the schema of that game, and the three blanks
// that begin the line of the game's own root attributes.
QString gameConfigOpening(int game);

// A decimal integer; anything else reads as 0.
int gameXmlInt(const QString &value);

// Passes over the current element, counting nested elements of any name, and
// stops on its end tag. When the input ends first it shows "Nenalezen
// ukončovací tag /<name>." and answers false. context: the translation
// context of the message, by default that of the configurators.
bool skipToEndElement(QXmlStreamReader &reader, const QString &name, const char *context = nullptr);

// "Nenalezen ukončovací tag /<name>.", counted as a skip message: for a
// reader that meets the end of the input, or a fault, inside an element.
void reportMissingEndTag(const QString &name, const char *context = nullptr);

// Reads on to the next start tag inside the parent (an empty parent: inside
// the document); false at the parent's end tag, at the end of the document or
// at an error.
bool nextChildElement(QXmlStreamReader &reader, const QString &parent);

// How many skip messages have been shown so far (the loading frame tells a
// partial read only when no message told it already).
int skipMessagesShown();

} // namespace zt

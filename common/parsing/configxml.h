#pragma once
// The one small XML layer under every exercise configuration file: the value
// forms the writers use, the whole-file write, and the forward reader the
// readers walk with. The reader never expands an entity of a document type
// declaration: a file that carries one reads as if it ended there.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace zt {

// "&", "<", ">" and the double quote as entities; the apostrophe stays.
QString configXmlText(const QString &text);
// "#" and six lower-case hexadecimal digits (red, green, blue).
QString configXmlColor(const QColor &colour);

// The text as UTF-8 without byte-order mark, written whole through QSaveFile:
// on failure the earlier file stays and *error holds the reason.
bool writeConfigXmlFile(const QString &path, const QString &text, QString *error);

class ConfigXmlReader;

// A colour of a file (a colour name or a "#" form) into colour; an invalid
// one leaves the colour as it was.
void configReadColour(const QString &text, QColor &colour);
// The current start tag's "color" into colour (as configReadColour), its
// "size" as the font's point size when it is a positive integer, and its
// "font" as the family (empty when missing).
void configReadFont(ConfigXmlReader &reader, QColor &colour, QFont &font);

class ConfigXmlReader {
public:
    // Reads the whole file (at most 32 MiB); false when it cannot be read.
    bool open(const QString &path);
    void setData(const QByteArray &data);

    // Advances to the next start tag with that name (case-sensitive); false when
    // the document ends first, at an error or at a document type declaration.
    bool toStart(const QString &name);
    // The same for the first of several names; the name found, or empty.
    QString toStartOf(const QStringList &names);
    // The next token; false at the end (an error and a DTD count as the end).
    bool next();

    // The current start tag's attribute, empty when missing.
    QString attribute(const QString &name) const;
    // The current element's text up to its end tag; a child element is an
    // error, which ends the document (ok false).
    QString elementText(bool *ok);

    QXmlStreamReader &xml() { return m_xml; }


private:
    QByteArray m_data;
    QXmlStreamReader m_xml;
    bool m_ended = false;
};

// A text element of the files (the header, the task): its "color", its
// "size" as the font's point size when above 0, its "font" as the family
// (empty when missing), then its text.
void readConfigTextElement(ConfigXmlReader &reader, QColor &colour, QFont &font, QString &text);

} // namespace zt

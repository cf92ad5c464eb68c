#pragma once
// The configuration file of the counting exercise, "tmpl21_config.xml": the
// levels (an example such as "3+2" with its picture and sound), the picture
// cards, the final picture, the "next" button and the presentation settings;
// the text the configurator writes and the reader that takes a file back.

#include <QList>
#include <QString>
#include <functional>

class QXmlStreamReader;

namespace zt {

// Far above real use; a file asking for more is cut off before any widget is made.
const int tmpl21MaxCards = 100;
const int tmpl21MaxLevels = 1000;

struct Tmpl21Card {
    QString image;
    bool fillBackground = true;
};

struct Tmpl21Level {
    QString example;
    QString image;
    QString sound;
};

struct Tmpl21Config {
    bool shuffleLevels = false;
    bool shuffleKeepFirst = false;
    // The text size in per cent (1 to 100); written as a fraction.
    int fontScale = 80;
    // "add", "subtract" or "write".
    QString type = QStringLiteral("add");
    int fieldCount = 10;
    QString font = QStringLiteral("sans-serif");
    bool layoutVertical = true;
    QString finalImage;
    QString nextButton;
    int nextButtonWidth = 0;
    int nextButtonHeight = 0;
    // Written only in the modes "add" and "subtract".
    QList<Tmpl21Card> cards;
    QList<Tmpl21Level> levels;
    // Set by the reader when the file holds a header-widget element.
    bool showHeader = false;
};

// "add", "subtract" or "write"; any other text is the mode "add".
QString tmpl21Mode(const QString &type);

// The per cent value as the shortest decimal fraction with a point ("0.8", "1").
QString tmpl21FontScaleText(int percent);

// The operands of an example: blanks removed, split at every "+" and "-",
// empty pieces dropped. The en dash separates nothing.
int tmpl21OperandCount(const QString &example);

// An example rewritten for a new mode: for "add" every "-" and "–" becomes "+",
// for "subtract" every "+" becomes "-", "write" keeps it.
QString tmpl21ExampleForMode(const QString &example, const QString &mode);

// The whole file; headerXml (the header editor's fragment, empty when the
// header is not shown) stands right after the root's start tag. The last line
// "</game>" has no line feed.
QString buildTmpl21Xml(const Tmpl21Config &config, const QString &headerXml);

// Reads the file into config (cards and levels are appended; what was read
// before a problem stays). readHeader, when given, reads a header-widget
// element and must leave the reader on its end tag. False with the message to
// show when the file cannot be opened; an element whose end tag is missing is
// reported by the skip itself.
bool readTmpl21Xml(const QString &path, Tmpl21Config &config, const std::function<void(QXmlStreamReader &)> &readHeader,
                   QString *message);

} // namespace zt

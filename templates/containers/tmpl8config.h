#pragma once
// The configuration file of the containers exercise, "sample.xml": the values
// its dialog and its wizard write, the text they write, the value forms
// (colours with transparency, container numbers) and the grid that gives
// boxes without a place their first place on the stage.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QXmlStreamReader;

namespace zt {

// One container or item box as the file holds it.
struct Tmpl8Box {
    Tmpl8Box();

    // On the 1124 x 768 stage, right and bottom inclusive; a box of width and
    // height 0 (the null rectangle) has no place yet.
    QRect rect;
    QString image;
    QString label;
    QFont font;
    // Invalid: no colour.
    QColor colour;
    // The wizard's transparency (0 to 99) gives the colour's digits; below 0
    // the colour's own alpha does.
    int transparency = -1;
    // Containers: hidden on the stage (it still takes items).
    bool invisible = false;
    // Items: the container's number as written ("1", "A", ...) or "bad".
    QString type = QStringLiteral("bad");
    QString okSound;
    QString errSound;
};

struct Tmpl8Config {
    Tmpl8Config();

    QString background;
    QColor backgroundColour = Qt::white;
    // Same meaning as Tmpl8Box::transparency.
    int backgroundTransparency = -1;
    // 0 absorbing ("A"), 1 keeping ("B"), 2 keeping in line ("C").
    int containerMode = 0;
    bool clickMode = false;
    bool showDropArea = true;
    QString header;
    QFont headerFont;
    QColor headerColour = Qt::black;
    QString task;
    QFont taskFont;
    QColor taskColour = Qt::black;
    QList<Tmpl8Box> containers;
    QList<Tmpl8Box> items;
};

// "#" with two digits of floor(alpha * 100 / 255) before the six hexadecimal
// digits; the plain seven-character form for an opaque colour.
QString tmpl8Colour(const QColor &colour);
// The wizard's form: the digits are 100 - transparency, none for 0.
QString tmpl8TransparentColour(const QColor &colour, int transparency);
// A row's colour: empty for none.
QString tmpl8RowColour(const Tmpl8Box &box);
// The alpha of the two digits: floor(digits * 255 / 100), so "50" gives 127;
// digits that are no number give 0.
int tmpl8AlphaOfDigits(const QString &digits);
// The workspace's colour: seven characters are a colour name, anything else
// the transparency form.
QColor tmpl8ReadColour(const QString &value);
// A row's colour: empty is no colour, nine characters the transparency form,
// anything else a colour name. (The row shows a colour of alpha 0 as none.)
QColor tmpl8ReadRowColour(const QString &value);

// The container's 1-based position in upper-case hexadecimal.
QString tmpl8ContainerNumber(int number);
// The entry of an item's container list (containers + "Není") that a type
// value selects: "bad", no number, 0 or more than the entries: the last.
int tmpl8ChoiceOfType(const QString &type, int containerCount);
// The type an item's choice is written as: its container's number, "bad" for
// "Není" or no choice.
QString tmpl8TypeOfChoice(int choice, int containerCount);

QString tmpl8ContainerXml(const Tmpl8Box &box, int number, bool showOn);
QString tmpl8ItemXml(const Tmpl8Box &box);
// The whole file text (boxes without a place get theirs).
QString buildTmpl8Xml(const Tmpl8Config &config);
// The whole file text around the container and item elements given, in
// order; config's own box lists are not read.
QString buildTmpl8Xml(const Tmpl8Config &config, const QStringList &containerElements,
                      const QStringList &itemElements);

// One container or item element read into box (the reader on its start tag,
// left on its end): geometry, picture (with "\" read as "/"), text, font,
// colour and, for items, the sounds and the raw type.
void readTmpl8Box(QXmlStreamReader &reader, bool item, Tmpl8Box &box);

// The full path of a picture named relative to the exercise folder, when it
// lies inside the document's media folder (mediaBase); empty otherwise.
QString tmpl8PicturePath(const QDir &exerciseDir, const QString &mediaBase, const QString &relative);

// The grid of n cells in an area: cell size, columns; returns the gap.
int gridCellSize(int *cellWidth, int *cellHeight, int *columns, int count, int gapUnit, int areaWidth,
                 int areaHeight, int lines);
// Gives every rectangle without a place its cell of the container band
// (820 x 336 from (20, 140), below the task line) or the item band (820 x 210
// from (20, 500)).
QList<QRect> placeUnplacedBoxes(QList<QRect> rects, bool containerBand);
inline bool isUnplacedBox(const QRect &rect)
{
    return rect.width() == 0 && rect.height() == 0;
}

} // namespace zt

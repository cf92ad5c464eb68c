#pragma once
// The configuration file of the scene exercise, "tmpl10_sample.xml": the values
// the scene editors hand over, the text they write and the reader that takes a
// file back into values for the editor to rebuild its scene from.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

namespace zt {

// Playing modes by their index in the mode boxes: "move", "click", "click2".
enum Tmpl10Mode { Tmpl10MoveMode = 0, Tmpl10ClickMode = 1, Tmpl10Click2Mode = 2 };

// One path: its points in travel order, its speed (0 slow, 1 normal, 2 fast)
// and the start-all flag ("Odletí i ostatní").
struct Tmpl10PathValues {
    QList<QPointF> points;
    int speed = 1;
    bool startAll = false;
};

// One picture. A static picture is placed by its top-left corner; a sprite
// (path >= 0, the index of its path) by the point it is centred on.
struct Tmpl10PictureValues {
    QString src;
    QPointF position;
    int width = 100;
    int height = 100;
    bool rotatable = false;
    QPointF rotationCentre; // pixels from the top-left corner at the current size
    bool movable = false;
    bool blocker = false;
    int path = -1;
};

struct Tmpl10Config {
    Tmpl10Config();

    QString background;
    QColor backgroundColor = Qt::white;
    int mode = Tmpl10Click2Mode;
    QString header;
    QFont headerFont;
    QColor headerColor = Qt::black;
    QString task;
    QFont taskFont;
    QColor taskColor = Qt::black;
    QList<Tmpl10PathValues> paths;
    // Stacking order, bottom-most first.
    QList<Tmpl10PictureValues> pictures;
};

// The configurator writes the header at top "10", the wizard at "0".
enum class Tmpl10Writer { Dialog, Wizard };

// "move", "click", "click2" for the mode index; and the index of a mode text
// (compared exactly: anything but "move" and "click" is "click2").
QString tmpl10ModeName(int mode);
int tmpl10ModeIndex(const QString &name);
// The mode box items.
QStringList tmpl10ModeItems();
// A coordinate as the file holds it: %g with six significant digits, C locale.
QString tmpl10Number(double value);
// A rotation centre set at reference size, for the picture shown at size.
QPointF tmpl10ScaledCentre(const QPointF &centre, const QSize &reference, const QSize &size);
// Where a sprite read from the file is placed before it snaps to its path:
// its written centre less its half sizes rounded down.
QPointF tmpl10SpriteTopLeft(const Tmpl10PictureValues &picture);
// The largest size a picture from the file may ask for.
QSize tmpl10SizeLimit();
// The mode message for "Ruční přesun" with flagged paths carrying the start-all flag.
QString tmpl10MoveModeTitle();
QString tmpl10MoveModeText(int flagged);

// The whole file text. In mode "move" no start-all flag is written.
QString buildTmpl10Xml(const Tmpl10Config &config, Tmpl10Writer writer);

// Reads the file into config (paths and pictures appended). Every message to
// show goes into messages in order; false when reading stopped early (what was
// read stays in config).
bool readTmpl10Xml(const QString &path, Tmpl10Config &config, QStringList *messages);

} // namespace zt

#pragma once
// The configuration file of the pairs game, "tmpl7_sample.xml": the values
// its dialog and its wizard edit, the text they write and the reader that takes
// a file back into the values.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

// One card: what its face shows and plays.
struct Tmpl7CardValues {
    QString text; // "#" marks a line break for the player
    QString picture;
    QString sound;
    QString animation;
    // The application's default font until the teacher chooses one.
    QFont font;
    QColor textColor = Qt::black;
    QColor backgroundColor = Qt::white;
};

struct Tmpl7PairValues {
    Tmpl7CardValues left;
    Tmpl7CardValues right;
};

struct Tmpl7Config {
    Tmpl7Config();

    QString background;
    QColor backgroundColor = Qt::white;
    bool inverse = false;
    QString header;
    QFont headerFont;
    QColor headerColor = Qt::black;
    QString task;
    QFont taskFont;
    QColor taskColor = Qt::black;
    QString help;
    QString centre; // the picture in the middle of a square grid
    int delay = 1;  // seconds a miss stays shown, 1 to 5
    QStringList grids;
    QString grid;
    QString back = QStringLiteral("pexeso.png");
    QColor backColor = Qt::white;
    QList<Tmpl7PairValues> pairs;
};

// The dialog writes the constant block as it is; the wizard moves the help
// column and the buttons a few pixels and always writes delay "1".
enum class Tmpl7Writer { Dialog, Wizard };

// The grid sizes the dialog offers ("columns x rows") and those of the wizard.
QStringList tmpl7DialogGrids();
QStringList tmpl7WizardGrids();
QString tmpl7DefaultHelp();
// The text of a failed write of the file ("%1" the path, "%2" the reason).
QString tmpl7WriteFailureText();

// fixed_image="..." with a leading blank for a square grid with a centre
// picture, else empty.
QString tmpl7FixedImageAttribute(const Tmpl7Config &config);

// The whole file text.
QString buildTmpl7Xml(const Tmpl7Config &config, Tmpl7Writer writer);

// Reads the file into config. Every message to show goes into messages in
// order; false when reading stopped early (what was read stays in config).
bool readTmpl7Xml(const QString &path, Tmpl7Config &config, QStringList *messages);

} // namespace zt

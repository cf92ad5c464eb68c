#pragma once
// The configuration file of the uncover-picture exercise, "tmpl13_sample.xml":
// the values its dialog and its wizard edit, the text they write and the
// reader that takes a file back into the values.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace zt {

struct Tmpl13Picture {
    QString src;
    QString text;
};

struct Tmpl13Config {
    Tmpl13Config();

    QString background = QStringLiteral("bg1.png");
    QColor backgroundColor = Qt::white;
    QFont titleFont;
    QColor titleColor = Qt::black;
    QString title;
    QFont taskFont;
    QColor taskColor = Qt::black;
    QString task;
    QString cardBack;
    QList<Tmpl13Picture> pictures;
    QString columns = QStringLiteral("3");
    QString rows = QStringLiteral("3");
    bool numbered = true;
    bool ordered = false;
    QString sound = QStringLiteral("ok.mp3");
};

// The help text of the dialog speaks of cards, the wizard's of tiles.
enum class Tmpl13HelpWording { Cards, Tiles };

// The whole file text.
QString buildTmpl13Xml(const Tmpl13Config &config, Tmpl13HelpWording wording);

// Reads the file into config, which keeps what was read when the reading
// stops. False with the message to show when the file cannot be read or an
// expected element is missing.
bool readTmpl13Xml(const QString &path, Tmpl13Config &config, QString *message);

// The grid choice an attribute value selects: "2" to "5" as written, another
// number "3", no number "2".
QString tmpl13GridChoice(const QString &value);

} // namespace zt

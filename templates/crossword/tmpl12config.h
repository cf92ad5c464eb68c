#pragma once
// The configuration file of the crossword exercise, "tmpl12_sample.xml": the
// values its dialog and its wizard edit, the text they write and the reader
// that takes a file back into the values.

#include "templates/crossword/tmpl12editors.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace zt {

// The clue panel element a new dialog starts with.
QString tmpl12DefaultHint();

struct Tmpl12Config {
    Tmpl12Config();

    QString background = QStringLiteral("bg1.png");
    QColor backgroundColor = Qt::white;
    QFont headerFont;
    QColor headerColor = Qt::black;
    QString header;
    QFont taskFont;
    QColor taskColor = Qt::black;
    QString task;
    // One empty "hint" element; the dialog writes its font into it.
    QString hint = tmpl12DefaultHint();
    QFont hintFont;
    // The seconds before the help panel opens, 1 to 5.
    int helpDelay = 3;
    QList<Tmpl12WordRow> words;
    QString soundOk = QStringLiteral("ok.mp3");
    QString soundErr = QStringLiteral("err.mp3");
};

// The dialog's file has the heading at top 10 and its hint font in the hint
// element; the wizard's has the heading at top 0 and the hint element as it is.
enum class Tmpl12Writer { Dialog, Wizard };

// The hint element with the font's family and point size in its "font" and
// "size" attributes (added before "/>" when missing).
QString tmpl12HintWithFont(const QString &hint, const QFont &font);

// The whole file text: every word row, also one without letters yet; a
// word's "char" is at least 1.
QString buildTmpl12Xml(const Tmpl12Config &config, Tmpl12Writer writer);

struct Tmpl12ReadMessage {
    QString text;
    // A number that does not convert (a critical box), not a missing element.
    bool critical = false;
};

struct Tmpl12ReadResult {
    // The whole file was read.
    bool complete = false;
    // What to show, in order: a missing task goes on reading, anything else
    // stops it.
    QList<Tmpl12ReadMessage> messages;
};

// Reads the file into config, which keeps what was read when the reading stops.
Tmpl12ReadResult readTmpl12Xml(const QString &path, Tmpl12Config &config);

} // namespace zt

#pragma once
// The configuration file of the number-line exercise, "tmpl15_sample.xml": the
// values its dialog and its wizard edit, the text they write and the reader
// that takes a file back into the values.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace zt {

// One solution row: a point uses the start only, an interval both.
struct Tmpl15Row {
    int start = 0;
    int end = 0;
};

struct Tmpl15Config {
    Tmpl15Config();

    QString background;
    QColor backgroundColor = QColor(0xee, 0xee, 0xee);
    QString task;
    QFont taskFont;
    QColor taskColor = Qt::black;
    int from = 0;
    int to = 100;
    int step = 1;
    bool intervals = true;
    QList<Tmpl15Row> rows;
};

// The whole file text.
QString buildTmpl15Xml(const Tmpl15Config &config);

// Reads the file into config, which keeps what was read when the reading
// stops; the mode is set only when the whole solution was read. False with the
// message to show when the file cannot be read or an element is missing or bad.
bool readTmpl15Xml(const QString &path, Tmpl15Config &config, QString *message);

// Whether value lies on a mark of the axis (computed in 64 bits).
bool tmpl15OnMark(qint64 value, qint64 from, qint64 to, qint64 step);
// Whether every row lies on the axis marks (intervals: the end not below the
// start, not past the end of the axis and a whole number of steps away), and
// there is at least one row on a valid axis.
bool tmpl15SolutionValid(const Tmpl15Config &config);

} // namespace zt

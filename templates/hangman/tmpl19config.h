#pragma once
// The configuration file of the hangman exercise, "tmpl19_sample.xml": the
// questions and settings its dialog and its wizard edit, the text they write
// and the reader that takes a file back into them.

#include "common/widgets/fileselect.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace zt {

// The least and greatest number of wrong guesses a round allows ("Body"),
// and the number a new question starts with.
const int tmpl19LimitMin = 0;
const int tmpl19LimitMax = 10;
const int tmpl19LimitDefault = 7;

// One question: the allowed wrong guesses ("Body"), the word to guess, the
// picture and the hint shown below it.
struct Tmpl19Question {
    int wrongLimit = tmpl19LimitDefault;
    QString answer;
    FileSelectValue image{true, QString()};
    QString hint;
};

struct Tmpl19Config {
    Tmpl19Config();

    QString background = QStringLiteral("bg1.png");
    QColor backgroundColor = Qt::white;
    QFont headerFont;
    QColor headerColor = Qt::black;
    QString header;
    QFont taskFont;
    QColor taskColor = Qt::black;
    QString task;
    QList<Tmpl19Question> questions;
    bool showTimer = true;
    bool showScore = true;
    // "" no picture, "img1" the flower, "img2" the hangman.
    QString pictures;
};

// The dialog's file has the heading at top 10, the wizard's at top 0.
enum class Tmpl19Writer { Dialog, Wizard };

// A limit brought into 0 to 10.
int tmpl19Limit(int limit);
// The limit an attribute value gives: a number clamped into 0 to 10, 0 when
// it is missing or no number.
int tmpl19LimitFromText(const QString &text);
// The picture sequence a "pic" value selects: "img1" or "img2" in any letter
// case, "on" for "img1", anything else none.
QString tmpl19PicturesChoice(const QString &value);

// The whole file text: 58 lines and one per question.
QString buildTmpl19Xml(const Tmpl19Config &config, Tmpl19Writer writer);

// Reads the file into config, which keeps what was read when the reading
// stops (questions are appended). False with the message to show when the
// file cannot be read or an expected element is missing.
bool readTmpl19Xml(const QString &path, Tmpl19Config &config, QString *message);

} // namespace zt

#pragma once
// The configuration file of the quiz, "tmpl11_sample.xml", and of the new quiz,
// "tmpl24_sample.xml", which adds its layout mode, random order and evaluation
// switches: the questions with their answers, the categories of the title
// page, the text the configurator and the wizard write and the reader that
// takes a file back.

#include "common/widgets/fileselect.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace zt {

// A media reference read from a file: a document file unless it is an address.
FileSelectValue tmpl11FileValue(const QString &text);

struct Tmpl11AnswerData {
    bool right = false;
    QString text;
    FileSelectValue image{true, QString()};
    FileSelectValue audio{true, QString()};
    FileSelectValue video{true, QString()};
    QFont font{QStringLiteral("Arial"), 18};
    QColor color{0, 0, 0, 255};
    QColor bgColor; // invalid: no background, nothing written
};

struct Tmpl11QuestionData {
    QList<Tmpl11AnswerData> answers;
    bool multiple = false;
    bool questionVertical = false;
    bool answersVertical = false;
    int value = 1;
    int category = -1; // index into the categories; -1 none
    QString text;
    FileSelectValue image{true, QString()};
    FileSelectValue image2{true, QString()};
    FileSelectValue audio{true, QString()};
    FileSelectValue video{true, QString()};
    QFont font{QStringLiteral("Arial"), 18};
    QColor color{0, 0, 0, 255};
};

struct Tmpl11Category {
    QString name;
    QString fontSize; // as entered; empty: not written
    QString cardBg;   // empty: not written
};

struct Tmpl11Config {
    Tmpl11Config();

    bool is24 = false;
    QString background = QStringLiteral("bg1.png");
    QColor backgroundColor = Qt::white;
    QString header;
    QFont headerFont;
    QColor headerColor = Qt::black;
    QString task;
    QFont taskFont;
    QColor taskColor = Qt::black;
    bool allot = false;
    int allotCount = 1; // written only with allot
    bool numerate = true;
    bool symbols = true;
    bool timer = true;
    bool score = true;
    bool twoPlayers = false;
    bool titlePage = false;
    QString cardBg;
    QColor cardTextColor{0, 0, 0, 255};
    // Template 24 only.
    int mode = 1;
    bool randomQuestions = false;
    bool randomAnswers = false;
    bool pointsEvaluation = false;
    bool textEvaluation = false;

    QList<Tmpl11QuestionData> questions;
    QList<Tmpl11Category> categories;
};

// The dialog writes the layout of every question and answer background
// colours; the wizard writes the header at the top, neither of those, none of
// the template-24 switches and a shorter evaluation start.
enum class Tmpl11Writer { Dialog, Wizard };

QString tmpl11DefaultHelp();
// The file name of the template: "tmpl24_sample.xml" for template 24.
QString tmpl11ConfigFileName(bool is24);

// The whole file text. With the title page on every question's category must
// be a valid index (the savers check the board first).
QString buildTmpl11Xml(const Tmpl11Config &config, Tmpl11Writer writer);

// The board of the title page: an empty text when the questions fit the
// categories (or there is no title page), else the first rule they break.
// title receives the message box title the configurator shows.
QString tmpl11CheckCategoryPoints(const Tmpl11Config &config, QString *title = nullptr);

struct Tmpl11ReadMessage {
    QString title;   // "Chyba" or "Varování"
    QString text;
    bool critical = true; // a warning box otherwise
};

// Reads the file into config, which keeps what was read when reading stops.
// The messages to show go into messages in order; false when reading stopped.
// What was read for the check boxes: the file's title_page, two_players and
// template-24 switches are taken as the configurator applies them.
bool readTmpl11Xml(const QString &path, Tmpl11Config &config, QList<Tmpl11ReadMessage> *messages);

} // namespace zt

#pragma once
// The configuration file of the quiz with a secret word, "tmpl14_sample.xml":
// the question and answer records, the secret word their right answers spell,
// the text the dialog and the wizard write and the reader that takes a file
// back into the values.
//
// Every answer carries a letter; the letter of a question's right answer is
// the question's position in the secret word. A question with an empty text is
// a gap between two words: it is not written, and it puts a blank into the word.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

struct Tmpl14AnswerData {
    bool right = false;
    // At most two characters; "ch" in any case is one letter.
    QString letter;
    QString text;
};

struct Tmpl14QuestionData {
    QList<Tmpl14AnswerData> answers;
    QString text;
};

// The letter as the secret word and the file use it: one character that is not
// white space, or "ch" in any case as typed; anything else is "_".
QString tmpl14Letter(const QString &letter);
// A question with an empty text is a gap of the secret word, wherever it counts.
bool tmpl14IsGap(const Tmpl14QuestionData &question);
// The pieces of the secret word, one per question: " " for a gap, else the
// letter of the first right answer or "_".
QStringList tmpl14SolutionPieces(const QList<Tmpl14QuestionData *> &questions);
// The pieces joined, trimmed at both ends.
QString tmpl14SolutionText(const QList<Tmpl14QuestionData *> &questions);
// Whether the word holds a "ch" letter (the file's use_ch).
bool tmpl14UsesCh(const QList<Tmpl14QuestionData *> &questions);
// False when the word holds a "ch" letter and also a "c" piece directly
// followed by an "h" piece: read with use_ch, those would merge.
bool tmpl14ChUsageConsistent(const QList<Tmpl14QuestionData *> &questions);

struct Tmpl14Config {
    Tmpl14Config();
    ~Tmpl14Config();
    Tmpl14Config(const Tmpl14Config &) = delete;
    Tmpl14Config &operator=(const Tmpl14Config &) = delete;

    QString background = QStringLiteral("bg1.png");
    QColor backgroundColor = Qt::white;
    QFont headerFont;
    QColor headerColor = Qt::black;
    QString header;
    QFont taskFont;
    QColor taskColor = Qt::black;
    QString task;
    QString solLabel;
    bool onTheFly = false;
    bool showTimer = true;
    bool showCounter = true;
    // Owned.
    QList<Tmpl14QuestionData *> questions;
};

// The dialog's file has the heading at top 10, the wizard's at top 0.
enum class Tmpl14Writer { Dialog, Wizard };

// The text of the box a failed write shows ("%1" the file, "%2" the reason).
QString tmpl14WriteFailureText();

// The whole file text; use_ch follows the questions (tmpl14UsesCh).
QString buildTmpl14Xml(const Tmpl14Config &config, Tmpl14Writer writer);

struct Tmpl14ReadResult {
    bool complete = false;
    // The texts to show under "Chyba", in order; a missing task goes on
    // reading, anything else stops it.
    QStringList messages;
};

// Reads the file into config (questions appended), which keeps what was read
// when the reading stops.
Tmpl14ReadResult readTmpl14Xml(const QString &path, Tmpl14Config &config);

} // namespace zt

/*
 * Turns the quiz settings and their question records into the text of the configuration file, and
 * parses such a file back into the same records. The secret word is never stored: both writing and
 * checking derive it from the questions through tmpl14SolutionPieces, so the word, the use_ch
 * switch and the consistency check agree. Reading goes the other way and splits the stored word
 * over the questions in file order to find out which answers are right. Because the writer leaves
 * gaps and right flags out of the question elements, a change to one direction needs the matching
 * change in the other.
 */
#include "templates/secretquiz/tmpl14config.h"

#include "common/parsing/configxml.h"
#include "common/parsing/texthelpers.h"
#include "templates/frame/configschema.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

namespace zt {

namespace {

// The same source text is looked up under the translation context of the window that writes, so
// the wizard and the dialog can carry different translations.
QString tmpl14Tr(Tmpl14Writer writer, const char *text)
{
    return QCoreApplication::translate(writer == Tmpl14Writer::Wizard ? "zt::Tmpl14Wizard" : "zt::Tmpl14Dialog", text);
}

// Reading messages use the dialog's context whoever calls the reader.
QString tmpl14ReadTr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl14Dialog", text);
}

// Ignores case, so "ch", "Ch", "cH" and "CH" all count as the one letter.
bool tmpl14IsChLetter(const QString &letter)
{
    return letter.size() == 2 && letter.compare(QLatin1String("ch"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Maps every input to something the word can hold: "a" stays "a", "Ch" stays "Ch", while "", a
// blank and "ab" become "_". The case is kept as typed. A blank must not get through, because in
// the word it stands for a gap.
QString tmpl14Letter(const QString &letter)
{
    if (letter.size() == 1 && !letter.at(0).isSpace())
        return letter;
    if (tmpl14IsChLetter(letter))
        return letter;
    return QStringLiteral("_");
}

bool tmpl14IsGap(const Tmpl14QuestionData &question)
{
    // Only a text that is empty: blanks are a question like any other (the
    // reader trims them away, so the question becomes a gap after reopening).
    return question.text.isEmpty();
}

// Gives one piece per question in the same order, so index i in the result belongs to question i.
// Right answers A and CH with a gap between them give "A", " ", "CH". An answer list without a
// right one gives "_", which keeps the place of the question in the word.
QStringList tmpl14SolutionPieces(const QList<Tmpl14QuestionData *> &questions)
{
    QStringList pieces;
    for (const Tmpl14QuestionData *question : questions) {
        if (tmpl14IsGap(*question)) {
            pieces.append(QStringLiteral(" "));
            continue;
        }
        QString piece = QStringLiteral("_");
        for (const Tmpl14AnswerData &answer : question->answers) {
            if (answer.right) {
                piece = tmpl14Letter(answer.letter);
                // The first right answer decides; further ones would add letters that have no
                // question.
                break;
            }
        }
        pieces.append(piece);
    }
    return pieces;
}

// Gaps inside the word stay as blanks, but those at either end are trimmed off: gap, A, gap, B
// gives "A B". A gap at the start or the end is therefore not there after the file is read again.
QString tmpl14SolutionText(const QList<Tmpl14QuestionData *> &questions)
{
    return tmpl14SolutionPieces(questions).join(QString()).trimmed();
}

// Tests the pieces and not the raw answers, so a "ch" on a wrong answer does not count.
bool tmpl14UsesCh(const QList<Tmpl14QuestionData *> &questions)
{
    for (const QString &piece : tmpl14SolutionPieces(questions)) {
        if (tmpl14IsChLetter(piece))
            return true;
    }
    return false;
}

// With use_ch on, the reader takes a "c" and the "h" after it as one letter. The pieces "CH", "C",
// "H" would come back as two letters for three questions, so the result is false. "C", "H" alone
// is fine, as use_ch is then off, and so is "CH", "C", " ", "H", where the blank keeps the two
// apart.
bool tmpl14ChUsageConsistent(const QList<Tmpl14QuestionData *> &questions)
{
    // The pieces as the word joins them: a gap parts a "c" from an "h".
    const QStringList pieces = tmpl14SolutionPieces(questions);
    bool ch = false;
    bool merged = false;
    for (int i = 0; i < pieces.size(); ++i) {
        const QString piece = pieces.at(i).toLower();
        if (piece == QLatin1String("ch"))
            ch = true;
        else if (piece == QLatin1String("c") && i + 1 < pieces.size() && pieces.at(i + 1).toLower() == QLatin1String("h"))
            merged = true;
    }
    return !(ch && merged);
}

// Takes the application font as the base for both texts, so the QApplication must exist before a
// config is made.
Tmpl14Config::Tmpl14Config()
{
    headerFont = QApplication::font();
    headerFont.setPointSize(24);
    taskFont = QApplication::font();
    taskFont.setPointSize(18);
}

// The records are freed with the config. Code that wants to keep them has to clear the list after
// taking the pointers over, and code that fills the list must put in records of its own.
Tmpl14Config::~Tmpl14Config()
{
    qDeleteAll(questions);
}

// The two place markers are left in the text for the caller to fill.
QString tmpl14WriteFailureText()
{
    return tmpl14ReadTr("Nemohu zapsat soubor %1:\n%2.");
}

QString buildTmpl14Xml(const Tmpl14Config &c, Tmpl14Writer writer)
{
    // Texts and attribute values that come from the user go through this, so that characters with
    // a meaning in XML do not break the file.
    const auto q = [](const QString &text) { return configXmlText(text); };
    const QString help = identityText(tmpl14Tr(writer, "Odpovězte na zadané otázky a vyřešte tajenku. V každé otázce je "
                                                       "správně pouze jedna odpověď. Na dotykových zařízeních lze pro "
                                                       "listování použít gesto swipe."));
    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n");
    t += QLatin1String("   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    t += QLatin1String("   xsi:noNamespaceSchemaLocation=\"") + q(configSchemaLocation(QStringLiteral("tmpl14.xsd")))
         + QLatin1String("\">\n\n");
    t += QLatin1String("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"") + q(c.background)
         + QLatin1String("\" color=\"") + configXmlColor(c.backgroundColor) + QLatin1String("\">\n\n");
    t += QLatin1String("<header left=\"60\" top=\"") + QLatin1String(writer == Tmpl14Writer::Wizard ? "0" : "10")
         + QLatin1String("\" width=\"600\" height=\"80\" font=\"") + q(c.headerFont.family())
         + QLatin1String("\" size=\"") + QString::number(c.headerFont.pointSize()) + QLatin1String("\" color=\"")
         + configXmlColor(c.headerColor) + QLatin1String("\" background=\"\">") + q(c.header)
         + QLatin1String("</header>\n\n");
    t += QLatin1String("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" color=\"") + configXmlColor(c.taskColor)
         + QLatin1String("\" font=\"") + q(c.taskFont.family()) + QLatin1String("\" size=\"")
         + QString::number(c.taskFont.pointSize()) + QLatin1String("\" background=\"#ffffff\">") + q(c.task)
         + QLatin1String("</todo>\n\n");
    t += QLatin1String("<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
                       "    <help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
                       "        color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\" ></help_but>\n"
                       "    <help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\"\n"
                       "        font=\"arial\" size=\"24\" color=\"#000000\">")
         + q(help)
         + QLatin1String("</help_text>\n"
                         "    <back_btn left=\"920\" top=\"20\" width=\"32\" height=\"32\" size=\"8\"\n"
                         "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
                         "</help>\n\n\n");
    t += QLatin1String("<!-- atr. on_the_fly muze byt true/false -->\n");
    // The use_ch value comes from the same questions as the word written below it, so the reader
    // splits the word the way it was joined.
    t += QLatin1String("<solution left=\"60\" top=\"90\" width=\"600\" height=\"80\" color=\"#000000\" "
                       "font=\"Sans Serif\" size=\"18\" background=\"#ffffff\" on_the_fly=\"")
         + QLatin1String(c.onTheFly ? "true" : "false") + QLatin1String("\" use_ch=\"")
         + QLatin1String(tmpl14UsesCh(c.questions) ? "true" : "false") + QLatin1String("\">\n");
    // The word stands directly inside the solution element, ahead of the label. The line break
    // after it does no harm, as the reader trims each run of characters.
    t += q(tmpl14SolutionText(c.questions)) + QLatin1Char('\n');
    t += QLatin1String("<sol_label>") + q(c.solLabel) + QLatin1String("</sol_label>\n");
    t += QLatin1String("</solution>\n\n\n");
    t += QLatin1String("<question_area top=\"200\" left=\"0\" width=\"800\" height=\"600\">\n\n");
    // A gap gets no question element; its blank in the word is the one trace of it, and the reader
    // makes the record again from that blank.
    for (const Tmpl14QuestionData *question : c.questions) {
        if (tmpl14IsGap(*question))
            continue;
        t += QLatin1String("<question>") + q(question->text) + QLatin1Char('\n');
        // The right flag is not written. The reader gets it back by comparing this letter with the
        // letter of the word that belongs to the question, which is why both sides go through
        // tmpl14Letter.
        for (const Tmpl14AnswerData &answer : question->answers)
            t += QLatin1String("<answer char=\"") + q(tmpl14Letter(answer.letter)) + QLatin1String("\">")
                 + q(answer.text) + QLatin1String("</answer>\n");
        t += QLatin1String("</question>\n\n");
    }
    t += QLatin1String("</question_area>\n\n\n");
    t += QLatin1String("<!-- casovac ve formatu HH24:MI:SS -->\n");
    // The timer and counter switches are "on" and "off", unlike the "true" and "false" of the
    // solution element; the reader compares with exactly these words.
    t += QLatin1String("<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" font=\"arial\" show=\"")
         + QLatin1String(c.showTimer ? "on" : "off") + QLatin1String("\" />\n\n");
    t += QLatin1String("<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"")
         + QLatin1String(c.showCounter ? "on" : "off") + QLatin1String("\">\n");
    t += QLatin1String("<label>") + tmpl14Tr(writer, "Skóre") + QLatin1String(":</label>\n");
    t += QLatin1String("<event type=\"ok\" src=\"ok.mp3\" />\n"
                       "<event type=\"bad\" src=\"err.mp3\" />\n"
                       "</counter>\n\n");
    t += QLatin1String("<new_but left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
                       "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n\n"
                       "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"\n"
                       "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n"
                       "<result_but left=\"825\" top=\"400\" width=\"200\" height=\"50\" size=\"24\"\n"
                       "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">Hotovo</result_but>\n\n"
                       "<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
                       "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
                       "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
                       "    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
                       "</conf_button>\n\n\n"
                       "<final_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\" "
                       "src=\"file.swf\" />\n\n"
                       "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
                       "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" "
                       "font=\"arial\">Konec hry</final_message>\n\n\n"
                       "</workspace>\n"
                       "</template>\n");
    return t;
}

// Fills the config step by step, so a stop leaves the values read so far in place along with the
// records appended up to then. The questions already in the list are not removed, so the caller
// passes a config with an empty list to get just the file's.
Tmpl14ReadResult readTmpl14Xml(const QString &path, Tmpl14Config &c)
{
    Tmpl14ReadResult result;
    // Notes the message and hands back the result, whose complete flag is still false, so that a
    // failing step can leave in one statement.
    const auto stop = [&result](const QString &message) {
        result.messages.append(message);
        return result;
    };
    const QString unreadable = tmpl14ReadTr("Konfiguraci \"%1\" se nepodařilo načíst.").arg(QDir::toNativeSeparators(path));
    ConfigXmlReader reader;
    if (!reader.open(path))
        return stop(unreadable);

    // First pass: the workspace, the heading and the task.
    if (!reader.toStart(QStringLiteral("workspace")))
        return stop(tmpl14ReadTr("Nenalezen tag workspace."));
    c.background = reader.attribute(QStringLiteral("background"));
    configReadColour(reader.attribute(QStringLiteral("color")), c.backgroundColor);
    if (!reader.toStart(QStringLiteral("header")))
        return stop(tmpl14ReadTr("Nenalezen tag header."));
    readConfigTextElement(reader, c.headerColor, c.headerFont, c.header);
    if (reader.toStart(QStringLiteral("todo"))) {
        readConfigTextElement(reader, c.taskColor, c.taskFont, c.task);
    } else {
        // The one place that drops the value stop returns: the message is kept and the reading
        // goes on. The task is emptied so that no earlier text passes for one from the file.
        stop(tmpl14ReadTr("Nenalezen tag todo."));
        c.task.clear();
    }

    // Second pass from the start: the secret word, the questions, the switches.
    ConfigXmlReader second;
    // The file is opened a second time because a stream reader moves forward only, and the search
    // for the task may have run past the solution.
    if (!second.open(path))
        return stop(unreadable);
    QXmlStreamReader &xml = second.xml();
    if (!second.toStart(QStringLiteral("solution")))
        return stop(tmpl14ReadTr("Nenalezen tag solution."));
    c.onTheFly = second.attribute(QStringLiteral("on_the_fly")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // Needed here just to split the word. It is not kept in the config, since the writer works it
    // out again from the questions.
    const bool useCh = second.attribute(QStringLiteral("use_ch")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    c.solLabel.clear();
    QString word;
    bool solutionClosed = false;
    // Collects the characters directly inside the element into the word, up to its end tag.
    // Running out of input before that tag ends the loop with solutionClosed still false, which is
    // reported below.
    while (second.next()) {
        if (xml.isEndElement() && xml.name() == QLatin1String("solution")) {
            solutionClosed = true;
            break;
        }
        if (xml.isCharacters()) {
            // Trimming takes off the line breaks around the word and the label but leaves blanks
            // inside it, so "\nA B\n" gives "A B". As a result the word never starts or ends with
            // a blank.
            word += xml.text().toString().trimmed();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("sol_label")) {
            bool labelClosed = false;
            // Reads on to the end of the label here, so that its text does not get into the word.
            while (second.next()) {
                if (xml.isEndElement() && xml.name() == QLatin1String("sol_label")) {
                    labelClosed = true;
                    break;
                }
                if (xml.isCharacters())
                    c.solLabel = xml.text().toString();
            }
            if (!labelClosed)
                return stop(tmpl14ReadTr("Nenalezen tag /sol_label."));
        }
    }
    if (!solutionClosed)
        return stop(tmpl14ReadTr("Nenalezen tag /solution."));

    if (!second.toStart(QStringLiteral("question_area")))
        return stop(tmpl14ReadTr("Nenalezen tag question_area."));
    // Index of the first character of the word that no question has used yet. For the word "A CH"
    // with use_ch, the first question takes A and leaves 1. The second meets the blank at 1, adds
    // a gap, takes "CH" from 2 and 3 and leaves 4, the length of the word.
    int p = 0;
    bool areaClosed = false;
    while (second.next()) {
        if (xml.isEndElement() && xml.name() == QLatin1String("question_area")) {
            areaClosed = true;
            break;
        }
        if (!xml.isStartElement() || xml.name() != QLatin1String("question"))
            continue;
        // Checked before the word is indexed below; a question that has no character left means
        // the word is too short.
        if (p >= word.size())
            return stop(tmpl14ReadTr("Počet otázek přesahuje délku tajenky."));
        QString letter = word.at(p);
        // Always one past the last character taken, so it becomes the next p once the question is
        // read.
        int n = p + 1;
        // Each blank becomes an empty record in front of this question, so two blanks in a row
        // give two gaps.
        while (letter == QLatin1String(" ")) {
            c.questions.append(new Tmpl14QuestionData);
            letter = n < word.size() ? QString(word.at(n)) : QString();
            ++n;
        }
        // The pair is joined only under use_ch; without it "ch" in the word belongs to two
        // questions. The bound on n is tested before the character is read.
        if (useCh && letter.toLower() == QLatin1String("c") && n < word.size() && word.at(n).toLower() == QLatin1Char('h')) {
            letter += word.at(n);
            ++n;
        }
        auto *question = new Tmpl14QuestionData;
        // Appended before it is filled, so the config owns the record on every early return below.
        c.questions.append(question);
        if (!second.next())
            return stop(tmpl14ReadTr("Nenalezen tag /question."));
        if (xml.isCharacters())
            question->text = xml.text().toString().trimmed();
        // A question element without content is closed already, and the loop is then skipped.
        bool questionClosed = xml.isEndElement() && xml.name() == QLatin1String("question");
        while (!questionClosed) {
            if (xml.isStartElement() && xml.name() == QLatin1String("answer")) {
                const QString character = second.attribute(QStringLiteral("char"));
                // Stricter than tmpl14Letter, which would turn a bad letter into "_": an empty or
                // overlong attribute stops the reading.
                if (character.size() != 1 && !tmpl14IsChLetter(character))
                    return stop(tmpl14ReadTr("Odpověď nemá vyplněný znak."));
                Tmpl14AnswerData answer;
                answer.letter = character;
                // Case does not matter, so an answer "a" is right for the letter "A" of the word.
                // Every answer of the question that has this letter is marked.
                answer.right = character.toLower() == letter.toLower();
                bool ok = false;
                answer.text = second.elementText(&ok).trimmed();
                // Added before the check, so the text read up to a break in the file is kept.
                question->answers.append(answer);
                if (!ok)
                    return stop(tmpl14ReadTr("Nenalezen tag /question."));
            }
            if (!second.next())
                return stop(tmpl14ReadTr("Nenalezen tag /question."));
            questionClosed = xml.isEndElement() && xml.name() == QLatin1String("question");
        }
        p = n;
    }
    if (!areaClosed)
        return stop(tmpl14ReadTr("Nenalezen tag /question_area."));
    // The opposite case of the check in the loop: a word "ABC" with two questions ends with p at 2
    // and not 3.
    if (p != word.size())
        return stop(tmpl14ReadTr("Tajenka je delší než počet otázek."));

    // The timer has to come before the counter, as both are searched for with the same reader.
    if (!second.toStart(QStringLiteral("timer")))
        return stop(tmpl14ReadTr("Nenalezen tag timer."));
    c.showTimer = second.attribute(QStringLiteral("show")) == QLatin1String("on");
    if (!second.toStart(QStringLiteral("counter")))
        return stop(tmpl14ReadTr("Nenalezen tag counter."));
    c.showCounter = second.attribute(QStringLiteral("show")) == QLatin1String("on");
    // Reached only when nothing stopped the reading. A missing task leaves its message in the list
    // and still counts as complete.
    result.complete = true;
    return result;
}

} // namespace zt

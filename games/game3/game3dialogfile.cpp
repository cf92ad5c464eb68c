// game3_config.xml: the writer and the reader of the car game configurator.
#include "games/game3/game3dialog.h"

#include "games/game3/game3dialogmodel.h"
#include "templates/frame/gameconfigxml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QXmlStreamReader>

namespace zt {

namespace {

// Elements nested deeper than this end the reading as a malformed file.
const int kGame3MaxDepth = 16;

// The reader's flag lambda accepts exactly "true", so the spelling here has to stay in lower case;
// any other text would be read back as false.
QString game3fileFlag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString game3fileNumber(const QSpinBox *box)
{
    return QString::number(box->value());
}

// <name a="v" ... /> on a line of its own.
QString game3fileEmpty(const QString &name, const QList<QPair<QString, QString>> &attributes)
{
    // No space is put between the name and the first attribute: gameXmlAttribute brings its own
    // leading one, which configXml has to cut off once for the root element.
    QString out = QLatin1Char('<') + name;
    for (const auto &attribute : attributes)
        out += gameXmlAttribute(attribute.first, attribute.second);
    return out + QStringLiteral(" />\n");
}

// A speed of the file: one that is missing, unreadable or not above 0 keeps
// the box's value.
void game3fileSpeed(QSpinBox *box, const QStringRef &value)
{
    // A speed of "0" or "-3" leaves the box as it was, while "40" is set; the spin box itself then
    // holds the number inside its own range.
    const int speed = gameXmlInt(value.toString());
    if (speed > 0)
        box->setValue(speed);
}

} // namespace

// Writes one text of the menu in the form readMenuText takes apart: font, size and colour as
// attributes, the wording as the element's content. A font sized in pixels has a point size of -1,
// which is written as it is and which the reader ignores.
QString Game3Dialog::menuTextXml(const char *name, const QFont &font, const QColor &colour,
                                 const QString &text) const
{
    return QLatin1Char('<') + QLatin1String(name) + gameXmlAttribute(QStringLiteral("font"), font.family())
           + gameXmlAttribute(QStringLiteral("size"), QString::number(font.pointSize()))
           + gameXmlAttribute(QStringLiteral("color"), game3ColourName(colour)) + QLatin1Char('>')
           + gameXmlText(text) + QStringLiteral("</") + QLatin1String(name) + QStringLiteral(">\n");
}

// Builds the arithmetic section in two passes over the same four check boxes: first the string of
// signs, then one element of numbers per ticked operation. With addition and division ticked the
// result is operations="+/" followed by an add and a divide element.
QString Game3Dialog::mathXml() const
{
    const Ui_Game3Dialog &ui = *m_ui;
    QString operations;
    if (ui.cbAdd->isChecked())
        operations += QLatin1Char('+');
    if (ui.cbSubtract->isChecked())
        operations += QLatin1Char('-');
    if (ui.cbMultiply->isChecked())
        operations += QLatin1Char('x');
    if (ui.cbDivide->isChecked())
        operations += QLatin1Char('/');
    // The signs are the part that ticks the boxes again in readMath; the elements below only carry
    // the numbers. A new operation therefore needs both a sign and an element, here and in the
    // reader.
    QString out = QStringLiteral("<math") + gameXmlAttribute(QStringLiteral("operations"), operations)
                  + QStringLiteral(">\n");
    // The numbers of an unticked operation are left out of the file, so after reading it back
    // those boxes keep whatever they held before.
    if (ui.cbAdd->isChecked())
        out += game3fileEmpty(QStringLiteral("add"), {{QStringLiteral("min"), game3fileNumber(ui.sbAddMin)},
                                                      {QStringLiteral("max"), game3fileNumber(ui.sbAddMax)},
                                                      {QStringLiteral("over_ten"),
                                                       game3fileFlag(ui.cbAddOverTen->isChecked())}});
    if (ui.cbSubtract->isChecked())
        out += game3fileEmpty(QStringLiteral("subtract"),
                              {{QStringLiteral("first_min"), game3fileNumber(ui.sbSubtractFirstMin)},
                               {QStringLiteral("first_max"), game3fileNumber(ui.sbSubtractFirstMax)},
                               {QStringLiteral("second_min"), game3fileNumber(ui.sbSubtractSecondMin)},
                               {QStringLiteral("second_max"), game3fileNumber(ui.sbSubtractSecondMax)},
                               {QStringLiteral("negative"), game3fileFlag(ui.cbSubtractNegative->isChecked())}});
    if (ui.cbMultiply->isChecked())
        out += game3fileEmpty(QStringLiteral("multiply"),
                              {{QStringLiteral("min"), game3fileNumber(ui.sbMultiplyMin)},
                               {QStringLiteral("max"), game3fileNumber(ui.sbMultiplyMax)}});
    if (ui.cbDivide->isChecked())
        out += game3fileEmpty(QStringLiteral("divide"),
                              {{QStringLiteral("first_min"), game3fileNumber(ui.sbDivideFirstMin)},
                               {QStringLiteral("first_max"), game3fileNumber(ui.sbDivideFirstMax)},
                               {QStringLiteral("second_min"), game3fileNumber(ui.sbDivideSecondMin)},
                               {QStringLiteral("second_max"), game3fileNumber(ui.sbDivideSecondMax)},
                               {QStringLiteral("float"), game3fileFlag(ui.cbDivideFloat->isChecked())}});
    return out + QStringLiteral("</math>\n\n");
}

// Writes the questions from m_questions, not from the table on the form, in list order; the reader
// appends them in the same order. A question without text or without answers is still written.
QString Game3Dialog::questionsXml() const
{
    QString out = QStringLiteral("<questions>\n");
    for (const Game3Question &question : m_questions) {
        out += QStringLiteral("<question") + gameXmlAttribute(QStringLiteral("src"), question.text)
               + QStringLiteral(">\n");
        for (const Game3Answer &answer : question.answers) {
            // An answer without text is dropped together with its correct flag. Answers "a", ""
            // and "b" come back as two, so the position of an answer is not kept across saving.
            if (!answer.text.isEmpty())
                out += game3fileEmpty(QStringLiteral("answer"), {{QStringLiteral("src"), answer.text},
                                                                 {QStringLiteral("correct"),
                                                                  game3fileFlag(answer.correct)}});
        }
        out += QStringLiteral("</question>\n");
    }
    return out + QStringLiteral("</questions>\n\n");
}

// Puts the whole file together from the form and the colour and font members: the root element,
// menu, car and item, then the arithmetic and question sections if they are ticked. Nothing on the
// form is changed.
QString Game3Dialog::configXml() const
{
    const Ui_Game3Dialog &ui = *m_ui;
    // The opening already ends with the space before the first attribute, so mid(1) takes away the
    // one that gameXmlAttribute puts in front.
    QString out = gameConfigOpening(3) + gameXmlAttribute(QStringLiteral("background"), ui.leBg->text()).mid(1)
                  + gameXmlAttribute(QStringLiteral("background_color"), game3ColourName(m_backgroundColor))
                  + gameXmlAttribute(QStringLiteral("lanes"), game3fileNumber(ui.sbLanes))
                  + gameXmlAttribute(QStringLiteral("speed"), game3fileNumber(ui.sbRoadSpeed))
                  + gameXmlAttribute(QStringLiteral("speed_min"), game3fileNumber(ui.sbRoadSpeedMin))
                  + gameXmlAttribute(QStringLiteral("speed_max"), game3fileNumber(ui.sbRoadSpeedMax))
                  + gameXmlAttribute(QStringLiteral("view"), ui.rbViewTop->isChecked() ? QStringLiteral("top")
                                                                                       : QStringLiteral("behind"))
                  + QStringLiteral(">\n\n");
    out += QStringLiteral("<menu") + gameXmlAttribute(QStringLiteral("background"), ui.menuBg->text())
           + gameXmlAttribute(QStringLiteral("background_color"), game3ColourName(m_menuColor)) + QStringLiteral(">\n");
    out += menuTextXml("header", m_headerFont, m_headerColor, ui.header->text());
    out += menuTextXml("todo", m_todoFont, m_todoColor, ui.todo->text());
    out += menuTextXml("play", m_playFont, m_playColor, ui.playText->text());
    out += QStringLiteral("</menu>\n\n");
    out += QStringLiteral("<car") + gameXmlAttribute(QStringLiteral("fuel_max"), game3fileNumber(ui.sbFuelMax))
           + gameXmlAttribute(QStringLiteral("fuel_bonus"), game3fileNumber(ui.sbFuelBonus))
           + gameXmlAttribute(QStringLiteral("fuel_penalty"), game3fileNumber(ui.sbFuelPenalty))
           + gameXmlAttribute(QStringLiteral("speed"), game3fileNumber(ui.sbCarSpeed)) + QStringLiteral("/>\n\n");
    // The order matches the entries of cbAnswerType: the reader turns image, circle and square
    // back into the indexes 0, 1 and 2.
    static const char *const kTypes[] = {"image", "circle", "square"};
    // A combo box without a choice has the index -1, which becomes 0 and so "image"; the bound
    // also keeps the index inside kTypes.
    const int type = qBound(0, ui.cbAnswerType->currentIndex(), 2);
    out += QStringLiteral("<item") + gameXmlAttribute(QStringLiteral("type"), QLatin1String(kTypes[type]));
    // Only the attribute that belongs to the type is written: the picture for an image, the colour
    // for a circle or square. The other setting is not saved.
    out += type == 0 ? gameXmlAttribute(QStringLiteral("src"), ui.answerImage->text())
                     : gameXmlAttribute(QStringLiteral("color"), game3ColourName(m_answerColor));
    out += QStringLiteral("/>\n\n");
    // The presence of a section is what stores its tick, as the reader ticks cbMath and
    // cbQuestions on meeting the element. Questions entered while the box is off therefore do not
    // reach the file.
    if (ui.cbMath->isChecked())
        out += mathXml();
    if (ui.cbQuestions->isChecked())
        out += questionsXml();
    return out + QStringLiteral("</game>");
}

// Starts the reading at depth 0 and goes on until the end of endName, the element whose content is
// wanted.
void Game3Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    // A reload starts from no questions and no arithmetic, so that what the
    // file no longer holds does not come back.
    clearQuestions();
    // The reading ticks cbMath and cbQuestions but never unticks them, so a file without these
    // sections relies on this loop to turn them off.
    for (QCheckBox *box : {m_ui->cbMath, m_ui->cbQuestions, m_ui->cbAdd, m_ui->cbSubtract, m_ui->cbMultiply,
                           m_ui->cbDivide})
        box->setChecked(false);
    readElement(reader, endName, 0);
}

// Reads the children of parent until its end tag and calls itself for those that have children of
// their own. Each branch has to leave the reader on the end tag of its own element, through a
// nested call, skipToEndElement or readElementText; otherwise the loop would take the rest of that
// element for children of parent.
void Game3Dialog::readElement(QXmlStreamReader &reader, const QString &parent, int depth)
{
    // The answers of a question are read at depth 3 at the most in a file as configXml writes it,
    // far below the limit. Raising an error also stops the outer calls, since atEnd() is true once
    // the reader has failed.
    if (depth > kGame3MaxDepth) {
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // A broken file ends the reading here without a result value; the error stays in the
        // reader, and what was read before it stays on the form.
        if (token == QXmlStreamReader::EndDocument || reader.hasError())
            return;
        // Comparing names is enough, because an element of the same name nested inside has already
        // had its end tag consumed by its own branch.
        if (token == QXmlStreamReader::EndElement && reader.name() == parent)
            return;
        // White space, comments and other text between the elements are passed over.
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The name and the attributes are copied, since both are needed after the reader has moved
        // on: the nested call compares end tags with this name.
        const QString name = reader.name().toString();
        const QXmlStreamAttributes a = reader.attributes();
        auto text = [&a](const char *attribute) { return a.value(QLatin1String(attribute)).toString(); };
        auto number = [&a](const char *attribute) { return gameXmlInt(a.value(QLatin1String(attribute)).toString()); };
        // A missing attribute counts as false, and so does "1" or "TRUE".
        auto flag = [&a](const char *attribute) { return a.value(QLatin1String(attribute)) == QLatin1String("true"); };
        // Short names such as "play" or "add" mean something only under the right parent;
        // elsewhere they fall through to the last branch and are skipped.
        const bool inMenu = parent == QLatin1String("menu");
        const bool inMath = parent == QLatin1String("math");
        // The attributes are taken first, because the reader drops them as soon as the nested call
        // reads the next token.
        if (name == QLatin1String("game")) {
            readGame(reader);
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("menu")) {
            m_ui->menuBg->setText(text("background"));
            m_menuColor = QColor(text("background_color"));
            paintGame3ColorButton(m_ui->btnMenuColor, m_menuColor);
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("header") && inMenu) {
            // No skip follows, as readMenuText itself reads up to the end tag.
            readMenuText(reader, m_headerFont, m_headerColor, m_ui->btnHeaderColor, m_ui->header);
        } else if (name == QLatin1String("todo") && inMenu) {
            readMenuText(reader, m_todoFont, m_todoColor, m_ui->btnTodoColor, m_ui->todo);
        } else if (name == QLatin1String("play") && inMenu) {
            readMenuText(reader, m_playFont, m_playColor, m_ui->btnPlayColor, m_ui->playText);
        } else if (name == QLatin1String("car")) {
            m_ui->sbFuelMax->setValue(number("fuel_max"));
            m_ui->sbFuelBonus->setValue(number("fuel_bonus"));
            m_ui->sbFuelPenalty->setValue(number("fuel_penalty"));
            // Unlike the three fuel numbers, a speed that is missing or not above 0 leaves the box
            // alone.
            game3fileSpeed(m_ui->sbCarSpeed, a.value(QLatin1String("speed")));
            // An empty element such as the car written by configXml still yields an end tag token,
            // so it has to be consumed too.
            skipToEndElement(reader, name);
        } else if (name == QLatin1String("item")) {
            const QString type = text("type");
            // The indexes have to agree with kTypes in configXml. An unknown type leaves the
            // choice as it is.
            if (type == QLatin1String("image"))
                m_ui->cbAnswerType->setCurrentIndex(0);
            else if (type == QLatin1String("circle"))
                m_ui->cbAnswerType->setCurrentIndex(1);
            else if (type == QLatin1String("square"))
                m_ui->cbAnswerType->setCurrentIndex(2);
            if (type == QLatin1String("circle") || type == QLatin1String("square")) {
                m_answerColor = QColor(text("color"));
                paintGame3ColorButton(m_ui->btnAnswerColor, m_answerColor);
            } else {
                m_ui->answerImage->setText(text("src"));
            }
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("questions")) {
            // The element alone ticks the box, even if it holds no question.
            m_ui->cbQuestions->setChecked(true);
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("math")) {
            readMath(reader);
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("add") && inMath) {
            m_ui->sbAddMin->setValue(number("min"));
            m_ui->sbAddMax->setValue(number("max"));
            m_ui->cbAddOverTen->setChecked(flag("over_ten"));
            skipToEndElement(reader, name);
        } else if (name == QLatin1String("subtract") && inMath) {
            m_ui->sbSubtractFirstMin->setValue(number("first_min"));
            m_ui->sbSubtractFirstMax->setValue(number("first_max"));
            m_ui->sbSubtractSecondMin->setValue(number("second_min"));
            m_ui->sbSubtractSecondMax->setValue(number("second_max"));
            m_ui->cbSubtractNegative->setChecked(flag("negative"));
            skipToEndElement(reader, name);
        } else if (name == QLatin1String("multiply") && inMath) {
            m_ui->sbMultiplyMin->setValue(number("min"));
            m_ui->sbMultiplyMax->setValue(number("max"));
            skipToEndElement(reader, name);
        } else if (name == QLatin1String("divide") && inMath) {
            m_ui->sbDivideFirstMin->setValue(number("first_min"));
            m_ui->sbDivideFirstMax->setValue(number("first_max"));
            m_ui->sbDivideSecondMin->setValue(number("second_min"));
            m_ui->sbDivideSecondMax->setValue(number("second_max"));
            m_ui->cbDivideFloat->setChecked(flag("float"));
            skipToEndElement(reader, name);
        } else if (name == QLatin1String("question") && parent == QLatin1String("questions")) {
            // The question goes into the list without answers, and its table row is added in the
            // same step. The nested call then fills in the answers, so the question has to be in
            // the list before it starts.
            Game3Question question;
            question.text = text("src");
            m_questions << question;
            addQuestionRow(question.text);
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("answer") && parent == QLatin1String("question")) {
            Game3Answer answer;
            answer.text = text("src");
            answer.correct = flag("correct");
            // An answer is taken only directly inside a question, whose branch has just appended
            // it, so the last entry is the one it belongs to. The check keeps last() from being
            // called on an empty list.
            if (!m_questions.isEmpty())
                m_questions.last().answers << answer;
            skipToEndElement(reader, name);
        } else {
            // Unknown elements, and known ones in the wrong place such as an add outside math, are
            // skipped with all they contain.
            skipToEndElement(reader, name);
        }
    }
}

// Takes over the attributes of the root element and does not move the reader, so the caller can go
// on with the children.
void Game3Dialog::readGame(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    m_ui->sbLanes->setValue(gameXmlInt(a.value(QLatin1String("lanes")).toString()));
    // The range first, then the speed, so that the speed is held inside the
    // range the file gives.
    game3fileSpeed(m_ui->sbRoadSpeedMin, a.value(QLatin1String("speed_min")));
    game3fileSpeed(m_ui->sbRoadSpeedMax, a.value(QLatin1String("speed_max")));
    // setValue announces a change only when the number differs, so the handlers are called
    // directly: they have to run even if the file repeats the range already in the boxes.
    on_sbRoadSpeedMin_valueChanged(m_ui->sbRoadSpeedMin->value());
    on_sbRoadSpeedMax_valueChanged(m_ui->sbRoadSpeedMax->value());
    game3fileSpeed(m_ui->sbRoadSpeed, a.value(QLatin1String("speed")));
    m_ui->leBg->setText(a.value(QLatin1String("background")).toString());
    m_backgroundColor = QColor(a.value(QLatin1String("background_color")).toString());
    paintGame3ColorButton(m_ui->btnBgColor, m_backgroundColor);
    // The reference points into the attributes held in a, so that copy must live as long as view
    // is used. A value other than the two leaves the radio buttons alone.
    const QStringRef view = a.value(QLatin1String("view"));
    if (view == QLatin1String("top"))
        m_ui->rbViewTop->setChecked(true);
    else if (view == QLatin1String("behind"))
        m_ui->rbViewBehind->setChecked(true);
}

// Reverses menuTextXml for one text. The font and the colour are references to the dialog's
// members, which configXml later writes from, so they are set along with the button and the edit.
void Game3Dialog::readMenuText(QXmlStreamReader &reader, QFont &font, QColor &colour, QPushButton *button,
                               QLineEdit *edit)
{
    const QXmlStreamAttributes a = reader.attributes();
    font.setFamily(a.value(QLatin1String("font")).toString());
    const int size = gameXmlInt(a.value(QLatin1String("size")).toString());
    // QFont accepts only point sizes above 0; a missing size or the -1 of a pixel font keeps the
    // present one.
    if (size > 0)
        font.setPointSize(size);
    colour = QColor(a.value(QLatin1String("color")).toString());
    paintGame3ColorButton(button, colour);
    // This comes last because it moves the reader to the end tag, where the attributes are gone. A
    // child element inside the text raises an error, which ends the whole reading.
    edit->setText(reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
}

// The signs alone decide the four ticks: "+x" turns addition and multiplication on and the other
// two off, and a missing attribute turns all four off. An add element without its sign still fills
// its boxes but leaves the operation unticked.
void Game3Dialog::readMath(QXmlStreamReader &reader)
{
    const QString operations = reader.attributes().value(QLatin1String("operations")).toString();
    m_ui->cbMath->setChecked(true);
    m_ui->cbAdd->setChecked(operations.contains(QLatin1Char('+')));
    m_ui->cbSubtract->setChecked(operations.contains(QLatin1Char('-')));
    m_ui->cbMultiply->setChecked(operations.contains(QLatin1Char('x')));
    m_ui->cbDivide->setChecked(operations.contains(QLatin1Char('/')));
}

} // namespace zt

// game3_config.xml: the writer and the reader of the car game configurator.
#include "games/car/game3dialog.h"

#include "games/car/game3dialogmodel.h"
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

QString game3fileFlag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Taken from value(), not from the box's text, so a prefix or suffix shown in the box cannot get
// into the file.
QString game3fileNumber(const QSpinBox *box)
{
    return QString::number(box->value());
}

// <name a="v" ... /> on a line of its own.
QString game3fileEmpty(const QString &name, const QList<QPair<QString, QString>> &attributes)
{
    // The attributes are joined without a separator, so each has to bring its own leading space.
    QString out = QLatin1Char('<') + name;
    for (const auto &attribute : attributes)
        out += gameXmlAttribute(attribute.first, attribute.second);
    return out + QStringLiteral(" />\n");
}

// The arithmetic of the file: each operation with its sign in "operations",
// its check box, its range attributes with their spin boxes and its option.
struct Game3fileRange {
    // A null name marks an unused slot, and both the writer and the reader test it before they
    // touch the box.
    const char *name;
    // A pointer to a member, not to a widget: the constant table is then resolved against the form
    // of whichever dialog is being written or read.
    QSpinBox *Ui_Game3Dialog::*box;
};

struct Game3fileOperation {
    const char *element;
    char sign;
    QCheckBox *Ui_Game3Dialog::*box;
    Game3fileRange ranges[4];
    // Null when the operation has no option; flagBox is then null as well and must not be
    // followed.
    const char *flag;
    QCheckBox *Ui_Game3Dialog::*flagBox;
};

using Ui = Ui_Game3Dialog;

// The one place that ties element names, signs and widgets together for both directions. Its order
// is the order of the signs and elements in the file. A new operation needs a sign of its own,
// since readMath looks for single characters.
const Game3fileOperation kGame3fileOperations[] = {
    {"add", '+', &Ui::cbAdd, {{"min", &Ui::sbAddMin}, {"max", &Ui::sbAddMax}, {}, {}}, "over_ten", &Ui::cbAddOverTen},
    {"subtract",
     '-',
     &Ui::cbSubtract,
     {{"first_min", &Ui::sbSubtractFirstMin},
      {"first_max", &Ui::sbSubtractFirstMax},
      {"second_min", &Ui::sbSubtractSecondMin},
      {"second_max", &Ui::sbSubtractSecondMax}},
     "negative",
     &Ui::cbSubtractNegative},
    {"multiply", 'x', &Ui::cbMultiply, {{"min", &Ui::sbMultiplyMin}, {"max", &Ui::sbMultiplyMax}, {}, {}}, nullptr,
     nullptr},
    {"divide",
     '/',
     &Ui::cbDivide,
     {{"first_min", &Ui::sbDivideFirstMin},
      {"first_max", &Ui::sbDivideFirstMax},
      {"second_min", &Ui::sbDivideSecondMin},
      {"second_max", &Ui::sbDivideSecondMax}},
     "float",
     &Ui::cbDivideFloat},
};

// The result points into the constant table and is never to be freed; null means the name is no
// operation, and readElement then goes on to its other branches.
const Game3fileOperation *game3fileOperation(const QString &element)
{
    for (const Game3fileOperation &operation : kGame3fileOperations) {
        if (element == QLatin1String(operation.element))
            return &operation;
    }
    return nullptr;
}

} // namespace

// The text becomes the element's content, which is where readMenuText looks for it. A font sized
// in pixels has a point size of -1; that is written as it stands, and the reader ignores sizes
// that are not above 0.
QString Game3Dialog::menuTextXml(const char *name, const QFont &font, const QColor &colour,
                                 const QString &text) const
{
    return QLatin1Char('<') + QLatin1String(name) + gameXmlAttribute(QStringLiteral("font"), font.family())
           + gameXmlAttribute(QStringLiteral("size"), QString::number(font.pointSize()))
           + gameXmlAttribute(QStringLiteral("color"), game3ColourName(colour)) + QLatin1Char('>')
           + gameXmlText(text) + QStringLiteral("</") + QLatin1String(name) + QStringLiteral(">\n");
}

// Goes through the table twice, first for the signs and then for the elements. With addition and
// multiplication ticked, operations is "+x" and the add and multiply elements follow. With nothing
// ticked, the attribute is empty and the element has no children.
QString Game3Dialog::mathXml() const
{
    const Ui_Game3Dialog &ui = *m_ui;
    QString operations;
    for (const Game3fileOperation &operation : kGame3fileOperations) {
        if ((ui.*operation.box)->isChecked())
            operations += QLatin1Char(operation.sign);
    }
    QString out = QStringLiteral("<math") + gameXmlAttribute(QStringLiteral("operations"), operations)
                  + QStringLiteral(">\n");
    for (const Game3fileOperation &operation : kGame3fileOperations) {
        // The ranges of an unticked operation are not stored, so they do not survive closing and
        // loading again.
        if (!(ui.*operation.box)->isChecked())
            continue;
        QList<QPair<QString, QString>> attributes;
        for (const Game3fileRange &range : operation.ranges) {
            if (range.name)
                attributes.append({QLatin1String(range.name), game3fileNumber(ui.*range.box)});
        }
        if (operation.flag)
            attributes.append({QLatin1String(operation.flag), game3fileFlag((ui.*operation.flagBox)->isChecked())});
        out += game3fileEmpty(QLatin1String(operation.element), attributes);
    }
    return out + QStringLiteral("</math>\n\n");
}

// A question is written even when it has no text or no answers, so the number of questions is
// kept.
QString Game3Dialog::questionsXml() const
{
    QString out = QStringLiteral("<questions>\n");
    for (const Game3Question &question : m_questions) {
        out += QStringLiteral("<question") + gameXmlAttribute(QStringLiteral("src"), question.text)
               + QStringLiteral(">\n");
        for (const Game3Answer &answer : question.answers) {
            // Rows left empty in the answers dialog are dropped here, and a tick on such a row
            // goes with them. Answers "a", "", "b" therefore come back as two, "a" and "b", and
            // fill the first two rows.
            if (!answer.text.isEmpty())
                out += game3fileEmpty(QStringLiteral("answer"), {{QStringLiteral("src"), answer.text},
                                                                 {QStringLiteral("correct"),
                                                                  game3fileFlag(answer.correct)}});
        }
        out += QStringLiteral("</question>\n");
    }
    return out + QStringLiteral("</questions>\n\n");
}

// Puts the file together from the widgets and from the colours and fonts, which live in members
// because no widget holds them. Nothing is changed or saved here, so it can be called at any time.
QString Game3Dialog::configXml() const
{
    const Ui_Game3Dialog &ui = *m_ui;
    // mid(1) takes the leading space off the first attribute only, as the opening comes directly
    // before it. Another attribute put in front would need the same treatment, and background
    // would then have to keep its space.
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
    // The order is that of the combo box entries; readElement maps the same names back to indexes
    // 0, 1 and 2, so all three places must change together.
    static const char *const kTypes[] = {"image", "circle", "square"};
    // A combo box without a selection reports -1, which becomes 0 and is written as "image"; the
    // upper bound keeps the index inside the array.
    const int type = qBound(0, ui.cbAnswerType->currentIndex(), 2);
    out += QStringLiteral("<item") + gameXmlAttribute(QStringLiteral("type"), QLatin1String(kTypes[type]));
    // An image carries its source and no colour, a shape its colour and no source, so the setting
    // of the kind not chosen is not stored.
    out += type == 0 ? gameXmlAttribute(QStringLiteral("src"), ui.answerImage->text())
                     : gameXmlAttribute(QStringLiteral("color"), game3ColourName(m_answerColor));
    out += QStringLiteral("/>\n\n");
    // An unticked kind leaves its whole section out, even if its ranges or questions are filled
    // in. The reader relies on this, since the mere presence of the section ticks the box again.
    if (ui.cbMath->isChecked())
        out += mathXml();
    if (ui.cbQuestions->isChecked())
        out += questionsXml();
    return out + QStringLiteral("</game>");
}

// Only the questions and the kind and operation boxes are reset. Any other setting keeps what the
// form shows when the file lacks its element.
void Game3Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    // A reload starts from no questions and no arithmetic, so that what the
    // file no longer holds does not come back.
    clearQuestions();
    for (QCheckBox *box : {m_ui->cbMath, m_ui->cbQuestions, m_ui->cbAdd, m_ui->cbSubtract, m_ui->cbMultiply,
                           m_ui->cbDivide})
        box->setChecked(false);
    readElement(reader, endName, 0);
}

// Reads the children of parent and calls itself for elements that have children of their own. Each
// branch must leave the reader at the end of its element, by recursion, by skipToEndElement or by
// reading the text; otherwise the loop would take inner elements for children of parent.
void Game3Dialog::readElement(QXmlStreamReader &reader, const QString &parent, int depth)
{
    // The first call has depth 0, so depths 0 to 16 are read and 17 raises the error, which also
    // ends the loops of the outer calls. Unknown elements are skipped without recursion and do not
    // count.
    if (depth > kGame3MaxDepth) {
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    while (nextChildElement(reader, parent)) {
        // Name and attributes are copied before a branch moves the reader on, because the reader's
        // own values belong to the current token only.
        const QString name = reader.name().toString();
        const QXmlStreamAttributes a = reader.attributes();
        auto text = [&a](const char *attribute) { return a.value(QLatin1String(attribute)).toString(); };
        auto number = [&a](const char *attribute) { return gameXmlInt(a.value(QLatin1String(attribute)).toString()); };
        auto flag = [&a](const char *attribute) { return a.value(QLatin1String(attribute)) == QLatin1String("true"); };
        const bool inMenu = parent == QLatin1String("menu");
        const bool inMath = parent == QLatin1String("math");
        if (name == QLatin1String("game")) {
            // Must come before the recursion, which moves the reader past the start tag and its
            // attributes.
            readGame(reader);
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("menu")) {
            m_ui->menuBg->setText(text("background"));
            // A missing or unreadable colour gives an invalid QColor, which game3ColourName turns
            // into black on the button and in the next file written.
            m_menuColor = QColor(text("background_color"));
            paintGame3ColorButton(m_ui->btnMenuColor, m_menuColor);
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("header") && inMenu) {
            readMenuText(reader, m_headerFont, m_headerColor, m_ui->btnHeaderColor, m_ui->header);
        } else if (name == QLatin1String("todo") && inMenu) {
            readMenuText(reader, m_todoFont, m_todoColor, m_ui->btnTodoColor, m_ui->todo);
        } else if (name == QLatin1String("play") && inMenu) {
            readMenuText(reader, m_playFont, m_playColor, m_ui->btnPlayColor, m_ui->playText);
        } else if (name == QLatin1String("car")) {
            m_ui->sbFuelMax->setValue(number("fuel_max"));
            m_ui->sbFuelBonus->setValue(number("fuel_bonus"));
            m_ui->sbFuelPenalty->setValue(number("fuel_penalty"));
            m_ui->sbCarSpeed->setValue(number("speed"));
            skipToEndElement(reader, name);
        } else if (name == QLatin1String("item")) {
            const QString type = text("type");
            if (type == QLatin1String("image"))
                m_ui->cbAnswerType->setCurrentIndex(0);
            else if (type == QLatin1String("circle"))
                m_ui->cbAnswerType->setCurrentIndex(1);
            else if (type == QLatin1String("square"))
                m_ui->cbAnswerType->setCurrentIndex(2);
            // An unknown type leaves the combo box alone and is treated like an image, so its src
            // still reaches the picture field.
            if (type == QLatin1String("circle") || type == QLatin1String("square")) {
                m_answerColor = QColor(text("color"));
                paintGame3ColorButton(m_ui->btnAnswerColor, m_answerColor);
            } else {
                m_ui->answerImage->setText(text("src"));
            }
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("questions")) {
            // The element alone ticks the box, even when it holds no question.
            m_ui->cbQuestions->setChecked(true);
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("math")) {
            readMath(reader);
            readElement(reader, name, depth + 1);
        } else if (const Game3fileOperation *operation = inMath ? game3fileOperation(name) : nullptr) {
            // The ranges are taken even if the sign is missing from operations: the element fills
            // the boxes, while the tick depends on the sign alone.
            for (const Game3fileRange &range : operation->ranges) {
                if (range.name)
                    (m_ui->*range.box)->setValue(number(range.name));
            }
            if (operation->flag)
                (m_ui->*operation->flagBox)->setChecked(flag(operation->flag));
            skipToEndElement(reader, name);
        } else if (name == QLatin1String("question") && parent == QLatin1String("questions")) {
            Game3Question question;
            question.text = text("src");
            // The question is appended first because addQuestionRow expects it at the end of the
            // list, and the answers read by the recursion below attach to the last question.
            m_questions << question;
            addQuestionRow(question.text);
            readElement(reader, name, depth + 1);
        } else if (name == QLatin1String("answer") && parent == QLatin1String("question")) {
            Game3Answer answer;
            answer.text = text("src");
            answer.correct = flag("correct");
            // last() requires a list that is not empty. Every answer is kept, however many lanes
            // the road has.
            if (!m_questions.isEmpty())
                m_questions.last().answers << answer;
            skipToEndElement(reader, name);
        } else {
            // Skips the element with everything inside it, so that a known name nested in an
            // unknown element is not picked up.
            skipToEndElement(reader, name);
        }
    }
}

// Reads only the attributes of the current start tag and leaves the reader where it is; the caller
// then goes on to the children.
void Game3Dialog::readGame(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    // In the file's order: the speed before its range, whose boxes bind the
    // speed only when their values change, as they do for the user. A missing
    // number reads 0, which each box raises into its range.
    const QPair<const char *, QSpinBox *> numbers[] = {{"lanes", m_ui->sbLanes},
                                                       {"speed", m_ui->sbRoadSpeed},
                                                       {"speed_min", m_ui->sbRoadSpeedMin},
                                                       {"speed_max", m_ui->sbRoadSpeedMax}};
    for (const auto &number : numbers)
        number.second->setValue(gameXmlInt(a.value(QLatin1String(number.first)).toString()));
    m_ui->leBg->setText(a.value(QLatin1String("background")).toString());
    m_backgroundColor = QColor(a.value(QLatin1String("background_color")).toString());
    paintGame3ColorButton(m_ui->btnBgColor, m_backgroundColor);
    // Any other value leaves the chosen view as it was.
    const QStringRef view = a.value(QLatin1String("view"));
    if (view == QLatin1String("top"))
        m_ui->rbViewTop->setChecked(true);
    else if (view == QLatin1String("behind"))
        m_ui->rbViewBehind->setChecked(true);
}

// Unlike readGame and readMath, this uses up the whole element, so the caller must neither recurse
// nor skip afterwards. The attributes have to be taken first, as reading the text moves the reader
// to the end tag.
void Game3Dialog::readMenuText(QXmlStreamReader &reader, QFont &font, QColor &colour, QPushButton *button,
                               QLineEdit *edit)
{
    const QXmlStreamAttributes a = reader.attributes();
    font.setFamily(a.value(QLatin1String("font")).toString());
    const int size = gameXmlInt(a.value(QLatin1String("size")).toString());
    // QFont accepts only point sizes above 0. A missing size, or the -1 of a font sized in pixels,
    // keeps the present one.
    if (size > 0)
        font.setPointSize(size);
    colour = QColor(a.value(QLatin1String("color")).toString());
    paintGame3ColorButton(button, colour);
    // An element inside the text raises a reader error, which ends the reading of the rest of the
    // file.
    edit->setText(reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
}

// Sets every operation box both ways: "+x" ticks addition and multiplication and unticks the other
// two. The search is case-sensitive, so multiplication needs the small letter x. The ranges come
// later, from the child elements.
void Game3Dialog::readMath(QXmlStreamReader &reader)
{
    const QString operations = reader.attributes().value(QLatin1String("operations")).toString();
    m_ui->cbMath->setChecked(true);
    for (const Game3fileOperation &operation : kGame3fileOperations)
        (m_ui->*operation.box)->setChecked(operations.contains(QLatin1Char(operation.sign)));
}

} // namespace zt

// game1_config.xml: the writer and the reader of the caterpillar configurator.
#include "games/caterpillar/game1dialog.h"

#include "common/dialogs/modaldialogs.h"
#include "games/caterpillar/game1dialogmodel.h"
#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QXmlStreamReader>

namespace zt {

namespace {

// Elements nested deeper than this end the reading as a malformed file.
const int kGame1MaxDepth = 16;

// Written as the exact word the reader compares with: every flag below is read as on for "true"
// and as off for anything else, a missing attribute included.
QString game1configFlag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// QColor::name() gives six digits and drops the alpha, so #80FF0000 is stored as #ff0000. An
// invalid colour, which readHeaderLine can leave behind for an unknown name, is stored as black.
QString game1configSix(const QColor &colour)
{
    return colour.isValid() ? colour.name() : QStringLiteral("#000000");
}

// One element on one line: <name a="v" ... />
QString game1configElement(const QString &name, const QList<QPair<QString, QString>> &attributes)
{
    // Nothing is put between the name and the attributes here, so each string from
    // gameXmlAttribute has to bring its own leading space. The attributes keep the order of the
    // list.
    QString out = QLatin1Char('<') + name;
    for (const auto &attribute : attributes)
        out += gameXmlAttribute(attribute.first, attribute.second);
    return out + QStringLiteral(" />\n");
}

QString game1configNumber(int value)
{
    return QString::number(value);
}

} // namespace

// With the box unticked no header element is written at all. The reader relies on that: it ticks
// the box when it meets a header-widget element and never unticks it.
QString Game1Dialog::headerXml() const
{
    return m_ui->cbShowHeader->isChecked() ? m_headerDialog->headerWidgetXml() : QString();
}

// The value "0" stands for movement switched off. readDifficulty turns it back into an unticked
// box, while any other number ticks the box and becomes its interval.
QString Game1Dialog::customText() const
{
    return m_ui->cbAutoMove->isChecked() ? m_ui->sbDifficulty->text() : QStringLiteral("0");
}

// Writes one level as an item element with a part element for each of its parts. A type other than
// text or image still gets its item with all its attributes, but no parts.
QString Game1Dialog::choiceXml(const Game1Choice &stored) const
{
    // A copy, because the method is const and the split below must not reach the stored level.
    Game1Choice choice = stored;
    const bool text = choice.type == QLatin1String("text");
    const bool image = choice.type == QLatin1String("image");
    // A level read from an item with a src attribute and no part elements has text but no parts.
    // The text itself is not written, only the parts are, so without this split such a level would
    // be saved without its word.
    if (text && choice.parts.isEmpty())
        game1SplitText(choice);
    QString out = QStringLiteral("<item") + gameXmlAttribute(QStringLiteral("type"), choice.type)
                  + gameXmlAttribute(QStringLiteral("header"), choice.header)
                  + gameXmlAttribute(QStringLiteral("header_type"),
                                     choice.headerIsImage ? QStringLiteral("image") : QStringLiteral("text"))
                  + gameXmlAttribute(QStringLiteral("sound"), choice.sound)
                  + gameXmlAttribute(QStringLiteral("bad_count"), game1configNumber(choice.badCount))
                  + QStringLiteral(">\n");
    if (text || image) {
        // The attribute name depends on the type, and readPart looks for the same one: value for
        // text, src for a picture. QList::value() gives an empty string past the end, so with
        // three parts and two sounds the third part gets an empty sound rather than an index out
        // of range.
        for (int i = 0; i < choice.parts.size(); ++i)
            out += game1configElement(QStringLiteral("part"),
                                      {{text ? QStringLiteral("value") : QStringLiteral("src"), choice.parts.at(i)},
                                       {QStringLiteral("sound"), choice.partSounds.value(i)}});
    }
    return out + QStringLiteral("</item>\n");
}

// Builds the whole file as one string from the state of the widgets plus the colours, fonts and
// levels kept in members. The names and values here must match those in readElements and its
// helpers, since a changed name would be skipped or read as empty on the next load.
QString Game1Dialog::configXml() const
{
    const Ui_Game1Dialog &ui = *m_ui;
    // gameConfigOpening leaves the root tag open, so the attributes can follow and the last one
    // closes it. The version decides how the file is read back: above 1, the grid comes from its
    // own element and the background colour from background_color. That colour is written with its
    // alpha, unlike the font colour.
    QString out = gameConfigOpening(1) + QStringLiteral("version=\"2\"")
                  + gameXmlAttribute(QStringLiteral("wrap"), game1configFlag(ui.cbWrap->isChecked()))
                  + gameXmlAttribute(QStringLiteral("background"), ui.bgImg->text())
                  + gameXmlAttribute(QStringLiteral("background_color"), m_backgroundColor.name(QColor::HexArgb))
                  + gameXmlAttribute(QStringLiteral("in_order"), game1configFlag(ui.cbInOrder->isChecked()))
                  + gameXmlAttribute(QStringLiteral("font"), m_font.family())
                  + gameXmlAttribute(QStringLiteral("font_color"), m_fontColor.name()) + QStringLiteral(">\n\n");
    out += headerXml();
    out += game1configElement(QStringLiteral("difficulty"),
                              {{QStringLiteral("menu"), game1configFlag(ui.cbShowMenu->isChecked())},
                               {QStringLiteral("menu_header"), ui.menuHeader->text()},
                               {QStringLiteral("custom"), customText()},
                               {QStringLiteral("speed1"), game1configNumber(ui.sbSpeed1->value())},
                               {QStringLiteral("speed2"), game1configNumber(ui.sbSpeed2->value())},
                               {QStringLiteral("speed3"), game1configNumber(ui.sbSpeed3->value())}})
           + QLatin1Char('\n');
    out += game1configElement(QStringLiteral("header"),
                              {{QStringLiteral("src"), ui.header->text()},
                               {QStringLiteral("font"), m_headerFont.family()},
                               {QStringLiteral("size"), game1configNumber(ui.sbHeaderSize->value())},
                               {QStringLiteral("color"), game1configSix(m_headerColor)},
                               {QStringLiteral("background_color"), game1configSix(m_headerBackgroundColor)},
                               {QStringLiteral("show"), game1configFlag(ui.gbHeader->isChecked())}})
           + QLatin1Char('\n');
    // left and top are constants with no widget behind them, and the reader does not look at them.
    out += game1configElement(QStringLiteral("worm"),
                              {{QStringLiteral("grow"), game1configFlag(ui.cbGrow->isChecked())},
                               {QStringLiteral("size"), game1configNumber(ui.sbLength->value())},
                               {QStringLiteral("left"), QStringLiteral("0")},
                               {QStringLiteral("top"), QStringLiteral("0")},
                               {QStringLiteral("show_legs"), game1configFlag(ui.cbLegs->isChecked())}})
           + QLatin1Char('\n');
    out += game1configElement(QStringLiteral("grid"),
                              {{QStringLiteral("show"), game1configFlag(ui.cbGridShow->isChecked())},
                               {QStringLiteral("width"), game1configNumber(ui.sbGridWidth->value())},
                               {QStringLiteral("height"), game1configNumber(ui.sbGridHeight->value())}})
           + QLatin1Char('\n');
    out += game1configElement(QStringLiteral("final_item"), {{QStringLiteral("win"), ui.finalItem->text()},
                                                             {QStringLiteral("loss"), ui.failItem->text()},
                                                             {QStringLiteral("winText"), ui.finalText->text()},
                                                             {QStringLiteral("lossText"), ui.failText->text()}});
    // Exactly one of three words is stored. If neither of the two tested buttons is on, the type
    // is "off", which the reader maps to the third button through its final else.
    const QString type = ui.rbWord->isChecked()    ? QStringLiteral("item")
                         : ui.rbParts->isChecked() ? QStringLiteral("part")
                                                   : QStringLiteral("off");
    out += game1configElement(QStringLiteral("sounds"),
                              {{QStringLiteral("correct"), ui.sndCorrect->text()},
                               {QStringLiteral("wrong"), ui.sndWrong->text()},
                               {QStringLiteral("collision"), ui.sndCollision->text()},
                               {QStringLiteral("delay"), game1configNumber(ui.sbAudioDelay->value())},
                               {QStringLiteral("type"), type}})
           + QLatin1Char('\n');
    out += QStringLiteral("<choice_list>\n");
    // The order of the list is the order in the file, so levels moved up or down in the table keep
    // their new place after a reload.
    for (const Game1Choice &choice : m_choices)
        out += choiceXml(choice);
    out += QStringLiteral("</choice_list>\n</game>");
    return out;
}

bool Game1Dialog::skipToEndTag(QXmlStreamReader &reader, const QString &name)
{
    return skipToEndElement(reader, name);
}

// Starts the descent at depth 0, which makes the root game element's own content depth 1.
void Game1Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    readElements(reader, endName, 0);
}

void Game1Dialog::showOldVersion()
{
    modalInformation(nullptr, tr("Chyba"), tr("Zjištěna stará verze konfiguračního souboru."));
}

// Reads tokens until the end tag of the parent and calls itself for elements whose children
// matter: game, worm, choice_list and item. The parent's name serves as the state, so an item
// counts only inside choice_list and a part only inside item. Elements that fit no branch are
// skipped whole, which lets files with unknown additions load.
void Game1Dialog::readElements(QXmlStreamReader &reader, const QString &parent, int depth)
{
    // A game element is accepted under any parent, so nested ones could otherwise recurse without
    // end. The content of the first is read at depth 1, that of the sixteenth at depth 16, and a
    // seventeenth raises the error. After raiseError the reader reports atEnd(), so the loops of
    // all the callers stop too.
    if (depth > kGame1MaxDepth) {
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    // Kept per call: a worm with ten segments shows the message once, for its first segment, and
    // the other nine are skipped in silence. The call that reads the game element has a flag of
    // its own for the choices element.
    bool oldReported = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndDocument || reader.hasError())
            return;
        // The check goes by name alone, so every branch has to consume its own element fully. An
        // end tag left over from a nested element of the same name would end this call too early.
        // An element written as <worm /> also yields an end tag, so it needs no special case.
        if (token == QXmlStreamReader::EndElement && reader.name() == parent)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // A copy is needed: reader.name() refers to the current token, while this name is used
        // again after the reader has moved on, to find the matching end tag.
        const QString name = reader.name().toString();
        const bool inGame = parent == QLatin1String("game");
        const QXmlStreamAttributes a = reader.attributes();
        auto text = [&a](const char *attribute) { return a.value(QLatin1String(attribute)).toString(); };
        auto flag = [&a](const char *attribute) { return a.value(QLatin1String(attribute)) == QLatin1String("true"); };
        auto number = [&a](const char *attribute) { return gameXmlInt(a.value(QLatin1String(attribute)).toString()); };
        // True means that the branch has dealt with the rest of the element itself. Branches that
        // take only the attributes set it to false and leave the skipping to the end of the loop.
        bool handled = true;
        if (name == QLatin1String("game")) {
            // The attributes come before the children because they set m_fileVersion, which
            // decides below whether grid and segment elements are taken.
            readRootAttributes(reader);
            readElements(reader, QStringLiteral("game"), depth + 1);
        } else if (name == QLatin1String("header-widget") && inGame) {
            m_ui->cbShowHeader->setChecked(true);
            m_headerDialog->readHeaderWidget(reader);
        } else if (name == QLatin1String("difficulty") && inGame) {
            readDifficulty(reader);
            handled = false;
        } else if (name == QLatin1String("worm") && inGame) {
            m_ui->cbGrow->setChecked(flag("grow"));
            m_ui->sbLength->setValue(number("size"));
            m_ui->cbLegs->setChecked(flag("show_legs"));
            // The attributes are already taken. The descent is there to find segment elements, the
            // mark of an old file.
            readElements(reader, QStringLiteral("worm"), depth + 1);
        } else if (name == QLatin1String("segment") && parent == QLatin1String("worm") && m_fileVersion <= 1
                   && !oldReported) {
            showOldVersion();
            skipToEndTag(reader, name);
            oldReported = true;
        } else if (name == QLatin1String("grid") && inGame && m_fileVersion > 1) {
            // In files of version 1 or lower this branch is not entered. There the grid's
            // visibility is an attribute of the root, taken in readRootAttributes, and a grid
            // element is skipped.
            m_ui->cbGridShow->setChecked(flag("show"));
            m_ui->sbGridWidth->setValue(number("width"));
            m_ui->sbGridHeight->setValue(number("height"));
            handled = false;
        } else if (name == QLatin1String("final_item") && inGame) {
            m_ui->finalItem->setText(text("win"));
            m_ui->failItem->setText(text("loss"));
            m_ui->finalText->setText(text("winText"));
            m_ui->failText->setText(text("lossText"));
            skipToEndTag(reader, name);
        } else if (name == QLatin1String("sounds") && inGame) {
            m_ui->sndCorrect->setText(text("correct"));
            m_ui->sndWrong->setText(text("wrong"));
            m_ui->sndCollision->setText(text("collision"));
            m_ui->sbAudioDelay->setValue(number("delay"));
            const QString type = text("type");
            if (type == QLatin1String("item"))
                m_ui->rbWord->setChecked(true);
            else if (type == QLatin1String("part"))
                m_ui->rbParts->setChecked(true);
            else
                m_ui->rbNothing->setChecked(true);
            skipToEndTag(reader, name);
        } else if (name == QLatin1String("choice_list") && inGame) {
            readElements(reader, QStringLiteral("choice_list"), depth + 1);
        } else if (name == QLatin1String("item") && parent == QLatin1String("choice_list")) {
            // A level beyond the cap is passed over together with its parts. Descending into it
            // anyway would offer its parts to readPart, which adds to the last level in the list.
            if (readItem(reader))
                readElements(reader, QStringLiteral("item"), depth + 1);
            else
                skipToEndTag(reader, name);
        } else if (name == QLatin1String("part") && parent == QLatin1String("item")) {
            readPart(reader);
            skipToEndTag(reader, name);
        } else if (name == QLatin1String("header") && inGame) {
            readHeaderLine(reader);
            handled = false;
        } else if (name == QLatin1String("choices") && inGame && !oldReported) {
            // Its children are met at this level and passed over.
            showOldVersion();
            oldReported = true;
        } else {
            handled = false;
        }
        // Moves past the end tag, so the next token belongs to a sibling. If the input ends first,
        // the reader is at its end and the loop stops, which is why the result is not checked.
        if (!handled)
            skipToEndTag(reader, name);
    }
}

// Takes the settings kept on the root element. The version has to be read first, since the rest of
// the method branches on it.
void Game1Dialog::readRootAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    // Without the attribute m_fileVersion keeps its value, which is 0 in a new dialog, so a file
    // that names no version is read as an old one.
    if (a.hasAttribute(QLatin1String("version")))
        m_fileVersion = gameXmlInt(a.value(QLatin1String("version")).toString());
    m_ui->cbWrap->setChecked(a.value(QLatin1String("wrap")) == QLatin1String("true"));
    const QString background = a.value(QLatin1String("background")).toString();
    m_ui->bgImg->setText(background);
    if (m_fileVersion > 1) {
        setBackgroundColor(QColor(a.value(QLatin1String("background_color")).toString()));
    } else {
        // Older files kept the movement level and the background colour on the root.
        static const int kLevels[] = {0, 500, 350, 250, 100};
        m_ui->cbShowMenu->setChecked(false);
        const int level = gameXmlInt(a.value(QLatin1String("difficulty")).toString());
        // Levels count from 1 and the table from 0: level 3 takes kLevels[2], an interval of 350,
        // and level 5 takes 100. A number outside 1 to 5 leaves the box as it was instead of
        // reading past the table.
        if (level >= 1 && level <= 5)
            m_ui->sbDifficulty->setValue(kLevels[level - 1]);
        // In old files one attribute holds either a picture or a colour name. It has already gone
        // into the picture field as it stands. Here a value that is no colour name gives an
        // invalid QColor, which setBackgroundColor ignores.
        setBackgroundColor(QColor(background));
        m_ui->cbGridShow->setChecked(a.value(QLatin1String("grid")) == QLatin1String("true"));
    }
    m_ui->cbInOrder->setChecked(a.value(QLatin1String("in_order")) == QLatin1String("true"));
    // Only the family is stored in the file, so the other properties of the font stay as they are.
    if (a.hasAttribute(QLatin1String("font")))
        m_font.setFamily(a.value(QLatin1String("font")).toString());
    const QColor fontColour(a.value(QLatin1String("font_color")).toString());
    if (fontColour.isValid()) {
        m_fontColor = fontColour;
        paintGame1ColorButton(m_ui->btnFontColor, fontColour);
    } else {
        m_fontColor = Qt::white;
    }
}

void Game1Dialog::readDifficulty(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    m_ui->cbShowMenu->setChecked(a.value(QLatin1String("menu")) == QLatin1String("true"));
    m_ui->menuHeader->setText(a.value(QLatin1String("menu_header")).toString());
    const int custom = gameXmlInt(a.value(QLatin1String("custom")).toString());
    if (custom != 0) {
        // Ticked before the value is set, so the preview ends up at the interval from the file and
        // not at the one the box held before.
        m_ui->cbAutoMove->setChecked(true);
        m_ui->sbDifficulty->setValue(custom);
    } else {
        m_ui->cbAutoMove->setChecked(false);
    }
    m_ui->sbSpeed1->setValue(gameXmlInt(a.value(QLatin1String("speed1")).toString()));
    m_ui->sbSpeed2->setValue(gameXmlInt(a.value(QLatin1String("speed2")).toString()));
    m_ui->sbSpeed3->setValue(gameXmlInt(a.value(QLatin1String("speed3")).toString()));
}

void Game1Dialog::readHeaderLine(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    m_ui->header->setText(a.value(QLatin1String("src")).toString());
    m_headerFont.setFamily(a.value(QLatin1String("font")).toString());
    // The size lives in the spin box and not in m_headerFont, and configXml takes it from there as
    // well.
    m_ui->sbHeaderSize->setValue(gameXmlInt(a.value(QLatin1String("size")).toString()));
    m_ui->gbHeader->setChecked(a.value(QLatin1String("show")) == QLatin1String("true"));
    // An unknown colour name stays invalid (written as black); its button is
    // painted only from a colour that is valid.
    m_headerColor = QColor(a.value(QLatin1String("color")).toString());
    paintGame1ColorButton(m_ui->selHdrColor, m_headerColor);
    m_headerBackgroundColor = QColor(a.value(QLatin1String("background_color")).toString());
    paintGame1ColorButton(m_ui->selHdrBgColor, m_headerBackgroundColor);
}

// Adds one level from the attributes of its item element and tells the caller whether to go on to
// the parts. False means that the list is full and nothing was added.
bool Game1Dialog::readItem(QXmlStreamReader &reader)
{
    m_itemTaken = false;
    if (m_choices.size() >= game1MaxCount)
        return false;
    const QXmlStreamAttributes a = reader.attributes();
    Game1Choice choice;
    choice.type = a.value(QLatin1String("type")).toString();
    choice.text = a.value(QLatin1String("src")).toString();
    choice.headerIsImage = a.value(QLatin1String("header_type")) == QLatin1String("image");
    choice.header = a.value(QLatin1String("header")).toString();
    choice.sound = a.value(QLatin1String("sound")).toString();
    choice.badCount = gameXmlInt(a.value(QLatin1String("bad_count")).toString());
    // The level goes into the list, and gets its table row, before its parts are known. readPart
    // then completes it in place as the last entry.
    appendChoice(choice);
    m_itemTaken = true;
    return true;
}

// Adds one part to the level that readItem has just appended. Parts and partSounds grow together,
// so the same index refers to a part and its sound. For any other type both lists stay as they
// are.
void Game1Dialog::readPart(QXmlStreamReader &reader)
{
    if (!m_itemTaken || m_choices.isEmpty())
        return;
    Game1Choice choice = m_choices.last();
    // The cap for levels also holds for the parts of one level. Further parts are dropped and the
    // level keeps those it has.
    if (choice.parts.size() >= game1MaxCount)
        return;
    const QXmlStreamAttributes a = reader.attributes();
    if (choice.type == QLatin1String("text")) {
        choice.parts << a.value(QLatin1String("value")).toString();
        choice.partSounds << a.value(QLatin1String("sound")).toString();
    } else if (choice.type == QLatin1String("image")) {
        choice.parts << a.value(QLatin1String("src")).toString();
        choice.partSounds << a.value(QLatin1String("sound")).toString();
    }
    // Run after each part and before the copy is stored, so what is derived from the parts matches
    // them when the row is redrawn.
    game1JoinParts(choice);
    m_choices.last() = choice;
    m_model->refreshRow(m_choices.size() - 1);
}

} // namespace zt

// game11_config.xml: the writer and the reader of the recognition-cards
// configurator.
#include "games/cards/game11dialog.h"

#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QXmlStreamReader>

namespace zt {

namespace {

// Elements nested deeper than this end the reading as a malformed file.
const int kGame11MaxDepth = 16;

// Both readers compare with exactly "true", so a missing attribute or another spelling reads back
// as off.
QString game11Flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// The eight-digit form keeps the alpha, and setNamedColor() takes it back: opaque red is written
// as #ffff0000.
QString game11Colour(const QColor &colour)
{
    return colour.name(QColor::HexArgb);
}

// A missing attribute reaches gameXmlInt() as an empty string.
int game11Attr(const QXmlStreamAttributes &attributes, const char *name)
{
    return gameXmlInt(attributes.value(QLatin1String(name)).toString());
}

} // namespace

// Builds the text in one pass from the widgets and members as they stand. gameConfigOpening() has
// to leave the game tag open, because attributes are appended to it until the closing bracket
// below.
QString Game11Dialog::configXml() const
{
    QString out = gameConfigOpening(11);
    out += QStringLiteral("font_family=\"") + gameXmlAttr(m_font.family()) + QLatin1Char('"');
    out += gameXmlAttribute(QStringLiteral("background-color"), game11Colour(m_backgroundColor));
    out += gameXmlAttribute(QStringLiteral("fade-color"), game11Colour(m_fadeColor));
    out += gameXmlAttribute(QStringLiteral("no_flip"), game11Flag(m_ui->cbNoFlip->isChecked()));
    out += gameXmlAttribute(QStringLiteral("card_back"), m_ui->leCardBack->text());
    out += gameXmlAttribute(QStringLiteral("final_image"), m_ui->leFinalImage->text());
    out += gameXmlAttribute(QStringLiteral("shuffle_cards"), game11Flag(m_ui->cbShuffleCards->isChecked()));
    // Game11ItemW stops reading at a version above 1, so a higher number here would leave the game
    // without its levels.
    out += gameXmlAttribute(QStringLiteral("version"), QStringLiteral("1"));
    out += QStringLiteral(">\n\n");
    // The presence of the element is the flag: the reader ticks cbShowHeader when it meets one.
    if (m_ui->cbShowHeader->isChecked())
        out += m_header->headerWidgetXml();
    // The size is stored only along with a picture; with an empty path no element is written.
    if (!m_ui->leBackButton->text().isEmpty()) {
        // The next element follows on the same line.
        out += QStringLiteral("    <back") + gameXmlAttribute(QStringLiteral("width"), QString::number(m_ui->sbBackButtonWidth->value()))
               + gameXmlAttribute(QStringLiteral("height"), QString::number(m_ui->sbBackButtonHeight->value()))
               + gameXmlAttribute(QStringLiteral("src"), m_ui->leBackButton->text()) + QStringLiteral(" />");
    }
    for (const Game11Speed &speed : m_speeds) {
        // One positive delay is enough to keep a speed: {0, 0, 300} is written, {0, 0, 0} is not.
        if (speed.show < 1 && speed.description < 1 && speed.returned < 1)
            continue;
        out += QStringLiteral("    <speed") + gameXmlAttribute(QStringLiteral("show"), QString::number(speed.show))
               + gameXmlAttribute(QStringLiteral("description"), QString::number(speed.description))
               + gameXmlAttribute(QStringLiteral("returned"), QString::number(speed.returned))
               + QStringLiteral("/>\n");
    }
    // An item carries no position of its own; its place in the sequence decides the cell. In a
    // level of width 3 the fifth item lands in the second row, second column.
    for (const Game11LevelWidgets &level : m_levels) {
        out += QStringLiteral("    <level") + gameXmlAttribute(QStringLiteral("width"), QString::number(level.widthBox->value()))
               + gameXmlAttribute(QStringLiteral("height"), QString::number(level.heightBox->value()))
               + gameXmlAttribute(QStringLiteral("final_image"), level.finalImageEdit->text())
               + gameXmlAttribute(QStringLiteral("sound"), level.soundEdit->text()) + QStringLiteral(">\n");
        for (const Game11CardData &card : level.cardLayout->cards()) {
            out += QStringLiteral("        <item") + gameXmlAttribute(QStringLiteral("src"), card.image)
                   + gameXmlAttribute(QStringLiteral("description"), card.description)
                   + gameXmlAttribute(QStringLiteral("snd_flip"), card.soundFlip)
                   + gameXmlAttribute(QStringLiteral("snd_click"), card.soundClick) + QStringLiteral(" />\n");
        }
        out += QStringLiteral("    </level>\n");
    }
    out += QStringLiteral("</game>\n");
    return out;
}

// Starts the nesting count at 0; a usual file reaches 1 inside game and 2 inside level.
void Game11Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    readElements(reader, endName, 0);
}

// Handles the children of one element and returns at the end tag called endName. Each branch must
// read past the end of its own element before the loop goes on. Elements that are unknown, or
// known but under the wrong parent, such as a level outside game, are skipped with their content.
void Game11Dialog::readElements(QXmlStreamReader &reader, const QString &endName, int depth)
{
    // A game element is accepted under any parent, so a file could nest them without end; this
    // bounds the recursion. The raised error also ends the loops of all the callers.
    if (depth >= kGame11MaxDepth) {
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == endName)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The name refers to text held by the reader and is good only until the next token, so it
        // is compared before a branch reads on, and copied for the final skip.
        const QStringRef name = reader.name();
        const QXmlStreamAttributes a = reader.attributes();
        if (name == QLatin1String("game")) {
            m_font.setFamily(a.value(QLatin1String("font_family")).toString());
            // A missing or unreadable colour stays invalid, and then the dialog keeps the colour
            // and the button style it had.
            QColor colour;
            colour.setNamedColor(a.value(QLatin1String("background-color")).toString());
            if (colour.isValid()) {
                m_backgroundColor = colour;
                m_ui->btnBgColor->setStyleSheet(colourStyle(colour));
            }
            colour = QColor();
            colour.setNamedColor(a.value(QLatin1String("fade-color")).toString());
            if (colour.isValid()) {
                m_fadeColor = colour;
                m_ui->btnFadeColor->setStyleSheet(colourStyle(colour));
            }
            m_ui->cbNoFlip->setChecked(a.value(QLatin1String("no_flip")) == QLatin1String("true"));
            m_ui->leCardBack->setText(a.value(QLatin1String("card_back")).toString());
            m_ui->leFinalImage->setText(a.value(QLatin1String("final_image")).toString());
            m_ui->cbShuffleCards->setChecked(a.value(QLatin1String("shuffle_cards")) == QLatin1String("true"));
            readElements(reader, QStringLiteral("game"), depth + 1);
        } else if (name == QLatin1String("level") && endName == QLatin1String("game")) {
            addLevelTab();
            // A copy rather than a reference: the nested reading below may append to m_levels. The
            // copy still reaches the real widgets, because it holds pointers to them.
            const Game11LevelWidgets level = m_levels.last();
            level.finalImageEdit->setText(a.value(QLatin1String("final_image")).toString());
            level.soundEdit->setText(a.value(QLatin1String("sound")).toString());
            // The boxes hold 0 to 99 and resize the grid.
            level.widthBox->setValue(game11Attr(a, "width"));
            level.heightBox->setValue(game11Attr(a, "height"));
            // m_readCards is shared by all levels: the item branch of the nested call fills it, so
            // it must be empty before each level.
            m_readCards.clear();
            readElements(reader, QStringLiteral("level"), depth + 1);
            // Comes after the boxes have sized the grid, as only existing cells are filled. In a 2
            // by 2 level a fifth item is dropped, and with three items the fourth cell keeps its
            // card.
            level.cardLayout->setCards(m_readCards);
        } else if (name == QLatin1String("item") && endName == QLatin1String("level")) {
            // The order must follow the fields of Game11CardData; all four are strings, so a swap
            // would compile unnoticed.
            m_readCards.append({a.value(QLatin1String("snd_flip")).toString(),
                                a.value(QLatin1String("snd_click")).toString(),
                                a.value(QLatin1String("description")).toString(),
                                a.value(QLatin1String("src")).toString()});
            if (!skipToEndElement(reader, QStringLiteral("item")))
                return;
        } else if (name == QLatin1String("header-widget")) {
            m_ui->cbShowHeader->setChecked(true);
            m_header->readHeaderWidget(reader);
        } else if (name == QLatin1String("speed") && endName == QLatin1String("game")) {
            // A speed comes either as three delays or as a single value, and the three win if one
            // of them is positive. A lone value of 2000 becomes {2000, 2000, 500}; with nothing
            // positive no speed is added.
            const int value = game11Attr(a, "value");
            const Game11Speed speed{game11Attr(a, "show"), game11Attr(a, "description"), game11Attr(a, "returned")};
            if (speed.show > 0 || speed.description > 0 || speed.returned > 0)
                m_speeds.append(speed);
            else if (value > 0)
                m_speeds.append({value, value, 500});
            if (!skipToEndElement(reader, QStringLiteral("speed")))
                return;
        } else if (name == QLatin1String("back") && endName == QLatin1String("game")) {
            m_ui->sbBackButtonWidth->setValue(game11Attr(a, "width"));
            m_ui->sbBackButtonHeight->setValue(game11Attr(a, "height"));
            m_ui->leBackButton->setText(a.value(QLatin1String("src")).toString());
            if (!skipToEndElement(reader, QStringLiteral("back")))
                return;
        } else if (!skipToEndElement(reader, name.toString())) {
            return;
        }
    }
}

} // namespace zt

// game6_config.xml: the writer and the reader of the fill-in game's
// configurator. The texts are written from the editors' blocks and fragments,
// and read back into the editors through a text cursor: no markup of the file
// reaches an editor, and none of the editor's reaches the file.
#include "games/fillin/game6dialog.h"

#include "common/dialogs/modaldialogs.h"
#include "templates/frame/gameconfigxml.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QXmlStreamReader>

namespace zt {

namespace {

// Elements nested deeper than this end the reading as a malformed file.
const int kGame6MaxDepth = 16;

const char *const kGame6ColourNames[] = {"choice",    "choice_bg",   "hover",       "hover_bg",    "corrected",
                                         "corrected_bg", "select_text", "select_bg", "select_hover"};
// The colours written with their alpha.
const bool kGame6ColourAlpha[] = {false, true, false, true, false, true, false, true, true};

QString game6Rgb(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}

QString game6Argb(const QColor &colour)
{
    return colour.name(QColor::HexArgb);
}

// The code of a gap: the right texts, each once, ";" and all answers.
QString game6Code(const QList<Game6Answer> &answers)
{
    QStringList correct;
    QStringList all;
    for (const Game6Answer &answer : answers) {
        if (answer.correct && !correct.contains(answer.text))
            correct << answer.text;
        all << answer.text;
    }
    return correct.join(QLatin1Char('|')) + QLatin1Char(';') + all.join(QLatin1Char('|'));
}

// A text's characters for the file: a line break inside a paragraph ends a
// line as the paragraph's end does.
QString game6Line(QString text)
{
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return gameXmlText(text);
}

// One piece of a text being read: plain characters or one gap.
struct Game6Piece {
    QString text;
    int gap;
};

void game6FillEditor(QTextEdit *editor, const QList<Game6Piece> &pieces)
{
    QTextDocument *document = editor->document();
    document->clear();
    QTextCursor cursor(document);
    const QTextCharFormat plain;
    cursor.setCharFormat(plain);
    // Every line feed ends its paragraph; the next paragraph begins when
    // anything follows, so the feed of the last one adds none.
    int feeds = 0;
    auto put = [&](const QString &characters, const QTextCharFormat &format) {
        for (; feeds > 0; --feeds)
            cursor.insertBlock(QTextBlockFormat(), plain);
        cursor.insertText(characters, format);
    };
    for (const Game6Piece &piece : pieces) {
        if (piece.gap >= 0) {
            QTextCharFormat gap;
            gap.setAnchor(true);
            gap.setAnchorHref(QString::number(piece.gap));
            gap.setFontUnderline(true);
            gap.setForeground(QColor(0x00, 0x00, 0xff));
            put(piece.text, gap);
            continue;
        }
        const QStringList lines = piece.text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                ++feeds;
            if (!lines.at(i).isEmpty())
                put(lines.at(i), plain);
        }
    }
    for (; feeds > 1; --feeds)
        cursor.insertBlock(QTextBlockFormat(), plain);
    editor->setCurrentCharFormat(plain);
    editor->moveCursor(QTextCursor::Start);
}

} // namespace

// --- Writing --------------------------------------------------------------

QString Game6Dialog::textXml(int index) const
{
    if (index < 0 || index >= m_texts.size())
        return QString();
    const Game6Text *text = m_texts.at(index);
    const QTextDocument *document = text->editor->document();
    QString out;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        int gap = -1;
        QString gapText;
        auto closeGap = [&]() {
            if (gap < 0)
                return;
            // The gap as the editor shows it, on one line.
            QString shown = gapText;
            shown.replace(QChar::LineSeparator, QLatin1Char(' '));
            if (gap < text->options.size())
                out += QStringLiteral("<option code=\"") + gameXmlAttr(game6Code(text->options.at(gap).answers))
                       + QStringLiteral("\">") + gameXmlText(shown) + QStringLiteral("</option>");
            else
                out += game6Line(gapText);
            gap = -1;
            gapText.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const int number = format.isAnchor() ? game6GapNumber(format.anchorHref()) : -1;
            if (number != gap)
                closeGap();
            if (number >= 0) {
                gap = number;
                gapText += fragment.text();
            } else {
                out += game6Line(fragment.text());
            }
        }
        closeGap();
        out += QLatin1Char('\n');
    }
    return out;
}

QString Game6Dialog::configXml() const
{
    const bool fix = m_ui->rbFix->isChecked();
    QString out = gameConfigOpening(6) + QStringLiteral("type=\"") + (fix ? QStringLiteral("fix") : QStringLiteral("select"))
                  + QLatin1Char('"');
    if (fix)
        out += gameXmlAttribute(QStringLiteral("punctuation"),
                                m_ui->cbPunCross->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    out += gameXmlAttribute(QStringLiteral("background"), m_ui->bg->text())
           + gameXmlAttribute(QStringLiteral("background_color"), game6Argb(m_bgColour))
           + gameXmlAttribute(QStringLiteral("border"), QString::number(m_ui->sbBorder->value()))
           + gameXmlAttribute(QStringLiteral("border_color"), game6Argb(m_borderColour)) + QStringLiteral(">\n\n");

    out += QStringLiteral("<colors");
    for (int colour = 0; colour < ColourCount; ++colour)
        out += gameXmlAttribute(QLatin1String(kGame6ColourNames[colour]),
                                kGame6ColourAlpha[colour] ? game6Argb(m_colours[colour]) : game6Rgb(m_colours[colour]));
    out += QStringLiteral(" />\n\n");

    out += QStringLiteral("<font") + gameXmlAttribute(QStringLiteral("family"), m_font.family())
           + gameXmlAttribute(QStringLiteral("size"), QString::number(m_font.pointSize()))
           + gameXmlAttribute(QStringLiteral("color"), game6Rgb(m_textColour)) + QStringLiteral(" />\n\n");

    out += QStringLiteral("<animation");
    if (m_positionSet)
        out += gameXmlAttribute(QStringLiteral("left"), QString::number(m_ui->sbAnimLeft->value()))
               + gameXmlAttribute(QStringLiteral("top"), QString::number(m_ui->sbAnimTop->value()));
    out += gameXmlAttribute(QStringLiteral("width"), QString::number(m_ui->sbAnimWidth->value()))
           + gameXmlAttribute(QStringLiteral("height"), QString::number(m_ui->sbAnimHeight->value()))
           + gameXmlAttribute(QStringLiteral("neutral"), m_ui->animNeutral->text())
           + gameXmlAttribute(QStringLiteral("correct"), m_ui->animCorrect->text())
           + gameXmlAttribute(QStringLiteral("wrong"), m_ui->animWrong->text()) + QStringLiteral(" />\n\n");

    for (int i = 0; i < m_texts.size(); ++i) {
        if (m_texts.at(i)->editor->toPlainText().isEmpty())
            continue;
        out += QStringLiteral("<text>") + textXml(i) + QStringLiteral("</text>\n\n");
    }

    out += QStringLiteral("<geometry") + gameXmlAttribute(QStringLiteral("left"), QString::number(m_ui->sbTextLeft->value()))
           + gameXmlAttribute(QStringLiteral("top"), QString::number(m_ui->sbTextTop->value()))
           + gameXmlAttribute(QStringLiteral("width"), QString::number(m_ui->sbTextWidth->value()))
           + gameXmlAttribute(QStringLiteral("height"), QString::number(m_ui->sbTextHeight->value()))
           + QStringLiteral(" />\n\n</game>");
    return out;
}

// --- Reading --------------------------------------------------------------

bool Game6Dialog::loadConfig()
{
    // A file that cannot be read leaves the texts as they are.
    QFile probe(configPath());
    if (!probe.open(QIODevice::ReadOnly))
        return GameConfigDialog::loadConfig();
    probe.close();
    clearTexts();
    m_current = -1;
    m_loading = true;
    const bool read = GameConfigDialog::loadConfig();
    m_loading = false;
    m_current = 0;
    if (m_texts.isEmpty())
        tabAdd();
    m_ui->twLevels->setCurrentIndex(0);
    return read;
}

void Game6Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    readElements(reader, endName, 0);
}

void Game6Dialog::readElements(QXmlStreamReader &reader, const QString &endName, int depth)
{
    if (depth > kGame6MaxDepth) {
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    const bool inGame = endName == QLatin1String("game");
    while (nextChildElement(reader, endName)) {
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            readRootAttributes(reader);
            readElements(reader, QStringLiteral("game"), depth + 1);
            if (reader.hasError())
                return;
        } else if (inGame && name == QLatin1String("font")) {
            const QXmlStreamAttributes a = reader.attributes();
            m_font.setFamily(a.value(QLatin1String("family")).toString());
            const int size = gameXmlInt(a.value(QLatin1String("size")).toString());
            if (size >= 1)
                m_font.setPointSize(size);
            const QColor colour(a.value(QLatin1String("color")).toString());
            if (colour.isValid()) {
                m_textColour = colour;
                m_ui->btnFontColor->setStyleSheet(game6ButtonStyle(colour));
            }
            if (!skipToEndElement(reader, name))
                return;
        } else if (inGame && name == QLatin1String("colors")) {
            // Its children are read as the game's.
            readColours(reader);
        } else if (inGame && name == QLatin1String("text")) {
            readText(reader);
        } else if (inGame && name == QLatin1String("animation")) {
            const QXmlStreamAttributes a = reader.attributes();
            if (a.hasAttribute(QLatin1String("left")) && a.hasAttribute(QLatin1String("top"))) {
                m_ui->sbAnimLeft->setValue(gameXmlInt(a.value(QLatin1String("left")).toString()));
                m_ui->sbAnimTop->setValue(gameXmlInt(a.value(QLatin1String("top")).toString()));
            }
            m_ui->sbAnimWidth->setValue(gameXmlInt(a.value(QLatin1String("width")).toString()));
            m_ui->sbAnimHeight->setValue(gameXmlInt(a.value(QLatin1String("height")).toString()));
            m_ui->animNeutral->setText(a.value(QLatin1String("neutral")).toString());
            m_ui->animCorrect->setText(a.value(QLatin1String("correct")).toString());
            m_ui->animWrong->setText(a.value(QLatin1String("wrong")).toString());
        } else if (inGame && name == QLatin1String("geometry")) {
            const QXmlStreamAttributes a = reader.attributes();
            m_ui->sbTextLeft->setValue(gameXmlInt(a.value(QLatin1String("left")).toString()));
            m_ui->sbTextTop->setValue(gameXmlInt(a.value(QLatin1String("top")).toString()));
            m_ui->sbTextWidth->setValue(gameXmlInt(a.value(QLatin1String("width")).toString()));
            m_ui->sbTextHeight->setValue(gameXmlInt(a.value(QLatin1String("height")).toString()));
        } else if (!skipToEndElement(reader, name)) {
            return;
        }
    }
}

void Game6Dialog::readRootAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    m_ui->bg->setText(a.value(QLatin1String("background")).toString());
    const QColor background(a.value(QLatin1String("background_color")).toString());
    if (background.isValid()) {
        m_bgColour = background;
        m_ui->btnBgColor->setStyleSheet(game6ButtonStyle(background));
    }
    const QStringRef type = a.value(QLatin1String("type"));
    if (type == QLatin1String("select"))
        m_ui->rbSelect->setChecked(true);
    else if (type == QLatin1String("fix"))
        m_ui->rbFix->setChecked(true);
    m_ui->cbPunCross->setChecked(a.value(QLatin1String("punctuation")) == QLatin1String("true"));
    const QColor border(a.value(QLatin1String("border_color")).toString());
    if (border.isValid()) {
        m_borderColour = border;
        m_ui->btnBorderColor->setStyleSheet(game6ButtonStyle(border));
    }
    m_ui->sbBorder->setValue(gameXmlInt(a.value(QLatin1String("border")).toString()));
}

void Game6Dialog::readColours(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    for (int colour = 0; colour < ColourCount; ++colour) {
        const QColor value(a.value(QLatin1String(kGame6ColourNames[colour])).toString());
        if (!value.isValid())
            continue;
        m_colours[colour] = value;
        colourButton(colour)->setStyleSheet(game6ButtonStyle(value));
    }
}

void Game6Dialog::readText(QXmlStreamReader &reader)
{
    tabAdd();
    ++m_current;
    Game6Text *text = m_texts.last();
    QList<Game6Piece> pieces;
    auto addPlain = [&pieces](const QString &characters) {
        if (!pieces.isEmpty() && pieces.last().gap < 0)
            pieces.last().text += characters;
        else
            pieces.append({characters, -1});
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (reader.hasError() || token == QXmlStreamReader::EndDocument)
            break;
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("text")) {
            game6FillEditor(text->editor, pieces);
            return;
        }
        if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("option")) {
            const QStringList parts = reader.attributes().value(QLatin1String("code")).toString().split(QLatin1Char(';'));
            QString shown = reader.readElementText();
            if (reader.hasError())
                break;
            if (parts.size() < 2) {
                // The gap's characters stay in the text, as plain text.
                modalInformation(nullptr, tr("Chyba"), tr("Neplatný kód v tagu option."));
                addPlain(shown);
                continue;
            }
            const QStringList correct = parts.at(0).split(QLatin1Char('|'));
            // A gap stays on one line.
            shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
            Game6Option option;
            option.text = shown;
            for (const QString &answer : parts.at(1).split(QLatin1Char('|')))
                option.answers.append({answer, correct.contains(answer)});
            pieces.append({shown, text->options.size()});
            text->options << option;
            continue;
        }
        if (token == QXmlStreamReader::Characters || token == QXmlStreamReader::Comment)
            addPlain(reader.text().toString());
    }
    // The end of the file, or a fault of the XML, inside the text: its tab
    // stays empty and the reading ends.
    reportMissingEndTag(QStringLiteral("text"));
}

} // namespace zt

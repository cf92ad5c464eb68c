// game8_config.xml: the writer and the reader of the calendar game's
// configurator.
#include "games/game8/game8dialog.h"

#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QXmlStreamReader>

namespace zt {

namespace {

// Elements nested deeper than this end the reading as a malformed file.
const int kGame8MaxDepth = 16;

// A missing attribute and an empty one both give an empty string; where the difference matters,
// readRootAttributes asks hasAttribute first.
QString game8Attr(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

} // namespace

// Writes the root attributes, then the header widget if it is shown, then the levels with their
// decks and items. The nesting carries the structure: a deck belongs to the level around it and an
// item to the deck around it.
QString Game8Dialog::configXml() const
{
    // The layout is 1 or 2; a choice outside them is written as a row.
    const int layout = m_ui->cbLayout->currentIndex();
    QString out = gameConfigOpening(8);
    // The first attribute is written by hand without a leading space, because the opening already
    // ends with one. HexRgb gives the form #rrggbb, so any transparency is lost. For the rows
    // further down, index 1 gives 2, while 0 and -1 give 1.
    out += QStringLiteral("background=\"") + gameXmlAttr(m_bgColour.name(QColor::HexRgb)) + QLatin1Char('"')
           + gameXmlAttribute(QStringLiteral("panel_color"), m_panelColour.name(QColor::HexRgb))
           + gameXmlAttribute(QStringLiteral("panel_position"), m_ui->cbLayoutDown->isChecked()
                                                                     ? QStringLiteral("horizontal")
                                                                     : QStringLiteral("vertical"))
           + gameXmlAttribute(QStringLiteral("calendar_top"), m_ui->calendarTop->text())
           + gameXmlAttribute(QStringLiteral("calendar_bottom"), m_ui->calendarBottom->text())
           + gameXmlAttribute(QStringLiteral("rows"), QString::number(layout == 1 ? 2 : 1))
           + gameXmlAttribute(QStringLiteral("header"), m_ui->header->text()) + QStringLiteral(">\n\n");
    // The presence of the block stands for the tick: the reader turns cbShowHeader on when it
    // meets the element.
    if (m_ui->cbShowHeader->isChecked())
        out += m_headerDialog->headerWidgetXml();
    for (const Game8Level &level : m_levels) {
        out += QStringLiteral("<level") + gameXmlAttribute(QStringLiteral("header"), level.subtitle->text())
               + QStringLiteral(">\n");
        for (const Game8DialogList *deck : level.decks) {
            out += QStringLiteral("  <deck") + gameXmlAttribute(QStringLiteral("name"), deck->nameField()->text())
                   + QStringLiteral(">\n");
            const QTreeWidget *tree = deck->tree();
            // Only top-level entries are written. Column 0 holds the source and also the check
            // mark for a correct item, column 1 the name.
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *item = tree->topLevelItem(i);
                out += QStringLiteral("    <item") + gameXmlAttribute(QStringLiteral("src"), item->text(0))
                       + gameXmlAttribute(QStringLiteral("name"), item->text(1))
                       + gameXmlAttribute(QStringLiteral("correct"), item->checkState(0) == Qt::Checked
                                                                          ? QStringLiteral("true")
                                                                          : QStringLiteral("false"))
                       + QStringLiteral(" />\n");
            }
            out += QStringLiteral("  </deck>\n");
        }
        out += QStringLiteral("</level>\n\n");
    }
    return out + QStringLiteral("</game>");
}

// Texts are always replaced, so a missing one empties its field. Colours, panel position and rows
// keep their present value when the file gives none that can be used.
void Game8Dialog::readRootAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    m_ui->header->setText(game8Attr(reader, "header"));
    // QColor is invalid for an empty or unknown name. A valid colour goes into the member, which
    // configXml writes, and onto the button, which only shows it.
    const QColor background(game8Attr(reader, "background"));
    if (background.isValid()) {
        m_bgColour = background;
        m_ui->btnBgColor->setStyleSheet(QStringLiteral("background: ") + background.name(QColor::HexRgb));
    }
    const QColor panel(game8Attr(reader, "panel_color"));
    if (panel.isValid()) {
        m_panelColour = panel;
        m_ui->btnPanelColor->setStyleSheet(QStringLiteral("background: ") + panel.name(QColor::HexRgb));
    }
    if (a.hasAttribute(QLatin1String("panel_position"))) {
        const QString position = game8Attr(reader, "panel_position");
        if (position == QLatin1String("horizontal"))
            m_ui->cbLayoutDown->setChecked(true);
        else if (position == QLatin1String("vertical"))
            m_ui->cbLayoutRight->setChecked(true);
    }
    m_ui->calendarTop->setText(game8Attr(reader, "calendar_top"));
    m_ui->calendarBottom->setText(game8Attr(reader, "calendar_bottom"));
    // Only 1 and 2 choose; anything else keeps the choice (a row).
    if (a.hasAttribute(QLatin1String("rows"))) {
        // The reverse of the writer: rows="2" selects index 1 and rows="1" index 0.
        const int rows = gameXmlInt(game8Attr(reader, "rows"));
        if (rows == 1 || rows == 2)
            m_ui->cbLayout->setCurrentIndex(rows - 1);
    }
}

void Game8Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    readElements(reader, endName, 0);
}

// Handles the children of endName one by one, calling itself for game, level and deck. Level, deck
// and item count only under their proper parent; anywhere else they are skipped with their
// content.
void Game8Dialog::readElements(QXmlStreamReader &reader, const QString &endName, int depth)
{
    // The items of a deck are read at depth 3 at the most in a file as configXml writes it. The
    // error raised here makes the calls further out stop as well.
    if (depth > kGame8MaxDepth) {
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    while (nextChildElement(reader, endName)) {
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            readRootAttributes(reader);
            readElements(reader, name, depth + 1);
        } else if (endName == QLatin1String("game") && name == QLatin1String("header-widget")) {
            // No skip follows, so readHeaderWidget has to leave the reader at the end of its
            // element.
            m_ui->cbShowHeader->setChecked(true);
            m_headerDialog->readHeaderWidget(reader);
        } else if (endName == QLatin1String("game") && name == QLatin1String("level")) {
            // The tab is added before its content is read, because the deck branch takes the last
            // entry of m_levels for the level that is open.
            tabAdd(0, game8Attr(reader, "header"));
            readElements(reader, name, depth + 1);
        } else if (endName == QLatin1String("level") && name == QLatin1String("deck") && !m_levels.isEmpty()) {
            // With three levels read so far the deck goes to index 2, the newest. It has to be
            // added before the nested call, which puts items into the last deck.
            listAdd(m_levels.size() - 1, game8Attr(reader, "name"));
            readElements(reader, name, depth + 1);
        } else if (endName == QLatin1String("deck") && name == QLatin1String("item") && !m_levels.isEmpty()
                   && !m_levels.last().decks.isEmpty()) {
            // The two checks in the condition keep last() from being called on an empty list of
            // levels or decks.
            m_levels.last().decks.last()->appendItem(game8Attr(reader, "src"), game8Attr(reader, "name"),
                                                     game8Attr(reader, "correct") == QLatin1String("true"));
            if (!skipToEndElement(reader, name))
                return;
        } else if (!skipToEndElement(reader, name)) {
            return;
        }
        // The nested calls return nothing, so a failure inside them is noticed only by asking the
        // reader.
        if (reader.hasError())
            return;
    }
}

} // namespace zt

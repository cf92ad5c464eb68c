// game8_config.xml: the writer and the reader of the calendar game's
// configurator.
#include "games/bingo/game8dialog.h"

#include "games/bingo/game8configreader.h"

#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QXmlStreamReader>

namespace zt {

// Builds the whole file as one string from the widgets' current values and the two colour members,
// and changes nothing. The attribute names and elements written here are the ones
// readRootAttributes and Game8DialogReader take in, so a name changed on one side must change on
// the other.
QString Game8Dialog::configXml() const
{
    // The chosen layout counts from 1; with none chosen (a file's "rows"
    // outside 1 and 2) it is 0, which the game lays out as one row.
    const int rows = m_ui->cbLayout->currentIndex() + 1;
    // The start tag stays open across the whole expression below and is closed by the ">" after
    // the title, so a new root attribute has to be added before that.
    QString out = gameConfigOpening(8);
    out += QStringLiteral("background=\"") + gameXmlAttr(m_bgColour.name(QColor::HexRgb)) + QLatin1Char('"')
           + gameXmlAttribute(QStringLiteral("panel_color"), m_panelColour.name(QColor::HexRgb))
           + gameXmlAttribute(QStringLiteral("panel_position"), m_ui->cbLayoutDown->isChecked()
                                                                     ? QStringLiteral("horizontal")
                                                                     : QStringLiteral("vertical"))
           + gameXmlAttribute(QStringLiteral("calendar_top"), m_ui->calendarTop->text())
           + gameXmlAttribute(QStringLiteral("calendar_bottom"), m_ui->calendarBottom->text())
           + gameXmlAttribute(QStringLiteral("rows"), QString::number(rows))
           + gameXmlAttribute(QStringLiteral("header"), m_ui->header->text()) + QStringLiteral(">\n\n");
    // No attribute records the tick: the presence of the block stands for it, and the reader ticks
    // the box when it meets one. With the box clear, whatever the header dialog holds is left out
    // of the file.
    if (m_ui->cbShowHeader->isChecked())
        out += m_headerDialog->headerWidgetXml();
    for (const Game8Level &level : m_levels) {
        out += QStringLiteral("<level") + gameXmlAttribute(QStringLiteral("header"), level.subtitle->text())
               + QStringLiteral(">\n");
        for (const Game8DialogList *deck : level.decks) {
            out += QStringLiteral("  <deck") + gameXmlAttribute(QStringLiteral("name"), deck->nameField()->text())
                   + QStringLiteral(">\n");
            const QTreeWidget *tree = deck->tree();
            // Column 0 carries both the picture path and the check mark, column 1 the text. A
            // checked row with "a.png" and "Jaro" becomes src="a.png" name="Jaro" correct="true".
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

// The configurator's side of the reading: the file's values into its widgets.
class Game8DialogReader : public Game8ConfigVisitor {
public:
    explicit Game8DialogReader(Game8Dialog *dialog) : m_dialog(dialog) {}

    void gameStart(const QXmlStreamAttributes &attributes) override { m_dialog->readRootAttributes(attributes); }
    void headerWidget(QXmlStreamReader &reader) override
    {
        m_dialog->m_ui->cbShowHeader->setChecked(true);
        m_dialog->m_headerDialog->readHeaderWidget(reader);
    }
    // The 0 replaces tabAdd's default of three decks, so a level read from a file gets only the
    // decks the file lists.
    void level(const QString &header) override { m_dialog->tabAdd(0, header); }
    // A deck belongs to the level read last, hence the index size() - 1. A deck that comes before
    // any level is dropped.
    void deck(const QString &name) override
    {
        if (!m_dialog->m_levels.isEmpty())
            m_dialog->listAdd(m_dialog->m_levels.size() - 1, name);
    }
    // Goes to the last deck of the last level. Both lists are tested first because last() must not
    // be called on an empty QList; an item whose level has no deck yet is dropped, even if an
    // earlier level has some.
    void item(const QString &src, const QString &name, bool correct) override
    {
        if (!m_dialog->m_levels.isEmpty() && !m_dialog->m_levels.last().decks.isEmpty())
            m_dialog->m_levels.last().decks.last()->appendItem(src, name, correct);
    }

private:
    Game8Dialog *m_dialog;
};

// A missing title or calendar picture empties its field, while a missing colour, panel position or
// "rows" leaves the present setting alone.
void Game8Dialog::readRootAttributes(const QXmlStreamAttributes &a)
{
    const auto value = [&a](const char *name) { return a.value(QLatin1String(name)).toString(); };
    m_ui->header->setText(value("header"));
    const QColor background(value("background"));
    // A missing attribute gives an empty string, which makes an invalid QColor, so the old colour
    // stays. The member and the button are set together: configXml writes the member, the user
    // sees the button.
    if (background.isValid()) {
        m_bgColour = background;
        m_ui->btnBgColor->setStyleSheet(QStringLiteral("background: ") + background.name(QColor::HexRgb));
    }
    const QColor panel(value("panel_color"));
    if (panel.isValid()) {
        m_panelColour = panel;
        m_ui->btnPanelColor->setStyleSheet(QStringLiteral("background: ") + panel.name(QColor::HexRgb));
    }
    if (a.hasAttribute(QLatin1String("panel_position"))) {
        const QString position = value("panel_position");
        if (position == QLatin1String("horizontal"))
            m_ui->cbLayoutDown->setChecked(true);
        else if (position == QLatin1String("vertical"))
            m_ui->cbLayoutRight->setChecked(true);
    }
    m_ui->calendarTop->setText(value("calendar_top"));
    m_ui->calendarBottom->setText(value("calendar_bottom"));
    // 1 and 2 choose their layout; any other value (or no number) leaves
    // none chosen.
    if (a.hasAttribute(QLatin1String("rows"))) {
        const int rows = gameXmlInt(value("rows"));
        // "2" selects index 1 and is saved as 2 again; "3" selects -1, so the next save writes 0
        // and not the 3.
        m_ui->cbLayout->setCurrentIndex(rows == 1 || rows == 2 ? rows - 1 : -1);
    }
}

// The visitor lives only for this call and keeps no position of its own: it finds the place for
// decks and items from the end of m_levels, so it relies on being called in file order.
void Game8Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    Game8DialogReader visitor(this);
    game8ReadConfig(reader, endName, visitor);
}

} // namespace zt

// game2_config.xml: the writer and the reader of the search game's
// configurator.
#include "games/search/game2dialog.h"

#include "document/scrivofile.h"
#include "games/search/game2entry.h"
#include "templates/frame/gameconfigxml.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QXmlStreamReader>

namespace zt {

namespace {

// Elements nested deeper than this end the reading as a malformed file.
const int kGame2MaxDepth = 16;

QString game2configNumber(int value)
{
    return QString::number(value);
}

// Keeps the alpha in front, #80ffffff for a half-transparent white, a form that QColor reads back
// in readElements.
QString game2configColour(const QColor &colour)
{
    return colour.name(QColor::HexArgb);
}

// A companion mark: -1 for a missing or empty attribute.
int game2configCompanion(const QXmlStreamAttributes &a, const char *name)
{
    // configXml leaves out marks of 0 and below, so a missing companion comes back as -1 and is
    // left out again at the next save.
    const QString text = a.value(QLatin1String(name)).toString();
    return text.isEmpty() ? -1 : gameXmlInt(text);
}

// The family is taken even when the attribute is missing, then as an empty name. The size is taken
// only above 0, as QFont accepts no other; a font measured in pixels has the pointSize() -1, is
// written so, and on reading the size already set stays.
void game2configFont(QFont &font, const QXmlStreamAttributes &a)
{
    font.setFamily(a.value(QLatin1String("font")).toString());
    const int size = gameXmlInt(a.value(QLatin1String("font_size")).toString());
    if (size > 0)
        font.setPointSize(size);
}

} // namespace

// Writes the entries in list order, across all table pages, then the settings. Fonts and colours
// come from the members, the other settings from the form's fields.
QString Game2Dialog::configXml() const
{
    // The opening is continued inside the start tag of the game element, so the type attribute and
    // the closing bracket follow here.
    QString out = gameConfigOpening(2) + QStringLiteral("type=\"")
                  + (ui->typeMenu->isChecked() ? QStringLiteral("pick") : QStringLiteral("find"))
                  + QStringLiteral("\">\n\n<items>\n");
    for (const Game2Entry *entry : m_entries) {
        out += QStringLiteral("<item") + gameXmlAttribute(QStringLiteral("snap_mark"), game2configNumber(entry->item.snapMark))
               + gameXmlAttribute(QStringLiteral("value"), entry->value);
        if (entry->highlightMark > 0)
            out += gameXmlAttribute(QStringLiteral("highlight"), game2configNumber(entry->highlightMark));
        if (entry->detailMark > 0)
            out += gameXmlAttribute(QStringLiteral("detail"), game2configNumber(entry->detailMark));
        if (entry->labelMark > 0)
            out += gameXmlAttribute(QStringLiteral("label"), game2configNumber(entry->labelMark));
        out += gameXmlAttribute(QStringLiteral("move_layer"),
                                entry->moveLayer ? QStringLiteral("true") : QStringLiteral("false"))
               + QStringLiteral(" />\n");
    }
    out += QStringLiteral("</items>\n\n");
    // The task stands on a line of its own between the tags. The reader removes the line ends
    // again, so they do not pile up from save to save.
    out += QStringLiteral("<header") + gameXmlAttribute(QStringLiteral("left"), game2configNumber(ui->headerLeft->value()))
           + gameXmlAttribute(QStringLiteral("top"), game2configNumber(ui->headerTop->value()))
           + gameXmlAttribute(QStringLiteral("width"), game2configNumber(ui->headerWidth->value()))
           + gameXmlAttribute(QStringLiteral("font"), m_headerTextFont.family())
           + gameXmlAttribute(QStringLiteral("font_size"), game2configNumber(m_headerTextFont.pointSize()))
           + QStringLiteral(">\n") + gameXmlText(ui->header->text()) + QStringLiteral("\n</header>\n\n");
    // The icon is square: one field gives both sides, and the reader takes only the width.
    out += QStringLiteral("<icon") + gameXmlAttribute(QStringLiteral("left"), game2configNumber(ui->iconLeft->value()))
           + gameXmlAttribute(QStringLiteral("top"), game2configNumber(ui->iconTop->value()))
           + gameXmlAttribute(QStringLiteral("width"), game2configNumber(ui->iconSize->value()))
           + gameXmlAttribute(QStringLiteral("height"), game2configNumber(ui->iconSize->value()))
           + QStringLiteral(" />\n");
    out += QStringLiteral("<menu") + gameXmlAttribute(QStringLiteral("left"), game2configNumber(ui->menuLeft->value()))
           + gameXmlAttribute(QStringLiteral("top"), game2configNumber(ui->menuTop->value()))
           + gameXmlAttribute(QStringLiteral("width"), game2configNumber(ui->menuWidth->value()))
           + gameXmlAttribute(QStringLiteral("font"), m_menuTextFont.family())
           + gameXmlAttribute(QStringLiteral("font_size"), game2configNumber(m_menuTextFont.pointSize()))
           + gameXmlAttribute(QStringLiteral("color"), game2configColour(m_menuTextColor))
           + gameXmlAttribute(QStringLiteral("background_color"), game2configColour(m_menuBackground))
           + QStringLiteral(" />\n");
    // The mark is the field's text, empty after a reset. The delay is fixed and the reader passes
    // over it, so another value in a file becomes 5 at the next save.
    out += QStringLiteral("<final_item") + gameXmlAttribute(QStringLiteral("snap_mark"), ui->finalItem->text())
           + gameXmlAttribute(QStringLiteral("delay"), QStringLiteral("5")) + QStringLiteral(" />\n\n");
    out += QStringLiteral("<sounds") + gameXmlAttribute(QStringLiteral("correct"), ui->soundRight->text())
           + gameXmlAttribute(QStringLiteral("wrong"), ui->soundWrong->text()) + QStringLiteral(" />\n\n");
    out += QStringLiteral("</game>\n");
    return out;
}

void Game2Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    readElements(reader, endName, 0);
}

// Walks the children of endName up to its end tag. For a game element it calls itself, and only
// that inner call handles the sections; elsewhere they are skipped. Each branch has to finish its
// own element, or the next nextChildElement would start in the middle of it.
void Game2Dialog::readElements(QXmlStreamReader &reader, const QString &endName, int depth)
{
    // Only a game nested in a game adds depth. Counted from depth 0, sixteen levels are read and
    // the seventeenth raises the error, which bounds the recursion on a broken file.
    if (depth > kGame2MaxDepth) {
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    const bool inGame = endName == QLatin1String("game");
    while (nextChildElement(reader, endName)) {
        // Name and attributes are copied, because the reader's own change with the next token,
        // which the branches read.
        const QString name = reader.name().toString();
        const QXmlStreamAttributes a = reader.attributes();
        if (name == QLatin1String("game")) {
            ui->typeMenu->setChecked(a.value(QLatin1String("type")) == QLatin1String("pick"));
            ui->typeSearch->setChecked(!ui->typeMenu->isChecked());
            readElements(reader, name, depth + 1);
        } else if (inGame && name == QLatin1String("items")) {
            // The items of the file replace those held, so of two items sections only the last
            // remains.
            clearEntries();
            while (nextChildElement(reader, name)) {
                if (reader.name() == QLatin1String("item"))
                    readItem(reader);
                else if (!skipToEndElement(reader, reader.name().toString()))
                    return;
            }
        } else if (inGame && name == QLatin1String("header")) {
            ui->headerLeft->setValue(gameXmlInt(a.value(QLatin1String("left")).toString()));
            ui->headerTop->setValue(gameXmlInt(a.value(QLatin1String("top")).toString()));
            ui->headerWidth->setValue(gameXmlInt(a.value(QLatin1String("width")).toString()));
            game2configFont(m_headerTextFont, a);
            // Reads through to the end tag, so no skip is needed. Text of nested elements is
            // joined in instead of raising an error.
            QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            // The task is one line: the file's line ends, of either kind, go.
            text.remove(QLatin1Char('\n'));
            text.remove(QLatin1Char('\r'));
            m_headerText = text;
            ui->header->setText(text);
        } else if (inGame && name == QLatin1String("icon")) {
            ui->iconLeft->setValue(gameXmlInt(a.value(QLatin1String("left")).toString()));
            ui->iconTop->setValue(gameXmlInt(a.value(QLatin1String("top")).toString()));
            ui->iconSize->setValue(gameXmlInt(a.value(QLatin1String("width")).toString()));
            if (!skipToEndElement(reader, name))
                return;
        } else if (inGame && name == QLatin1String("menu")) {
            ui->menuLeft->setValue(gameXmlInt(a.value(QLatin1String("left")).toString()));
            ui->menuTop->setValue(gameXmlInt(a.value(QLatin1String("top")).toString()));
            ui->menuWidth->setValue(gameXmlInt(a.value(QLatin1String("width")).toString()));
            game2configFont(m_menuTextFont, a);
            m_menuTextColor = QColor(a.value(QLatin1String("color")).toString());
            m_menuBackground = QColor(a.value(QLatin1String("background_color")).toString());
            ui->menuFontColor->setStyleSheet(QStringLiteral("background: ") + m_menuTextColor.name(QColor::HexRgb));
            ui->menuColor->setStyleSheet(QStringLiteral("background: ") + m_menuBackground.name(QColor::HexRgb));
            if (!skipToEndElement(reader, name))
                return;
        } else if (inGame && name == QLatin1String("final_item")) {
            // Kept as text and not looked up, so a mark without an object is still shown and
            // written back.
            ui->finalItem->setText(a.value(QLatin1String("snap_mark")).toString());
            if (!skipToEndElement(reader, name))
                return;
        } else if (inGame && name == QLatin1String("sounds")) {
            ui->soundRight->setText(a.value(QLatin1String("correct")).toString());
            ui->soundWrong->setText(a.value(QLatin1String("wrong")).toString());
            if (!skipToEndElement(reader, name))
                return;
        } else if (!skipToEndElement(reader, name)) {
            // Reached when the end of an unknown element, or of a section outside game, is not
            // found.
            return;
        }
        // Catches errors from the branches that do not return themselves: the nested game, the
        // items and the header text.
        if (reader.hasError())
            return;
    }
}

// Appends one item as an entry. The file holds only the object's mark, so the object's row comes
// from the document; an item whose mark finds nothing is dropped, and the next save leaves it out.
// The table is not touched, as loadConfig shows the page once the reading is over.
void Game2Dialog::readItem(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    const int mark = gameXmlInt(a.value(QLatin1String("snap_mark")).toString());
    ScrivoFile *document = currentDocument();
    const FileItem object = document && mark > 0 ? document->selectItemsBySnapMark(mark, -1) : FileItem();
    if (mark > 0 && object.id != -1) {
        auto *entry = new Game2Entry;
        entry->item = object;
        entry->value = a.value(QLatin1String("value")).toString();
        entry->highlightMark = game2configCompanion(a, "highlight");
        entry->detailMark = game2configCompanion(a, "detail");
        entry->labelMark = game2configCompanion(a, "label");
        // Any other text, or a missing attribute, reads as false.
        entry->moveLayer = a.value(QLatin1String("move_layer")) == QLatin1String("true");
        m_entries.append(entry);
    }
    // Runs for a dropped item as well, since the loop over the items needs the reader past this
    // one.
    skipToEndElement(reader, QStringLiteral("item"));
}

} // namespace zt

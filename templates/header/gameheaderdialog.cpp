/*
 * Edits a game's heading and task line and converts them to and from the header-widget XML. Texts,
 * sounds, icons and sizes live in the form's widgets, while fonts and colours live in members, and
 * the two previews are restyled from those members after each change. Most helpers take a bool
 * that selects the line: true for the heading, false for the task. Font sizes are kept in pixels
 * throughout, both in the XML and in the members.
 */
#include "templates/header/gameheaderdialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "dialogs/anycasefilechooser.h"
#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderform.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QXmlStreamReader>

namespace zt {

namespace {

// A default-constructed QColor is invalid, so a colour that was never chosen is shown and written
// as black although the member itself stays invalid. HexRgb leaves out any alpha.
QString hexColour(const QColor &colour)
{
    return colour.isValid() ? colour.name(QColor::HexRgb) : QStringLiteral("#000000");
}

// One line element: text, sound, icon, icon size, font and colour.
QString lineXml(const QString &element, const QString &text, const QString &sound, const QString &icon, int width,
                int height, const QFont &font, const QColor &colour)
{
    // pixelSize() is -1 for a font whose size was set in points, so callers have to pass fonts
    // sized in pixels.
    const int pixels = font.pixelSize();
    QString out = QStringLiteral("  <") + element + gameXmlAttribute(QStringLiteral("sound"), sound);
    if (!icon.isEmpty())
        out += gameXmlAttribute(QStringLiteral("sound-icon"), icon);
    // A 0 in a size box means the font's size: with the 64 pixel heading font, width 0 is written
    // as sound-width="64". Reading that XML back therefore puts 64 in the box, not 0.
    out += gameXmlAttribute(QStringLiteral("sound-width"), QString::number(width > 0 ? width : pixels));
    out += gameXmlAttribute(QStringLiteral("sound-height"), QString::number(height > 0 ? height : pixels));
    out += gameXmlAttribute(QStringLiteral("font"), font.family());
    out += gameXmlAttribute(QStringLiteral("font-size"), QString::number(pixels));
    out += gameXmlAttribute(QStringLiteral("color"), hexColour(colour));
    out += QLatin1Char('>') + gameXmlText(text) + QStringLiteral("</") + element + QStringLiteral(">\n");
    return out;
}

// Keeps a number from the file inside the range of the spin boxes: -5 becomes 0 and 12000 becomes
// 9999.
int boundedSize(const QString &value)
{
    return qBound(0, gameXmlInt(value), 9999);
}

} // namespace

GameHeaderDialog::GameHeaderDialog(const QDir &gameFolder, QWidget *parent)
    : QDialog(parent), m_ui(new Ui_GameHeaderDialog), m_help(QStringLiteral("pages/insgameheader.html")),
      m_folder(gameFolder)
{
    // Has to come first, since everything below uses the widgets it creates. It also connects the
    // on_..._clicked slots; the four reset buttons have no such slot and are connected here.
    m_ui->setupUi(this);
    connect(m_ui->sndHeaderReset, &QPushButton::clicked, m_ui->sndHeader, &QLineEdit::clear);
    connect(m_ui->sndTodoReset, &QPushButton::clicked, m_ui->sndTodo, &QLineEdit::clear);
    connect(m_ui->sndHeaderIconReset, &QPushButton::clicked, m_ui->sndHeaderIcon, &QLineEdit::clear);
    connect(m_ui->sndTodoIconReset, &QPushButton::clicked, m_ui->sndTodoIcon, &QLineEdit::clear);
    m_headerFont.setFamily(QStringLiteral("Arial"));
    m_headerFont.setPixelSize(64);
    m_todoFont.setFamily(QStringLiteral("Arial"));
    m_todoFont.setPixelSize(48);
    showColor(true);
    showColor(false);
    applyHeaderStyle();
    applyTodoStyle();
}

// Defined here because the header only forward-declares Ui_GameHeaderDialog, and unique_ptr needs
// the complete type to delete it.
GameHeaderDialog::~GameHeaderDialog() = default;

QString GameHeaderDialog::previewStyle(const QFont &font, const QColor &colour)
{
    // Dividing by 2.0 keeps half pixels: size 64 gives "32px" and 33 gives "16.5px".
    return QStringLiteral("font-family:") + font.family() + QStringLiteral(";font-size:")
           + QString::number(font.pixelSize() / 2.0, 'g', 6) + QStringLiteral("px;color:") + hexColour(colour)
           + QLatin1Char(';');
}

QString GameHeaderDialog::headerWidgetXml() const
{
    QString out = QStringLiteral("<header-widget")
                  + gameXmlAttribute(QStringLiteral("margin-bottom"), QString::number(m_ui->sbMarginBottom->value()))
                  + QStringLiteral(">\n");
    out += lineXml(QStringLiteral("header"), m_ui->header->toPlainText(), m_ui->sndHeader->text(),
                   m_ui->sndHeaderIcon->text(), m_ui->sndHeaderWidth->value(), m_ui->sndHeaderHeight->value(),
                   m_headerFont, m_headerColor);
    out += lineXml(QStringLiteral("todo"), m_ui->todo->toPlainText(), m_ui->sndTodo->text(),
                   m_ui->sndTodoIcon->text(), m_ui->sndTodoWidth->value(), m_ui->sndTodoHeight->value(), m_todoFont,
                   m_todoColor);
    out += QStringLiteral("</header-widget>\n\n");
    return out;
}

void GameHeaderDialog::readHeaderWidget(QXmlStreamReader &reader)
{
    if (reader.name() != QLatin1String("header-widget"))
        return;
    const QXmlStreamAttributes attributes = reader.attributes();
    // Without the attribute the margin box keeps its present value.
    if (attributes.hasAttribute(QLatin1String("margin-bottom")))
        m_ui->sbMarginBottom->setValue(boundedSize(attributes.value(QLatin1String("margin-bottom")).toString()));
    readHeaderLines(reader);
}

void GameHeaderDialog::readHeaderLines(QXmlStreamReader &reader)
{
    // atEnd() is also true after a parse error, so broken XML ends the loop; lines read before the
    // error stay in the editor.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("header-widget"))
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const bool heading = reader.name() == QLatin1String("header");
        // Lines are recognised by name, so their order in the file does not matter. Other elements
        // are skipped whole, and a failed skip ends the reading.
        if (!heading && reader.name() != QLatin1String("todo")) {
            if (!skipToEndElement(reader, reader.name().toString()))
                return;
            continue;
        }
        const QXmlStreamAttributes a = reader.attributes();
        QFont &font = heading ? m_headerFont : m_todoFont;
        font.setFamily(a.value(QLatin1String("font")).toString());
        const int pixels = gameXmlInt(a.value(QLatin1String("font-size")).toString());
        // A missing, zero or negative size leaves the font at its former pixel size, which
        // setPixelSize would not accept as a new value.
        if (pixels > 0)
            font.setPixelSize(pixels);
        const QColor colour(a.value(QLatin1String("color")).toString());
        (heading ? m_headerColor : m_todoColor) = colour.isValid() ? colour : QColor();
        (heading ? m_ui->sndHeader : m_ui->sndTodo)->setText(a.value(QLatin1String("sound")).toString());
        (heading ? m_ui->sndHeaderIcon : m_ui->sndTodoIcon)->setText(a.value(QLatin1String("sound-icon")).toString());
        (heading ? m_ui->sndHeaderWidth : m_ui->sndTodoWidth)
            ->setValue(boundedSize(a.value(QLatin1String("sound-width")).toString()));
        (heading ? m_ui->sndHeaderHeight : m_ui->sndTodoHeight)
            ->setValue(boundedSize(a.value(QLatin1String("sound-height")).toString()));
        // Moves the reader on to the line's end tag, which is why the attributes were taken
        // beforehand. A child element inside the line counts as an error here and thereby ends the
        // loop.
        const QString text = reader.readElementText();
        (heading ? m_ui->header : m_ui->todo)->setPlainText(text);
        showColor(heading);
        if (heading)
            applyHeaderStyle();
        else
            applyTodoStyle();
    }
}

void GameHeaderDialog::applyHeaderStyle()
{
    m_ui->header->setStyleSheet(previewStyle(m_headerFont, m_headerColor));
}

void GameHeaderDialog::applyTodoStyle()
{
    m_ui->todo->setStyleSheet(previewStyle(m_todoFont, m_todoColor));
}

void GameHeaderDialog::showColor(bool heading)
{
    (heading ? m_ui->headerColorSel : m_ui->todoColorSel)
        ->setStyleSheet(QStringLiteral("background: ") + hexColour(heading ? m_headerColor : m_todoColor));
}

bool GameHeaderDialog::event(QEvent *event)
{
    // The help filter sees the event first; QDialog then handles it in any case.
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void GameHeaderDialog::on_btnOk_clicked()
{
    // Nothing is stored at this point: widgets and members already hold each edit, and
    // headerWidgetXml reads them directly.
    accept();
}

void GameHeaderDialog::chooseSound(bool heading)
{
    const QString file =
        chooseFileAnyCase(this, heading ? tr("Zvol zvuk pro nadpis") : tr("Zvol zvuk pro úkol"), lastAudioFolder(),
                          tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    // An empty name means no file was chosen; both the line and the remembered folder stay as they
    // were.
    if (file.isEmpty())
        return;
    // Remembers the folder the file was picked from, not the one it is imported into.
    lastAudioFolder() = QFileInfo(file).absolutePath();
    (heading ? m_ui->sndHeader : m_ui->sndTodo)
        ->setText(importFileRelative(file, m_folder, QStringLiteral("audio")));
}

void GameHeaderDialog::chooseIcon(bool heading)
{
    const QString file = chooseFileAnyCase(this, tr("Zvol obrázek ikony"), lastImageFolder(),
                                           tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    lastImageFolder() = QFileInfo(file).absolutePath();
    (heading ? m_ui->sndHeaderIcon : m_ui->sndTodoIcon)
        ->setText(importImage(file, m_folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

// The font dialog shows and sets points; here they stand for pixels.
void GameHeaderDialog::chooseLineFont(bool heading)
{
    QFont &font = heading ? m_headerFont : m_todoFont;
    // setPointSize discards the pixel size, so it is read first, as the argument. A 64 pixel font
    // appears as 64 points; if the user picks 40, the line below makes it 40 pixels.
    font.setPointSize(font.pixelSize());
    chooseFont(font, this);
    // Needed even when the dialog changed nothing, because the previews and the XML read
    // pixelSize().
    font.setPixelSize(font.pointSize());
    if (heading)
        applyHeaderStyle();
    else
        applyTodoStyle();
}

void GameHeaderDialog::chooseLineColor(bool heading)
{
    // A reference, so the assignment below reaches the member; an invalid answer returns before it
    // and keeps the old colour.
    QColor &colour = heading ? m_headerColor : m_todoColor;
    const QColor chosen = modalGetColor(colour, this, tr("Zvol barvu textu"));
    if (!chosen.isValid())
        return;
    colour = chosen;
    showColor(heading);
    if (heading)
        applyHeaderStyle();
    else
        applyTodoStyle();
}

// These slots are connected by name: on_sndHeaderAdd_clicked belongs to the button whose object
// name is "sndHeaderAdd". Renaming either side breaks the link without a compile error.
void GameHeaderDialog::on_sndHeaderAdd_clicked() { chooseSound(true); }
void GameHeaderDialog::on_sndTodoAdd_clicked() { chooseSound(false); }
void GameHeaderDialog::on_sndHeaderIconAdd_clicked() { chooseIcon(true); }
void GameHeaderDialog::on_sndTodoIconAdd_clicked() { chooseIcon(false); }
void GameHeaderDialog::on_headerFontSel_clicked() { chooseLineFont(true); }
void GameHeaderDialog::on_todoFontSel_clicked() { chooseLineFont(false); }
void GameHeaderDialog::on_headerColorSel_clicked() { chooseLineColor(true); }
void GameHeaderDialog::on_todoColorSel_clicked() { chooseLineColor(false); }

} // namespace zt

/*
 * Edits one card of the pairs game and draws its face. The dialog works on copies: each show loads
 * them from the stored values, the pickers change only the copies and the fields, and applyEdits
 * writes them back, so a run the caller does not apply leaves the card as it was. The changed
 * flags tell the caller which of the font and colours were picked in the latest run. Drawing is a
 * separate function that needs only the values and the folders, not an open dialog.
 */
#include "templates/pairs/tmpl7card.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "dialogs/dialogwindowhost.h"
#include "templates/frame/configchooser.h"
#include "templates/frame/configformwidgets.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

QHBoxLayout *tmpl7cardRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return row;
}

// The name has the form #rrggbb and carries no alpha, so a half-transparent red would show here as
// plain #ff0000.
void tmpl7cardShowColour(QPushButton *button, const QColor &colour)
{
    button->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

} // namespace

Tmpl7Card::Tmpl7Card(const QDir &exerciseFolder, QWidget *parent)
    : QDialog(parent), m_help(QStringLiteral("pages/instmpl7cfg.html#inp")), m_folder(exerciseFolder)
{
    // The form comes first: the slot connection looks up its widgets by object name, and the
    // keyboard button handed on below is made in it.
    setupForm();
    QMetaObject::connectSlotsByName(this);
    setupDialogKeybButton(keybButton, false);
}

Tmpl7Card::~Tmpl7Card() = default;

// The object names do the wiring: a button named selPicture reaches on_selPicture_clicked. Buttons
// needed only for their click are therefore not kept in members.
void Tmpl7Card::setupForm()
{
    setWindowTitle(tr("Kartička pexesa"));
    resize(480, 194);
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    text = configEdit(QStringLiteral("text"), tr("Text na kartě (# pro odřádkování)"), false);
    selTextCol = configSwatch(QStringLiteral("selTextCol"));
    form->addRow(tr("Text:"), tmpl7cardRow({text, configButton(QStringLiteral("selTextFont"), tr("Písmo"),
                                                                  tr("Písmo textu")),
                                            selTextCol}));
    selBgCol = configSwatch(QStringLiteral("selBgCol"));
    auto *bgRow = new QHBoxLayout;
    bgRow->addWidget(selBgCol);
    bgRow->addStretch();
    form->addRow(tr("Pozadí:"), bgRow);
    picFileName = configEdit(QStringLiteral("picFileName"), tr("Obrázek na kartě"), true);
    form->addRow(tr("Obrázek:"),
                 tmpl7cardRow({picFileName, configButton(QStringLiteral("selPicture"), tr("Vyber"), tr("Vybrat obrázek")),
                               configResetButton(QStringLiteral("clearPicture"), tr("Smazat obrázek"))}));
    soundFileName = configEdit(QStringLiteral("soundFileName"), tr("Zvuk při otočení karty"), true);
    form->addRow(tr("Zvuk:"),
                 tmpl7cardRow({soundFileName, configButton(QStringLiteral("selSound"), tr("Vyber"), tr("Vybrat zvuk")),
                               configResetButton(QStringLiteral("clearSound"), tr("Smazat zvuk"))}));
    animFileName = configEdit(QStringLiteral("animFileName"), tr("Animace otáčení"), true);
    form->addRow(tr("Animace:"),
                 tmpl7cardRow({animFileName, configButton(QStringLiteral("selAnim"), tr("Vyber"), tr("Vybrat animaci")),
                               configResetButton(QStringLiteral("clearAnim"), tr("Smazat animaci"))}));
    outer->addLayout(form);

    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->setObjectName(QStringLiteral("buttonBox"));
    // OK only ends the dialog with Accepted. The values stay untouched until the caller runs
    // applyEdits.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(keybButton);
    bottom->addWidget(box);
    outer->addLayout(bottom);
}

bool Tmpl7Card::event(QEvent *event)
{
    // The help filter sees each event first, and the dialog then handles it as usual.
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void Tmpl7Card::showEvent(QShowEvent *event)
{
    // Loading on show drops whatever an earlier, cancelled run left in the form. With the flags
    // cleared below, they describe the current run alone.
    text->setText(values.text);
    m_font = values.font;
    m_textColor = values.textColor;
    tmpl7cardShowColour(selTextCol, m_textColor);
    m_backgroundColor = values.backgroundColor;
    tmpl7cardShowColour(selBgCol, m_backgroundColor);
    picFileName->setText(values.picture);
    soundFileName->setText(values.sound);
    animFileName->setText(values.animation);
    m_fontChanged = false;
    m_textColorChanged = false;
    m_backgroundColorChanged = false;
    QDialog::showEvent(event);
}

// The changed flags are left as they are, so a caller can still read them after this, as
// setAllCards in the card table does.
void Tmpl7Card::applyEdits()
{
    values.text = text->text();
    values.font = m_font;
    values.textColor = m_textColor;
    values.backgroundColor = m_backgroundColor;
    values.picture = picFileName->text();
    values.sound = soundFileName->text();
    values.animation = animFileName->text();
}

void Tmpl7Card::on_selTextFont_clicked()
{
    if (chooseFont(m_font, this, false, false, false, false))
        m_fontChanged = true;
}

void Tmpl7Card::on_selTextCol_clicked()
{
    const QColor colour = modalGetColor(m_textColor, this, tr("Zvol barvu textu"));
    // An invalid colour means that nothing was chosen: the copy, the swatch and the flag stay. A
    // valid one sets the flag even when it equals the old colour.
    if (!colour.isValid())
        return;
    m_textColor = colour;
    tmpl7cardShowColour(selTextCol, colour);
    m_textColorChanged = true;
}

void Tmpl7Card::on_selBgCol_clicked()
{
    const QColor colour = modalGetColor(m_backgroundColor, this, tr("Zvol barvu pozadí"));
    if (!colour.isValid())
        return;
    m_backgroundColor = colour;
    tmpl7cardShowColour(selBgCol, colour);
    m_backgroundColorChanged = true;
}

void Tmpl7Card::on_selPicture_clicked()
{
    const QString chosen = chooseConfigFile(this, tr("Zvol obrázek pexesa"), lastImageFolder(),
                                            tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
    // The bound of 320 x 320 matches the canvas side in tmpl7CardImage. The resulting name goes
    // only into the field and reaches the card with applyEdits.
    if (!chosen.isEmpty())
        picFileName->setText(importImage(chosen, m_folder, QSize(320, 320), Qt::KeepAspectRatio));
}

void Tmpl7Card::on_clearPicture_clicked()
{
    // An empty name is how a card without a picture is stored; tmpl7CardImage then skips the
    // picture.
    picFileName->clear();
}

void Tmpl7Card::on_selSound_clicked()
{
    const QString chosen = chooseConfigFile(this, tr("Zvol zvuk"), lastAudioFolder(), tr("Zvuky (*.mp3 *.MP3)"));
    if (!chosen.isEmpty())
        soundFileName->setText(importFileRelative(chosen, m_folder, QStringLiteral("audio")));
}

void Tmpl7Card::on_clearSound_clicked()
{
    soundFileName->clear();
}

void Tmpl7Card::on_selAnim_clicked()
{
    // The folder is a local copy that is stored again only after a file was chosen, so a cancelled
    // choice leaves the remembered folder alone.
    QString folder = dialogFolder(QStringLiteral("swf"));
    const QString chosen = chooseConfigFile(this, tr("Zvol animaci"), folder, tr("Animace (*.swf *.SWF)"));
    if (chosen.isEmpty())
        return;
    setDialogFolder(QStringLiteral("swf"), folder);
    animFileName->setText(importFileRelative(chosen, m_folder, QStringLiteral("swf")));
}

void Tmpl7Card::on_clearAnim_clicked()
{
    animFileName->clear();
}

QImage tmpl7CardImage(const Tmpl7CardValues &card, const QString &folderPath, const QDir &documentFolder)
{
    const int side = 320;
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(card.backgroundColor);
    QPainter painter(&canvas);
    if (!card.picture.isEmpty()) {
        // The test and the load use the same normalised path, so the path that was tested is the
        // one that is opened.
        const QString path = normalizeSlashPath(folderPath + QLatin1Char('/') + card.picture);
        QImage picture;
        if (isInsideDir(path, documentFolder))
            picture.load(path);
        // A null image covers both a path outside the document folder and a file that cannot be
        // read; the background then shows alone.
        if (!picture.isNull()) {
            // Smaller pictures are enlarged as well. One of 200 x 100 becomes 320 x 160 and is
            // drawn at 0, 80, with the background visible above and below.
            picture = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage((side - picture.width()) / 2, (side - picture.height()) / 2, picture);
        }
    }
    if (!card.text.isEmpty()) {
        painter.setFont(card.font);
        // Measured with the painter's current font, so the font has to be set before this. The
        // height also decides how tall the band is.
        const QRect bounds = painter.boundingRect(QRect(0, 0, side, side), Qt::AlignHCenter, card.text);
        const int w = bounds.width();
        const int h = bounds.height();
        const QColor band(255, 255, 255, 127);
        painter.setBrush(band);
        painter.setPen(band);
        painter.fillRect(QRect(0, side - h, side, h), band);
        painter.setPen(card.textColor);
        // The rectangle is taller than the room left on the canvas, but the text is aligned to its
        // top. With w 100 and h 40 it starts at 110, 280 and fills exactly the band of the last 40
        // rows.
        painter.drawText(QRect((side - w) / 2, side - h, w, side), Qt::AlignHCenter, card.text);
    }
    // The painter lets go of the image before the image is handed out.
    painter.end();
    return canvas;
}

} // namespace zt

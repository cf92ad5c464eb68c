/*
 * Shows the cards of a level as a grid of buttons and provides the dialog that edits one card. The
 * grid creates and deletes buttons as its width and height change, and takes in and hands out the
 * card data row by row. A press on a button goes as a signal to the game dialog, which fills the
 * editor through its setters, runs it and reads it back through its getters. Grid and editor load
 * pictures through one function that answers with a null pixmap when there is nothing to show.
 */
#include "games/cards/game11dialogcards.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "dialogs/anycasefilechooser.h"
#include "games/config/gamefolderfile.h"
#include "games/cards/game11dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zt {

// A lookup that yields no path and a file that cannot be read as an image both end in a null
// pixmap, so callers need to test only isNull.
QPixmap game11DialogPicture(const QDir &gameFolder, const QString &path)
{
    const QString file = gameFolderFilePath(gameFolder, path);
    return file.isEmpty() ? QPixmap() : QPixmap(file);
}

// --- The card button ------------------------------------------------------

Game11DialogCard::Game11DialogCard(QWidget *parent) : QPushButton(parent)
{
    // Keeps the icon size computed in resizeEvent positive: 26 - 10 leaves 16. createCard raises
    // this minimum for cards in a grid.
    setMinimumSize(26, 26);
}

Game11DialogCard::~Game11DialogCard() = default;

// Emits the class's own signal, which carries the card, on the press and not on the release. The
// connected slot runs the card editor inside the emit, so QPushButton handles the press only after
// the editor has closed.
void Game11DialogCard::mousePressEvent(QMouseEvent *event)
{
    emit clicked(this);
    QPushButton::mousePressEvent(event);
}

void Game11DialogCard::resizeEvent(QResizeEvent *event)
{
    // Lets the picture grow with the button and leaves 10 pixels in each direction for the frame:
    // a 48 x 48 card gets a 38 x 38 icon.
    setIconSize(QSize(width() - 10, height() - 10));
    QPushButton::resizeEvent(event);
}

// --- The grid -------------------------------------------------------------

Game11DialogCardLayout::Game11DialogCardLayout(Game11Dialog *dialog) : QGridLayout(), m_dialog(dialog) {}

// Deleting a layout does not delete its widgets; the cards are children of the page that holds the
// grid and go with it.
Game11DialogCardLayout::~Game11DialogCardLayout() = default;

// Does not check whether the cell is already taken, so callers have to pass an empty one; cardAt
// does that check. A negative position gives null. The card is made without a parent and gets one
// when addWidget puts it into the grid.
Game11DialogCard *Game11DialogCardLayout::createCard(int row, int column)
{
    if (row < 0 || column < 0)
        return nullptr;
    auto *card = new Game11DialogCard(nullptr);
    card->setObjectName(QStringLiteral("card%1_%2").arg(row).arg(column));
    // A card without data shows a plain white square, which also tells it apart from a card whose
    // picture could not be loaded, as that one gets no icon.
    QPixmap white(100, 100);
    white.fill(Qt::white);
    card->setIcon(QIcon(white));
    card->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // An explicit minimum takes the place of the size hint, which grows along with the icon in
    // resizeEvent. That way a card can shrink again, down to 48 x 48, when the window gets
    // smaller.
    card->setMinimumSize(48, 48);
    if (m_dialog)
        connect(card, &Game11DialogCard::clicked, m_dialog, &Game11Dialog::slot_card_clicked);
    addWidget(card, row, column);
    return card;
}

// Returns the card in the cell and creates it if the cell is empty, so the result is null only for
// a negative position. An item that is not a card is thrown out and replaced.
Game11DialogCard *Game11DialogCardLayout::cardAt(int row, int column)
{
    QLayoutItem *item = itemAtPosition(row, column);
    if (!item)
        return createCard(row, column);
    if (auto *card = qobject_cast<Game11DialogCard *>(item->widget()))
        return card;
    // The item leaves the layout before its widget is deleted, because a layout deletes the item
    // of a child that disappears and the explicit delete would then hit it a second time. The
    // widget goes before the item, which is needed to reach it.
    removeItem(item);
    delete item->widget();
    delete item;
    return createCard(row, column);
}

// Deletes the card together with its data; an empty cell is left alone. The item is taken out
// first for the same reason as in cardAt.
void Game11DialogCardLayout::removeCell(int row, int column)
{
    QLayoutItem *item = itemAtPosition(row, column);
    if (!item)
        return;
    removeItem(item);
    delete item->widget();
    delete item;
}

// Adds or removes whole columns at the right edge until the width fits; a negative width counts as
// 0. Going from 3 to 2 deletes the cards in column 2 of each row, and going back to 3 brings blank
// cards, not the old ones. m_columns changes after the cells of a column are done, so it names the
// next new column while growing.
void Game11DialogCardLayout::setWidth(int width)
{
    width = std::max(0, width);
    while (m_columns < width) {
        for (int row = 0; row < m_rows; ++row)
            createCard(row, m_columns);
        setColumnStretch(m_columns, 1);
        ++m_columns;
    }
    while (m_columns > width) {
        for (int row = 0; row < m_rows; ++row)
            removeCell(row, m_columns - 1);
        // A QGridLayout keeps a column it has once had, so an emptied one would go on taking its
        // share of the space if its stretch stayed at 1.
        setColumnStretch(m_columns - 1, 0);
        --m_columns;
    }
}

// Does for rows at the bottom edge what setWidth does for columns, with the same loss of the data
// in removed cards.
void Game11DialogCardLayout::setHeight(int height)
{
    height = std::max(0, height);
    while (m_rows < height) {
        for (int column = 0; column < m_columns; ++column)
            createCard(m_rows, column);
        setRowStretch(m_rows, 1);
        ++m_rows;
    }
    while (m_rows > height) {
        for (int column = 0; column < m_columns; ++column)
            removeCell(m_rows - 1, column);
        setRowStretch(m_rows - 1, 0);
        --m_rows;
    }
}

// On an empty grid setWidth only counts columns, as there are no rows to fill, and setHeight then
// makes the cards: for 3 x 3 that is three rows of three.
void Game11DialogCardLayout::setSize(int width, int height)
{
    setWidth(width);
    setHeight(height);
}

// Lists the cards from left to right and top to bottom, the order setCards expects. In a grid 3
// wide, entry 4 is the card in row 1, column 1, counted from 0.
QList<Game11CardData> Game11DialogCardLayout::cards() const
{
    QList<Game11CardData> out;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            QLayoutItem *item = itemAtPosition(row, column);
            if (auto *card = item ? qobject_cast<Game11DialogCard *>(item->widget()) : nullptr)
                out << card->data();
        }
    }
    return out;
}

// Fills the grid as it stands and does not resize it, so the size must be set first or the cards
// land in other cells. Entries beyond the last cell are ignored, and cells beyond the last entry
// keep what they had.
void Game11DialogCardLayout::setCards(const QList<Game11CardData> &cards)
{
    int index = 0;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            if (index >= cards.size())
                return;
            Game11DialogCard *card = cardAt(row, column);
            const Game11CardData &data = cards.at(index++);
            card->setData(data);
            // The path is resolved against the game folder held by the dialog; a grid without a
            // dialog stores the data but shows no pictures.
            const QPixmap picture = m_dialog ? game11DialogPicture(m_dialog->folder(), data.image) : QPixmap();
            card->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
        }
    }
}

// --- The card editor ------------------------------------------------------

namespace {

// Names the translation context of the card dialog, as the form struct below has no tr of its own.
QString game11CardTr(const char *text)
{
    return QCoreApplication::translate("zt::Game11DialogCardDialog", text);
}

QPushButton *game11SmallButton(QDialog *dialog, const char *name, const char *icon)
{
    auto *button = new QPushButton(dialog);
    button->setObjectName(QLatin1String(name));
    button->setMaximumSize(26, 26);
    button->setIcon(QIcon(QLatin1String(icon)));
    return button;
}

const char *const kGame11NewImage = ":/graphicstoolbox/resources/images/new_image.png";
const char *const kGame11Reset = ":/graphicstoolbox/resources/images/reset.png";
const char *const kGame11Audio = ":/general/resources/images/audio.png";

} // namespace

// Puts the preview on the left, the fields on the right and the buttons below. The object names
// are part of the wiring, since connectSlotsByName at the end finds the slots for OK, Cancel and
// the three choosers by them.
void Ui_Game11DialogCardDialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game11DialogCardDialog"));
    dialog->resize(400, 204);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    lbPixmap = new QLabel(dialog);
    lbPixmap->setObjectName(QStringLiteral("lbPixmap"));
    lbPixmap->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    lbPixmap->setMinimumSize(96, 96);
    // Limits the preview, and with it the size showPicture scales to, so a large picture cannot
    // push the fields aside.
    lbPixmap->setMaximumSize(256, 256);
    horizontalLayout_4->addWidget(lbPixmap);
    formLayout = new QFormLayout();
    formLayout->setObjectName(QStringLiteral("formLayout"));
    lbDescription = new QLabel(dialog);
    lbDescription->setObjectName(QStringLiteral("lbDescription"));
    leDescription = new QLineEdit(dialog);
    leDescription->setObjectName(QStringLiteral("leDescription"));
    formLayout->setWidget(1, QFormLayout::LabelRole, lbDescription);
    formLayout->setWidget(1, QFormLayout::FieldRole, leDescription);
    // The pointers come in by reference, so each call fills the struct's own members as well as
    // building the row.
    const auto pathRow = [&](int row, QLabel *&label, const char *labelName, QHBoxLayout *&layout,
                             const char *layoutName, QLineEdit *&edit, const char *editName, QPushButton *&add,
                             const char *addName, const char *icon, QPushButton *&reset, const char *resetName) {
        label = new QLabel(dialog);
        label->setObjectName(QLatin1String(labelName));
        layout = new QHBoxLayout();
        layout->setObjectName(QLatin1String(layoutName));
        edit = new QLineEdit(dialog);
        edit->setObjectName(QLatin1String(editName));
        add = game11SmallButton(dialog, addName, icon);
        reset = game11SmallButton(dialog, resetName, kGame11Reset);
        layout->addWidget(edit);
        layout->addWidget(add);
        layout->addWidget(reset);
        formLayout->setWidget(row, QFormLayout::LabelRole, label);
        formLayout->setLayout(row, QFormLayout::FieldRole, layout);
    };
    pathRow(2, label_4, "label_4", horizontalLayout_2, "horizontalLayout_2", leImage, "leImage", btnImageAdd,
            "btnImageAdd", kGame11NewImage, btnImageReset, "btnImageReset");
    pathRow(3, lbSoundFlip, "lbSoundFlip", horizontalLayout, "horizontalLayout", leSoundFlip, "leSoundFlip",
            btnSoundFlipAdd, "btnSoundFlipAdd", kGame11Audio, btnSoundFlipReset, "btnSoundFlipReset");
    pathRow(4, lbSoundClick, "lbSoundClick", horizontalLayout_3, "horizontalLayout_3", leSoundClick, "leSoundClick",
            btnSoundClickAdd, "btnSoundClickAdd", kGame11Audio, btnSoundClickReset, "btnSoundClickReset");
    horizontalLayout_4->addLayout(formLayout);
    verticalLayout->addLayout(horizontalLayout_4);
    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnCancel = new QPushButton(dialog);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk = new QPushButton(dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    horizontalLayout_5->addWidget(btnCancel);
    horizontalLayout_5->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout_5);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game11DialogCardDialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(game11CardTr("Nastaveni karty"));
    lbPixmap->setText(QString());
    lbDescription->setText(game11CardTr("Popis:"));
    label_4->setText(game11CardTr("Obrázek:"));
    lbSoundFlip->setText(game11CardTr("Zvuk po otočení:"));
    lbSoundClick->setText(game11CardTr("Zvuk po kliknutí:"));
    for (QPushButton *button :
         {btnImageAdd, btnImageReset, btnSoundFlipAdd, btnSoundFlipReset, btnSoundClickAdd, btnSoundClickReset})
        button->setText(QString());
    btnCancel->setText(game11CardTr("Zrušit"));
    btnOk->setText(game11CardTr("Ok"));
}

// The choosers are connected by name inside setupUi. The reset buttons have no slots here, so
// their clicks go straight to the line edits.
Game11DialogCardDialog::Game11DialogCardDialog(const QDir &gameFolder, QWidget *parent)
    : QDialog(parent), m_ui(new Ui_Game11DialogCardDialog), m_folder(gameFolder)
{
    m_ui->setupUi(this);
    connect(m_ui->btnImageReset, &QPushButton::clicked, m_ui->leImage, &QLineEdit::clear);
    connect(m_ui->btnSoundFlipReset, &QPushButton::clicked, m_ui->leSoundFlip, &QLineEdit::clear);
    connect(m_ui->btnSoundClickReset, &QPushButton::clicked, m_ui->leSoundClick, &QLineEdit::clear);
}

Game11DialogCardDialog::~Game11DialogCardDialog() = default;

void Game11DialogCardDialog::setSoundFlip(const QString &path)
{
    m_ui->leSoundFlip->setText(path);
}

void Game11DialogCardDialog::setSoundClick(const QString &path)
{
    m_ui->leSoundClick->setText(path);
}

void Game11DialogCardDialog::setDescription(const QString &text)
{
    m_ui->leDescription->setText(text);
}

// Loads the preview along with the path. It may be called before the dialog is shown; the label
// has no final size then, and resizeEvent fits the picture again.
void Game11DialogCardDialog::setImage(const QString &path)
{
    m_ui->leImage->setText(path);
    m_picture = game11DialogPicture(m_folder, path);
    showPicture();
}

QString Game11DialogCardDialog::soundFlip() const
{
    return m_ui->leSoundFlip->text();
}

QString Game11DialogCardDialog::soundClick() const
{
    return m_ui->leSoundClick->text();
}

QString Game11DialogCardDialog::description() const
{
    return m_ui->leDescription->text();
}

QString Game11DialogCardDialog::image() const
{
    return m_ui->leImage->text();
}

// Scales from the full picture in m_picture and not from what the label shows, so repeated
// resizing does not make it blurrier. The proportions are kept: a 1600 x 1200 picture in a 256 x
// 256 label becomes 256 x 192.
void Game11DialogCardDialog::showPicture()
{
    if (m_picture.isNull()) {
        m_ui->lbPixmap->setPixmap(QPixmap());
        return;
    }
    m_ui->lbPixmap->setPixmap(m_picture.scaled(m_ui->lbPixmap->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

// Also runs when the dialog first appears. The layout has placed the label by this time, so the
// picture is scaled to its new size.
void Game11DialogCardDialog::resizeEvent(QResizeEvent *event)
{
    if (!m_picture.isNull())
        showPicture();
    QDialog::resizeEvent(event);
}

// Only ends the dialog with Accepted. The fields keep their texts, and the caller reads them
// afterwards.
void Game11DialogCardDialog::on_btnOk_clicked()
{
    accept();
}

void Game11DialogCardDialog::on_btnCancel_clicked()
{
    reject();
}

// The import runs as soon as a file is chosen, not on OK. The preview is loaded from the path that
// importImage returned, so it shows the picture the card will refer to.
void Game11DialogCardDialog::on_btnImageAdd_clicked()
{
    const QString file = chooseFileAnyCase(this, game11CardTr("Zvol obrázek pozadí"), lastImageFolder(),
                                           game11CardTr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    lastImageFolder() = QFileInfo(file).absolutePath();
    const QString stored = importImage(file, m_folder, QSize(1600, 1200), Qt::KeepAspectRatio);
    m_ui->leImage->setText(stored);
    m_picture = game11DialogPicture(m_folder, stored);
    showPicture();
}

// Serves both sounds of a card; the field decides which one is set. A cancelled chooser gives an
// empty name and leaves the field alone. The remembered folder is the one the level sound chooser
// uses too.
void Game11DialogCardDialog::chooseSound(QLineEdit *field)
{
    const QString file = chooseFileAnyCase(this, game11CardTr("Zvol zvuk"), lastAudioFolder(),
                                           game11CardTr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (file.isEmpty())
        return;
    lastAudioFolder() = QFileInfo(file).absolutePath();
    field->setText(importFileRelative(file, m_folder, QStringLiteral("audio")));
}

void Game11DialogCardDialog::on_btnSoundFlipAdd_clicked()
{
    chooseSound(m_ui->leSoundFlip);
}

void Game11DialogCardDialog::on_btnSoundClickAdd_clicked()
{
    chooseSound(m_ui->leSoundClick);
}

} // namespace zt

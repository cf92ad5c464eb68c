/*
 * Builds the configurator window of the recognition cards game and carries out what its buttons
 * ask for. The constructor lays out the form and adds one level tab; loadConfig drops that start
 * state before the base class reads the stored file. A level is a tab page plus an entry in
 * m_levels at the same index, and the choosers on a page rely on that match to find their own
 * fields. A click on a card opens the card editor, whose values go back into the card on
 * acceptance. Colours, font and speeds live in members, while paths and check marks stay in the
 * widgets.
 */
#include "games/cards/game11dialog.h"
#include "games/items/gameclasses.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "common/files/importfiles.h"
#include "dialogs/anycasefilechooser.h"
#include "scene/items/graphicsfileitem.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace zt {

namespace {

// The leading colon makes Qt look these up among the resources compiled into the program, not on
// disk. They are converted through QLatin1String, so they must stay within Latin-1.
const char *const kGame11DlgNewImage = ":/graphicstoolbox/resources/images/new_image.png";
const char *const kGame11DlgReset = ":/graphicstoolbox/resources/images/reset.png";
const char *const kGame11DlgAudio = ":/general/resources/images/audio.png";
const char *const kGame11DlgScript = ":/general/resources/images/script.png";

// Name and icon may each be null and are then left unset. The two colour buttons pass no icon,
// because a style sheet paints them.
QPushButton *game11DlgButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QPushButton(parent);
    if (name)
        button->setObjectName(QLatin1String(name));
    button->setMaximumSize(26, 26);
    if (icon)
        button->setIcon(QIcon(QLatin1String(icon)));
    return button;
}

QLineEdit *game11DlgEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel *game11DlgLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The row has no parent yet. The addLayout or setLayout call that takes it in also takes
// ownership, so each row made here has to be added to a layout.
QHBoxLayout *game11DlgRow(const char *name)
{
    auto *layout = new QHBoxLayout();
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// Makes a new spacer for each call, since a layout owns and deletes its items; one spacer placed
// in two rows would be deleted twice.
QSpacerItem *game11DlgSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpinBox *game11DlgSizeBox(QWidget *parent, const char *name)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range has to be set before the value: a new QSpinBox ends at 99, so a value of 100 set
    // first would be cut to 99.
    box->setRange(0, 999999);
    box->setValue(100);
    return box;
}

} // namespace

// Builds the form from top to bottom: header row, back button and card back, level tabs, closing
// picture with the cover colour, bottom row. The widgets are children of the dialog from the
// start, so the nesting of the layouts alone decides where they stand. Must be called from the
// body of the Game11Dialog constructor, not from a base class, because its last step finds the
// slots through the dialog's meta object.
void Ui_Game11Dialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game11Dialog"));
    dialog->resize(470, 388);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    horizontalLayout_3 = game11DlgRow("horizontalLayout_3");
    btnHeader = new QPushButton(dialog);
    btnHeader->setObjectName(QStringLiteral("btnHeader"));
    cbShowHeader = new QCheckBox(dialog);
    cbShowHeader->setObjectName(QStringLiteral("cbShowHeader"));
    lbBgColor = game11DlgLabel(dialog, "lbBgColor");
    btnBgColor = game11DlgButton(dialog, "btnBgColor", nullptr);
    // Matches the starting value of m_backgroundColor. The button is not painted from the member
    // here, so the two defaults have to be changed together.
    btnBgColor->setStyleSheet(QStringLiteral("background-color: white;"));
    horizontalLayout_3->addWidget(btnHeader);
    horizontalLayout_3->addWidget(cbShowHeader);
    horizontalLayout_3->addItem(game11DlgSpacer());
    horizontalLayout_3->addWidget(lbBgColor);
    horizontalLayout_3->addWidget(btnBgColor);
    verticalLayout->addLayout(horizontalLayout_3);

    formLayout_2 = new QFormLayout();
    formLayout_2->setObjectName(QStringLiteral("formLayout_2"));
    lbBackButton = game11DlgLabel(dialog, "lbBackButton");
    horizontalLayout_6 = game11DlgRow("horizontalLayout_6");
    leBackButton = game11DlgEdit(dialog, "leBackButton");
    btnBackButtonSel = game11DlgButton(dialog, "btnBackButtonSel", kGame11DlgNewImage);
    btnBackButtonReset = game11DlgButton(dialog, "btnBackButtonReset", kGame11DlgReset);
    horizontalLayout_6->addWidget(leBackButton);
    horizontalLayout_6->addWidget(btnBackButtonSel);
    horizontalLayout_6->addWidget(btnBackButtonReset);
    formLayout_2->setWidget(0, QFormLayout::LabelRole, lbBackButton);
    formLayout_2->setLayout(0, QFormLayout::FieldRole, horizontalLayout_6);
    horizontalLayout_7 = game11DlgRow("horizontalLayout_7");
    sbBackButtonWidth = game11DlgSizeBox(dialog, "sbBackButtonWidth");
    lbBackButtonX = game11DlgLabel(dialog, "lbBackButtonX");
    sbBackButtonHeight = game11DlgSizeBox(dialog, "sbBackButtonHeight");
    horizontalLayout_7->addWidget(sbBackButtonWidth);
    horizontalLayout_7->addWidget(lbBackButtonX);
    horizontalLayout_7->addWidget(sbBackButtonHeight);
    horizontalLayout_7->addItem(game11DlgSpacer());
    // Row 1 has no label, which puts the size boxes right under the path of the back button they
    // belong to.
    formLayout_2->setLayout(1, QFormLayout::FieldRole, horizontalLayout_7);
    lbCardBack = game11DlgLabel(dialog, "lbCardBack");
    horizontalLayout_4 = game11DlgRow("horizontalLayout_4");
    leCardBack = game11DlgEdit(dialog, "leCardBack");
    btnCardBackSel = game11DlgButton(dialog, "btnCardBackSel", kGame11DlgNewImage);
    btnCardBackReset = game11DlgButton(dialog, "btnCardBackReset", kGame11DlgReset);
    horizontalLayout_4->addWidget(leCardBack);
    horizontalLayout_4->addWidget(btnCardBackSel);
    horizontalLayout_4->addWidget(btnCardBackReset);
    formLayout_2->setWidget(2, QFormLayout::LabelRole, lbCardBack);
    formLayout_2->setLayout(2, QFormLayout::FieldRole, horizontalLayout_4);
    cbNoFlip = new QCheckBox(dialog);
    cbNoFlip->setObjectName(QStringLiteral("cbNoFlip"));
    formLayout_2->setWidget(3, QFormLayout::FieldRole, cbNoFlip);
    verticalLayout->addLayout(formLayout_2);

    tabWidget = new QTabWidget(dialog);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // Goes in without pages. addLevelTab fills it, so the form has to exist before the first level
    // is added.
    verticalLayout->addWidget(tabWidget);

    formLayout = new QFormLayout();
    formLayout->setObjectName(QStringLiteral("formLayout"));
    lbFinalImage = game11DlgLabel(dialog, "lbFinalImage");
    horizontalLayout_2 = game11DlgRow("horizontalLayout_2");
    leFinalImage = game11DlgEdit(dialog, "leFinalImage");
    btnFinalImageSel = game11DlgButton(dialog, "btnFinalImageSel", kGame11DlgNewImage);
    btnFinalImageReset = game11DlgButton(dialog, "btnFinalImageReset", kGame11DlgReset);
    horizontalLayout_2->addWidget(leFinalImage);
    horizontalLayout_2->addWidget(btnFinalImageSel);
    horizontalLayout_2->addWidget(btnFinalImageReset);
    formLayout->setWidget(0, QFormLayout::LabelRole, lbFinalImage);
    formLayout->setLayout(0, QFormLayout::FieldRole, horizontalLayout_2);
    // The label cell of row 1 gets a spacer; the caption of the cover colour stands in the field
    // column, next to its button.
    formLayout->setItem(1, QFormLayout::LabelRole, game11DlgSpacer());
    horizontalLayout_5 = game11DlgRow("horizontalLayout_5");
    lbFadeColor = game11DlgLabel(dialog, "lbFadeColor");
    btnFadeColor = game11DlgButton(dialog, "btnFadeColor", nullptr);
    // Shows the default m_fadeColor, which is black with an alpha of 150; the alpha is not visible
    // on the button.
    btnFadeColor->setStyleSheet(QStringLiteral("background-color: black;"));
    horizontalLayout_5->addWidget(lbFadeColor);
    horizontalLayout_5->addWidget(btnFadeColor);
    horizontalLayout_5->addItem(game11DlgSpacer());
    formLayout->setLayout(1, QFormLayout::FieldRole, horizontalLayout_5);
    verticalLayout->addLayout(formLayout);

    horizontalLayout = game11DlgRow("horizontalLayout");
    btnSpeedSetting = game11DlgButton(dialog, "btnSpeedSetting", kGame11DlgScript);
    btnFont = new QPushButton(dialog);
    btnFont->setObjectName(QStringLiteral("btnFont"));
    cbShuffleCards = new QCheckBox(dialog);
    cbShuffleCards->setObjectName(QStringLiteral("cbShuffleCards"));
    btnCancel = new QPushButton(dialog);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk = new QPushButton(dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    horizontalLayout->addWidget(btnSpeedSetting);
    horizontalLayout->addWidget(btnFont);
    horizontalLayout->addWidget(cbShuffleCards);
    horizontalLayout->addItem(game11DlgSpacer());
    horizontalLayout->addWidget(btnCancel);
    horizontalLayout->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout);

    // retranslateUi follows the widget pointers without checking them, so it can run only after
    // the last widget has been made.
    retranslateUi(dialog);
    // Connects slots named on_<object name>_<signal> to the children that exist now, for example
    // on_btnOk_clicked to btnOk. Renaming an object therefore cuts its slot off without a compile
    // error, and whatever is built after this call has to be connected by hand.
    QMetaObject::connectSlotsByName(dialog);
}

// Covers the fixed part of the form only. The captions inside a level tab are translated once,
// when addLevelTab builds the page.
void Ui_Game11Dialog::retranslateUi(QDialog *dialog)
{
    // This struct is no QObject and has no tr of its own, so the context is spelled out, the same
    // one that tr uses inside Game11Dialog. Without a matching translation the Czech source text
    // is what appears.
    auto tr = [](const char *text) { return QCoreApplication::translate("zt::Game11Dialog", text); };
    dialog->setWindowTitle(tr("Konfigurátor hry Poznávací karty"));
    btnHeader->setText(tr("Záhlaví"));
    cbShowHeader->setText(tr("Zobrazit"));
    lbBgColor->setText(tr("Pozadí:"));
    lbBackButton->setText(tr("Tlačítko zpět:"));
    lbBackButtonX->setText(tr("x"));
    lbCardBack->setText(tr("Rub karet:"));
    cbNoFlip->setText(tr("Bez otáčení"));
    lbFinalImage->setText(tr("Obrázek na závěr:"));
    lbFadeColor->setText(tr("Barva zakrytí:"));
    btnFont->setText(tr("Písmo"));
    cbShuffleCards->setText(tr("Promíchat karty"));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Ok"));
    for (QPushButton *button : {btnBgColor, btnBackButtonSel, btnBackButtonReset, btnCardBackSel, btnCardBackReset,
                                btnFinalImageSel, btnFinalImageReset, btnFadeColor, btnSpeedSetting})
        button->setText(QString());
}

// setupUi comes first, because the later steps reach the widgets through m_ui. The header dialog
// is created once here and the same object is shown at each opening, while the card and speed
// editors are made anew for each use.
Game11Dialog::Game11Dialog(const QDir &gameFolder, QWidget *parent)
    : GameConfigDialog(11, gameFolder, parent), m_ui(new Ui_Game11Dialog), m_folder(gameFolder)
{
    m_ui->setupUi(this);
    m_header = new GameHeaderDialog(gameFolder, this);
    m_speeds = game11DefaultSpeeds();
    // Created after the slots were connected by name, so its click is wired by hand. As a corner
    // widget it is not part of a page and stays when clearLevels removes the tabs.
    auto *plus = new QPushButton(QStringLiteral("+"), this);
    plus->setObjectName(QStringLiteral("btnNewTab"));
    plus->setMaximumSize(26, 26);
    m_ui->tabWidget->setCornerWidget(plus, Qt::TopRightCorner);
    connect(plus, &QPushButton::clicked, this, &Game11Dialog::slot_newTab_clicked);
    // The reset buttons act straight on their line edits and need no slot in this class; they
    // clear the path and nothing else.
    connect(m_ui->btnFinalImageReset, &QPushButton::clicked, m_ui->leFinalImage, &QLineEdit::clear);
    connect(m_ui->btnCardBackReset, &QPushButton::clicked, m_ui->leCardBack, &QLineEdit::clear);
    connect(m_ui->btnBackButtonReset, &QPushButton::clicked, m_ui->leBackButton, &QLineEdit::clear);
    addLevelTab();
}

// m_ui frees only the struct of pointers. The widgets themselves and m_header are children of the
// dialog and are deleted by Qt's parent ownership.
Game11Dialog::~Game11Dialog() = default;

// HexRgb leaves out the alpha, so QColor(0, 0, 0, 150) gives "background-color: #000000". The
// result is for display and cannot be turned back into the full colour.
QString Game11Dialog::colourStyle(const QColor &colour)
{
    return QStringLiteral("background-color: ") + colour.name(QColor::HexRgb);
}

// Builds the page, its path rows and its grid, then appends to m_levels and to the tab widget
// together, which keeps both indexes equal. The title is the count after the append: with two
// levels present the new tab is called "3". The tab that was current stays current.
void Game11Dialog::addLevelTab()
{
    auto tr = [](const char *text) { return QCoreApplication::translate("zt::Game11Dialog", text); };
    // Has no parent until addTab at the end hands it to the tab widget.
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    auto *rows = new QFormLayout();
    box->addLayout(rows);
    Game11LevelWidgets level;

    // A path with its chooser, running the slot, and its reset button.
    const auto pathRow = [&](const char *editName, const char *selName, const char *resetName, const char *icon,
                             void (Game11Dialog::*choose)()) {
        auto *row = new QHBoxLayout();
        auto *edit = new QLineEdit(page);
        // These object names repeat on each level page, so looking one up by name from the dialog
        // is ambiguous; go through m_levels instead.
        edit->setObjectName(QLatin1String(editName));
        QPushButton *sel = game11DlgButton(page, selName, icon);
        QPushButton *reset = game11DlgButton(page, resetName, kGame11DlgReset);
        // The levels share one slot for each kind of file. It finds the level by the current tab,
        // which works because a button can be clicked only on the page that is showing.
        connect(sel, &QPushButton::clicked, this, choose);
        connect(reset, &QPushButton::clicked, edit, &QLineEdit::clear);
        row->addWidget(edit);
        row->addWidget(sel);
        row->addWidget(reset);
        return std::make_pair(edit, row);
    };
    const auto sound = pathRow("leLevelSound", "btnLevelSoundSel", "btnLevelSoundReset", kGame11DlgAudio,
                               &Game11Dialog::slot_btnSoundSel_clicked);
    level.soundEdit = sound.first;
    rows->addRow(tr("Zvuk:"), sound.second);
    const auto image = pathRow("leLevelFinalImage", "btnLevelImageSel", "btnLevelImageReset", kGame11DlgNewImage,
                               &Game11Dialog::slot_btnImageSel_clicked);
    level.finalImageEdit = image.first;
    rows->addRow(tr("Závěrečný obrázek:"), image.second);

    auto *sizeRow = new QHBoxLayout();
    level.widthBox = new QSpinBox(page);
    level.widthBox->setObjectName(QStringLiteral("sbLevelWidth"));
    level.widthBox->setRange(0, 99);
    // Must equal the size passed to setSize below. The boxes are connected after that, so their
    // starting values do not reach the grid through a signal.
    level.widthBox->setValue(3);
    level.heightBox = new QSpinBox(page);
    level.heightBox->setObjectName(QStringLiteral("sbLevelHeight"));
    level.heightBox->setRange(0, 99);
    level.heightBox->setValue(3);
    sizeRow->addWidget(level.widthBox);
    sizeRow->addWidget(new QLabel(tr("x"), page));
    sizeRow->addWidget(level.heightBox);
    sizeRow->addStretch();
    rows->addRow(tr("Velikost:"), sizeRow);

    level.cardLayout = new Game11DialogCardLayout(this);
    // The grid joins the page before it is filled, so that each card gets the page as its parent
    // as soon as it is added.
    box->addLayout(level.cardLayout);
    level.cardLayout->setSize(3, 3);
    connect(level.widthBox, QOverload<int>::of(&QSpinBox::valueChanged), level.cardLayout,
            &Game11DialogCardLayout::setWidth);
    connect(level.heightBox, QOverload<int>::of(&QSpinBox::valueChanged), level.cardLayout,
            &Game11DialogCardLayout::setHeight);
    m_levels.append(level);
    m_ui->tabWidget->addTab(page, QString::number(m_levels.size()));
}

// m_levels is emptied first, because its raw pointers lead into the pages about to go. removeTab
// only detaches a page, hence the delete, which takes the fields, layouts and cards along. Index 0
// is right each time, since the remaining tabs move up.
void Game11Dialog::clearLevels()
{
    m_levels.clear();
    while (m_ui->tabWidget->count() > 0) {
        QWidget *page = m_ui->tabWidget->widget(0);
        m_ui->tabWidget->removeTab(0);
        delete page;
    }
}

// Starts from empty lists so that the level and speeds set by the constructor do not mix with
// those in the file. This method puts no defaults back if the read fails; it only passes the
// result on.
bool Game11Dialog::loadConfig()
{
    clearLevels();
    m_speeds.clear();
    return GameConfigDialog::loadConfig();
}

// Works on a copy of the card's data: the editor is filled from it and read back only after
// acceptance, so cancelling leaves the card as it was.
void Game11Dialog::slot_card_clicked(Game11DialogCard *card)
{
    if (!card)
        return;
    // The dialog is the parent, yet the editor is deleted on return from this slot. Otherwise each
    // click would leave one more hidden editor among the children until the configurator closes.
    std::unique_ptr<Game11DialogCardDialog> editor(new Game11DialogCardDialog(m_folder, this));
    const Game11CardData data = card->data();
    editor->setSoundFlip(data.soundFlip);
    editor->setSoundClick(data.soundClick);
    editor->setDescription(data.description);
    editor->setImage(data.image);
    if (execDialogOnStack(editor.get()) != QDialog::Accepted)
        return;
    // The values are matched by position: flip sound, click sound, caption, picture. Both sounds
    // are strings, so swapping them would compile unnoticed.
    card->setData({editor->soundFlip(), editor->soundClick(), editor->description(), editor->image()});
    const QPixmap picture = editor->pixmap();
    card->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

// The field receives the path returned by importImage, not the one picked in the chooser. gif adds
// GIF files to the filter; the closing pictures of the game and of a level allow them, the card
// back and the back button do not.
void Game11Dialog::chooseImage(QLineEdit *field, const QString &title, bool gif)
{
    const QString filter = gif ? tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)")
                               : tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    const QString file = chooseFileAnyCase(this, title, lastImageFolder(), filter);
    if (file.isEmpty())
        return;
    // Assigns through the reference that lastImageFolder returns, so the next image chooser starts
    // there, including the one in the card editor.
    lastImageFolder() = QFileInfo(file).absolutePath();
    field->setText(importImage(file, m_folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Game11Dialog::slot_btnSoundSel_clicked()
{
    // currentIndex is -1 when there are no tabs. The bounds check also keeps the at() call below
    // from being reached with an index that has no entry in m_levels.
    const int index = m_ui->tabWidget->currentIndex();
    if (index < 0 || index >= m_levels.size())
        return;
    const QString file = chooseFileAnyCase(this, tr("Zvol zvuk"), lastAudioFolder(),
                                           tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (file.isEmpty())
        return;
    lastAudioFolder() = QFileInfo(file).absolutePath();
    m_levels.at(index).soundEdit->setText(importFileRelative(file, m_folder, QStringLiteral("audio")));
}

void Game11Dialog::slot_btnImageSel_clicked()
{
    const int index = m_ui->tabWidget->currentIndex();
    if (index < 0 || index >= m_levels.size())
        return;
    chooseImage(m_levels.at(index).finalImageEdit, tr("Zvol závěrečný obrázek"), true);
}

void Game11Dialog::on_btnOk_clicked()
{
    // A file that cannot be written keeps the dialog open with its message.
    storeAndAccept();
}

void Game11Dialog::on_btnCancel_clicked()
{
    reject();
}

void Game11Dialog::on_btnFont_clicked()
{
    chooseFont(m_font, this);
}

// The box is ticked before the header editor opens and stays ticked however the editor is closed,
// as its result is not looked at.
void Game11Dialog::on_btnHeader_clicked()
{
    m_ui->cbShowHeader->setChecked(true);
    execModalDialog(m_header);
}

void Game11Dialog::on_btnCardBackSel_clicked()
{
    chooseImage(m_ui->leCardBack, tr("Zvol obrázek pozadí"), false);
}

void Game11Dialog::on_btnFinalImageSel_clicked()
{
    chooseImage(m_ui->leFinalImage, tr("Zvol závěrečný obrázek"), true);
}

void Game11Dialog::on_btnBackButtonSel_clicked()
{
    chooseImage(m_ui->leBackButton, tr("Zvol obrázek tlačítka zpět"), false);
}

// Takes the colour by reference so that one method serves both colour members. A cancelled colour
// dialog returns an invalid colour, and then neither the member nor the button changes. A chosen
// alpha is kept in the member although the button cannot show it.
void Game11Dialog::chooseColour(QColor &colour, QPushButton *button, const QString &title)
{
    const QColor chosen = modalGetColor(colour, this, title, QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return;
    colour = chosen;
    button->setStyleSheet(colourStyle(colour));
}

void Game11Dialog::on_btnBgColor_clicked()
{
    chooseColour(m_backgroundColor, m_ui->btnBgColor, tr("Zvol barvu pozadí"));
}

void Game11Dialog::on_btnFadeColor_clicked()
{
    chooseColour(m_fadeColor, m_ui->btnFadeColor, tr("Zvol barvu zakrytí"));
}

// The speed dialog gets the current list, and m_speeds is replaced as a whole only on acceptance;
// cancelling keeps the old speeds.
void Game11Dialog::on_btnSpeedSetting_clicked()
{
    std::unique_ptr<Game11DialogSpeedDialog> dialog(new Game11DialogSpeedDialog(this));
    dialog->setSpeeds(m_speeds);
    if (execModalDialog(dialog.get()) == QDialog::Accepted)
        m_speeds = dialog->speeds();
}

void Game11Dialog::slot_newTab_clicked()
{
    // The new level waits behind the one shown; the keys stay where they were.
    addLevelTab();
}

// Only the folder of configPath is used: for "cards/game11_config.xml" the dialog works in "cards"
// and the file name is dropped. The item may be null, and the dialog is then run modally without
// it. Either way the dialog is deleted once its result is known.
int runGame11Dialog(const QString &configPath, GraphicsFileItem *item)
{
    // Over the main window, run from the game or its icon on the page.
    std::unique_ptr<Game11Dialog> dialog(new Game11Dialog(QFileInfo(configPath).dir(), gameConfiguratorParent()));
    // Has to come before the dialog is run; without it the teacher would see the one-level start
    // state from the constructor instead of the stored game.
    dialog->loadConfig();
    return item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

} // namespace zt

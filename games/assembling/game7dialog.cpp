/*
 * Builds the configurator's form and keeps m_levels in step with the tabs: entry i holds the
 * widgets of tab i, and adding, closing, moving and clearing tabs change both. Slots that work on
 * the current tab find its level by that shared index. The level structs own nothing; their
 * widgets belong to the tab pages. A picture tag goes into whichever text field last reported
 * cursor or selection activity. runGame7Dialog creates the dialog, loads the folder's
 * configuration and runs it modally.
 */
#include "games/assembling/game7dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "dialogs/anycasefilechooser.h"
#include "games/caterpillar/game1choosers.h"
#include "games/assembling/game7itemw.h"
#include "scene/items/graphicsfileitem.h"
#include "templates/header/gameheaderdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <memory>

namespace zt {

QSize Game7Dialog::lastSize(-1, -1);

namespace {

QPushButton *game7dialogSmallButton(QWidget *parent, const char *name, const QString &text, const char *icon)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMaximumSize(QSize(26, 26));
    if (icon)
        button->setIcon(QIcon(QLatin1String(icon)));
    return button;
}

} // namespace

Game7Dialog::Game7Dialog(const QDir &gameFolder, QWidget *parent)
    : GameConfigDialog(7, gameFolder, parent), m_ui(new Ui_Game7Dialog), m_folder(gameFolder)
{
    game7InitResources();
    m_ui->setupUi(this);
    m_header = new GameHeaderDialog(gameFolder, this);
    m_header->hide();
    m_lastFieldWasCorrect = false;
    // Only the family of this font is written to the file, so a new game takes the application's
    // family until another is chosen or read.
    m_font = QApplication::font();

    addNewTabButton(m_ui->tabWidget, QString(), [this]() { tabAdd(); });
    m_ui->tabWidget->setTabsClosable(true);

    connect(m_ui->tabWidget, &QTabWidget::tabCloseRequested, this, &Game7Dialog::tabClose);
    connect(m_ui->tabWidget->tabBar(), &QTabBar::tabMoved, this, &Game7Dialog::tabMoved);
    connect(m_ui->btnImageOvrReset, &QPushButton::clicked, m_ui->leImageOvr, &QLineEdit::clear);
    connect(m_ui->btnFinalImageReset, &QPushButton::clicked, m_ui->leFinalImage, &QLineEdit::clear);
    connect(m_ui->btnNextBtnReset, &QPushButton::clicked, m_ui->leNextBtn, &QLineEdit::clear);

    tabAdd();
    m_ui->gbAdvanced->hide();
    // The first dialog records its own size; later ones open in the size the last resize left.
    if (!lastSize.isValid())
        lastSize = size();
    else
        resize(lastSize);
}

Game7Dialog::~Game7Dialog()
{
    // These two deletes free only structs of pointers. The widgets are children of this dialog and
    // go with it in the base destructor.
    qDeleteAll(m_levels);
    delete m_ui;
}

const Game7Level *Game7Dialog::level(int index) const
{
    return index >= 0 && index < m_levels.size() ? m_levels.at(index) : nullptr;
}

void Game7Dialog::resizeEvent(QResizeEvent *event)
{
    GameConfigDialog::resizeEvent(event);
    lastSize = event->size();
}

// --- The level tabs -------------------------------------------------------

void Game7Dialog::tabAdd()
{
    // Has no parent until addTab hands it to the tab widget. The fields take the page as their
    // parent, so deleting the page deletes them.
    auto *page = new QWidget();
    auto *form = new QFormLayout(page);
    auto *level = new Game7Level;

    level->imageEdit = new QLineEdit(page);
    level->imageEdit->setObjectName(QStringLiteral("imageEdit"));
    auto *imageAdd = game7dialogSmallButton(page, "btnImageAdd", QStringLiteral("+"), nullptr);
    auto *imageReset = game7dialogSmallButton(page, "btnImageReset", QString(), ":/panel/resources/images/reset.png");
    auto *imageRow = new QHBoxLayout();
    imageRow->addWidget(level->imageEdit);
    imageRow->addWidget(imageAdd);
    imageRow->addWidget(imageReset);
    form->addRow(tr("Obrázek") + QLatin1Char(':'), imageRow);

    level->fillBgCheck = new QCheckBox(tr("Vyplnit pozadí"), page);
    level->fillBgCheck->setObjectName(QStringLiteral("fillBgCheck"));
    form->addRow(QString(), level->fillBgCheck);

    level->soundEdit = new QLineEdit(page);
    level->soundEdit->setObjectName(QStringLiteral("soundEdit"));
    auto *soundAdd = game7dialogSmallButton(page, "btnSoundAdd", QStringLiteral("+"), nullptr);
    auto *soundReset = game7dialogSmallButton(page, "btnSoundReset", QString(), ":/panel/resources/images/reset.png");
    auto *soundRow = new QHBoxLayout();
    soundRow->addWidget(level->soundEdit);
    soundRow->addWidget(soundAdd);
    soundRow->addWidget(soundReset);
    form->addRow(tr("Zvuk") + QLatin1Char(':'), soundRow);

    level->correctEdit = new QLineEdit(page);
    level->correctEdit->setObjectName(QStringLiteral("correctEdit"));
    form->addRow(tr("Správně") + QLatin1Char(':'), level->correctEdit);

    level->additionalEdit = new QPlainTextEdit(page);
    level->additionalEdit->setObjectName(QStringLiteral("additionalEdit"));
    level->additionalEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    form->addRow(tr("Další") + QLatin1Char(':'), level->additionalEdit);

    // The add slots are shared by all tabs and act on the current one, the only one whose buttons
    // can be clicked. Each reset button is bound to its own field instead.
    connect(imageAdd, &QPushButton::clicked, this, &Game7Dialog::slot_btnImageAdd_clicked);
    connect(soundAdd, &QPushButton::clicked, this, &Game7Dialog::slot_btnSoundAdd_clicked);
    connect(imageReset, &QPushButton::clicked, level->imageEdit, &QLineEdit::clear);
    connect(soundReset, &QPushButton::clicked, level->soundEdit, &QLineEdit::clear);
    connect(level->correctEdit, &QLineEdit::textChanged, this, &Game7Dialog::slot_correctText_changed);
    connect(level->correctEdit, &QLineEdit::cursorPositionChanged, this, &Game7Dialog::slot_answer_last);
    connect(level->additionalEdit, &QPlainTextEdit::selectionChanged, this, &Game7Dialog::slot_additional_last);

    // Appended together, so that the new level and its tab get the same index. The number is only
    // a first title: a change of the answer replaces it.
    m_levels << level;
    m_ui->tabWidget->addTab(page, QString::number(m_levels.size()));
}

void Game7Dialog::tabClose(int index)
{
    if (index < 0 || index >= m_levels.size())
        return;
    delete m_levels.takeAt(index);
    // Fetched before removeTab, which shifts the following pages down by one and does not delete
    // the removed page.
    QWidget *page = m_ui->tabWidget->widget(index);
    m_ui->tabWidget->removeTab(index);
    // The page goes with its tab: its widgets are the level's.
    delete page;
    for (int i = 0; i < m_ui->tabWidget->count(); ++i)
        m_ui->tabWidget->setTabText(i, QString::number(i + 1));
}

// QTabBar has already moved the tab when it sends this, so only the list has to follow. Otherwise
// the current index would lead to another tab's level: after tab 0 moves to 2, levels A, B, C must
// become B, C, A.
void Game7Dialog::tabMoved(int from, int to)
{
    if (from < 0 || from >= m_levels.size() || to < 0 || to >= m_levels.size())
        return;
    m_levels.move(from, to);
}

// The list is emptied before the tabs, so a slot called while the pages go finds no level: the
// slots check the current index against m_levels.
void Game7Dialog::clearLevels()
{
    qDeleteAll(m_levels);
    m_levels.clear();
    while (m_ui->tabWidget->count() > 0) {
        QWidget *page = m_ui->tabWidget->widget(0);
        m_ui->tabWidget->removeTab(0);
        delete page;
    }
}

// Joins the pieces into a readable title: "a;b-c" gives "abc". Spaces stay.
QString Game7Dialog::tabLabel(const QString &answer)
{
    QString label = answer;
    label.remove(QLatin1Char(';'));
    label.remove(QLatin1Char(','));
    label.remove(QLatin1Char('-'));
    return label;
}

void Game7Dialog::relabelTabs()
{
    for (int i = 0; i < m_levels.size() && i < m_ui->tabWidget->count(); ++i)
        m_ui->tabWidget->setTabText(i, tabLabel(m_levels.at(i)->correctEdit->text()));
}

void Game7Dialog::updateTabLabel()
{
    const int current = m_ui->tabWidget->currentIndex();
    if (current < 0 || current >= m_levels.size())
        return;
    m_ui->tabWidget->setTabText(current, tabLabel(m_levels.at(current)->correctEdit->text()));
}

void Game7Dialog::slot_correctText_changed(const QString &)
{
    updateTabLabel();
}

void Game7Dialog::slot_answer_last()
{
    m_lastFieldWasCorrect = true;
}

void Game7Dialog::slot_additional_last()
{
    m_lastFieldWasCorrect = false;
}

// --- Buttons --------------------------------------------------------------

void Game7Dialog::on_btnOk_clicked()
{
    // A file that cannot be written keeps the dialog open.
    storeAndAccept();
}

void Game7Dialog::on_btnCancel_clicked()
{
    reject();
}

void Game7Dialog::on_btnSettings_clicked()
{
    // isHidden tells the box's own state; isVisible would also be false while the dialog itself is
    // not shown.
    const bool show = m_ui->gbAdvanced->isHidden();
    m_ui->gbAdvanced->setVisible(show);
    // Has to come before setChecked, which does nothing on a button that is not checkable.
    m_ui->btnSettings->setCheckable(true);
    m_ui->btnSettings->setChecked(show);
}

void Game7Dialog::on_btnHeader_clicked()
{
    // Opening the header editor ticks the box, because headerXmlIfShown writes the header only
    // when it is ticked.
    m_ui->cbShowHeader->setChecked(true);
    execModalDialog(m_header);
}

void Game7Dialog::on_btnFont_clicked()
{
    chooseFont(m_font, this);
}

void Game7Dialog::chooseImage(QLineEdit *field)
{
    bool chosen = false;
    const QString stored = game1ChooseImageFile(this, m_folder, tr("Zvol obrázek"), &chosen);
    if (chosen)
        field->setText(stored);
}

void Game7Dialog::on_btnImageOvrAdd_clicked()
{
    chooseImage(m_ui->leImageOvr);
}

void Game7Dialog::on_btnFinalImageAdd_clicked()
{
    chooseImage(m_ui->leFinalImage);
}

void Game7Dialog::on_btnNextBtnAdd_clicked()
{
    chooseImage(m_ui->leNextBtn);
}

void Game7Dialog::slot_btnImageAdd_clicked()
{
    const int current = m_ui->tabWidget->currentIndex();
    if (current >= 0 && current < m_levels.size())
        chooseImage(m_levels.at(current)->imageEdit);
}

void Game7Dialog::slot_btnSoundAdd_clicked()
{
    const int current = m_ui->tabWidget->currentIndex();
    if (current < 0 || current >= m_levels.size())
        return;
    const QString file = chooseFileAnyCase(this, tr("Zvol zvuk"), lastAudioFolder(),
                                           tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (file.isEmpty())
        return;
    // lastAudioFolder gives a reference, so this assignment sets where the next sound choice
    // starts.
    lastAudioFolder() = QFileInfo(file).absolutePath();
    m_levels.at(current)->soundEdit->setText(importFileRelative(file, m_folder, QStringLiteral("audio")));
}

void Game7Dialog::on_btnImageIns_clicked()
{
    // Checked first, so that nobody is asked for a picture when there is no level to take it.
    // insertImageTag checks again because it can be called on its own.
    if (m_levels.isEmpty())
        return;
    bool chosen = false;
    const QString stored = game1ChooseImageFile(this, m_folder, tr("Zvol obrázek"), &chosen);
    if (chosen)
        insertImageTag(stored);
}

void Game7Dialog::insertImageTag(const QString &path)
{
    const int current = m_ui->tabWidget->currentIndex();
    if (current < 0 || current >= m_levels.size())
        return;
    // The form that splitPieces keeps whole and pieceXml recognises: the path images/a.png becomes
    // "<img images/a.png>", with one space after img.
    const QString tag = QStringLiteral("<img ") + path + QLatin1Char('>');
    Game7Level *level = m_levels.at(current);
    // Clicking the button can take the focus out of the text field, so the choice rests on this
    // flag and not on focus. Either call replaces a selection in its field with the tag.
    if (m_lastFieldWasCorrect)
        level->correctEdit->insert(tag);
    else
        level->additionalEdit->insertPlainText(tag);
}

int runGame7Dialog(const QString &configPath, GraphicsFileItem *item)
{
    // The game's own item edits it over the dialogs' parent window (none
    // outside tablet mode); its icon and the lists over the main window.
    QWidget *main = mainWindowForDialogs();
    QWidget *parent = item || !main ? dialogParentWindow() : main;
    // Only the folder of configPath counts here, not its file name. The unique_ptr deletes the
    // dialog on return even when it has a parent, so repeated runs do not pile up dialogs under
    // that window.
    std::unique_ptr<Game7Dialog> dialog(new Game7Dialog(QFileInfo(configPath).dir(), parent));
    // The result is not checked: when the file cannot be opened, the dialog still runs, with no
    // level in it.
    dialog->loadConfig();
    return item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

} // namespace zt

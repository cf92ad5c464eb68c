/*
 * Edits a game made of levels, one per tab, each holding a row of decks with a name and a
 * checkable list of pictures. The level list and the tabs run in parallel: an index means the same
 * level in both, so every addition or removal has to touch both. Each deck object owns its
 * container widget, which also sits on the level's page, so decks must be deleted before the page.
 * A deck's place in its level is kept on its close button and renewed whenever an earlier deck
 * goes. Loading empties the dialog first and then leaves the rest to the base class.
 */
#include "games/bingo/game8dialog.h"
#include "games/items/gameclasses.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "dialogs/anycasefilechooser.h"
#include "scene/items/graphicsfileitem.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace zt {

namespace {

// The text is translated in the dialog's context, since a free function has no tr of its own.
QString game8DialogImageFilter()
{
    return Game8Dialog::tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
}

// Deck items and calendar pictures both go through here, so they share one size limit, and the
// returned text is what the lists and fields store.
QString game8DialogImport(const QString &file, const QDir &folder)
{
    return importImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio);
}

// HexRgb leaves out the alpha: a red with alpha 128 gives "background: #ff0000". The button shows
// the plain colour while the stored one keeps its transparency.
QString game8ButtonStyle(const QColor &colour)
{
    return QStringLiteral("background: ") + colour.name(QColor::HexRgb);
}

} // namespace

// --- One deck -------------------------------------------------------------

Game8DialogList::Game8DialogList(Game8Dialog *dialog, int index)
{
    // Created without a parent; the level's layout takes it onto the page later, but this object
    // stays responsible for deleting it.
    m_container = new QWidget();
    // The close button does not exist yet, so this call only names the container; the button gets
    // its index where it is made.
    setIndex(index);
    auto *layout = new QVBoxLayout(m_container);
    auto *top = new QHBoxLayout();
    m_name = new QLineEdit(m_container);
    m_name->setObjectName(QStringLiteral("deckName"));
    m_close = new QPushButton(QStringLiteral("X"), m_container);
    m_close->setObjectName(QStringLiteral("deckClose"));
    m_close->setFlat(true);
    m_close->setFixedSize(16, 16);
    m_close->setProperty("game8", index);
    QObject::connect(m_close, &QPushButton::clicked, dialog, &Game8Dialog::listClose);
    top->addWidget(m_name);
    top->addWidget(m_close);
    layout->addLayout(top);

    m_tree = new QTreeWidget(m_container);
    m_tree->setObjectName(QStringLiteral("deckItems"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({Game8Dialog::tr("Zdroj"), Game8Dialog::tr("Text")});
    m_tree->setRootIsDecorated(false);
    // Editing starts solely from listClicked, which keeps the source column closed to typing even
    // though the items carry the editable flag.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &Game8DialogList::listClicked);
    layout->addWidget(m_tree);

    auto *buttons = new QHBoxLayout();
    m_add = new QPushButton(Game8Dialog::tr("Přidat"), m_container);
    m_add->setObjectName(QStringLiteral("deckAdd"));
    m_delete = new QPushButton(Game8Dialog::tr("Smazat"), m_container);
    m_delete->setObjectName(QStringLiteral("deckDelete"));
    connect(m_add, &QPushButton::clicked, this, &Game8DialogList::addImage);
    connect(m_delete, &QPushButton::clicked, this, &Game8DialogList::delImage);
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    layout->addLayout(buttons);
}

// Must be called whenever the deck's position in its level changes, because listClose finds the
// deck by the number stored here.
void Game8DialogList::setIndex(int index)
{
    // The container is named after the deck's place, so that each deck's
    // widgets can be told apart by name.
    m_container->setObjectName(QStringLiteral("game8Deck_%1").arg(index));
    if (m_close)
        m_close->setProperty("game8", index);
}

Game8DialogList::~Game8DialogList()
{
    // Takes the name field, the buttons and the tree with it. If the page were deleted first, it
    // would already have destroyed the container and this would delete it a second time.
    delete m_container;
}

void Game8DialogList::appendItem(const QString &source, const QString &text, bool correct)
{
    auto *item = new QTreeWidgetItem(m_tree);
    // The editable flag is needed for editItem to open the text column; the check box in column 0
    // carries the "correct" mark.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->setText(0, source);
    item->setText(1, text);
    item->setCheckState(0, correct ? Qt::Checked : Qt::Unchecked);
}

void Game8DialogList::addImage()
{
    // The chooser stands on no window of its own.
    const QStringList files =
        chooseFilesAnyCase(nullptr, Game8Dialog::tr("Zvol obrázek"), lastImageFolder(), game8DialogImageFilter());
    for (const QString &file : files) {
        if (file.isEmpty())
            continue;
        // The function gives a reference, so this assignment is what makes the next chooser open
        // in the same folder.
        lastImageFolder() = QFileInfo(file).absolutePath();
        appendItem(game8DialogImport(file, m_folder), QString(), false);
    }
}

void Game8DialogList::delImage()
{
    // With nothing selected the pointer is null and nothing happens; deleting an item also takes
    // it out of the tree.
    delete m_tree->currentItem();
}

// Column 1 is the text. A double click on the source does nothing, as that value comes from the
// import.
void Game8DialogList::listClicked(QTreeWidgetItem *item, int column)
{
    if (item && column == 1)
        m_tree->editItem(item, 1);
}

// --- The dialog -----------------------------------------------------------

Game8Dialog::Game8Dialog(const QDir &gameFolder, QWidget *parent)
    : GameConfigDialog(8, gameFolder, parent), m_ui(new Ui_Game8Dialog), m_folder(gameFolder)
{
    m_ui->setupUi(this);
    m_headerDialog = new GameHeaderDialog(gameFolder, this);
    m_headerDialog->hide();

    addNewTabButton(m_ui->tabWidget, QString(), [this]() { tabAdd(); }, Qt::TopRightCorner);
    m_ui->tabWidget->setTabsClosable(true);
    connect(m_ui->tabWidget, &QTabWidget::tabCloseRequested, this, &Game8Dialog::tabClose);

    // A new dialog starts with one level of three empty decks; loadConfig throws it away again.
    tabAdd(3, QString());
}

Game8Dialog::~Game8Dialog()
{
    // The decks first: each deletes its container, which lies on its level's
    // page; the pages go with the tab widget afterwards.
    for (Game8Level &level : m_levels) {
        qDeleteAll(level.decks);
        level.decks.clear();
    }
    // Frees just the structure of pointers; the widgets themselves are children of the dialog and
    // go with it.
    delete m_ui;
}

void Game8Dialog::tabAdd(int decks, const QString &subtitle)
{
    Game8Level level;
    level.page = new QWidget();
    level.page->setObjectName(QStringLiteral("game8Level"));
    auto *layout = new QVBoxLayout(level.page);
    auto *top = new QHBoxLayout();
    top->addWidget(new QLabel(tr("Podnadpis"), level.page));
    level.subtitle = new QLineEdit(subtitle, level.page);
    level.subtitle->setObjectName(QStringLiteral("subtitle"));
    top->addWidget(level.subtitle);
    layout->addLayout(top);
    auto *row = new QHBoxLayout();
    level.deckRow = new QHBoxLayout();
    row->addLayout(level.deckRow);
    level.addDeck = new QPushButton(QStringLiteral("+"), level.page);
    level.addDeck->setObjectName(QStringLiteral("btnDeckAdd"));
    level.addDeck->setMaximumWidth(26);
    level.addDeck->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(level.addDeck, &QPushButton::clicked, this, [this]() { listAdd(); });
    row->addWidget(level.addDeck);
    layout->addLayout(row);
    // The list takes a copy here. It has to be in place before listAdd runs, which looks the level
    // up by index, and the decks are added to that copy, not to the local variable.
    m_levels << level;

    const bool wasEmpty = m_ui->tabWidget->count() == 0;
    // Adding a level leaves the user on the tab they were on. Without tabs the current index is
    // -1, so the first page is selected explicitly.
    const int current = m_ui->tabWidget->currentIndex();
    m_ui->tabWidget->addTab(level.page, QString::number(m_levels.size()));
    m_ui->tabWidget->setCurrentIndex(wasEmpty ? 0 : current);
    // The index is given explicitly because the new tab is usually not the current one.
    for (int i = 0; i < decks; ++i)
        listAdd(m_levels.size() - 1, QString());
}

// The caller removes the tab beforehand; this deletes only the widgets and leaves the entry in
// m_levels to the caller.
void Game8Dialog::deleteLevel(Game8Level &level)
{
    // A level owns its decks: they go before their page.
    qDeleteAll(level.decks);
    level.decks.clear();
    delete level.page;
    level.page = nullptr;
}

void Game8Dialog::tabClose(int index)
{
    // The last level cannot be closed by the user, so index 0 stays valid for the tab that
    // remains.
    if (m_levels.size() <= 1 || index < 0 || index >= m_levels.size())
        return;
    Game8Level level = m_levels.takeAt(index);
    // removeTab takes the page out without deleting it, so deleteLevel still has a page to free.
    // Closing the second of tabs 1, 2, 3 leaves 1 and 3, which the loop renames 1 and 2.
    m_ui->tabWidget->removeTab(index);
    deleteLevel(level);
    for (int i = 0; i < m_ui->tabWidget->count(); ++i)
        m_ui->tabWidget->setTabText(i, QString::number(i + 1));
}

// Unlike tabClose, this may leave no level at all, and the current index is then -1 until tabAdd
// is called.
void Game8Dialog::clearLevels()
{
    while (m_ui->tabWidget->count() > 0)
        m_ui->tabWidget->removeTab(0);
    for (Game8Level &level : m_levels)
        deleteLevel(level);
    m_levels.clear();
}

void Game8Dialog::listAdd(int index, const QString &name)
{
    // A negative index stands for the level on the current tab; with no tabs it stays negative and
    // the next check returns.
    if (index < 0)
        index = m_ui->tabWidget->currentIndex();
    if (index < 0 || index >= m_levels.size())
        return;
    Game8Level &level = m_levels[index];
    // The size before appending is the place the deck is about to get: the third deck receives
    // index 2.
    auto *deck = new Game8DialogList(this, level.decks.size());
    deck->setGameFolder(m_folder);
    deck->nameField()->setText(name);
    level.decks << deck;
    level.deckRow->addWidget(deck->container());
    // A lone deck must not be closable. Only the first button needs switching, since a single
    // remaining deck is by definition the first.
    if (level.decks.size() > 1)
        level.decks.first()->closeButton()->show();
    else
        level.decks.first()->closeButton()->hide();
    // Four decks withdraw the "+" button; the limit sits on the button, and a direct call still
    // adds another.
    if (level.decks.size() >= 4)
        level.addDeck->hide();
}

// Relies on sender(), so it works only when invoked by a close button's signal; called directly it
// finds no button and returns.
void Game8Dialog::listClose()
{
    const int levelIndex = m_ui->tabWidget->currentIndex();
    if (levelIndex < 0 || levelIndex >= m_levels.size())
        return;
    Game8Level &level = m_levels[levelIndex];
    QObject *button = sender();
    int index = button ? button->property("game8").toInt() : -1;
    // The index is the button's; a button of another level finds nothing.
    if (index < 0 || index >= level.decks.size() || level.decks.at(index)->closeButton() != button)
        return;
    Game8DialogList *deck = level.decks.takeAt(index);
    delete deck;
    // Decks after the gap move down one place. Closing deck 1 of 0 to 3 turns 2 and 3 into 1 and
    // 2; without this their buttons would no longer match their decks and would be ignored.
    for (int i = index; i < level.decks.size(); ++i)
        level.decks.at(i)->setIndex(i);
    if (level.decks.size() == 1)
        level.decks.first()->closeButton()->hide();
    if (level.decks.size() <= 3)
        level.addDeck->show();
}

void Game8Dialog::on_btnOk_clicked()
{
    // A file that cannot be written keeps the dialog open.
    storeAndAccept();
}

void Game8Dialog::on_btnHeader_clicked()
{
    // Opening the header settings switches the header on, and it stays on however that dialog
    // ends.
    m_ui->cbShowHeader->setChecked(true);
    execModalDialog(m_headerDialog);
}

// Works directly on the caller's colour member. Cancelling yields an invalid colour, and then both
// the member and the button keep their old state.
void Game8Dialog::chooseColour(QColor &colour, QPushButton *button, const QString &title)
{
    const QColor chosen = modalGetColor(colour, this, title, QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return;
    colour = chosen;
    button->setStyleSheet(game8ButtonStyle(colour));
}

void Game8Dialog::on_btnBgColor_clicked()
{
    chooseColour(m_bgColour, m_ui->btnBgColor, tr("Zvol pozadí textu"));
}

void Game8Dialog::on_btnPanelColor_clicked()
{
    chooseColour(m_panelColour, m_ui->btnPanelColor, tr("Zvol pozadí panelu"));
}

// Cancelling leaves the field and the remembered folder unchanged; otherwise the field gets the
// import's result rather than the chosen path.
void Game8Dialog::chooseCalendarImage(QLineEdit *field)
{
    const QString file = chooseFileAnyCase(this, tr("Zvol obrázek"), lastImageFolder(), game8DialogImageFilter());
    if (file.isEmpty())
        return;
    lastImageFolder() = QFileInfo(file).absolutePath();
    field->setText(game8DialogImport(file, m_folder));
}

void Game8Dialog::on_btnCalTopSelect_clicked()
{
    chooseCalendarImage(m_ui->calendarTop);
}

void Game8Dialog::on_btnCalBottomSelect_clicked()
{
    chooseCalendarImage(m_ui->calendarBottom);
}

bool Game8Dialog::loadConfig()
{
    // Must come first, or the starter level from the constructor would remain in front of whatever
    // is loaded.
    clearLevels();
    return GameConfigDialog::loadConfig();
}

// The game folder is the directory of the configuration file: "a/b/game8_config.xml" gives "a/b".
// With an item, the item runs the dialog; without one it runs as a plain modal dialog. Either way
// it is destroyed on return, so only the result code outlives the call.
int runGame8Dialog(const QString &configPath, GraphicsFileItem *item)
{
    // Over the main window, run from the game or its icon on the page.
    std::unique_ptr<Game8Dialog> dialog(new Game8Dialog(QFileInfo(configPath).dir(), gameConfiguratorParent()));
    dialog->loadConfig();
    return item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

} // namespace zt

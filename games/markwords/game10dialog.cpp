/*
 * Builds, edits and stores one game's configuration. The widgets themselves hold the words,
 * pictures and layouts, and m_levels keeps one entry per tab in tab order, so adding, closing and
 * moving a tab must change both alike. Loading empties both, then walks the XML and builds levels
 * and words through tabAdd and addWord, as the buttons do. The mode has to be known before the
 * words are read, since it decides whether they get check boxes. Storing goes the other way:
 * configXml reads the widgets back into text.
 */
#include "games/markwords/game10dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "games/caterpillar/game1choosers.h"
#include "games/items/gameclasses.h"
#include "scene/items/graphicsfileitem.h"
#include "templates/frame/gameconfigxml.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <memory>

namespace zt {

namespace {

// Games nested in games are read no deeper than this.
constexpr int game10DialogMaxDepth = 16;

} // namespace

Game10Dialog::Game10Dialog(const QDir &gameFolder, QWidget *parent)
    : GameConfigDialog(10, gameFolder, parent), m_ui(new Ui_Game10Dialog), m_folder(gameFolder)
{
    // Has to come first: the lines below use the form's widgets. It also connects the on_... slots
    // by name.
    m_ui->setupUi(this);
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSize(1000);

    addNewTabButton(m_ui->tabWidget, tr("Nová úroveň"), [this]() { tabAdd(); });
    m_ui->tabWidget->setTabsClosable(true);

    connect(m_ui->tabWidget, &QTabWidget::tabCloseRequested, this, &Game10Dialog::tabClose);
    // The bar has already moved the tab when this signal arrives, so the slot only has to bring
    // m_levels into line.
    connect(m_ui->tabWidget->tabBar(), &QTabBar::tabMoved, this, &Game10Dialog::tabMoved);
    // There is no on_btnFinalImageReset_clicked slot to be found by name, so this button is
    // connected by hand.
    connect(m_ui->btnFinalImageReset, &QPushButton::clicked, m_ui->leFinalImage, &QLineEdit::clear);

    // A new game: one empty level, all words, no final picture, Arial 1000.
    tabAdd();
}

Game10Dialog::~Game10Dialog()
{
    // Only the level records are freed here. Their pages are still children of the tab widget and
    // are deleted with the dialog's child widgets; likewise deleting m_ui frees the struct of
    // pointers, not the widgets.
    qDeleteAll(m_levels);
    delete m_ui;
}

const Game10DialogLevel *Game10Dialog::level(int index) const
{
    return index >= 0 && index < m_levels.size() ? m_levels.at(index) : nullptr;
}

Game10DialogLevel *Game10Dialog::currentLevel() const
{
    // With no tab left the current index is -1 and the result is null, so callers test it before
    // use.
    const int index = m_ui->tabWidget->currentIndex();
    return index >= 0 && index < m_levels.size() ? m_levels.at(index) : nullptr;
}

// --- Levels ---------------------------------------------------------------

void Game10Dialog::tabAdd()
{
    // The record is not a widget and has no Qt parent: m_levels owns it, while everything visible
    // hangs below the page.
    auto *level = new Game10DialogLevel;
    level->page = new QWidget();
    auto *layout = new QVBoxLayout(level->page);
    auto *row = new QHBoxLayout();
    auto *label = new QLabel(tr("Obrázek:"), level->page);
    level->imageEdit = new QLineEdit(level->page);
    level->imageEdit->setObjectName(QStringLiteral("leImage"));
    auto *choose = new QPushButton(QStringLiteral("+"), level->page);
    choose->setObjectName(QStringLiteral("btnImageAdd"));
    choose->setMaximumSize(QSize(26, 26));
    auto *reset = new QPushButton(level->page);
    reset->setObjectName(QStringLiteral("btnImageReset"));
    reset->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    reset->setMaximumSize(QSize(26, 26));
    row->addWidget(label);
    row->addWidget(level->imageEdit);
    row->addWidget(choose);
    row->addWidget(reset);
    layout->addLayout(row);
    level->wordList = new QListWidget(level->page);
    level->wordList->setObjectName(QStringLiteral("lwWords"));
    level->wordList->setDragEnabled(true);
    level->wordList->setAcceptDrops(true);
    // A drag moves a word within its own list instead of copying it. The order of the rows is the
    // order in which configXml writes the words.
    level->wordList->setDragDropMode(QAbstractItemView::InternalMove);
    level->wordList->setDefaultDropAction(Qt::MoveAction);
    layout->addWidget(level->wordList);
    level->columnCheck = new QCheckBox(tr("Sloupec"), level->page);
    level->columnCheck->setObjectName(QStringLiteral("cbColumn"));
    layout->addWidget(level->columnCheck);
    // Both slots act on the current level, not on the sender, which fits because only the current
    // page's buttons can be clicked.
    connect(choose, &QPushButton::clicked, this, &Game10Dialog::slot_categoryAdd);
    connect(reset, &QPushButton::clicked, this, &Game10Dialog::slot_categoryReset);
    // Labelled with the number of levels before it: the first tab reads "0".
    // A label is never changed afterwards, so after a close a new level may
    // repeat the label of another; the game plays the levels in tab order.
    m_ui->tabWidget->addTab(level->page, QString::number(m_levels.size()));
    // Appended at the end like the tab, so tab i and entry i are the same level. readElements
    // relies on this when it takes the last entry after calling tabAdd.
    m_levels << level;
}

void Game10Dialog::tabClose(int index)
{
    // The last remaining tab may be closed too; configXml then writes no level at all.
    if (index < 0 || index >= m_levels.size())
        return;
    Game10DialogLevel *level = m_levels.takeAt(index);
    // removeTab only takes the page out of the tab widget and does not delete it.
    m_ui->tabWidget->removeTab(index);
    // The page goes with its tab, and its widgets with it.
    delete level->page;
    delete level;
}

void Game10Dialog::tabMoved(int from, int to)
{
    if (from < 0 || from >= m_levels.size() || to < 0 || to >= m_levels.size())
        return;
    // Moving tab 0 to place 2 turns A, B, C into B, C, A, the same shift the tab bar made.
    m_levels.move(from, to);
}

void Game10Dialog::clearLevels()
{
    // Each removal shifts the rest down by one, so taking index 0 until none is left reaches all
    // tabs.
    while (m_ui->tabWidget->count() > 0)
        m_ui->tabWidget->removeTab(0);
    for (Game10DialogLevel *level : qAsConst(m_levels))
        delete level->page;
    // qDeleteAll frees the records but leaves their pointers in the list; the clear keeps later
    // code from meeting them.
    qDeleteAll(m_levels);
    m_levels.clear();
}

// --- Words ----------------------------------------------------------------

void Game10Dialog::addWord(Game10DialogLevel *level, const QString &text, bool checkable, bool checked)
{
    // Giving the list as parent appends the item and hands it over to the list.
    auto *item = new QListWidgetItem(text, level->wordList);
    Qt::ItemFlags flags = item->flags() | Qt::ItemIsEditable;
    if (checkable) {
        flags |= Qt::ItemIsUserCheckable;
        // A box is drawn when an item has check state data, so a word added without this call
        // shows none.
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    item->setFlags(flags);
}

void Game10Dialog::on_btnAdd_clicked()
{
    const QString text = m_ui->leWord->text();
    Game10DialogLevel *level = currentLevel();
    // An empty field adds nothing, and without a tab there is no list to add to. Blanks alone do
    // count as a word.
    if (text.isEmpty() || !level)
        return;
    addWord(level, text, m_ui->rbSelect->isChecked(), false);
    m_ui->leWord->clear();
    m_ui->leWord->setFocus();
}

void Game10Dialog::on_btnDelete_clicked()
{
    Game10DialogLevel *level = currentLevel();
    if (!level)
        return;
    const int row = level->wordList->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item back to the caller, so it must be deleted here.
    delete level->wordList->takeItem(row);
}

// Runs on a click and also when loading sets the mode. It passes over the words of all levels, not
// just the current one.
void Game10Dialog::on_rbSelect_toggled(bool checked)
{
    for (Game10DialogLevel *level : qAsConst(m_levels)) {
        for (int i = 0; i < level->wordList->count(); ++i) {
            QListWidgetItem *item = level->wordList->item(i);
            if (checked) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // Every word starts unchecked, so earlier marks do not outlast a change of mode.
                // Loading must therefore set the mode before it adds words, or the marks just read
                // would be cleared.
                item->setCheckState(Qt::Unchecked);
            } else {
                // Clearing the check state's data removes the box.
                item->setData(Qt::CheckStateRole, QVariant());
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            }
        }
    }
}

// --- Pictures and font ----------------------------------------------------

void Game10Dialog::chooseImage(QLineEdit *field)
{
    bool chosen = false;
    // The field is written only when chosen comes back true; otherwise it keeps its text.
    const QString stored = game1ChooseImageFile(this, m_folder, tr("Zvol obrázek"), &chosen);
    if (chosen)
        field->setText(stored);
}

void Game10Dialog::on_btnFinalImageAdd_clicked()
{
    chooseImage(m_ui->leFinalImage);
}

void Game10Dialog::slot_categoryAdd()
{
    if (Game10DialogLevel *level = currentLevel())
        chooseImage(level->imageEdit);
}

void Game10Dialog::slot_categoryReset()
{
    if (Game10DialogLevel *level = currentLevel())
        level->imageEdit->clear();
}

void Game10Dialog::on_btnFont_clicked()
{
    chooseFont(m_font, this);
}

void Game10Dialog::on_btnOk_clicked()
{
    storeAndAccept();
}

void Game10Dialog::on_btnCancel_clicked()
{
    reject();
}

// --- The file -------------------------------------------------------------

QString Game10Dialog::configXml() const
{
    const bool select = m_ui->rbSelect->isChecked();
    QString text = gameConfigOpening(10);
    // These attributes continue the root tag begun by gameConfigOpening, which is closed by the
    // bracket at the end of this statement. The mode is 1 for checked words only and 0 for all
    // words.
    text += QStringLiteral("version=\"1\"") + gameXmlAttribute(QStringLiteral("mode"), select ? QStringLiteral("1") : QStringLiteral("0"))
            + gameXmlAttribute(QStringLiteral("final_image"), m_ui->leFinalImage->text())
            + gameXmlAttribute(QStringLiteral("font"), m_font.family())
            + gameXmlAttribute(QStringLiteral("font_size"), QString::number(m_font.pointSize())) + QStringLiteral(">\n\n");
    // Follows the tab order; a level without words is still written, as an empty element.
    for (const Game10DialogLevel *level : m_levels) {
        text += QStringLiteral("<level")
                + gameXmlAttribute(QStringLiteral("layout"),
                                   level->columnCheck->isChecked() ? QStringLiteral("column") : QStringLiteral("line"))
                + gameXmlAttribute(QStringLiteral("category"), level->imageEdit->text()) + QStringLiteral(">\n");
        for (int i = 0; i < level->wordList->count(); ++i) {
            const QListWidgetItem *item = level->wordList->item(i);
            // True needs select mode, an existing check state and a ticked box. With all words in
            // play, each word is therefore written as false.
            const bool correct = select && item->data(Qt::CheckStateRole).isValid()
                                 && item->checkState() == Qt::Checked;
            text += QStringLiteral("<item") + gameXmlAttribute(QStringLiteral("src"), item->text())
                    + gameXmlAttribute(QStringLiteral("correct"), correct ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral("/>\n");
        }
        text += QStringLiteral("</level>\n\n");
    }
    text += QStringLiteral("</game>");
    return text;
}

bool Game10Dialog::loadConfig()
{
    // Reading appends levels, so without this the constructor's empty level would stay in front of
    // them. It happens before the outcome of the reading is known: if no level is read, the dialog
    // has no tabs.
    clearLevels();
    return GameConfigDialog::loadConfig();
}

void Game10Dialog::readConfigElement(QXmlStreamReader &reader, const QString &endName)
{
    readElements(reader, endName, 0);
}

void Game10Dialog::readElements(QXmlStreamReader &reader, const QString &endName, int depth)
{
    // Depth 0 is the outermost call and each game or level entered adds one, so depth 16 is still
    // read and 17 raises the error. The callers see it through hasError and return in turn.
    if (depth > game10DialogMaxDepth) {
        reader.raiseError(tr("Příliš hluboké vnoření."));
        return;
    }
    while (nextChildElement(reader, endName)) {
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            // Must precede the children, because addWord takes the mode from the form. A game
            // nested in another sets the same form again, and its levels join the same list.
            readRootAttributes(reader);
            readElements(reader, name, depth + 1);
            if (reader.hasError())
                return;
        } else if (endName == QLatin1String("game") && name == QLatin1String("level")) {
            // A level counts only directly inside a game; elsewhere it falls to the last branch
            // and is skipped with its contents.
            const QXmlStreamAttributes a = reader.attributes();
            tabAdd();
            Game10DialogLevel *level = m_levels.last();
            // Any layout other than "column", a missing one included, means a line.
            level->columnCheck->setChecked(a.value(QLatin1String("layout")) == QLatin1String("column"));
            level->imageEdit->setText(a.value(QLatin1String("category")).toString());
            readElements(reader, name, depth + 1);
            if (reader.hasError())
                return;
        } else if (endName == QLatin1String("level") && name == QLatin1String("item")) {
            const QXmlStreamAttributes a = reader.attributes();
            const QString src = a.value(QLatin1String("src")).toString();
            // An item without a source is dropped. The mark is set only by the exact text "true".
            if (!src.isEmpty() && !m_levels.isEmpty())
                addWord(m_levels.last(), src, m_ui->rbSelect->isChecked(),
                        a.value(QLatin1String("correct")) == QLatin1String("true"));
            // Moves past whatever the item contains, so that the loop goes on with the next
            // sibling.
            if (!skipToEndElement(reader, name))
                return;
        } else if (!skipToEndElement(reader, name)) {
            return;
        }
    }
}

void Game10Dialog::readRootAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    // A root without a mode keeps the form as it is.
    if (!a.hasAttribute(QLatin1String("mode")))
        return;
    // Any number but 0 means select mode, so 2 acts like 1. Checking one radio button unchecks the
    // other and may run on_rbSelect_toggled.
    if (gameXmlInt(a.value(QLatin1String("mode")).toString()) != 0)
        m_ui->rbSelect->setChecked(true);
    else
        m_ui->rbSplit->setChecked(true);
    // A missing picture empties the field, whereas a missing font or size keeps the present one.
    m_ui->leFinalImage->setText(a.value(QLatin1String("final_image")).toString());
    if (a.hasAttribute(QLatin1String("font")))
        m_font.setFamily(a.value(QLatin1String("font")).toString());
    if (a.hasAttribute(QLatin1String("font_size"))) {
        // Zero and negative sizes are passed over, as a font's point size must be above 0.
        const int size = gameXmlInt(a.value(QLatin1String("font_size")).toString());
        if (size > 0)
            m_font.setPointSize(size);
    }
}

int runGame10Dialog(const QString &configPath, GraphicsFileItem *item)
{
    // Over the main window, run from the game or its icon on the page.
    std::unique_ptr<Game10Dialog> dialog(new Game10Dialog(QFileInfo(configPath).dir(), gameConfiguratorParent()));
    // Replaces the constructor's empty level before the dialog is shown. Only the folder of
    // configPath was handed to the dialog, not the file name.
    dialog->loadConfig();
    return item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

} // namespace zt

// The calendar game's configurator at work: its form, the level tabs, the
// decks added and closed with their close buttons and indices, and the
// pictures a deck takes in.

#include "common/dialogs/modaldialogs.h"
#include "games/bingo/game8dialog.h"
#include "games/items/gameclasses.h"
#include "support/testenv.h"
#include "configfiles.h"
#include "gamefolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using zt::Game8Dialog;
using zt::Game8DialogList;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using gamefolders::GameFolders;
using gamefolders::chooseFiles;
using gamefolders::writePicture;

class TestGame8Dialog : public QObject {
    Q_OBJECT

private slots:
    // The dialog opens on "Hra" with the page "Kalendář" beside it, the row
    // layout and one level "1" of three decks, each with a close button.
    void newDialog()
    {
        Game8Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("new"))), nullptr);
        dialog.show();
        auto *form = dialog.form();
        QCOMPARE(form->tabWidget_2->count(), 2);
        QCOMPARE(form->tabWidget_2->currentIndex(), 0);
        QCOMPARE(form->tabWidget_2->tabText(0), QStringLiteral("Hra"));
        QCOMPARE(form->tabWidget_2->tabText(1), QStringLiteral("Kalendář"));
        QCOMPARE(form->cbLayout->currentText(), QStringLiteral("Řádek"));
        QVERIFY(form->cbLayoutDown->isChecked());
        QVERIFY(!form->cbShowHeader->isChecked());
        QCOMPARE(form->tabWidget->count(), 1);
        QCOMPARE(form->tabWidget->tabText(0), QStringLiteral("1"));
        QCOMPARE(form->tabWidget->currentIndex(), 0);
        QCOMPARE(dialog.levelCount(), 1);
        const auto &decks = dialog.level(0).decks;
        QCOMPARE(decks.size(), 3);
        for (int i = 0; i < decks.size(); ++i) {
            QVERIFY(decks.at(i)->closeButton()->isVisible());
            QCOMPARE(decks.at(i)->closeButton()->property("game8").toInt(), i);
            QCOMPARE(decks.at(i)->tree()->columnCount(), 2);
            QCOMPARE(decks.at(i)->tree()->headerItem()->text(0), QStringLiteral("Zdroj"));
            QCOMPARE(decks.at(i)->tree()->headerItem()->text(1), QStringLiteral("Text"));
        }
        // retranslateUi finds its pages by themselves.
        form->tabWidget_2->insertTab(0, new QWidget(), QStringLiteral("x"));
        form->retranslateUi(&dialog);
        QCOMPARE(form->tabWidget_2->tabText(1), QStringLiteral("Hra"));
        QCOMPARE(form->tabWidget_2->tabText(2), QStringLiteral("Kalendář"));
        // Its title, and "Ok" the one button under the levels: no "Zrušit".
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(form->btnOk->text(), QStringLiteral("Ok"));
        QCOMPARE(form->verticalLayout->indexOf(form->btnOk), form->verticalLayout->count() - 1);
        QStringList buttons;
        for (const QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->parentWidget() == &dialog)
                buttons << button->text();
        QCOMPARE(buttons, QStringList{QStringLiteral("Ok")});
    }

    // "+" adds a fourth deck and hides; closing one brings it back. Closing
    // the second of three renumbers the third, which then closes itself; the
    // last deck keeps no close button, and a second one shows it again.
    void addingAndClosingDecks()
    {
        Game8Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("decks"))), nullptr);
        dialog.show();
        const zt::Game8Level &level = dialog.level(0);
        level.decks.at(0)->nameField()->setText(QStringLiteral("a"));
        level.decks.at(1)->nameField()->setText(QStringLiteral("b"));
        level.decks.at(2)->nameField()->setText(QStringLiteral("c"));
        level.addDeck->click();
        QCOMPARE(level.decks.size(), 4);
        QVERIFY(level.addDeck->isHidden());
        level.decks.at(3)->closeButton()->click();
        QCOMPARE(level.decks.size(), 3);
        QVERIFY(!level.addDeck->isHidden());

        QPointer<Game8DialogList> second = level.decks.at(1);
        QPointer<QWidget> container = second->container();
        second->closeButton()->click();
        QVERIFY(!second);
        QVERIFY(!container);
        QCOMPARE(level.decks.size(), 2);
        QCOMPARE(level.decks.at(1)->closeButton()->property("game8").toInt(), 1);
        QCOMPARE(level.decks.at(1)->container()->objectName(), QStringLiteral("game8Deck_1"));
        level.decks.at(1)->closeButton()->click();
        QCOMPARE(level.decks.size(), 1);
        QCOMPARE(level.decks.at(0)->nameField()->text(), QStringLiteral("a"));
        QVERIFY(level.decks.at(0)->closeButton()->isHidden());
        level.addDeck->click();
        QVERIFY(!level.decks.at(0)->closeButton()->isHidden());
    }

    // The only level stays; closing a level deletes its decks and its page,
    // and the others are numbered anew.
    void levelTabs()
    {
        Game8Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("levels"))), nullptr);
        dialog.show();
        QTabWidget *tabs = dialog.form()->tabWidget;
        emit tabs->tabCloseRequested(0);
        QCOMPARE(dialog.levelCount(), 1);
        QCOMPARE(tabs->count(), 1);
        auto *add = qobject_cast<QToolButton *>(tabs->cornerWidget(Qt::TopRightCorner));
        QVERIFY(add);
        // A plain "+": no tool tip of its own.
        QVERIFY(add->toolTip().isEmpty());
        dialog.level(0).subtitle->setFocus();
        add->click();
        add->click();
        QCOMPARE(tabs->count(), 3);
        // The "+" adds its levels behind the one shown; the focus stays.
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(dialog.focusWidget(), dialog.level(0).subtitle);
        dialog.level(1).subtitle->setText(QStringLiteral("closed"));
        dialog.level(2).subtitle->setText(QStringLiteral("kept"));
        QPointer<Game8DialogList> deck = dialog.level(1).decks.at(0);
        QPointer<QWidget> page = dialog.level(1).page;
        emit tabs->tabCloseRequested(1);
        QVERIFY(!deck);
        QVERIFY(!page);
        QCOMPARE(dialog.levelCount(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("1"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("2"));
        QCOMPARE(dialog.level(1).subtitle->text(), QStringLiteral("kept"));
        // A deck's close button acts on the deck of the level shown.
        tabs->setCurrentIndex(1);
        dialog.level(1).decks.at(2)->closeButton()->click();
        QCOMPARE(dialog.level(1).decks.size(), 2);
        QCOMPARE(dialog.level(0).decks.size(), 3);
    }

    // "Přidat" takes three pictures in as three unchecked items in the order
    // chosen; "Smazat" without a current item changes nothing, with one
    // removes it.
    void addingPictures()
    {
        GameFolders folders;
        for (const char *name : {"c.png", "a.png", "b.png"})
            writePicture(folders.outside + QLatin1Char('/') + QLatin1String(name), 40, 30);
        Game8Dialog dialog(folders.game, nullptr);
        Game8DialogList *deck = dialog.level(0).decks.at(0);
        {
            ModalAnswerer choosing(chooseFiles(folders.outside, {"c.png", "a.png", "b.png"}));
            choosing.setRepeat(true);
            deck->addButton()->click();
        }
        QTreeWidget *tree = deck->tree();
        QCOMPARE(tree->topLevelItemCount(), 3);
        QStringList sources;
        for (int i = 0; i < 3; ++i) {
            sources << tree->topLevelItem(i)->text(0);
            QCOMPARE(tree->topLevelItem(i)->checkState(0), Qt::Unchecked);
            QCOMPARE(tree->topLevelItem(i)->text(1), QString());
            QVERIFY2(folders.game.exists(sources.last()), qPrintable(sources.last()));
        }
        QVERIFY(sources.at(0).contains(QLatin1Char('c')));
        QVERIFY(sources.at(1).contains(QLatin1Char('a')));
        QVERIFY(sources.at(2).contains(QLatin1Char('b')));
        QCOMPARE(zt::lastImageFolder(), folders.outside);
        tree->setCurrentItem(nullptr);
        deck->deleteButton()->click();
        QCOMPARE(tree->topLevelItemCount(), 3);
        tree->setCurrentItem(tree->topLevelItem(1));
        deck->deleteButton()->click();
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(1)->text(0), sources.at(2));
    }

    // "Upravit hru..." of a game on the page: the configurator reads the file
    // before it shows and stands over the main window.
    void editingAGameOnThePage()
    {
        zt::installGameItems();
        const QDir folder(TestEnv::freshDir(QStringLiteral("edit")));
        const QString config = folder.filePath(QStringLiteral("game8_config.xml"));
        configfiles::writeFile(config, "<game header=\"Podzim\"><level header=\"L\"/></game>");
        const zt::GameClass *game = zt::gameClassOf(config);
        QVERIFY(game && game->configurator);
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        QWidget *parent = nullptr;
        QString title;
        int levels = 0;
        ModalAnswerer closing([&](QWidget *modal) {
            auto *dialog = qobject_cast<Game8Dialog *>(modal);
            QVERIFY(dialog);
            parent = dialog->parentWidget();
            title = dialog->form()->header->text();
            levels = dialog->levelCount();
            dialog->reject();
        });
        QCOMPARE(game->configurator(config, nullptr), 0);
        QCOMPARE(closing.answered(), 1);
        QCOMPARE(parent, &mainWindow);
        QCOMPARE(title, QStringLiteral("Podzim"));
        QCOMPARE(levels, 1);
    }

    // "Záhlaví" checks "Zobrazit záhlaví" however the header dialog closes.
    void headerButton()
    {
        Game8Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("header"))), nullptr);
        ModalAnswerer cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        dialog.form()->btnHeader->click();
        QCOMPARE(cancel.answered(), 1);
        QVERIFY(dialog.form()->cbShowHeader->isChecked());
        QVERIFY(dialog.configXml().contains(QStringLiteral("<header-widget")));
    }
};

ZT_TEST_MAIN(TestGame8Dialog)
#include "tst_game8dialog.moc"

// The mark-the-words game's configurator: its form, the level tabs and their
// labels, the words with and without check boxes, game10_config.xml as it is
// written and read back, and the messages of a file that cannot be read or
// written.

#include "common/dialogs/modaldialogs.h"
#include "configfiles.h"
#include "games/markwords/game10dialog.h"
#include "games/items/gameclasses.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

using configfiles::boxRecorder;
using configfiles::readFile;
using configfiles::writeFile;
using zt::Game10Dialog;
using zt::test::TestEnv;

namespace {

QString configIn(const QDir &folder)
{
    return folder.filePath(QStringLiteral("game10_config.xml"));
}

QStringList tabLabels(const Game10Dialog &dialog)
{
    QStringList labels;
    for (int i = 0; i < dialog.form()->tabWidget->count(); ++i)
        labels << dialog.form()->tabWidget->tabText(i);
    return labels;
}

// The words of level i as "text", "text[x]" (checked) or "text[ ]".
QStringList wordsOf(const Game10Dialog &dialog, int level)
{
    QStringList words;
    const QListWidget *list = dialog.level(level)->wordList;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        QString word = item->text();
        if (item->data(Qt::CheckStateRole).isValid())
            word += item->checkState() == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]");
        words << word;
    }
    return words;
}

void addWords(Game10Dialog &dialog, const QStringList &words)
{
    for (const QString &word : words) {
        dialog.form()->leWord->setText(word);
        dialog.form()->btnAdd->click();
    }
}

const char *const game10DialogHead = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                     "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                     "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game10.xsd\"\n"
                                     "   ";

} // namespace

class TestGame10Dialog : public QObject {
    Q_OBJECT

private slots:
    // A new game: the form's texts, one tab "0", all words, no final picture,
    // Arial 1000; the file it writes, and nothing else in the game folder.
    void newGame()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("new")));
        Game10Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor hry Označ slova"));
        QVERIFY(dialog.form()->rbSplit->isChecked());
        QVERIFY(!dialog.form()->rbSelect->isChecked());
        QCOMPARE(dialog.form()->rbSelect->text(), QStringLiteral("Vybraná slova"));
        QCOMPARE(dialog.form()->btnDelete->toolTip(), QStringLiteral("Smazat slovo"));
        QVERIFY(!dialog.form()->btnOk->isDefault());
        auto *corner = qobject_cast<QToolButton *>(dialog.form()->tabWidget->cornerWidget(Qt::TopLeftCorner));
        QVERIFY(corner);
        QCOMPARE(corner->toolTip(), QStringLiteral("Nová úroveň"));
        QCOMPARE(tabLabels(dialog), QStringList{QStringLiteral("0")});
        QCOMPARE(dialog.form()->leFinalImage->text(), QString());
        QCOMPARE(dialog.gameFont().family(), QStringLiteral("Arial"));
        QCOMPARE(dialog.gameFont().pointSize(), 1000);
        // The reset button of a level's picture is as small as its "+".
        const auto *reset = dialog.level(0)->page->findChild<QPushButton *>(QStringLiteral("btnImageReset"));
        QVERIFY(reset);
        QVERIFY(reset->maximumWidth() <= 26 && reset->maximumHeight() <= 26);

        dialog.show();
        dialog.form()->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromUtf8(readFile(configIn(folder))),
                 QString::fromLatin1(game10DialogHead)
                     + QStringLiteral("version=\"1\" mode=\"0\" final_image=\"\" font=\"Arial\" font_size=\"1000\">\n\n"
                                      "<level layout=\"line\" category=\"\">\n</level>\n\n</game>"));
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("game10_config.xml")});
    }

    // Each tab is labelled with the number of levels before it when it is
    // added and keeps that label: a close renumbers nothing, so a level added
    // then repeats a label; its page goes with the closed tab.
    void tabLabelsAndClosing()
    {
        Game10Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("tabs"))), nullptr);
        dialog.tabAdd();
        dialog.tabAdd();
        QCOMPARE(tabLabels(dialog), (QStringList{"0", "1", "2"}));
        QPointer<QWidget> page = dialog.level(0)->page;
        dialog.tabClose(0);
        QVERIFY(page.isNull());
        QCOMPARE(tabLabels(dialog), (QStringList{"1", "2"}));
        dialog.tabAdd();
        QCOMPARE(tabLabels(dialog), (QStringList{"1", "2", "2"}));
        QCOMPARE(dialog.levelCount(), 3);
        dialog.tabClose(7);
        QCOMPARE(dialog.levelCount(), 3);
        // The last level goes too; then "Přidat" and "x" change nothing.
        while (dialog.levelCount() > 0)
            dialog.tabClose(0);
        QCOMPARE(dialog.form()->tabWidget->count(), 0);
        dialog.form()->leWord->setText(QStringLiteral("pes"));
        dialog.form()->btnAdd->click();
        dialog.form()->btnDelete->click();
        QCOMPARE(dialog.form()->leWord->text(), QStringLiteral("pes"));
        QVERIFY(dialog.configXml().endsWith(QStringLiteral("font_size=\"1000\">\n\n</game>")));
    }

    // The corner "+" adds a last tab behind the one shown: the tab in front
    // and the focus stay, so a word added next goes to the level shown. In an
    // empty tab widget the new tab is the one shown.
    void plusAddsBehind()
    {
        Game10Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("plus"))), nullptr);
        dialog.show();
        QTabWidget *tabs = dialog.form()->tabWidget;
        auto *plus = qobject_cast<QToolButton *>(tabs->cornerWidget(Qt::TopLeftCorner));
        QVERIFY(plus);
        dialog.form()->leFinalImage->setFocus();
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget *>(dialog.form()->leFinalImage));
        QTest::mouseClick(plus, Qt::LeftButton);
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(tabLabels(dialog), (QStringList{"0", "1", "2"}));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget *>(dialog.form()->leFinalImage));
        addWords(dialog, {QStringLiteral("kos")});
        QCOMPARE(wordsOf(dialog, 0), QStringList{QStringLiteral("kos")});
        QVERIFY(wordsOf(dialog, 2).isEmpty());

        while (dialog.levelCount() > 0)
            dialog.tabClose(0);
        plus->click();
        QCOMPARE(tabs->currentIndex(), 0);
        addWords(dialog, {QStringLiteral("pes")});
        QCOMPARE(wordsOf(dialog, 0), QStringList{QStringLiteral("pes")});
    }

    // "Přidat" appends the word as typed and empties the field; an empty
    // field adds nothing; "x" removes the current word only.
    void addingAndDeletingWords()
    {
        Game10Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("words"))), nullptr);
        dialog.show();
        addWords(dialog, {QStringLiteral("kočka"), QStringLiteral(" pes "), QString()});
        QCOMPARE(wordsOf(dialog, 0), (QStringList{QStringLiteral("kočka"), QStringLiteral(" pes ")}));
        QVERIFY(dialog.form()->leWord->text().isEmpty());
        QVERIFY(dialog.level(0)->wordList->item(0)->flags() & Qt::ItemIsEditable);
        dialog.level(0)->wordList->setCurrentRow(-1);
        dialog.form()->btnDelete->click();
        QCOMPARE(dialog.level(0)->wordList->count(), 2);
        dialog.level(0)->wordList->setCurrentRow(0);
        dialog.form()->btnDelete->click();
        QCOMPARE(wordsOf(dialog, 0), QStringList{QStringLiteral(" pes ")});
        // Return on the focused "Přidat" presses it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.form()->leWord->setText(QStringLiteral("myš"));
        dialog.form()->btnAdd->setFocus();
        QTest::keyClick(dialog.form()->btnAdd, Qt::Key_Return);
        QCOMPARE(wordsOf(dialog, 0), (QStringList{QStringLiteral(" pes "), QStringLiteral("myš")}));
    }

    // The boxes of the selected-words mode: new words unchecked, a switch
    // there and back clears every check, and the file writes "correct" only
    // for checked words in mode 1.
    void selectedWordsMode()
    {
        Game10Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("mode"))), nullptr);
        addWords(dialog, {QStringLiteral("kočka")});
        QCOMPARE(wordsOf(dialog, 0), QStringList{QStringLiteral("kočka")});
        dialog.form()->rbSelect->setChecked(true);
        QVERIFY(!dialog.form()->rbSplit->isChecked());
        addWords(dialog, {QStringLiteral("pes")});
        QCOMPARE(wordsOf(dialog, 0), (QStringList{QStringLiteral("kočka[ ]"), QStringLiteral("pes[ ]")}));
        dialog.level(0)->wordList->item(0)->setCheckState(Qt::Checked);
        QVERIFY(dialog.configXml().contains(QStringLiteral("mode=\"1\"")));
        QVERIFY(dialog.configXml().contains(
            QStringLiteral("<item src=\"kočka\" correct=\"true\"/>\n<item src=\"pes\" correct=\"false\"/>\n</level>")));
        dialog.form()->rbSplit->setChecked(true);
        QCOMPARE(wordsOf(dialog, 0), (QStringList{QStringLiteral("kočka"), QStringLiteral("pes")}));
        QVERIFY(dialog.configXml().contains(QStringLiteral("<item src=\"kočka\" correct=\"false\"/>")));
        dialog.form()->rbSelect->setChecked(true);
        QCOMPARE(wordsOf(dialog, 0), (QStringList{QStringLiteral("kočka[ ]"), QStringLiteral("pes[ ]")}));
    }

    // A word moved in its list is written in its new place.
    void reorderedWords()
    {
        Game10Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("order"))), nullptr);
        addWords(dialog, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QListWidget *list = dialog.level(0)->wordList;
        QCOMPARE(list->dragDropMode(), QAbstractItemView::InternalMove);
        QCOMPARE(list->defaultDropAction(), Qt::MoveAction);
        // What an internal move does to the list.
        QVERIFY(list->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
        QVERIFY(dialog.configXml().contains(QStringLiteral("<item src=\"c\" correct=\"false\"/>\n"
                                                           "<item src=\"a\" correct=\"false\"/>\n"
                                                           "<item src=\"b\" correct=\"false\"/>\n")));
    }

    // Everything the dialog writes reads back as it was: two levels, the
    // column layout, pictures, checks, the font, and escaped characters.
    void roundTrip()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("round")));
        Game10Dialog dialog(folder, nullptr);
        dialog.form()->rbSelect->setChecked(true);
        dialog.form()->leFinalImage->setText(QStringLiteral("images/konec.png"));
        addWords(dialog, {QStringLiteral("Tom & \"Jerry\" <3>"), QStringLiteral("   ")});
        dialog.level(0)->wordList->item(0)->setCheckState(Qt::Checked);
        dialog.tabAdd();
        dialog.form()->tabWidget->setCurrentIndex(1);
        addWords(dialog, {QStringLiteral("pes")});
        dialog.level(1)->columnCheck->setChecked(true);
        dialog.level(1)->imageEdit->setText(QStringLiteral("images/pes.png"));
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSize(48);
        dialog.setGameFont(font);
        const QString text = dialog.configXml();
        QVERIFY(text.contains(QStringLiteral("src=\"Tom &amp; &quot;Jerry&quot; &lt;3&gt;\" correct=\"true\"/>")));
        QVERIFY(text.contains(QStringLiteral("<level layout=\"column\" category=\"images/pes.png\">\n")));
        writeFile(configIn(folder), text.toUtf8());

        Game10Dialog again(folder, nullptr);
        QVERIFY(again.loadConfig());
        QCOMPARE(tabLabels(again), (QStringList{"0", "1"}));
        QVERIFY(again.form()->rbSelect->isChecked());
        QCOMPARE(again.form()->leFinalImage->text(), QStringLiteral("images/konec.png"));
        QCOMPARE(wordsOf(again, 0), (QStringList{QStringLiteral("Tom & \"Jerry\" <3>[x]"), QStringLiteral("   [ ]")}));
        QCOMPARE(wordsOf(again, 1), QStringList{QStringLiteral("pes[ ]")});
        QVERIFY(!again.level(0)->columnCheck->isChecked());
        QVERIFY(again.level(1)->columnCheck->isChecked());
        QCOMPARE(again.level(1)->imageEdit->text(), QStringLiteral("images/pes.png"));
        QCOMPARE(again.gameFont().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(again.gameFont().pointSize(), 48);
        QCOMPARE(again.configXml(), text);
    }

    // What the reader leaves alone: a root without mode keeps the form's
    // values and reads its words without boxes; an empty src adds nothing; a
    // level outside the game and an item outside a level are passed over; a
    // font size of 0 or no number keeps the size.
    void readerEdges_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("finalImage");
        QTest::addColumn<int>("fontSize");
        QTest::newRow("no mode") << QByteArray("<game final_image=\"x.png\" font=\"Serif\" font_size=\"20\">"
                                               "<level><item src=\"a\" correct=\"true\"/></level></game>")
                                 << QStringList{QStringLiteral("a")} << false << QString() << 1000;
        QTest::newRow("empty src") << QByteArray("<game mode=\"1\"><level><item src=\"\"/><item/>"
                                                 "<item src=\"b\" correct=\"true\"/></level></game>")
                                   << QStringList{QStringLiteral("b[x]")} << true << QString() << 1000;
        QTest::newRow("misplaced") << QByteArray("<game mode=\"0\"><item src=\"y\"/>"
                                                 "<level><level/><item src=\"z\"/></level></game>")
                                   << QStringList{QStringLiteral("z")} << false << QString() << 1000;
        QTest::newRow("bad size") << QByteArray("<game mode=\"2\" final_image=\"f.png\" font_size=\"0\">"
                                                "<level><item src=\"c\"/></level></game>")
                                  << QStringList{QStringLiteral("c[ ]")} << true << QStringLiteral("f.png") << 1000;
        QTest::newRow("text size") << QByteArray("<game mode=\"x\" font_size=\"big\"><level/></game>")
                                   << QStringList{} << false << QString() << 1000;
    }

    void readerEdges()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, words);
        QFETCH(bool, select);
        QFETCH(QString, finalImage);
        QFETCH(int, fontSize);
        const QDir folder(TestEnv::freshDir(QStringLiteral("edges")));
        writeFile(configIn(folder), xml);
        auto boxes = boxRecorder();
        Game10Dialog dialog(folder, nullptr);
        QVERIFY(dialog.loadConfig());
        QCOMPARE(boxes->answered(), 0);
        QCOMPARE(dialog.levelCount(), 1);
        QCOMPARE(wordsOf(dialog, 0), words);
        QCOMPARE(dialog.form()->rbSelect->isChecked(), select);
        QCOMPARE(dialog.form()->leFinalImage->text(), finalImage);
        QCOMPARE(dialog.gameFont().family(), QStringLiteral("Arial"));
        QCOMPARE(dialog.gameFont().pointSize(), fontSize);
    }

    // A level as the root is passed over with its words.
    void levelOutsideTheGame()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("outside")));
        writeFile(configIn(folder), "<level><item src=\"x\"/><game mode=\"1\"/></level>");
        Game10Dialog dialog(folder, nullptr);
        QVERIFY(dialog.loadConfig());
        QCOMPARE(dialog.levelCount(), 0);
        QVERIFY(dialog.form()->rbSplit->isChecked());
    }

    // A file that cannot be read: the message, and no level at all.
    void missingFile()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("missing")));
        auto boxes = boxRecorder();
        Game10Dialog dialog(folder, nullptr);
        QVERIFY(!dialog.loadConfig());
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        QCOMPARE(dialog.levelCount(), 0);
        QCOMPARE(dialog.form()->tabWidget->count(), 0);
    }

    // A file that cannot be written keeps the dialog open.
    void writeFailureKeepsTheDialog()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("fail")));
        QVERIFY(folder.mkpath(QStringLiteral("game10_config.xml/inside")));
        Game10Dialog dialog(folder, nullptr);
        dialog.show();
        auto boxes = boxRecorder();
        dialog.form()->btnOk->click();
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
    }

    // Cancel writes nothing.
    void cancelWritesNothing()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("cancel")));
        Game10Dialog dialog(folder, nullptr);
        dialog.show();
        dialog.form()->btnCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(configIn(folder)));
    }

    // The configurator of game 10's items and icons reads the file first and
    // stands over the main window.
    void registeredConfigurator()
    {
        zt::installGameItems();
        const QDir folder(TestEnv::freshDir(QStringLiteral("registered")));
        writeFile(configIn(folder), "<game mode=\"1\"><level><item src=\"kos\" correct=\"true\"/></level></game>");
        const zt::GameClass *game = zt::gameClassOf(configIn(folder));
        QVERIFY(game && game->configurator && game->pageItem && game->windowItem);
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        QStringList seen;
        QWidget *parent = nullptr;
        zt::test::ModalAnswerer answer([&seen, &parent](QWidget *modal) {
            if (auto *dialog = qobject_cast<Game10Dialog *>(modal)) {
                seen = wordsOf(*dialog, 0);
                parent = dialog->parentWidget();
                dialog->reject();
            }
        });
        QCOMPARE(game->configurator(configIn(folder), nullptr), 0);
        QCOMPARE(seen, QStringList{QStringLiteral("kos[x]")});
        QCOMPARE(parent, &mainWindow);
    }
};

ZT_TEST_MAIN(TestGame10Dialog)
#include "tst_game10dialog.moc"

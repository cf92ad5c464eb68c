// Inserting games on a real document: the folder from the exercise sequence,
// the row of each game, the sounds of game 8, and what a cancelled
// configurator, a refused row or a folder that cannot be made leave behind.

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "games/caterpillar/game1dialog.h"
#include "games/search/game2dialog.h"
#include "games/search/game2item.h"
#include "games/car/game3dialog.h"
#include "games/reading/game4dialog.h"
#include "games/listening/game5dialog.h"
#include "games/listening/game5dialogedit.h"
#include "games/fillin/game6dialog.h"
#include "games/assembling/game7dialog.h"
#include "games/bingo/game8dialog.h"
#include "games/numbers/game9dialog.h"
#include "games/markwords/game10dialog.h"
#include "games/cards/game11dialog.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "scene/scrivoscene.h"
#include "platform/elevation.h"
#include "support/currentitemrows.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include <memory>

using zt::test::currentItemCount;
using zt::test::currentItemRow;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Stands in for a game's configurator: when shown it writes the game's file
// (when asked to) and ends with the given result.
class FakeConfigurator : public QDialog {
public:
    FakeConfigurator(const QDir &folder, QWidget *parent, int game, bool write, int result)
        : QDialog(parent), m_folder(folder), m_game(game), m_write(write), m_result(result)
    {
    }

    static QDir lastFolder;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        lastFolder = m_folder;
        QTimer::singleShot(0, this, [this] {
            if (m_write) {
                QFile file(m_folder.filePath(QStringLiteral("game%1_config.xml").arg(m_game)));
                if (file.open(QIODevice::WriteOnly))
                    file.write("<game/>");
            }
            done(m_result);
        });
    }

private:
    QDir m_folder;
    int m_game;
    bool m_write;
    int m_result;
};

QDir FakeConfigurator::lastFolder;

zt::InsertCommands::GameConfiguratorMaker fake(int game, bool write, int result)
{
    return [=](const QDir &folder, QWidget *parent) {
        return new FakeConfigurator(folder, parent, game, write, result);
    };
}

} // namespace

class TestMainWindowInsertGames : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    void openDocument()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/hry.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Hry"), QSize(1600, 1200));
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        QVERIFY(zt::test::pageScene(window.get()));
    }

    QString base() const { return zt::mediaBaseDir(false); }

    // The file of the game row the last command inserted (its name, such as
    // "game7_config.xml"), in a new exercise folder of the document; empty
    // when there is none. row, when given, gets the row.
    QString insertedGameFile(const QString &configName, QVariantMap *row = nullptr)
    {
        const QVariantMap found =
            currentItemRow(QStringLiteral("type = 'game' AND src LIKE '%") + configName + QLatin1Char('\''));
        if (row)
            *row = found;
        const QString src = found.value(QStringLiteral("src")).toString();
        return src.startsWith(QStringLiteral("swf/user_swf/exc")) ? base() + src : QString();
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
        openDocument();
    }

    void cleanup() { window.reset(); }

    void eachGame_data()
    {
        QTest::addColumn<int>("game");
        for (int game = 1; game <= 11; ++game)
            QTest::addRow("game %d", game) << game;
    }

    // Each game's row; game 2 as a small unlocked icon, the others locked over
    // the page on layer 111. Game 8 finds its sounds beside its file.
    void eachGame()
    {
        QFETCH(int, game);
        QVERIFY(zt::test::inserts(window.get()).insertNewGame(game, fake(game, true, QDialog::Accepted)));
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'game'"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^swf/user_swf/exc\\d{4,}/game%1_config\\.xml$").arg(game))
                     .match(src)
                     .hasMatch(),
                 qPrintable(src));
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("top")).toInt(), 0);
        const bool icon = game == 2;
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), icon ? 32 : 1600);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), icon ? 32 : 1200);
        QCOMPARE(row.value(QStringLiteral("locked_by")).toString(), icon ? QString() : QStringLiteral("anonymous"));
        QCOMPARE(row.value(QStringLiteral("created_by")).toString(), zt::test::panels(window.get()).userLogin());
        QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 111);
        QCOMPARE(row.value(QStringLiteral("snap_accept")).toString(), QStringLiteral("2"));
        QCOMPARE(row.value(QStringLiteral("snap_revoke")).toString(), QStringLiteral("1"));
        const QDir folder(base() + src.section(QLatin1Char('/'), 0, 2));
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        if (game == 8)
            QCOMPARE(files, (QStringList{QStringLiteral("game8_config.xml"), QStringLiteral("page_flip.mp3"),
                                         QStringLiteral("right.mp3"), QStringLiteral("wrong.mp3")}));
        else
            QCOMPARE(files, QStringList{QStringLiteral("game%1_config.xml").arg(game)});
    }

    // The sounds are real MP3 files of some length.
    void game8SoundsAreMp3()
    {
        QVERIFY(zt::test::inserts(window.get()).insertNewGame(8, fake(8, true, QDialog::Accepted)));
        for (const char *name : {"page_flip.mp3", "right.mp3", "wrong.mp3"}) {
            QFile file(FakeConfigurator::lastFolder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray head = file.read(3);
            QVERIFY(file.size() > 1000);
            QVERIFY(head == "ID3" || (uchar(head.at(0)) == 0xFF && (uchar(head.at(1)) & 0xE0) == 0xE0));
        }
    }

    // Games and exercises draw from one sequence.
    void nextFolderNumber()
    {
        QVERIFY(zt::test::inserts(window.get()).insertNewGame(9, fake(9, true, QDialog::Accepted)));
        const QString src = currentItemRow(QStringLiteral("type = 'game'")).value(QStringLiteral("src")).toString();
        const int number = src.section(QLatin1Char('/'), 2, 2).mid(3).toInt();
        QCOMPARE(zt::ScrivoFile::newUserExerciseFolder(base()),
                 QStringLiteral("user_swf/exc%1").arg(number + 1, 4, 10, QLatin1Char('0')));
    }

    // Cancelled, or refused by the store: no row, no files, no folder.
    void nothingLeft_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("refuse");
        QTest::newRow("game 8 cancelled before writing") << 8 << false << false;
        QTest::newRow("game 9 cancelled after writing") << 9 << true << false;
        QTest::newRow("game 8 row refused") << 8 << true << true;
    }
    void nothingLeft()
    {
        QFETCH(int, game);
        QFETCH(bool, write);
        QFETCH(bool, refuse);
        if (refuse) {
            QSqlQuery q(zt::currentDocument()->connection());
            QVERIFY(q.exec(QStringLiteral("create temp trigger refuse_games before insert on items "
                                          "when new.type = 'game' begin select raise(abort, 'refused'); end")));
        }
        // The store may tell of its refusal in a box.
        ModalAnswerer boxes([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->accept();
        });
        boxes.setRepeat(true);
        QVERIFY(!zt::test::inserts(window.get()).insertNewGame(game, fake(game, write, refuse ? QDialog::Accepted : QDialog::Rejected)));
        QCOMPARE(currentItemCount(QStringLiteral("type = 'game'")), 0);
        QVERIFY(!FakeConfigurator::lastFolder.exists());
        QVERIFY(!QDir(base() + QStringLiteral("swf/user_swf")).exists());
        QVERIFY(QDir(base()).exists());
    }

    // A folder that cannot be made: the message, and no configurator.
    void folderNotMade()
    {
        QDir().mkpath(base());
        QFile blocker(base() + QStringLiteral("swf"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        bool made = false;
        ModalAnswerer boxes([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->accept();
        });
        QVERIFY(!zt::test::inserts(window.get()).insertNewGame(9, [&made](const QDir &, QWidget *) -> QDialog * {
            made = true;
            return nullptr;
        }));
        QVERIFY(!made);
        QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Chyba")});
        QVERIFY(boxes.texts().value(0).startsWith(QStringLiteral("Nepodařilo se vytvořit složku\n")));
        QCOMPARE(currentItemCount(QStringLiteral("type = 'game'")), 0);
    }

    // "Dopočítadlo..." is offered and runs its configurator.
    void numbersGameCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame9Cfg->isEnabled());
        QVERIFY(window->metaObject()->indexOfSlot("on_actionInsGame9Cfg_triggered()") >= 0);
        bool numbers = false;
        ModalAnswerer answer([&numbers](QWidget *modal) {
            numbers = qobject_cast<zt::Game9Dialog *>(modal) != nullptr;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        zt::test::form(window.get())->actionInsGame9Cfg->trigger();
        QVERIFY(numbers);
        QCOMPARE(currentItemCount(QStringLiteral("type = 'game'")), 0);
    }

    // "Housenka..." runs the caterpillar's configurator on a new folder; closed
    // without OK it inserts nothing.
    void caterpillarCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame1Cfg->isEnabled());
        QString title;
        ModalAnswerer answer([&title](QWidget *modal) {
            if (qobject_cast<zt::Game1Dialog *>(modal))
                title = modal->windowTitle();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        zt::test::form(window.get())->actionInsGame1Cfg->trigger();
        QCOMPARE(title, QStringLiteral("Konfigurátor hry housenka"));
        QCOMPARE(currentItemCount(QStringLiteral("type = 'game'")), 0);
    }

    // "Čtení..." runs the reading game's configurator on a new folder; closed
    // without OK it inserts nothing.
    void readingCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame4Cfg->isEnabled());
        QString title;
        ModalAnswerer answer([&title](QWidget *modal) {
            if (qobject_cast<zt::Game4Dialog *>(modal))
                title = modal->windowTitle();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        zt::test::form(window.get())->actionInsGame4Cfg->trigger();
        QCOMPARE(title, QStringLiteral("Konfigurátor čtení"));
        QCOMPARE(currentItemCount(QStringLiteral("type = 'game'")), 0);
    }

    // "Auto..." runs the car game's configurator on a new folder; its OK
    // writes the file there and inserts the game's row on it.
    void carCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame3Cfg->isEnabled());
        QString title;
        ModalAnswerer answer([&title](QWidget *modal) {
            auto *dialog = qobject_cast<zt::Game3Dialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->form()->sbLanes->setValue(4);
            dialog->form()->btnOk->click();
        });
        zt::test::form(window.get())->actionInsGame3Cfg->trigger();
        QCOMPARE(title, QStringLiteral("Konfigurátor auta"));
        QFile file(insertedGameFile(QStringLiteral("game3_config.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("lanes=\"4\""));
    }

    // "Doplňování a opravy..." runs the fill-in game's configurator on a new
    // folder; its OK writes the file there and inserts the game's row on it.
    void fillInCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame6Cfg->isEnabled());
        QString title;
        ModalAnswerer answer([&title](QWidget *modal) {
            auto *dialog = qobject_cast<zt::Game6Dialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->form()->rbFix->setChecked(true);
            dialog->form()->btnOk->click();
        });
        zt::test::form(window.get())->actionInsGame6Cfg->trigger();
        QCOMPARE(title, QStringLiteral("Konfigurátor doplňování a oprav"));
        QFile file(insertedGameFile(QStringLiteral("game6_config.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The game on the page has written its geometry into the file since,
        // in the document model's own attribute order.
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("type=\"fix\""));
        QVERIFY(text.contains("punctuation=\"false\""));
        QVERIFY(text.contains("<geometry "));
    }

    // "Poznávací karty..." runs the recognition-cards configurator on a new
    // folder; its OK writes the file there and inserts the game's row on it.
    void recognitionCardsCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame11Cfg->isEnabled());
        QString title;
        ModalAnswerer answer([&title](QWidget *modal) {
            auto *dialog = qobject_cast<zt::Game11Dialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->levels().first().widthBox->setValue(2);
            dialog->form()->btnOk->click();
        });
        zt::test::form(window.get())->actionInsGame11Cfg->trigger();
        QCOMPARE(title, QStringLiteral("Konfigurátor hry Poznávací karty"));
        QFile file(insertedGameFile(QStringLiteral("game11_config.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("<level width=\"2\" height=\"3\""));
        QCOMPARE(text.count("<item "), 6);
    }

    // "Skládání..." runs the word-assembling game's configurator on a new
    // folder; its OK writes the file and the continue button's picture there
    // and inserts the game's row on it.
    void wordAssemblyCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame7Cfg->isEnabled());
        QString title;
        ModalAnswerer answer([&title](QWidget *modal) {
            auto *dialog = qobject_cast<zt::Game7Dialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->level(0)->correctEdit->setText(QStringLiteral("ko;čka"));
            dialog->level(0)->additionalEdit->setPlainText(QStringLiteral("pes"));
            dialog->form()->btnOk->click();
        });
        zt::test::form(window.get())->actionInsGame7Cfg->trigger();
        QCOMPARE(title, QStringLiteral("Konfigurátor hry Skládání slov"));
        QFile file(insertedGameFile(QStringLiteral("game7_config.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("<item src=\"čka\" correct=\"true\" static=\"false\" />")));
        QVERIFY(text.contains(QStringLiteral("<continue src=\"next.png\"")));
        QVERIFY(QFileInfo::exists(QFileInfo(file).dir().filePath(QStringLiteral("next.png"))));
    }

    // "Označ slova..." runs the mark-the-words game's configurator on a new
    // folder; its OK writes the file there and inserts the game's row,
    // locked, on it.
    void markWordsCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame10Cfg->isEnabled());
        QString title;
        ModalAnswerer answer([&title](QWidget *modal) {
            auto *dialog = qobject_cast<zt::Game10Dialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->form()->rbSelect->setChecked(true);
            dialog->form()->btnOk->click();
        });
        zt::test::form(window.get())->actionInsGame10Cfg->trigger();
        QCOMPARE(title, QStringLiteral("Konfigurátor hry Označ slova"));
        QVariantMap row;
        const QString path = insertedGameFile(QStringLiteral("game10_config.xml"), &row);
        QVERIFY(!row.value(QStringLiteral("locked_by")).toString().isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("mode=\"1\""));
    }

    // "Poslouchej..." runs the listening game's configurator on a new folder;
    // a level added there and OK write the file and insert the game's row.
    void listeningCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame5Cfg->isEnabled());
        // The page's scene menu offers the command through this slot.
        QVERIFY(window->metaObject()->indexOfSlot("on_actionInsGame5Cfg_triggered()") >= 0);
        QString title;
        ModalAnswerer answer([&title](QWidget *modal) {
            if (auto *editor = qobject_cast<zt::Game5DialogEdit *>(modal)) {
                editor->rows().at(1).source->setText(QStringLiteral("pes"));
                editor->rows().at(1).correct->setChecked(true);
                editor->form()->btnOk->click();
                return;
            }
            auto *dialog = qobject_cast<zt::Game5Dialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            // The level editor runs from the dialog's own loop, where the
            // answerer sees it.
            QTimer::singleShot(0, dialog, [dialog] {
                dialog->form()->btnAdd->click();
                dialog->form()->btnOk->click();
            });
        });
        answer.setRepeat(true);
        zt::test::form(window.get())->actionInsGame5Cfg->trigger();
        QCOMPARE(title, QStringLiteral("Konfigurátor poslouchej"));
        QFile file(insertedGameFile(QStringLiteral("game5_config.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("<item src=\"pes\" hint=\"\" text=\"\" correct=\"true\" />"));
    }

    // "Bingo..." runs the calendar game's configurator on a new folder that
    // already holds the game's sounds; its OK writes the file there and
    // inserts the game's row on it.
    void bingoCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame8Cfg->isEnabled());
        QStringList before;
        ModalAnswerer answer([&before](QWidget *modal) {
            auto *dialog = qobject_cast<zt::Game8Dialog *>(modal);
            QVERIFY(dialog);
            before = QFileInfo(dialog->configPath()).dir().entryList(QDir::Files, QDir::Name);
            dialog->form()->header->setText(QStringLiteral("Kalendáře"));
            dialog->form()->btnOk->click();
        });
        zt::test::form(window.get())->actionInsGame8Cfg->trigger();
        QCOMPARE(before, (QStringList{QStringLiteral("page_flip.mp3"), QStringLiteral("right.mp3"),
                                      QStringLiteral("wrong.mp3")}));
        QFile file(insertedGameFile(QStringLiteral("game8_config.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("header=\"Kalendáře\"")));
    }

    // "Poznávačka..." runs the search game's configurator on a new folder; its
    // OK writes the file and inserts the game's icon: 32 x 32 at the page's
    // corner, not locked.
    void searchCommand()
    {
        QVERIFY(zt::test::form(window.get())->actionInsGame2Cfg->isEnabled());
        QString title;
        ModalAnswerer answer([&title](QWidget *modal) {
            auto *dialog = qobject_cast<zt::Game2Dialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->form()->typeMenu->setChecked(true);
            dialog->form()->done->click();
        });
        zt::test::form(window.get())->actionInsGame2Cfg->trigger();
        QCOMPARE(title, QStringLiteral("Konfigurátor poznávačky"));
        QVariantMap row;
        const QString path = insertedGameFile(QStringLiteral("game2_config.xml"), &row);
        const QString src = row.value(QStringLiteral("src")).toString();
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("top")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), 32);
        QVERIFY(row.value(QStringLiteral("locked_by")).toString().isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("type=\"pick\""));
        bool icon = false;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *game = dynamic_cast<zt::Game2Item *>(item))
                icon = icon || game->src == src;
        QVERIFY(icon);
    }
};

ZT_TEST_MAIN(TestMainWindowInsertGames)
#include "tst_mainwindowinsertgames.moc"

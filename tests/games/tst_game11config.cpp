// game11_config.xml and the recognition-cards configurator: the file of a new
// game, the reading of every element as a table of cases, the texts and the
// cover colour through a round trip, the speed dialog, the card grid and its
// editor, and the failures of reading and writing.

#include "common/dialogs/modaldialogs.h"
#include "games/cards/game11dialog.h"
#include "games/items/gameclasses.h"
#include "support/testenv.h"
#include "configfiles.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <memory>

using zt::Game11CardData;
using zt::Game11Dialog;
using zt::Game11DialogCardDialog;
using zt::Game11DialogSpeedDialog;
using zt::Game11Speed;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// QTest::addColumn and QFETCH in speedDialog keep the list in a QVariant, which needs the type
// known to Qt's meta-type system. The macro specialises a Qt template, so it stands at global
// scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(QList<Game11Speed>)

namespace {

// Turns a list into one string so that a data row can state it and a failed comparison prints it
// whole: {6000, 6000, 600} and {4000, 4000, 400} give "6000/6000/600 4000/4000/400". An empty list
// gives an empty string, which is what rows without speeds expect.
QString game11Speeds(const QList<Game11Speed> &speeds)
{
    QStringList out;
    for (const Game11Speed &s : speeds)
        out << QStringLiteral("%1/%2/%3").arg(s.show).arg(s.description).arg(s.returned);
    return out.join(QLatin1Char(' '));
}

// A configurator that has read the file with the body inside its root.
std::unique_ptr<Game11Dialog> game11Read(const QString &body, const QString &rootAttributes = QString())
{
    const QDir folder(TestEnv::freshDir(QStringLiteral("read")));
    // Body and attributes go into the file exactly as given, without escaping. A caller that wants
    // an ampersand in a value has to write the entity itself.
    configfiles::writeFile(folder.filePath(QStringLiteral("game11_config.xml")),
                           (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game ") + rootAttributes
                            + QStringLiteral(">") + body + QStringLiteral("</game>"))
                               .toUtf8());
    // A new configurator already holds five speeds and one level, so whatever a test finds after
    // loadConfig also shows that the reading cleared those defaults.
    std::unique_ptr<Game11Dialog> dialog(new Game11Dialog(folder, nullptr));
    // Kept in a variable so that the recorder is there before loadConfig starts and lives until it
    // has returned.
    auto boxes = configfiles::boxRecorder();
    dialog->loadConfig();
    return dialog;
}

} // namespace

// Each slot builds its own configurator on its own folder, drives it through the widgets of its
// form and checks the outcome through speeds(), levels() and configXml(), or through the written
// file. Slots ending in _data supply the rows for the slot of the same name. A click that opens a
// modal dialog does not return until that dialog is closed, so the ModalAnswerer that fills in and
// closes it must be created before the click and outlive it.
class TestGame11Config : public QObject {
    Q_OBJECT

private slots:
    // OK on a new configurator writes the file of a new game: the root's
    // eight attributes, five speeds, one 3 x 3 level of empty cards, and the
    // closing tag with a line feed.
    void newConfiguration()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("new")));
        // loadConfig is not called here: the tab and everything written below come from what the
        // constructor sets up.
        Game11Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.form()->tabWidget->count(), 1);
        QCOMPARE(dialog.form()->tabWidget->tabText(0), QStringLiteral("1"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor hry Poznávací karty"));
        // click() runs the connected slots before it returns, so the result and the file can be
        // checked on the next lines without an event loop.
        dialog.form()->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QString text = QString::fromUtf8(configfiles::readFile(folder.filePath(QStringLiteral("game11_config.xml"))));
        // Taken from the dialog rather than spelled out, because the default font family can
        // differ from one system to another.
        const QString family = dialog.cardFont().family();
        // The whole file is compared, so the order of attributes, the spaces and the blank lines
        // all count. arg() binds tighter than +, so it fills %1 in the first literal only. The
        // nine repeated items are the 3 x 3 cards of the level, and colours are written alpha
        // first: #96000000 is black with alpha 0x96.
        const QString expected =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                           "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                           "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game11.xsd\"\n"
                           "   font_family=\"%1\" background-color=\"#ffffffff\" fade-color=\"#96000000\" "
                           "no_flip=\"false\" card_back=\"\" final_image=\"\" shuffle_cards=\"false\" version=\"1\">\n\n"
                           "    <speed show=\"6000\" description=\"6000\" returned=\"600\"/>\n"
                           "    <speed show=\"4000\" description=\"4000\" returned=\"400\"/>\n"
                           "    <speed show=\"2600\" description=\"2600\" returned=\"300\"/>\n"
                           "    <speed show=\"1500\" description=\"1500\" returned=\"200\"/>\n"
                           "    <speed show=\"500\" description=\"500\" returned=\"200\"/>\n"
                           "    <level width=\"3\" height=\"3\" final_image=\"\" sound=\"\">\n")
                .arg(family)
            + QStringLiteral("        <item src=\"\" description=\"\" snd_flip=\"\" snd_click=\"\" />\n").repeated(9)
            + QStringLiteral("    </level>\n</game>\n");
        QCOMPARE(text, expected);
    }

    // In the rows, speeds has the form made by game11Speeds, and levels lists width x height for
    // each level, separated by spaces. firstCards is compared only when there is a level; the rows
    // without one carry 0.
    void reading_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("speeds");
        QTest::addColumn<QString>("levels");
        QTest::addColumn<int>("firstCards");
        QTest::addColumn<bool>("header");
        // A lone value of 2000 fills both show and description, and returned comes out as 500.
        QTest::newRow("value form") << "<speed value=\"2000\"/>" << "2000/2000/500" << "" << 0 << false;
        // A speed whose three times are all zero is not kept in the list.
        QTest::newRow("zero speed dropped") << "<speed show=\"0\" description=\"0\" returned=\"0\"/>"
                                            << "" << "" << 0 << false;
        // When the three separate times are present, value is ignored even though it stands first
        // in the element. The speed stays although two of its times are zero, because show is 1.
        QTest::newRow("three values before value")
            << "<speed value=\"9\" show=\"1\" description=\"0\" returned=\"0\"/>" << "1/0/0" << "" << 0 << false;
        // The grid has room for 2 x 2 = 4 cards, so the last two of the six items are left out.
        QTest::newRow("six items in 2 x 2") << QStringLiteral("<level width=\"2\" height=\"2\">%1</level>")
                                                   .arg(QStringLiteral("<item src=\"a.png\"/>").repeated(6))
                                            << "" << "2x2" << 4 << false;
        // The size decides here as well: four items are read, yet the grid has all nine cards.
        QTest::newRow("four items in 3 x 3") << QStringLiteral("<level width=\"3\" height=\"3\">%1</level>")
                                                    .arg(QStringLiteral("<item src=\"a.png\"/>").repeated(4))
                                             << "" << "3x3" << 9 << false;
        // Sizes are brought into range rather than refused: 120 becomes 99 and -4 becomes 0. The
        // second level stays in the list as 0x2, and firstCards looks only at the first, 99 x 1 =
        // 99.
        QTest::newRow("width 120 and negative") << "<level width=\"120\" height=\"1\"/><level width=\"-4\" height=\"2\"/>"
                                                << "" << "99x1 0x2" << 99 << false;
        // The header is recognised although it is nested in a level, and the level around it is
        // still read as 1x1.
        QTest::newRow("header inside a level")
            << "<level width=\"1\" height=\"1\"><header-widget margin-bottom=\"0\"><header>Nadpis</header>"
               "<todo>Úkol</todo></header-widget></level>"
            << "" << "1x1" << 1 << true;
        // An item before any level adds nothing, and a level inside another neither makes a second
        // tab nor changes the size of the outer one.
        QTest::newRow("level and item out of place")
            << "<item src=\"x.png\"/><level width=\"1\" height=\"1\"><level width=\"5\" height=\"5\"/></level>"
            << "" << "1x1" << 1 << false;
        // An empty root leaves both lists empty; the defaults of a new game are not put back.
        QTest::newRow("no levels, no speeds") << "" << "" << "" << 0 << false;
    }

    // What the file's elements give, and how many cards the first level's
    // grid keeps.
    void reading()
    {
        QFETCH(QString, body);
        QFETCH(QString, speeds);
        QFETCH(QString, levels);
        QFETCH(int, firstCards);
        QFETCH(bool, header);
        auto dialog = game11Read(body);
        QCOMPARE(game11Speeds(dialog->speeds()), speeds);
        QStringList sizes;
        // Sizes are taken from the spin boxes, so they are what the user would see after any
        // limiting of the file's numbers.
        for (const zt::Game11LevelWidgets &level : dialog->levels())
            sizes << QStringLiteral("%1x%2").arg(level.widthBox->value()).arg(level.heightBox->value());
        QCOMPARE(sizes.join(QLatin1Char(' ')), levels);
        // Tabs and levels run in parallel, one tab for each entry of levels(); editingFromThePage
        // relies on this when it uses one index for both.
        QCOMPARE(dialog->form()->tabWidget->count(), dialog->levels().size());
        // first() must not be called on an empty list, and several rows have no level at all.
        if (!dialog->levels().isEmpty())
            QCOMPARE(dialog->levels().first().cardLayout->cards().size(), firstCards);
        QCOMPARE(dialog->form()->cbShowHeader->isChecked(), header);
        // Written again, the file holds what was read.
        const QString text = dialog->configXml();
        QCOMPARE(text.count(QStringLiteral("<level ")), dialog->levels().size());
        QCOMPARE(text.count(QStringLiteral("<speed ")), dialog->speeds().size());
        if (!dialog->levels().isEmpty())
            QVERIFY(text.count(QStringLiteral("<item ")) >= firstCards);
    }

    // The flags take only "true"; colours keep the current one when they do not
    // parse; texts with markup characters come back unchanged; the back
    // button's element shares its line with the next one.
    void rootAttributesAndTexts()
    {
        // The first argument is the content of the root, the second its attributes. Good values
        // are mixed with ones that cannot be read: a height of "x", a background of "nonsense" and
        // a flag in capitals.
        auto dialog = game11Read(
            QStringLiteral("<back width=\"50\" height=\"x\" src=\"b&amp;.png\"/><level width=\"1\" height=\"1\">"
                           "<item src=\"p.png\" description=\"&quot;A&amp;B&lt;C&gt;\" snd_flip=\"f.mp3\" "
                           "snd_click=\"c.mp3\"/></level>"),
            QStringLiteral("font_family=\"DejaVu Sans\" background-color=\"nonsense\" fade-color=\"#40ff0000\" "
                           "no_flip=\"TRUE\" shuffle_cards=\"true\" card_back=\"r.png\" final_image=\"k.gif\""));
        QCOMPARE(dialog->form()->cbNoFlip->isChecked(), false);
        QCOMPARE(dialog->form()->cbShuffleCards->isChecked(), true);
        // White is the background a new configurator starts with, so the unreadable colour has
        // left it alone.
        QCOMPARE(dialog->backgroundColor(), QColor(Qt::white));
        // The file puts alpha first and QColor takes it last: #40ff0000 is alpha 0x40 with red
        // 255.
        QCOMPARE(dialog->fadeColor(), QColor(255, 0, 0, 0x40));
        // The style sheet of the button gets the colour without its alpha, so the leading 40 is
        // gone.
        QCOMPARE(dialog->form()->btnFadeColor->styleSheet(), QStringLiteral("background-color: #ff0000"));
        QCOMPARE(dialog->cardFont().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(dialog->form()->sbBackButtonWidth->value(), 50);
        // A height that is not a number becomes 0, while the width next to it is still read.
        QCOMPARE(dialog->form()->sbBackButtonHeight->value(), 0);
        const Game11CardData card = dialog->levels().first().cardLayout->cards().first();
        QCOMPARE(card.description, QStringLiteral("\"A&B<C>"));
        QCOMPARE(card.soundFlip, QStringLiteral("f.mp3"));
        QCOMPARE(card.soundClick, QStringLiteral("c.mp3"));
        QCOMPARE(card.image, QStringLiteral("p.png"));
        const QString text = dialog->configXml();
        // The match includes the spaces between the two elements, so a line feed there would break
        // it. It also shows that the ampersand in src is escaped again and that the unreadable
        // height is written as 0.
        QVERIFY2(text.contains(QStringLiteral("    <back width=\"50\" height=\"0\" src=\"b&amp;.png\" />    <level ")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("description=\"&quot;A&amp;B&lt;C&gt;\"")));
        QVERIFY(text.contains(QStringLiteral("card_back=\"r.png\" final_image=\"k.gif\" shuffle_cards=\"true\"")));
        // The file as written reads back to the same text.
        const QDir folder(TestEnv::freshDir(QStringLiteral("again")));
        // Reading and writing a second time has to give the identical text. Escaping twice, for
        // example, would turn &amp; into &amp;amp; and show up here.
        configfiles::writeFile(folder.filePath(QStringLiteral("game11_config.xml")), text.toUtf8());
        Game11Dialog again(folder, nullptr);
        again.loadConfig();
        QCOMPARE(again.configXml(), text);
    }

    // "Upravit hru..." of a game on the page: the configurator stands over the
    // main window and shows the file's levels, not the first level of a new
    // game; closed without OK it answers 0.
    void editingFromThePage()
    {
        zt::installGameItems();
        const QDir folder(TestEnv::freshDir(QStringLiteral("edit")));
        const QString path = folder.filePath(QStringLiteral("game11_config.xml"));
        configfiles::writeFile(path, "<game><level width=\"2\" height=\"1\"/><level width=\"1\" height=\"4\"/></game>");
        const zt::GameClass *game = zt::gameClassOf(path);
        // Both the class and its configurator function must be there, since the function is called
        // further down.
        QVERIFY(game && game->configurator);
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        // mainWindow is a local variable, and a failing QCOMPARE leaves the function at once. The
        // guard resets the pointer on every way out, and being declared after mainWindow it runs
        // before the window is destroyed, so later tests never meet a dangling parent.
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        // Filled in by the handler while the dialog is open and compared after the configurator
        // has returned, when the dialog can no longer be relied on.
        QWidget *parent = nullptr;
        QString sizes;
        ModalAnswerer closing([&parent, &sizes](QWidget *modal) {
            auto *dialog = qobject_cast<Game11Dialog *>(modal);
            QVERIFY(dialog);
            parent = dialog->parentWidget();
            QStringList read;
            // Each tab becomes its title, a colon and the size of the level at the same index, so
            // the first one reads "1:2x1".
            for (int i = 0; i < dialog->form()->tabWidget->count(); ++i)
                read << dialog->form()->tabWidget->tabText(i) + QLatin1Char(':')
                            + QString::number(dialog->levels().at(i).widthBox->value()) + QLatin1Char('x')
                            + QString::number(dialog->levels().at(i).heightBox->value());
            sizes = read.join(QLatin1Char(' '));
            dialog->form()->btnCancel->click();
        });
        // The call comes back only after the handler has pressed Cancel, so answered() is checked
        // after it. No parent is passed, yet the dialog is found to be a child of the window set
        // above.
        QCOMPARE(game->configurator(path, nullptr), 0);
        QCOMPARE(closing.answered(), 1);
        QCOMPARE(parent, &mainWindow);
        QCOMPARE(sizes, QStringLiteral("1:2x1 2:1x4"));
    }

    // A missing file says so and leaves no level and no speed; a file that
    // cannot be written keeps the dialog open with its message.
    void failures()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("missing")));
        Game11Dialog dialog(folder, nullptr);
        {
            // The inner block ends this recorder before the second half of the test creates its
            // own, so each one holds only the boxes of its own half.
            auto boxes = configfiles::boxRecorder();
            QVERIFY(!dialog.loadConfig());
            // The expected text has a soft hyphen, U+00AD, inside the last word. It is normally
            // invisible on screen but counts in the comparison.
            QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        }
        QCOMPARE(dialog.form()->tabWidget->count(), 0);
        QVERIFY(dialog.speeds().isEmpty());
        QVERIFY(!dialog.configXml().contains(QStringLiteral("<level")));

        // The file's folder does not exist, so the file cannot be opened for writing, whatever
        // rights the test runs with.
        Game11Dialog unwritable(QDir(folder.filePath(QStringLiteral("no/such/folder"))), nullptr);
        // open() shows the dialog without blocking. It has to be visible before the click, or the
        // check of isVisible() afterwards would say nothing about staying open.
        unwritable.open();
        auto boxes = configfiles::boxRecorder();
        unwritable.form()->btnOk->click();
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY(unwritable.isVisible());
        // An accepted dialog would have the result 1; 0 means that OK did not go through.
        QCOMPARE(unwritable.result(), 0);
        unwritable.reject();
    }

    // "+" (a push button at most 26 x 26 in the top right corner) adds tabs
    // "2", "3" behind the one shown: the tab in front and the keyboard focus
    // stay; the tabs have no close buttons; after a missing file "+" gives
    // tab "1" again; loading a file replaces the first level.
    void levelTabs()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("tabs")));
        Game11Dialog dialog(folder, nullptr);
        QTabWidget *tabs = dialog.form()->tabWidget;
        auto *plus = qobject_cast<QPushButton *>(tabs->cornerWidget(Qt::TopRightCorner));
        QVERIFY(plus);
        QCOMPARE(plus->text(), QStringLiteral("+"));
        QCOMPARE(plus->maximumSize(), QSize(26, 26));
        QVERIFY(!tabs->tabsClosable());
        dialog.show();
        // The focus is put inside the first level so that a "+" which moved it to the new tab, or
        // to itself, would be noticed.
        dialog.levels().at(0).soundEdit->setFocus();
        plus->click();
        plus->click();
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        QCOMPARE(texts, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(dialog.levels().size(), 3);
        QCOMPARE(tabs->currentIndex(), 0);
        // focusWidget() reports the child that holds the focus within this window, so the check
        // does not depend on the window being the active one.
        QCOMPARE(dialog.focusWidget(), dialog.levels().at(0).soundEdit);
        // The new level is a 3 x 3 grid like the first.
        QCOMPARE(dialog.levels().at(2).widthBox->value(), 3);
        QCOMPARE(dialog.levels().at(2).heightBox->value(), 3);
        QCOMPARE(dialog.levels().at(2).cardLayout->cards().size(), 9);
        dialog.hide();

        // This folder is never created, so the loading fails and takes away the constructor's
        // level, which leaves no tab at all.
        Game11Dialog emptied(QDir(folder.filePath(QStringLiteral("none"))), nullptr);
        {
            auto boxes = configfiles::boxRecorder();
            emptied.loadConfig();
        }
        QCOMPARE(emptied.form()->tabWidget->count(), 0);
        // The corner button has to survive the removal of all tabs, as it is now the way to get a
        // level back.
        qobject_cast<QPushButton *>(emptied.form()->tabWidget->cornerWidget(Qt::TopRightCorner))->click();
        QCOMPARE(emptied.form()->tabWidget->count(), 1);
        QCOMPARE(emptied.form()->tabWidget->tabText(0), QStringLiteral("1"));
        // With no tab in front before, the new one becomes the current tab; the index does not
        // stay at -1.
        QCOMPARE(emptied.form()->tabWidget->currentIndex(), 0);

        // Two levels in the file give exactly two tabs; three would mean that the constructor's
        // level had stayed.
        auto read = game11Read(QStringLiteral("<level width=\"1\" height=\"2\"/><level width=\"2\" height=\"1\"/>"));
        QCOMPARE(read->form()->tabWidget->count(), 2);
        QCOMPARE(read->form()->tabWidget->tabText(1), QStringLiteral("2"));
    }

    // The cover colour black with alpha 150 is written with alpha 96 in
    // hexadecimal, and its button shows black.
    void coverColour()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("cover")));
        Game11Dialog dialog(folder, nullptr);
        ModalAnswerer answer([](QWidget *modal) {
            auto *colours = qobject_cast<QColorDialog *>(modal);
            QVERIFY(colours);
            // Without this option the colour dialog offers no alpha, and the user could not choose
            // how strongly the cover shows.
            QVERIFY(colours->testOption(QColorDialog::ShowAlphaChannel));
            colours->setCurrentColor(QColor(0, 0, 0, 150));
            colours->accept();
        });
        dialog.form()->btnFadeColor->click();
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(dialog.form()->btnFadeColor->styleSheet(), QStringLiteral("background-color: #000000"));
        QVERIFY(dialog.configXml().contains(QStringLiteral("fade-color=\"#96000000\"")));
    }

    void speedDialog_data()
    {
        QTest::addColumn<QList<Game11Speed>>("given");
        QTest::addColumn<QString>("shownFirst");
        QTest::addColumn<QString>("returned");
        // Times are kept in milliseconds and shown in seconds with one decimal, so 600 appears as
        // 0.6.
        QTest::newRow("defaults") << zt::game11DefaultSpeeds() << "6.0 6.0 0.6"
                                  << "6000/6000/600 4000/4000/400 2600/2600/300 1500/1500/200 500/500/200";
        // The boxes hold tenths of a second: 1234 ms is shown as 1.2 and comes back as 1200, so OK
        // can change a finer value even when nobody touched it.
        QTest::newRow("tenths") << QList<Game11Speed>{{1234, 1234, 1234}} << "1.2 1.2 1.2" << "1200/1200/1200";
        // 150 s is cut to the upper limit of 100 s. The row is still returned, because only one
        // with three zeros is dropped.
        QTest::newRow("at most 100 s") << QList<Game11Speed>{{150000, 0, 0}} << "100.0 0.0 0.0" << "100000/0/0";
        // Unused rows show zeros, and rows of zeros return no speeds, so an empty list stays
        // empty.
        QTest::newRow("empty") << QList<Game11Speed>{} << "0.0 0.0 0.0" << "";
        // The dialog has five rows, so of seven speeds the ones with 6000 and 7000 are not
        // returned.
        QList<Game11Speed> seven;
        for (int i = 1; i <= 7; ++i)
            seven.append({i * 1000, i * 1000, 100});
        QTest::newRow("seven") << seven << "1.0 1.0 0.1"
                               << "1000/1000/100 2000/2000/100 3000/3000/100 4000/4000/100 5000/5000/100";
    }

    // "Nastavení rychlosti": what the first row shows and what OK returns.
    void speedDialog()
    {
        QFETCH(QList<Game11Speed>, given);
        QFETCH(QString, shownFirst);
        QFETCH(QString, returned);
        Game11DialogSpeedDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení rychlosti"));
        QCOMPARE(dialog.form()->label->text(), QStringLiteral("Nula znamená, že se tlačítko v menu nezobrazí."));
        dialog.setSpeeds(given);
        const auto *form = dialog.form();
        // cleanText() leaves out the suffix, so the rows state "6.0" and not "6.0s"; the suffix
        // has its own check below.
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(form->sbShow[0]->cleanText(), form->sbDesc[0]->cleanText(), form->sbReturn[0]->cleanText()),
                 shownFirst);
        QCOMPARE(form->sbShow[0]->suffix(), QStringLiteral("s"));
        // Object names count the rows from 1 while the arrays count from 0.
        QCOMPARE(form->sbShow[0]->objectName(), QStringLiteral("sbSpeed1Show"));
        QCOMPARE(game11Speeds(dialog.speeds()), returned);
    }

    // Zeroing row 2 returns the other four in order; the configurator takes
    // the result on OK and keeps its list on Cancel.
    void speedsThroughTheConfigurator()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("speeds")));
        Game11Dialog dialog(folder, nullptr);
        {
            // The block destroys this answerer before the next one is created, so the second
            // dialog is handled by the second answerer alone.
            ModalAnswerer cancel([](QWidget *modal) {
                auto *speeds = qobject_cast<Game11DialogSpeedDialog *>(modal);
                QVERIFY(speeds);
                // A change is made before Cancel, so that an unchanged list proves the edit was
                // discarded.
                speeds->form()->sbShow[0]->setValue(0);
                speeds->form()->btnCancel->click();
            });
            dialog.form()->btnSpeedSetting->click();
        }
        QCOMPARE(dialog.speeds(), zt::game11DefaultSpeeds());
        ModalAnswerer answer([](QWidget *modal) {
            auto *speeds = qobject_cast<Game11DialogSpeedDialog *>(modal);
            QVERIFY(speeds);
            // All three boxes have to be zeroed. With any of them above zero the row would still
            // count as a speed, like 1/0/0 in the reading rows.
            for (QDoubleSpinBox *box : {speeds->form()->sbShow[1], speeds->form()->sbDesc[1], speeds->form()->sbReturn[1]})
                box->setValue(0);
            speeds->form()->btnOk->click();
        });
        dialog.form()->btnSpeedSetting->click();
        QCOMPARE(game11Speeds(dialog.speeds()), QStringLiteral("6000/6000/600 2600/2600/300 1500/1500/200 500/500/200"));
    }

    // The grid of a level: nine white cards; width 0 empties it whatever the
    // height; growing the height at width 0 makes none; 4 -> 2 -> 4 columns
    // brings back empty cards.
    void cardGrid()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("grid")));
        Game11Dialog dialog(folder, nullptr);
        // A copy of the structure is enough: its members are pointers, so setting a box here
        // changes the dialog's own grid.
        const zt::Game11LevelWidgets level = dialog.levels().first();
        QCOMPARE(level.cardLayout->cards().size(), 9);
        QCOMPARE(level.cardLayout->cards().first(), Game11CardData());
        const QImage icon = level.cardLayout->cardAt(0, 0)->icon().pixmap(100, 100).toImage();
        QCOMPARE(icon.pixelColor(50, 50), QColor(Qt::white));
        // The grid follows the box at once, so cards() can be read right after each setValue.
        level.widthBox->setValue(0);
        QVERIFY(level.cardLayout->cards().isEmpty());
        level.heightBox->setValue(5);
        QVERIFY(level.cardLayout->cards().isEmpty());
        // The height of 5 set while the grid was empty was remembered, so 4 columns give 4 x 5 =
        // 20 cards.
        level.widthBox->setValue(4);
        QCOMPARE(level.cardLayout->cards().size(), 20);
        QVERIFY(!dialog.configXml().contains(QStringLiteral("width=\"0\"")));
        // One row of four columns, so the four named cards fill the grid exactly.
        level.heightBox->setValue(1);
        QList<Game11CardData> named;
        for (const QString &n : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")})
            named.append({QString(), QString(), n, QString()});
        level.cardLayout->setCards(named);
        // Two columns drop "c" and "d" for good, and going back to four adds empty cards in their
        // place.
        level.widthBox->setValue(2);
        level.widthBox->setValue(4);
        QStringList texts;
        for (const Game11CardData &card : level.cardLayout->cards())
            texts << card.description;
        QCOMPARE(texts, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QString()}));
        // A read card without a picture shows none.
        QVERIFY(level.cardLayout->cardAt(0, 0)->icon().isNull());
        // The second argument is the column. This card was made by the grid when it grew, so it
        // has the white picture of a new card, unlike the one filled through setCards.
        QVERIFY(!level.cardLayout->cardAt(0, 2)->icon().isNull());
    }

    // A click on a card opens "Nastaveni karty" with its data; Cancel changes
    // nothing, OK takes the fields.
    void cardEditor()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("editor")));
        Game11Dialog dialog(folder, nullptr);
        // The middle card of the 3 x 3 grid. The pointer belongs to the grid, and this test leaves
        // the size alone while it uses it.
        zt::Game11DialogCard *card = dialog.levels().first().cardLayout->cardAt(1, 1);
        // The values are, in this order, the flip sound, the click sound, the description and the
        // picture.
        card->setData({QStringLiteral("f.mp3"), QStringLiteral("c.mp3"), QStringLiteral("Pes"), QString()});
        {
            ModalAnswerer cancel([](QWidget *modal) {
                auto *editor = qobject_cast<Game11DialogCardDialog *>(modal);
                QVERIFY(editor);
                QCOMPARE(editor->windowTitle(), QStringLiteral("Nastaveni karty"));
                QCOMPARE(editor->description(), QStringLiteral("Pes"));
                QCOMPARE(editor->soundFlip(), QStringLiteral("f.mp3"));
                editor->form()->leDescription->setText(QStringLiteral("Kočka"));
                editor->form()->btnCancel->click();
            });
            // A right click opens it as well.
            QTest::mousePress(card, Qt::RightButton);
            // The press alone is enough for the right button: the editor has been opened and
            // closed before mousePress returns.
            QCOMPARE(cancel.answered(), 1);
        }
        QCOMPARE(card->data().description, QStringLiteral("Pes"));
        // Has to live through both the press and the release below, since either of them may be
        // what opens the editor.
        ModalAnswerer ok([](QWidget *modal) {
            auto *editor = qobject_cast<Game11DialogCardDialog *>(modal);
            QVERIFY(editor);
            editor->form()->leDescription->setText(QStringLiteral("Kočka"));
            // The reset button clears the click sound, so "c.mp3" must be gone afterwards while
            // the flip sound stays.
            editor->form()->btnSoundClickReset->click();
            editor->form()->btnOk->click();
        });
        QTest::mousePress(card, Qt::LeftButton);
        QTest::mouseRelease(card, Qt::LeftButton);
        QCOMPARE(card->data(), (Game11CardData{QStringLiteral("f.mp3"), QString(), QStringLiteral("Kočka"), QString()}));
        // What the editor set appears in the text to be written with no further step, as
        // configXml() reflects the current data of the cards.
        QVERIFY(dialog.configXml().contains(
            QStringLiteral("<item src=\"\" description=\"Kočka\" snd_flip=\"f.mp3\" snd_click=\"\" />")));
    }
};

// The class carries Q_OBJECT in a source file, so the moc output is included after it, where the
// full definition is already known.
ZT_TEST_MAIN(TestGame11Config)
#include "tst_game11config.moc"

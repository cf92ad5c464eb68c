// The path-planning configurator and its file: what a new dialog writes, the
// pictures it copies only when writing, reading a file back (the figure after
// the grid's size, colours, items outside the grid, commands replacing the
// built-in ones, confined pictures, bounded sizes), the figure and bar rules
// after a drop, and a failed write.

#include "support/smallfiles.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "templates/frame/configchooser.h"
#include "templates/header/gameheaderdialog.h"
#include "templates/pathplan/tmpl22dialog.h"
#include "templates/pathplan/tmpl22dialoggrid.h"
#include "templates/pathplan/tmpl22form.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Relative to the document folder. The dialog gets it in this form, while init() joins it to the
// document's path for m_folder.
const char *const kTmpl22ConfigRelative = "swf/user_swf/exc0001";

// A file as the dialog writes it, with the level's body given.
QByteArray tmpl22configFile(const QByteArray &gameAttributes, const QByteArray &level,
                            const QByteArray &afterLevel = QByteArray())
{
    // The pieces are put in as they are, without escaping, so callers pass finished XML.
    // afterLevel lands between the level and the end of the game, where older files keep their
    // commands.
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game " + gameAttributes + ">\n\n<level>" + level
           + "</level>" + afterLevel + "</game>\n";
}

void tmpl22configPress(QWidget *cell, Qt::MouseButton button, QEvent::Type type, const QPoint &at)
{
    // A mouse event names the button that caused it and, separately, the buttons held down. A move
    // has to report the left button as held, or it would look like a pointer passing over the
    // cell.
    QMouseEvent event(type, at, cell->mapToGlobal(at), button, type == QEvent::MouseMove ? Qt::LeftButton : button,
                      Qt::NoModifier);
    // sendEvent() delivers at once, so the event may live on the stack and a drag it starts has
    // finished when this returns.
    QApplication::sendEvent(cell, &event);
}

// Drags a card by the pointer onto a point of a grid; the drag itself goes
// through the grid's drop rules.
bool tmpl22configDrag(zt::Tmpl22DialogGridLabel *source, zt::Tmpl22DialogGrid *target, const QPoint &at)
{
    // Stays false when the two mouse events below start no drag at all, so a caller's check fails
    // in that case as well as for a refused drop.
    bool taken = false;
    // Stands in for the real drag, which would wait for a pointer. The source cell is handed
    // straight to the target's dropCard(), and the action returned tells the source whether the
    // card was taken.
    zt::Tmpl22DialogGridLabel::setDragRunnerForTest([&](zt::Tmpl22DialogGridLabel *cell, QMimeData *) {
        taken = target->dropCard(cell, at);
        return taken ? Qt::MoveAction : Qt::IgnoreAction;
    });
    // From x 5 to x 20 is 15 pixels, more than Qt's default start distance of 10 for a drag.
    tmpl22configPress(source, Qt::LeftButton, QEvent::MouseButtonPress, QPoint(5, 5));
    tmpl22configPress(source, Qt::LeftButton, QEvent::MouseMove, QPoint(20, 5));
    // The runner refers to locals of this function, so it must not stay set after the return.
    zt::Tmpl22DialogGridLabel::setDragRunnerForTest(nullptr);
    return taken;
}

// The result is in the grid's own coordinates, as dropCard() takes them. The column comes first,
// then the row, as in cellAt().
QPoint tmpl22configCentre(zt::Tmpl22DialogGrid *grid, int column, int row)
{
    return grid->cellRect(column, row).center();
}

} // namespace

// A test puts pictures and possibly a configuration into m_folder, opens a dialog, which reads
// that file, and checks the grids reached through form(). written() then presses OK and returns
// the file's bytes, which are compared with the expected text or with those of an earlier round.
// Cards are moved by tmpl22configDrag(), without a real drag. Pictures are named relative to the
// exercise folder, so picture() and the src attributes have to agree on the bare name.
class TestTmpl22Config : public QObject {
    Q_OBJECT

    QString m_document;
    // Set anew by init(). The pictures, the configuration and the relative path given to the
    // dialog all refer to this one folder.
    QString m_folder;

    QString config() const { return m_folder + QStringLiteral("/tmpl22_config.xml"); }

    // A dialog on the exercise folder, shown (which reads the file there).
    std::unique_ptr<zt::Tmpl22Dialog> open()
    {
        // A configuration has to be in the folder before this call, because the dialog reads it on
        // being shown and a file written later would go unnoticed.
        std::unique_ptr<zt::Tmpl22Dialog> dialog(
            new zt::Tmpl22Dialog(false, QLatin1String(kTmpl22ConfigRelative), QStringLiteral("tmpl22.html")));
        // A fixed size keeps the cells' positions, which the drags aim at, independent of the size
        // the dialog would choose.
        dialog->resize(867, 493);
        dialog->show();
        return dialog;
    }

    // Writes a 40 by 40 picture of one colour into the exercise folder. Call it before the dialog
    // has to load a card with that name, or the card finds no picture.
    QString picture(const QString &name, const QColor &colour)
    {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = m_folder + QLatin1Char('/') + name;
        image.save(path);
        return path;
    }

    // Ends the dialog as OK does and returns what the file then holds. The result of the dialog is
    // not checked here.
    QByteArray written(zt::Tmpl22Dialog &dialog)
    {
        dialog.form()->btnOk->click();
        return zt::test::readSmallFile(config());
    }

private slots:
    // Runs before every test function and data row, so a case starts without the configuration and
    // pictures of the one before.
    void init()
    {
        m_document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(m_document, 0);
        m_folder = m_document + QLatin1Char('/') + QLatin1String(kTmpl22ConfigRelative);
        QVERIFY(QDir().mkpath(m_folder));
        // The preferences do not belong to the document, so a new folder does not reset them. The
        // flag is given a known value here.
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    void newDialogAcceptedAtOnceWritesTheDefaults()
    {
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor plánování cesty"));
        QVERIFY(dialog->form()->btnHeader->isEnabled());
        // The lock buttons show an open lock while up and a closed one while down.
        for (QPushButton *lock : {dialog->form()->btnGridLock, dialog->form()->btnPathBarLock,
                                  dialog->form()->btnCommandBarLock}) {
            QVERIFY(lock->isCheckable());
            // Inside this loop the name open means the picture and hides the helper open().
            const QImage open = lock->icon().pixmap(16, QIcon::Normal, QIcon::Off).toImage();
            const QImage closed = lock->icon().pixmap(16, QIcon::Normal, QIcon::On).toImage();
            QVERIFY(!open.isNull() && !closed.isNull());
            // Without different pictures for the two states a pressed lock would look like a
            // released one.
            QVERIFY(open != closed);
        }
        // Nothing is copied before the file is written: a cancelled new
        // exercise leaves an empty folder the insertion command can remove.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 0);
        dialog->form()->btnOk->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const QByteArray text = zt::test::readSmallFile(config());
        // The three bytes are the UTF-8 byte order mark; the file has to start with the XML
        // declaration itself.
        QVERIFY(!text.startsWith("\xEF\xBB\xBF"));
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game xmlns:xsi="));
        QVERIFY(text.contains("/xsd/game11.xsd\"\n   type=\"free\" background_color=\"#fff6c6\" version=\"1\">\n\n"));
        // What an untouched dialog stands for: no figure, a grid of 5 by 4, no command slots, one
        // path slot, and all three parts unlocked.
        QVERIFY(text.contains("<level><player x=\"0\" y=\"0\" angle=\"0\" src=\"\"></player>\n\n"
                              "<grid cols=\"5\" rows=\"4\" locked=\"false\">\n</grid>\n\n"
                              "<commandBar locked=\"false\" slots=\"0\">\n</commandBar>\n\n"
                              "<pathBar locked=\"false\" slots=\"1\">\n</pathBar>\n\n"
                              "<items use_alt=\"false\">\n</items>\n\n<commands>\n"));
        // The four built-in commands stand inside the level as its last block. Their order here is
        // the order of the cells in the command list, which other tests count on.
        QVERIFY(text.contains("<command src=\"arrow_forward.png\" action=\"forward\"></command>\n"
                              "<command src=\"arrow_backward.png\" action=\"backward\"></command>\n"
                              "<command src=\"arrow_left.png\" action=\"turn_left\"></command>\n"
                              "<command src=\"arrow_right.png\" action=\"turn_right\"></command>\n"
                              "</commands>\n\n</level></game>\n"));
        QVERIFY(text.endsWith("</level></game>\n"));
        QVERIFY(!text.contains("header-widget"));
        // A QImage made from a path is null both when the file is missing and when it cannot be
        // decoded, so one check covers the copying and the content.
        for (const char *name : {"arrow_forward.png", "arrow_backward.png", "arrow_left.png", "arrow_right.png"})
            QVERIFY2(!QImage(m_folder + QLatin1Char('/') + QLatin1String(name)).isNull(), name);
    }

    // The counterpart of accepting at once: the built-in pictures must wait for the write, so
    // Cancel leaves the folder without files.
    void cancelledNewDialogCopiesNothing()
    {
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        dialog->form()->btnCancel->click();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
    }

    // The teacher's palettes are written whatever the locks, and a locked
    // bar no longer brings the built-in commands back on reopening.
    void lockedBarsKeepThePalettes_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("pathBar");
        QTest::addColumn<bool>("commandBar");
        // The rows lock the three parts in different mixtures, so a palette that depended on one
        // lock would show up in at least one of them.
        QTest::newRow("grid and path bar locked") << true << true << false;
        QTest::newRow("only the grid locked") << true << false << false;
        QTest::newRow("command bar locked") << false << false << true;
        QTest::newRow("all locked") << true << true << true;
    }

    void lockedBarsKeepThePalettes()
    {
        QFETCH(bool, grid);
        QFETCH(bool, pathBar);
        QFETCH(bool, commandBar);
        picture(QStringLiteral("tree.png"), Qt::green);
        // Declared outside the block so that the bytes outlive the first dialog and can be
        // compared with what the second one writes.
        QByteArray first;
        {
            std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
            zt::Ui_Tmpl22Dialog *ui = dialog->form();
            ui->btnGridLock->setChecked(grid);
            ui->btnPathBarLock->setChecked(pathBar);
            ui->btnCommandBarLock->setChecked(commandBar);
            ui->itemList->appendItem(QStringLiteral("tree.png"), QString(), QStringLiteral("path"), true, false);
            // Only forward and turning right offered to the pupil.
            ui->commandList->emptyCell(1, 0);
            // Emptying a cell does not move the later ones up. Cells 1 and 2 are therefore
            // backward and turn_left, and forward and turn_right remain; had the cells moved up,
            // this second call would have removed turn_right instead.
            ui->commandList->emptyCell(2, 0);
            first = written(*dialog);
        }
        QVERIFY(first.contains("<items use_alt=\"false\">\n<item src=\"tree.png\"></item>\n</items>"));
        // The blank after the word matters: it leaves out the commands element and the commandBar,
        // so just the two remaining commands are counted.
        QCOMPARE(first.count("<command "), 2);
        // The locked form must be there exactly when the row asks for it, so the search result is
        // compared with the flag itself.
        QCOMPARE(first.contains("<grid cols=\"5\" rows=\"4\" locked=\"true\">"), grid);

        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        zt::Ui_Tmpl22Dialog *ui = dialog->form();
        QStringList offered;
        // The list also has cells without a card, so the kind decides which ones count.
        for (const zt::Tmpl22DialogGridLabel *cell : ui->commandList->allCells())
            if (cell->kind() == QLatin1String("command"))
                offered << cell->action();
        QCOMPARE(offered, (QStringList{QStringLiteral("forward"), QStringLiteral("turn_right")}));
        QStringList items;
        for (const zt::Tmpl22DialogGridLabel *cell : ui->itemList->allCells())
            if (cell->kind() == QLatin1String("path"))
                items << cell->src();
        QCOMPARE(items, QStringList{QStringLiteral("tree.png")});
        QCOMPARE(ui->btnCommandBarLock->isChecked(), commandBar);
        // Reading a file and pressing OK without a change must give the same bytes, whichever
        // parts are locked.
        QCOMPARE(written(*dialog), first);
    }

    // A bar grows by one cell when a card lands in its last cell, never on a
    // drop into an earlier one; its slot count only goes into the file.
    void barsGrowFromTheirLastCell()
    {
        // The columns go 1, 2, 2, 3. A card in cell 0, then the last, adds a cell; a second card
        // onto cell 0 adds none; a card in cell 1, now the last, adds another. The slot number is
        // set above and below the column count and changes nothing on the screen.
        picture(QStringLiteral("a.png"), Qt::red);
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        zt::Ui_Tmpl22Dialog *ui = dialog->form();
        zt::Tmpl22DialogGrid *bar = ui->pathBar;
        QCOMPARE(bar->columnCount(), 1);
        ui->sbPathSlots->setValue(3);
        QCOMPARE(bar->columnCount(), 1);
        ui->itemList->appendItem(QStringLiteral("a.png"), QString(), QStringLiteral("path"), true, false);
        // The same source cell serves all three drags: a card in the palette stays there after
        // being taken, although the drag reports a move.
        QVERIFY(tmpl22configDrag(ui->itemList->cellAt(0, 0), bar, tmpl22configCentre(bar, 0, 0)));
        QCOMPARE(bar->columnCount(), 2);
        QVERIFY(!bar->lastCell()->isFilled());
        // Onto the card already there: no new cell.
        QVERIFY(tmpl22configDrag(ui->itemList->cellAt(0, 0), bar, tmpl22configCentre(bar, 0, 0)));
        QCOMPARE(bar->columnCount(), 2);
        QVERIFY(tmpl22configDrag(ui->itemList->cellAt(0, 0), bar, tmpl22configCentre(bar, 1, 0)));
        QCOMPARE(bar->columnCount(), 3);
        QVERIFY(!bar->lastCell()->isFilled());
        // One slot is fewer than the three columns shown, and the bar must not shrink and lose
        // cards.
        ui->sbPathSlots->setValue(1);
        QCOMPARE(bar->columnCount(), 3);
    }

    // The player element comes before the grid element, and its x of 5 does not fit a fresh grid,
    // whose five columns are 0 to 4. The figure can be placed only after the size 6 has been read;
    // placed on meeting its element, it would be lost.
    void figureBeyondTheFreshGridKeepsItsPlace()
    {
        picture(QStringLiteral("head.png"), Qt::green);
        zt::test::writeSmallFile(config(),
                          tmpl22configFile("type=\"free\" background_color=\"#fff6c6\" version=\"1\"",
                                           "<player x=\"5\" y=\"0\" angle=\"90\" src=\"head.png\"></player>\n"
                                           "<grid cols=\"6\" rows=\"4\" locked=\"false\">\n</grid>\n"));
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        zt::Tmpl22DialogGrid *grid = dialog->form()->gameArea;
        QCOMPARE(grid->columnCount(), 6);
        QCOMPARE(grid->cellAt(5, 0)->kind(), QStringLiteral("player"));
        QCOMPARE(grid->cellAt(5, 0)->angle(), 90);
        // The kind tells that the figure was set here; isFilled() tells that its picture was
        // loaded as well.
        QVERIFY(grid->cellAt(5, 0)->isFilled());
        // The figures offered beside the grid take the file's picture.
        QCOMPARE(dialog->form()->playerList->cellAt(0, 0)->src(), QStringLiteral("head.png"));
        QVERIFY(written(*dialog).contains("<player x=\"5\" y=\"0\" angle=\"90\" src=\"head.png\"></player>"));
    }

    void backgroundColourByName_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("written");
        QTest::newRow("name") << "red" << "#ff0000";
        // The colour comes back in lower case, in the form QColor::name() gives.
        QTest::newRow("hex") << "#1A2b3C" << "#1a2b3c";
        // A name that is no colour and an empty value both end as the default background, not as
        // black.
        QTest::newRow("unknown name") << "notacolour" << "#fff6c6";
        QTest::newRow("empty") << "" << "#fff6c6";
    }

    // The local written is the expected colour and hides the helper of that name, which is why the
    // last line calls it through this.
    void backgroundColourByName()
    {
        QFETCH(QString, given);
        QFETCH(QString, written);
        zt::test::writeSmallFile(config(), tmpl22configFile("type=\"free\" background_color=\"" + given.toUtf8()
                                                         + "\" version=\"1\"",
                                                     "<player x=\"0\" y=\"0\" angle=\"0\" src=\"\"></player>\n"));
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        QCOMPARE(dialog->backgroundColor().name(), written);
        // The flat swatch beside "Pozadí:" shows the colour in the dialog as
        // painted (a flat button given a colour alone paints nothing).
        const QPushButton *swatch = dialog->form()->btnBgColor;
        // Paints the whole dialog into a picture, so the check sees what a user would see, not
        // just the stored colour.
        const QImage shown = dialog->grab().toImage();
        // The middle of the button is mapped into the dialog's coordinates, because the grabbed
        // picture starts at the dialog's corner.
        QCOMPARE(QColor(shown.pixel(swatch->mapTo(dialog.get(), swatch->rect().center()))).name(), written);
        QVERIFY(this->written(*dialog).contains("background_color=\"" + written.toUtf8() + "\""));
    }

    // In a grid of 3 by 2, x runs from 0 to 2 and y from 0 to 1. The first item has x 3, the
    // second no y, the third y 2 and the fourth no picture. The last, at 2 and 1, is the one card
    // placed.
    void gridItemsOnlyInsideTheGrid()
    {
        picture(QStringLiteral("tree.png"), Qt::darkGreen);
        zt::test::writeSmallFile(config(),
                          tmpl22configFile("type=\"free\"",
                                           "<grid cols=\"3\" rows=\"2\" locked=\"true\">\n"
                                           "<item src=\"tree.png\" x=\"3\" y=\"0\"></item>\n"
                                           "<item src=\"tree.png\" x=\"1\"></item>\n"
                                           "<item src=\"tree.png\" x=\"0\" y=\"2\"></item>\n"
                                           "<item src=\"\" x=\"0\" y=\"0\"></item>\n"
                                           "<item src=\"tree.png\" x=\"2\" y=\"1\"></item>\n</grid>\n"));
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        QVERIFY(dialog->form()->btnGridLock->isChecked());
        int placed = 0;
        // Counts over the entire grid, so an item moved to some other cell instead of being left
        // out would be noticed.
        for (const zt::Tmpl22DialogGridLabel *cell : dialog->form()->gameArea->allCells())
            placed += cell->kind() == QLatin1String("path") ? 1 : 0;
        QCOMPARE(placed, 1);
        QCOMPARE(dialog->form()->gameArea->cellAt(2, 1)->src(), QStringLiteral("tree.png"));
        // The items left out on reading are gone from the written file too, and the lock is kept.
        QVERIFY(written(*dialog).contains("<grid cols=\"3\" rows=\"2\" locked=\"true\">\n"
                                          "<item src=\"tree.png\" x=\"2\" y=\"1\"></item>\n</grid>"));
    }

    void gridSizeIsBounded_data()
    {
        QTest::addColumn<QByteArray>("cols");
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rowCount");
        // Sizes are held between 1 and 50. Both 100000 and 51 come down to 50, the second being
        // the first value past the bound.
        QTest::newRow("huge") << QByteArray("100000") << QByteArray("51") << 50 << 50;
        // Zero and a negative number come up to 1, so the grid has at least one cell.
        QTest::newRow("none") << QByteArray("0") << QByteArray("-3") << 1 << 1;
        // Text that is no number ends as 1, while the valid 2 beside it is kept: the two sizes are
        // handled separately.
        QTest::newRow("not a number") << QByteArray("many") << QByteArray("2") << 1 << 2;
    }

    void gridSizeIsBounded()
    {
        QFETCH(QByteArray, cols);
        QFETCH(QByteArray, rows);
        zt::test::writeSmallFile(config(), tmpl22configFile("type=\"free\"", "<grid cols=\"" + cols + "\" rows=\"" + rows
                                                                          + "\" locked=\"false\">\n</grid>\n"));
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        // QTEST compares with the data column named in the second argument, so the expected sizes
        // need no QFETCH.
        QTEST(dialog->form()->gameArea->columnCount(), "columns");
        QTEST(dialog->form()->gameArea->rowCount(), "rowCount");
    }

    // The same block is read from two places: within the level, and after it directly under the
    // game.
    void fileCommandsReplaceTheBuiltInOnes_data()
    {
        QTest::addColumn<bool>("underGame");
        QTest::newRow("inside level") << false;
        QTest::newRow("older file, under game") << true;
    }

    void fileCommandsReplaceTheBuiltInOnes()
    {
        QFETCH(bool, underGame);
        // Three commands, the middle one without a picture. That one is dropped, and no built-in
        // command may come in for it, so two remain.
        const QByteArray commands = "<commands>\n<command src=\"go.png\" action=\"forward\"></command>\n"
                                    "<command src=\"\" action=\"backward\"></command>\n"
                                    "<command src=\"right.png\" action=\"turn_right\"></command>\n</commands>\n";
        // For the older form the commands go in as the third argument, after the level, and the
        // level itself holds just a grid.
        zt::test::writeSmallFile(config(), underGame ? tmpl22configFile("type=\"free\"", "<grid cols=\"5\" rows=\"4\"></grid>",
                                                                 commands)
                                              : tmpl22configFile("type=\"free\"", commands));
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        QStringList actions;
        for (const zt::Tmpl22DialogGridLabel *cell : dialog->form()->commandList->allCells()) {
            if (cell->kind() == QLatin1String("command")) {
                actions << cell->action() + QLatin1Char(':') + cell->src();
                // Commands from the file must be palette cards like the built-in ones.
                QVERIFY(cell->isPalette());
            }
        }
        QCOMPARE(actions, (QStringList{"forward:go.png", "turn_right:right.png"}));
        const QByteArray text = written(*dialog);
        QCOMPARE(text.count("<command "), 2);
        QVERIFY(text.contains("<commands>\n<command src=\"go.png\" action=\"forward\"></command>\n"
                              "<command src=\"right.png\" action=\"turn_right\"></command>\n</commands>"));
    }

    // Fills the palettes, both bars, the grid, the trail picture, a lock and the header, writes,
    // reads back and writes again. Equal bytes at the end show that neither reading nor writing
    // loses or adds anything among these.
    void writtenFileReadsBackUnchanged()
    {
        picture(QStringLiteral("a.png"), Qt::red);
        picture(QStringLiteral("b.png"), Qt::blue);
        picture(QStringLiteral("trail.png"), Qt::gray);
        QByteArray first;
        {
            std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
            zt::Ui_Tmpl22Dialog *ui = dialog->form();
            ui->itemList->appendItem(QStringLiteral("a.png"), QString(), QStringLiteral("path"), true, false);
            ui->itemList->appendItem(QStringLiteral("b.png"), QStringLiteral("a.png"), QStringLiteral("path"), true,
                                     false);
            // Three columns for two cards leave one cell free, the form a bar also has after
            // loading, so the column counts can be compared below.
            ui->pathBar->setColumnCount(3);
            ui->pathBar->appendItem(QStringLiteral("b.png"), QString(), QStringLiteral("path"), false, false);
            ui->pathBar->appendItem(QStringLiteral("a.png"), QString(), QStringLiteral("path"), false, false);
            ui->gameArea->placeItem(1, 2, QStringLiteral("a.png"), QString(), 0, QStringLiteral("path"), false, false);
            ui->commandBar->setColumnCount(2);
            ui->commandBar->appendCommand(ui->commandList->cellAt(0, 0)->src(), QString(), QStringLiteral("command"),
                                          QStringLiteral("forward"), false, false);
            // The name holds the characters that need escaping in an XML attribute. No picture of
            // that name exists; the text alone has to come through.
            ui->pathSrc->setText(QStringLiteral("trail \"&<>.png"));
            ui->sbCommandSlots->setValue(4);
            ui->btnCommandBarLock->setChecked(true);
            ui->cbShowHeader->setChecked(true);
            first = written(*dialog);
        }
        QVERIFY(first.contains("path=\"trail &quot;&amp;&lt;&gt;.png\""));
        QVERIFY(first.contains("<header-widget"));
        // Four slots are written although the bar shows two columns: the number comes from the
        // spin box, not from the cells.
        QVERIFY(first.contains("<commandBar locked=\"true\" slots=\"4\">\n"
                               "<command src=\"arrow_forward.png\" action=\"forward\"></command>\n</commandBar>"));
        QVERIFY(first.contains("<item src=\"b.png\" alt_src=\"a.png\"></item>"));
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        zt::Ui_Tmpl22Dialog *ui = dialog->form();
        QCOMPARE(ui->pathSrc->text(), QStringLiteral("trail \"&<>.png"));
        QVERIFY(ui->cbShowHeader->isChecked());
        // Each loaded bar holds its cards and one free cell after them.
        QCOMPARE(ui->pathBar->columnCount(), 3);
        QVERIFY(!ui->pathBar->lastCell()->isFilled());
        QCOMPARE(ui->commandBar->columnCount(), 2);
        QVERIFY(!ui->commandBar->lastCell()->isFilled());
        int commands = 0;
        for (const zt::Tmpl22DialogGridLabel *cell : ui->commandList->allCells())
            commands += cell->kind() == QLatin1String("command") ? 1 : 0;
        // Four, not eight: the commands read from the file take the place of the built-in ones
        // instead of being added to them.
        QCOMPARE(commands, 4);
        QCOMPARE(written(*dialog), first);
    }

    void picturesOutsideTheDocumentReadAsMissing()
    {
        const QString outside = TestEnv::freshDir(QStringLiteral("elsewhere"));
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // The picture exists and can be read, so its place outside the document is what keeps it
        // from being shown.
        QVERIFY(image.save(outside + QStringLiteral("/secret.png")));
        const QString relative = QDir(m_folder).relativeFilePath(outside + QStringLiteral("/secret.png"));
        // Makes sure that the path really climbs out of the folder; otherwise the rest would prove
        // nothing.
        QVERIFY(relative.startsWith(QLatin1String("../")));
        zt::test::writeSmallFile(config(), tmpl22configFile("type=\"free\"", "<pathBar locked=\"false\" slots=\"1\">\n<item src=\""
                                                                          + relative.toUtf8() + "\"></item>\n</pathBar>\n"));
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        zt::Tmpl22DialogGridLabel *cell = dialog->form()->pathBar->cellAt(0, 0);
        QVERIFY(cell);
        // The name stays in the card though the picture is not loaded, so writing the file again
        // does not lose the teacher's entry.
        QCOMPARE(cell->src(), relative);
        QVERIFY(!cell->isFilled());
        QVERIFY(written(*dialog).contains("<item src=\"" + relative.toUtf8() + "\"></item>"));
    }

    void droppedFiguresAndBarsGrow()
    {
        picture(QStringLiteral("head.png"), Qt::green);
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        zt::Ui_Tmpl22Dialog *ui = dialog->form();
        // The new name comes first, the one to be replaced second. The second is read from the
        // list, so the test does not depend on the name of the default figure.
        ui->playerList->replaceSource(QStringLiteral("head.png"), ui->playerList->cellAt(0, 0)->src());
        zt::Tmpl22DialogGrid *grid = ui->gameArea;
        QVERIFY(tmpl22configDrag(ui->playerList->cellAt(0, 0), grid, tmpl22configCentre(grid, 1, 1)));
        QVERIFY(tmpl22configDrag(ui->playerList->cellAt(0, 0), grid, tmpl22configCentre(grid, 3, 2)));
        // There is one figure on the grid: the drop at 3, 2 must clear the cell at 1, 1.
        QVERIFY(!grid->cellAt(1, 1)->isFilled());
        QCOMPARE(grid->cellAt(3, 2)->kind(), QStringLiteral("player"));
        // Moving the figure on the grid moves it.
        QVERIFY(tmpl22configDrag(grid->cellAt(3, 2), grid, tmpl22configCentre(grid, 0, 0)));
        QVERIFY(!grid->cellAt(3, 2)->isFilled());
        QCOMPARE(grid->cellAt(0, 0)->kind(), QStringLiteral("player"));
        // A command dropped into the bar's last cell adds one; an earlier cell does not.
        zt::Tmpl22DialogGrid *bar = ui->commandBar;
        // The bar starts with one cell, which is also its last, so this drop makes it two. The
        // next command goes onto cell 0 again, replaces "forward" by "backward" and adds nothing.
        QVERIFY(tmpl22configDrag(ui->commandList->cellAt(0, 0), bar, tmpl22configCentre(bar, 0, 0)));
        QCOMPARE(bar->columnCount(), 2);
        QVERIFY(tmpl22configDrag(ui->commandList->cellAt(1, 0), bar, tmpl22configCentre(bar, 0, 0)));
        QCOMPARE(bar->columnCount(), 2);
        QCOMPARE(bar->cellAt(0, 0)->action(), QStringLiteral("backward"));
        // The figure's last position, after three drags, is the one written.
        QVERIFY(written(*dialog).contains("<player x=\"0\" y=\"0\" angle=\"0\" src=\"head.png\"></player>"));
    }

    // The caterpillar's head, the default figure, is drawn looking right; a
    // figure at angle 0 walks up, so the picture written for the player and
    // shown in the palette looks up: its eyes (the black pupils) lie in its
    // upper half, and it lies wider than tall.
    void defaultFigureLooksTheWayAngleZeroWalks()
    {
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        zt::Ui_Tmpl22Dialog *ui = dialog->form();
        zt::Tmpl22DialogGrid *grid = ui->gameArea;
        QVERIFY(tmpl22configDrag(ui->playerList->cellAt(0, 0), grid, tmpl22configCentre(grid, 0, 0)));
        const QByteArray text = written(*dialog);
        // The search starts at the player element, so that the src of another element is not
        // taken.
        const int at = text.indexOf("src=\"", text.indexOf("<player "));
        QVERIFY(at > 0);
        // The value starts five characters after the match, past src=" itself. In src="a.png"
        // found at 0 it starts at 5, the closing quote is at 10, and 10 - 0 - 5 gives the five
        // characters of the name.
        const QByteArray src = text.mid(at + 5, text.indexOf('"', at + 5) - at - 5);
        QVERIFY2(src.endsWith(".png"), src.constData());
        // Loaded from the exercise folder, so this also shows that the figure's picture was
        // written there under the name in the file.
        const QImage figure(m_folder + QLatin1Char('/') + QString::fromUtf8(src));
        QVERIFY(!figure.isNull());
        QVERIFY2(figure.width() > figure.height(), qPrintable(QStringLiteral("%1x%2").arg(figure.width()).arg(figure.height())));
        int upper = 0;
        int lower = 0;
        for (int y = 0; y < figure.height(); ++y) {
            for (int x = 0; x < figure.width(); ++x) {
                const QColor c = figure.pixelColor(x, y);
                // Opaque and nearly black in all three channels counts as pupil; the
                // half-transparent pixels at the edges are left out. With a height of 31 the rows
                // 0 to 14 are the upper half and 15 to 30 the lower.
                if (c.alpha() > 200 && c.red() < 40 && c.green() < 40 && c.blue() < 40)
                    ++(y < figure.height() / 2 ? upper : lower);
            }
        }
        // A figure still looking right or turned the other way would have black pixels in the
        // lower half. The minimum of 100 guards against a picture without visible eyes.
        QVERIFY2(upper > 100 && lower == 0, qPrintable(QStringLiteral("%1 %2").arg(upper).arg(lower)));
        // The palette shows the same picture at angle 0.
        const QImage offered = zt::Tmpl22Dialog::defaultFigurePicture().toImage();
        QVERIFY(offered.width() > offered.height());
    }

    void itemAndFigurePicturesChange()
    {
        const QString source = TestEnv::freshDir(QStringLiteral("pictures"));
        // The sources are made outside the exercise folder, so a bare name in a card means that
        // the dialog has taken the picture in.
        auto make = [&](const char *name, const QColor &colour) {
            QImage image(30, 30, QImage::Format_ARGB32);
            image.fill(colour);
            const QString path = source + QLatin1Char('/') + QLatin1String(name);
            image.save(path);
            return path;
        };
        // One answer for each time the chooser is asked, in the order of the clicks below: two
        // pictures at once, separated by a line break, then the alternative, the figure and the
        // trail. Another order of clicks would hand out the wrong pictures.
        QStringList answers{make("tree.png", Qt::green) + QLatin1Char('\n') + make("rock.png", Qt::gray),
                            make("bush.png", Qt::darkGreen), make("fox.png", Qt::red), make("dots.png", Qt::blue)};
        QStringList titles;
        zt::setConfigFileChooserForTest([&](QWidget *, const QString &title, const QString &, const QString &filter) {
            titles << title + QLatin1Char('|') + filter;
            // An unexpected further call gets an empty string, as if nothing were chosen, rather
            // than taking from an empty list.
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        zt::Ui_Tmpl22Dialog *ui = dialog->form();
        ui->btnAddItems->click();
        zt::Tmpl22DialogGridLabel *tree = ui->itemList->cellAt(0, 0);
        QCOMPARE(tree->src(), QStringLiteral("tree.png"));
        QCOMPARE(ui->itemList->cellAt(1, 0)->src(), QStringLiteral("rock.png"));
        QVERIFY(QFile::exists(m_folder + QStringLiteral("/rock.png")));
        ui->pathBar->appendItem(QStringLiteral("tree.png"), QString(), QStringLiteral("path"), false, false);
        // The copies on the bar and the grid have to exist before the change, since the test is
        // about their following it.
        ui->gameArea->placeItem(2, 2, QStringLiteral("tree.png"), QString(), 0, QStringLiteral("path"), false, false);
        // The alternative picture of the chosen item reaches its copies too.
        ui->itemList->on_item_clicked(tree);
        // The radio button decides which of the item's two pictures the change button replaces;
        // the main one stays tree.png.
        ui->rbImgAlternative->setChecked(true);
        ui->btnChangeItem->click();
        QCOMPARE(tree->altSrc(), QStringLiteral("bush.png"));
        QCOMPARE(ui->gameArea->cellAt(2, 2)->altSrc(), QStringLiteral("bush.png"));
        QCOMPARE(ui->pathBar->cellAt(0, 0)->altSrc(), QStringLiteral("bush.png"));
        // The copy on the grid knows its alternative picture but goes on showing the main one;
        // just the item list switches.
        QVERIFY(!ui->gameArea->cellAt(2, 2)->showsAlt());
        // The figure's picture changes in the list and on the grid.
        picture(QStringLiteral("head.png"), Qt::yellow);
        ui->playerList->replaceSource(QStringLiteral("head.png"), ui->playerList->cellAt(0, 0)->src());
        // The empty last argument gives no trail picture. The figure on the grid then takes its
        // picture from the list, where it has just been replaced.
        dialog->setPlayer(1, 0, 180, QString());
        QCOMPARE(ui->gameArea->cellAt(1, 0)->src(), QStringLiteral("head.png"));
        ui->btnChgPlayer->click();
        // A cell further down the list is checked, because the change has to reach all the figures
        // offered there, not only the first.
        QCOMPARE(ui->playerList->cellAt(0, 3)->src(), QStringLiteral("fox.png"));
        QCOMPARE(ui->gameArea->cellAt(1, 0)->src(), QStringLiteral("fox.png"));
        // A new picture must leave the figure's angle as it was.
        QCOMPARE(ui->gameArea->cellAt(1, 0)->angle(), 180);
        ui->btnPath->click();
        QCOMPARE(ui->pathSrc->text(), QStringLiteral("dots.png"));
        QCOMPARE(titles.value(0), QStringLiteral("Zvol obrázek|Obrázky (*.png *.PNG *.jpg *.JPG)"));
        zt::setConfigFileChooserForTest(nullptr);
        const QByteArray text = written(*dialog);
        QVERIFY(text.contains("<player x=\"1\" y=\"0\" angle=\"180\" src=\"fox.png\" path=\"dots.png\"></player>"));
        // The grid writes the item without its alternative, although the cell holds one. That name
        // is written in the items block, next to the use_alt flag.
        QVERIFY(text.contains("<item src=\"tree.png\" x=\"2\" y=\"2\"></item>"));
        QVERIFY(text.contains("<items use_alt=\"true\">\n<item src=\"tree.png\" alt_src=\"bush.png\"></item>\n"
                              "<item src=\"rock.png\"></item>\n</items>"));
        // Read back, the item list shows the alternative pictures.
        dialog = open();
        // The assignment above has destroyed the first dialog, so ui and tree point to deleted
        // widgets from here on and the new dialog is reached through dialog.
        QVERIFY(dialog->form()->rbImgAlternative->isChecked());
        QVERIFY(dialog->form()->itemList->cellAt(0, 0)->showsAlt());
        // The rock has no alternative picture, so it keeps showing its main one even with the
        // switch on.
        QVERIFY(!dialog->form()->itemList->cellAt(1, 0)->showsAlt());
    }

    void failedWriteKeepsTheDialogOpen()
    {
        // The dialog is opened while the folder still exists, so that just the write fails and not
        // the opening.
        std::unique_ptr<zt::Tmpl22Dialog> dialog = open();
        QVERIFY(QDir(m_folder).removeRecursively());
        // A plain file takes the folder's name. The folder cannot simply be created again, and the
        // configuration's path leads through something that is no directory.
        QVERIFY(QFile(m_folder).open(QIODevice::WriteOnly));
        // Set up before OK is pressed, since the message about the failure holds up click() until
        // it is answered.
        ModalAnswerer answerer([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->accept();
        });
        dialog->form()->btnOk->click();
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY(answerer.texts().value(0).startsWith(QStringLiteral("Nelze zapsat soubor ")));
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->result() != QDialog::Accepted);
    }
};

// Supplies main() with the QApplication that widgets need. The moc file included after it belongs
// to a class with Q_OBJECT declared in a source file and must come after the class.
QTEST_MAIN(TestTmpl22Config)
#include "tst_tmpl22config.moc"

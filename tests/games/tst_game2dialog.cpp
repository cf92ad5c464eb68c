// The search game's configurator on a real page: entries taken through the
// object picker and refused for the wrong kind, a duplicate or another page;
// the snap marks given and written at once (or refused by the store); the
// table pages of ten; "Označit"; the item editor with its typed and chosen
// marks; and game2_config.xml written and read back.

#include "configfiles.h"
#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"
#include "dialogs/imagemap/picker/imagemapdialog2row.h"
#include "game2fixture.h"
#include "games/search/game2dialog.h"
#include "games/search/game2dialogedit.h"
#include "games/search/game2dialogmodel.h"
#include "games/search/game2entry.h"
#include "games/search/game2marks.h"
#include "scene/scrivoscene.h"
#include "support/testwindow.h"

#include <QCheckBox>
#include <QFont>
#include <QGraphicsItem>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>

using game2fixture::addPicture;
using game2fixture::pickObject;
using game2fixture::storedMark;
using zt::Game2Dialog;
using zt::Game2DialogEdit;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// Drives the search game's configurator through its form as a user would, then checks the entries,
// the texts on the form and the marks stored in the document. A test puts pictures on the page,
// builds a dialog on a folder with or without a game2_config.xml, and clicks or calls the dialog's
// row methods. The picker, the item editor and the message boxes are modal, so whatever answers or
// records them has to exist before the call that opens them. The page window is shared through a
// member that is renewed around every test.
class TestGame2Dialog : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // Writes no configuration file, so a dialog built straight on this folder shows the form's own
    // defaults until something is loaded.
    QDir freshFolder() { return QDir(TestEnv::freshDir(QStringLiteral("game2"))); }

    // Writes the file first, then builds the dialog and loads it. The result of loadConfig() is
    // dropped, so a test about failed loading has to call it itself, as readingFaults() does. The
    // pointer lets a test destroy the dialog halfway, which markRaisesObject() needs.
    std::unique_ptr<Game2Dialog> dialogOn(const QString &xml)
    {
        const QDir folder = freshFolder();
        configfiles::writeFile(folder.filePath(QStringLiteral("game2_config.xml")), xml.toUtf8());
        auto dialog = std::make_unique<Game2Dialog>(folder, nullptr);
        dialog->loadConfig();
        return dialog;
    }

    // The picker answered with the object; the messages said on the way.
    QStringList add(Game2Dialog &dialog, int itemId)
    {
        // The answerer must be in place before the click: the picker is modal, and click() does
        // not return until it has been closed.
        auto answer = pickObject(itemId);
        dialog.form()->addItem->click();
        QStringList said = answer->texts();
        // A modal without a message leaves an empty text in the list. Null and empty QStrings
        // compare equal, so this removes both, and an addition without complaint gives an empty
        // list.
        said.removeAll(QString());
        return said;
    }

private slots:
    // QtTest runs this before every test function and again for every data row, so marks set on
    // one test's page objects are made anew for the next. If the check fails, the test itself is
    // skipped.
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
    }

    // Runs after the test function has returned, so its local dialogs are already gone when the
    // page window is destroyed.
    void cleanup() { window.reset(); }

    // Nothing is loaded here: these are the values the form has by itself, and newGameDefaults()
    // checks how they are written.
    void freshForm()
    {
        Game2Dialog dialog(freshFolder(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor poznávačky"));
        QVERIFY(dialog.form()->typeSearch->isChecked());
        for (QSpinBox *box : {dialog.form()->menuLeft, dialog.form()->menuTop, dialog.form()->menuWidth})
            QVERIFY(!box->isEnabled());
        QCOMPARE(dialog.form()->menuLeft->value(), 600);
        // The label counts from 10 * page + 1 to the last entry shown. With no entries on page 0
        // this gives 1 and 0.
        QCOMPARE(dialog.form()->lbPages->text(), QStringLiteral("Zobrazeno 1-0 z 0"));
        for (QPushButton *button : {dialog.form()->pgFirst, dialog.form()->pgPrev, dialog.form()->pgNext,
                                    dialog.form()->pgLast})
            QVERIFY(!button->isEnabled());
        QStringList headers;
        for (int section = 0; section < 7; ++section)
            headers << dialog.model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, (QStringList{QString(), QStringLiteral("ID"), QStringLiteral("Značka"),
                                       QStringLiteral("Náhled"), QStringLiteral("Zdroj"), QStringLiteral("Hodnota"),
                                       QString()}));
        // The menu's widgets and the task line follow the kind (the task line
        // is enabled from the start).
        QVERIFY(dialog.form()->header->isEnabled());
        // The two kinds exclude each other: checking one unchecks the other, and the enabled
        // widgets change with it.
        dialog.form()->typeMenu->setChecked(true);
        QVERIFY(dialog.form()->menuLeft->isEnabled() && dialog.form()->menuColor->isEnabled());
        QVERIFY(!dialog.form()->typeSearch->isChecked());
        dialog.form()->typeSearch->setChecked(true);
        QVERIFY(!dialog.form()->menuLeft->isEnabled());
        QVERIFY(!dialog.form()->header->isEnabled());
    }

    // Only pictures of this page, each once; a refusal changes nothing.
    void refusedObjects()
    {
        // All three start with mark 0, so any mark handed out by mistake during a refusal would
        // show up in the checks below.
        const int picture = addPicture(window.get(), QRect(100, 100, 40, 40), 0);
        const int sound = addPicture(window.get(), QRect(200, 100, 40, 40), 0, Qt::blue, QStringLiteral("audio"));
        // A page id 1000 above the current one makes sure that the row does not belong to the open
        // page.
        const int foreign = game2fixture::addForeignRow(zt::currentDocument()->actPageId() + 1000);
        QVERIFY(picture > 0 && sound > 0 && foreign > 0);
        Game2Dialog dialog(freshFolder(), nullptr);
        const QStringList said = add(dialog, sound);
        QVERIFY2(said == QStringList{QStringLiteral("Objekt musí být obrázek.")}, qPrintable(said.join('|')));
        QCOMPARE(add(dialog, foreign), QStringList{QStringLiteral("Objekt se nachází na jiné stránce.")});
        // The kind and the page are checked before a mark is given: both refused rows still hold
        // 0.
        QCOMPARE(storedMark(sound), 0);
        QCOMPARE(storedMark(foreign), 0);
        QVERIFY(dialog.entries().isEmpty());
        QCOMPARE(add(dialog, picture), QStringList());
        // The same object again is refused with a message, and the list keeps its single entry.
        QCOMPARE(add(dialog, picture), QStringList{QStringLiteral("Duplicitní položka.")});
        QCOMPARE(dialog.entries().size(), 1);
        // Picking -1 stands for no object at all: no message appears and no entry is added.
        QCOMPARE(add(dialog, -1), QStringList());
        QCOMPARE(dialog.entries().size(), 1);
        QCOMPARE(dialog.form()->lbPages->text(), QStringLiteral("Zobrazeno 1-1 z 1"));
    }

    // A shared mark gives way to the smallest free one, written at once; a
    // unique mark stays; another user's picture is not taken.
    void marks()
    {
        // The marks in use are 2, 2, 7 and 1. Adding the second picture finds its 2 shared, and
        // the smallest number not taken is 3. Without the picture holding 1, the answer would be
        // 1.
        const int first = addPicture(window.get(), QRect(100, 100, 40, 40), 2);
        const int second = addPicture(window.get(), QRect(200, 100, 40, 40), 2);
        const int unique = addPicture(window.get(), QRect(300, 100, 40, 40), 7);
        const int taken1 = addPicture(window.get(), QRect(400, 100, 40, 40), 1);
        const int foreign = addPicture(window.get(), QRect(500, 100, 40, 40), 0);
        // The owner is changed in the stored row before the picture is picked, so writing a new
        // mark for it is refused and no entry may appear.
        game2fixture::setCreatedBy(foreign, QStringLiteral("jiny.ucitel"));
        Game2Dialog dialog(freshFolder(), nullptr);
        add(dialog, second);
        add(dialog, unique);
        QCOMPARE(storedMark(second), 3);
        // The other holder of the shared mark keeps it; the picture being added is the one that
        // changes.
        QCOMPARE(storedMark(first), 2);
        QCOMPARE(storedMark(unique), 7);
        QCOMPARE(storedMark(taken1), 1);
        // The entry carries its own copy of the item, which must show the new mark as well as the
        // stored row does.
        QCOMPARE(dialog.entries().at(0)->item.snapMark, 3);
        add(dialog, foreign);
        QCOMPARE(dialog.entries().size(), 2);
        QCOMPARE(storedMark(foreign), 0);
        QCOMPARE(zt::ScrivoFile::selectItemsById(foreign).createdBy, QStringLiteral("jiny.ucitel"));
        // The marks stay in the document whatever becomes of the dialog.
        dialog.reject();
        // Rejecting the dialog does not take back the mark, since it was written when the picture
        // was added and not on saving.
        QCOMPARE(storedMark(second), 3);
    }

    // Twenty entries read from a file: the last page shows entries 11-20,
    // the rows of page p act on entry 10p + r, and deleting a page's only
    // entry shows the page before.
    void paging()
    {
        QString items;
        for (int i = 1; i <= 21; ++i) {
            // Every mark needs a picture on the page, because loading drops an item whose mark
            // belongs to no object, as writesAndReadsBack() shows with 44.
            QVERIFY(addPicture(window.get(), QRect(10 * i, 300, 8, 8), i) > 0);
            // A single arg() fills both places of %1, so the item with mark 14 has the value
            // "v14". Marks start at 1 and entries at 0, so entry n holds "v(n + 1)".
            items += QStringLiteral("<item snap_mark=\"%1\" value=\"v%1\" move_layer=\"false\" />\n").arg(i);
        }
        std::unique_ptr<Game2Dialog> dialog = dialogOn(game2fixture::configText(items));
        QCOMPARE(dialog->entries().size(), 21);
        QCOMPARE(dialog->form()->lbPages->text(), QStringLiteral("Zobrazeno 1-10 z 21"));
        QVERIFY(dialog->form()->pgNext->isEnabled() && !dialog->form()->pgPrev->isEnabled());
        QCOMPARE(dialog->model()->reportedRows(), 10);
        dialog->form()->pgLast->click();
        // Pages count from 0: 21 entries fill pages 0 and 1 with ten each and leave one for page
        // 2.
        QCOMPARE(dialog->currentPage(), 2);
        QCOMPARE(dialog->form()->lbPages->text(), QStringLiteral("Zobrazeno 21-21 z 21"));
        // Ten rows reported, nine of them hidden.
        QCOMPARE(dialog->model()->reportedRows(), 10);
        // The model keeps reporting ten rows on a short page, so the real number has to be asked
        // for here, and the view hides rows 1 to 9.
        QCOMPARE(dialog->model()->shownRows(), 1);
        QVERIFY(dialog->form()->tableView->isRowHidden(1));
        {
            // Presses Yes in the question that deleteRow() asks. The block ends the answerer's
            // life right after the call, so it cannot answer a later modal.
            ModalAnswerer yes([](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->button(QMessageBox::Yes)->click();
            });
            // Row 0 of page 2 is entry 10 * 2 + 0 = 20, the last of the 21. Its page is empty
            // afterwards, so the dialog steps back to page 1.
            dialog->deleteRow(0);
        }
        QCOMPARE(dialog->entries().size(), 20);
        QCOMPARE(dialog->currentPage(), 1);
        QCOMPARE(dialog->form()->lbPages->text(), QStringLiteral("Zobrazeno 11-20 z 20"));
        // A full last page is the edge case: with 20 entries the last page is (20 - 1) / 10 = 1,
        // while 20 / 10 would lead to an empty page 2.
        dialog->form()->pgLast->click();
        QCOMPARE(dialog->currentPage(), 1);
        QCOMPARE(dialog->form()->lbPages->text(), QStringLiteral("Zobrazeno 11-20 z 20"));
        QVERIFY(!dialog->form()->pgNext->isEnabled() && dialog->form()->pgFirst->isEnabled());
        // Row 3 of page 1 is entry 13 ("v14").
        QCOMPARE(dialog->model()->data(dialog->model()->index(3, 5), Qt::DisplayRole).toString(),
                 QStringLiteral("v14"));
        {
            ModalAnswerer yes([](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->button(QMessageBox::Yes)->click();
            });
            dialog->deleteRow(3);
        }
        QStringList values;
        for (const zt::Game2Entry *entry : dialog->entries())
            values << entry->value;
        // Entry 10 * 1 + 3 = 13 must be the one removed. Checking both neighbours catches a
        // deletion that is off by one, and "v4" would go if the page were ignored.
        QVERIFY(!values.contains(QStringLiteral("v14")));
        QVERIFY(values.contains(QStringLiteral("v13")) && values.contains(QStringLiteral("v15")));
    }

    // "Označit" raises the object on its page; it comes back with the dialog.
    void markRaisesObject()
    {
        const int picture = addPicture(window.get(), QRect(100, 100, 40, 40), 4);
        std::unique_ptr<Game2Dialog> dialog = dialogOn(
            game2fixture::configText(QStringLiteral("<item snap_mark=\"4\" value=\"a\" move_layer=\"false\" />\n")));
        // Page items are found by the id of their stored row. The scene may hold items of other
        // classes, which the cast passes over.
        QGraphicsItem *shown = nullptr;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item))
                if (stored->id == picture)
                    shown = item;
        QVERIFY(shown);
        // Has to be read before markRow() changes it, as it is the value expected back at the end.
        const qreal layer = shown->zValue();
        dialog->markRow(0);
        QCOMPARE(dialog->markedItemId(), picture);
        QVERIFY(shown->zValue() > layer);
        // Destroying the dialog is what puts the layer back. From here on the old item pointer
        // must not be used.
        dialog.reset();
        // The item may have been rebuilt from its row: look it up again.
        qreal restored = -1;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item))
                if (stored->id == picture)
                    restored = item->zValue();
        QCOMPARE(restored, layer);
    }

    // The lines of the file, and what survives a save and a load.
    void writesAndReadsBack()
    {
        // Marks 3 and 5 are the ones that exist on the page, and they decide which of the four
        // items below survive loading.
        addPicture(window.get(), QRect(100, 100, 40, 40), 3);
        addPicture(window.get(), QRect(200, 100, 40, 40), 5);
        // Holds forms that loading evens out: line breaks and a space inside the task text, and an
        // icon whose height 12 differs from its width 64.
        const QString header = QStringLiteral("<header left=\"20\" top=\"30\" width=\"400\" font=\"Serif\" font_size=\"18\">\r\n"
                                              "Najdi\r\n zvíře\n</header>\n"
                                              "<icon left=\"7\" top=\"8\" width=\"64\" height=\"12\" />\n"
                                              "<menu left=\"10\" top=\"20\" width=\"300\" font=\"Sans\" font_size=\"20\" "
                                              "color=\"#ff102030\" background_color=\"#80ffffff\" />\n"
                                              "<final_item snap_mark=\"5\" delay=\"5\" />\n"
                                              "<sounds correct=\"\" wrong=\"9\" />\n");
        // Four cases: a value with escaped characters and an empty detail, mark 0, a mark that no
        // object has, and companions given as -1, 0 and an empty string.
        const QString items = QStringLiteral(
            "<item snap_mark=\"3\" value=\"Pes &quot;Rex&quot; &amp; spol.\" highlight=\"5\" detail=\"\" move_layer=\"true\" />\n"
            "<item snap_mark=\"0\" value=\"nula\" move_layer=\"false\" />\n"
            "<item snap_mark=\"44\" value=\"nikde\" move_layer=\"false\" />\n"
            "<item snap_mark=\"5\" value=\"kočka\" highlight=\"-1\" detail=\"0\" label=\"\" move_layer=\"false\" />\n");
        std::unique_ptr<Game2Dialog> dialog = dialogOn(game2fixture::configText(items, QStringLiteral("pick"), header));
        QVERIFY(dialog->form()->typeMenu->isChecked());
        QVERIFY(dialog->form()->menuLeft->isEnabled());
        // Marks 0 and 44 find no object and are dropped without failing the load.
        QCOMPARE(dialog->entries().size(), 2);
        QCOMPARE(dialog->entries().at(0)->value, QStringLiteral("Pes \"Rex\" & spol."));
        QCOMPARE(dialog->entries().at(0)->highlightMark, 5);
        // An empty attribute reads as -1, the value for no companion, while the 0 in the second
        // entry is kept as 0.
        QCOMPARE(dialog->entries().at(0)->detailMark, -1);
        QVERIFY(dialog->entries().at(0)->moveLayer);
        QCOMPARE(dialog->entries().at(1)->detailMark, 0);
        // The run of CR, LF and space between the words becomes one space, and the line breaks at
        // the ends are trimmed.
        QCOMPARE(dialog->form()->header->text(), QStringLiteral("Najdi zvíře"));
        QCOMPARE(dialog->form()->headerLeft->value(), 20);
        QCOMPARE(dialog->headerTextFont().family(), QStringLiteral("Serif"));
        QCOMPARE(dialog->headerTextFont().pointSize(), 18);
        QCOMPARE(dialog->form()->iconSize->value(), 64);
        // Colours are written as #AARRGGBB: ff102030 is opaque with red 10, green 20 and blue 30,
        // and 80ffffff is white with alpha 80, all in hexadecimal.
        QCOMPARE(dialog->menuTextColor(), QColor(0x10, 0x20, 0x30));
        QCOMPARE(dialog->menuBackground().alpha(), 0x80);
        QCOMPARE(dialog->form()->finalItem->text(), QStringLiteral("5"));
        QCOMPARE(dialog->form()->soundWrong->text(), QStringLiteral("9"));

        // Builds the text from the form and the entries without writing the file, so it can be
        // compared before and after saving.
        const QString text = dialog->configXml();
        QVERIFY2(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game xmlns:xsi=")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("/xsd/game2.xsd\"\n   type=\"pick\">\n\n<items>\n")));
        // The highlight 5 is written, but the empty detail, now -1, leaves no attribute behind.
        QVERIFY2(text.contains(QStringLiteral("<item snap_mark=\"3\" value=\"Pes &quot;Rex&quot; &amp; spol.\" "
                                              "highlight=\"5\" move_layer=\"true\" />\n")),
                 qPrintable(text));
        // A companion of 0 is left out just like -1, and so is the empty label. The closing tag
        // right after this line shows that no dropped item came back.
        QVERIFY(text.contains(QStringLiteral("<item snap_mark=\"5\" value=\"kočka\" move_layer=\"false\" />\n</items>\n\n")));
        QVERIFY(text.contains(QStringLiteral("<header left=\"20\" top=\"30\" width=\"400\" font=\"Serif\" font_size=\"18\">\n"
                                             "Najdi zvíře\n</header>\n\n")));
        // The form has one size for the icon, taken from the width, so 64 is written for both
        // sides and the 12 is lost.
        QVERIFY(text.contains(QStringLiteral("<icon left=\"7\" top=\"8\" width=\"64\" height=\"64\" />\n")));
        QVERIFY(text.contains(QStringLiteral("color=\"#ff102030\" background_color=\"#80ffffff\" />\n")));
        QVERIFY(text.contains(QStringLiteral("<final_item snap_mark=\"5\" delay=\"5\" />\n\n")));
        QVERIFY(text.contains(QStringLiteral("<sounds correct=\"\" wrong=\"9\" />\n\n</game>\n")));

        // Saved and read again: the same entries and the same text.
        dialog->form()->done->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        Game2Dialog again(QFileInfo(dialog->configPath()).dir(), nullptr);
        again.loadConfig();
        QCOMPARE(again.entries().size(), 2);
        QCOMPARE(again.entries().at(0)->value, QStringLiteral("Pes \"Rex\" & spol."));
        // The first load may change the text, as with the header and the icon, but what the dialog
        // writes must come back unchanged after another load and write.
        QCOMPARE(again.configXml(), text);
    }

    void newGameDefaults()
    {
        Game2Dialog dialog(freshFolder(), nullptr);
        const QString text = dialog.configXml();
        QVERIFY(text.contains(QStringLiteral("type=\"find\">")));
        // Both tags are written even when there are no entries.
        QVERIFY(text.contains(QStringLiteral("<items>\n</items>\n\n")));
        // The form's places and the application's default font.
        QVERIFY2(text.contains(QStringLiteral("<header left=\"10\" top=\"10\" width=\"600\" font=\"%1\" font_size=\"%2\">")
                                   .arg(QFont().family())
                                   .arg(QFont().pointSize())),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("<icon left=\"0\" top=\"0\" width=\"100\" height=\"100\" />")));
        QVERIFY(text.contains(QStringLiteral("color=\"#ff000000\" background_color=\"#ffffffff\" />")));
        // With no final picture the attribute stays in the line with an empty value, unlike the
        // companions of an item, which are left out.
        QVERIFY(text.contains(QStringLiteral("<final_item snap_mark=\"\" delay=\"5\" />")));
    }

    void readingFaults_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("message");
        // A null text stands for a file that is not there. The expected message holds a soft
        // hyphen (U+00AD), which is usually invisible on screen but counts in the comparison.
        QTest::newRow("no file") << QString() << QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.");
        QTest::newRow("no end tag") << QStringLiteral("<game type=\"find\"><items></items><menu left=\"1\">")
                                    << QStringLiteral("Nenalezen ukončovací tag /menu.");
    }

    void readingFaults()
    {
        QFETCH(QString, xml);
        QFETCH(QString, message);
        const QDir folder = freshFolder();
        // Tests for null and not for empty: an empty but existing file would be a different case.
        if (!xml.isNull())
            configfiles::writeFile(folder.filePath(QStringLiteral("game2_config.xml")), xml.toUtf8());
        auto boxes = configfiles::boxRecorder();
        Game2Dialog dialog(folder, nullptr);
        QVERIFY(!dialog.loadConfig());
        // value(0) gives an empty string if no box appeared, so the test fails on the comparison
        // instead of reading past the end of the list.
        QCOMPARE(boxes->texts().value(0), message);
        QCOMPARE(dialog.form()->lbPages->text(), QStringLiteral("Zobrazeno 1-0 z 0"));
    }

    // A file that cannot be written keeps the dialog open.
    void writeFailureKeepsDialog()
    {
        // The parent folders do not exist, and opening a file for writing does not create them, so
        // the save is bound to fail.
        const QDir missing(TestEnv::freshDir(QStringLiteral("gone")) + QStringLiteral("/not/there"));
        Game2Dialog dialog(missing, nullptr);
        // Without show() the later visibility check would fail even if the dialog had stayed open.
        dialog.show();
        auto boxes = configfiles::boxRecorder();
        dialog.form()->done->click();
        QCOMPARE(boxes->titles().value(0), QStringLiteral("Zápis konf. souboru"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
    }

    // "Editace položky": a new item, the typed mark checked (0, -1 and another
    // object's mark refused with a message naming the field, the dialog
    // staying), and the editor's values taken into the entry and the row.
    void itemEditor()
    {
        const int picture = addPicture(window.get(), QRect(100, 100, 40, 40), 0);
        const int other = addPicture(window.get(), QRect(200, 100, 40, 40), 6);
        Game2Dialog dialog(freshFolder(), nullptr);
        add(dialog, picture);
        // The only other mark on the page is 6, so the new entry gets 1, the smallest free one.
        QCOMPARE(storedMark(picture), 1);
        {
            // Built directly and shown without a modal loop, so the test can press Done several
            // times and look at the editor in between. The three -1 mean that no companion is set.
            Game2DialogEdit editor(QString(), dialog.entries().at(0)->item, -1, -1, -1, false, nullptr);
            QCOMPARE(editor.windowTitle(), QStringLiteral("Editace položky"));
            QVERIFY(!editor.form()->cbMoveLayer->isChecked());
            QVERIFY(editor.form()->createdBy->isReadOnly());
            QVERIFY(editor.form()->highlightId->isReadOnly());
            QCOMPARE(editor.form()->snapMark->value(), 1);
            editor.show();
            auto boxes = configfiles::boxRecorder();
            // -1 too: the game would find no object and drop the question.
            for (int refused : {0, 6, -1}) {
                // 0 is no mark and 6 belongs to the other picture. Every round must leave the
                // editor open and add one message, hence three in all.
                editor.form()->snapMark->setValue(refused);
                editor.form()->done->click();
                QVERIFY(editor.isVisible());
            }
            QCOMPARE(boxes->texts().size(), 3);
            QVERIFY2(boxes->texts().value(0).startsWith(QStringLiteral("Značka")), qPrintable(boxes->texts().value(0)));
            // 7 is held by no object, so the same editor now accepts.
            editor.form()->snapMark->setValue(7);
            editor.form()->done->click();
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        // Runs while editRow() is waiting for the editor. A failed check in here leaves the lambda
        // and not the test, and Done comes last because it closes the editor.
        ModalAnswerer answer([&](QWidget *modal) {
            auto *editor = qobject_cast<Game2DialogEdit *>(modal);
            QVERIFY(editor);
            QCOMPARE(editor->form()->highlightId->value(), -1);
            editor->form()->value->setText(QStringLiteral("Slon"));
            editor->form()->name->setText(QStringLiteral("slon.png"));
            editor->form()->cbMoveLayer->setChecked(true);
            editor->form()->snapMark->setValue(12);
            editor->form()->done->click();
        });
        dialog.editRow(0);
        // Makes sure that the editor really opened, and just once, before its effects are looked
        // at.
        QCOMPARE(answer.answered(), 1);
        const zt::Game2Entry *entry = dialog.entries().at(0);
        QCOMPARE(entry->value, QStringLiteral("Slon"));
        QVERIFY(entry->moveLayer);
        QCOMPARE(entry->item.snapMark, 12);
        // Read from the store again: the mark and the name must have reached the object's row and
        // not just the entry held by the dialog.
        const zt::FileItem row = zt::ScrivoFile::selectItemsById(picture);
        QCOMPARE(row.snapMark, 12);
        QCOMPARE(row.name, QStringLiteral("slon.png"));
        QCOMPARE(storedMark(other), 6);
    }

    // The companion choosers run the page's item picker: one page object is
    // marked and shown; cancelling or choosing two clears the companion.
    void companionChooser_data()
    {
        QTest::addColumn<int>("choose");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("expected");
        // The expected 2 follows from the marks set below: 1 is shared and 9 is taken, so 2 is the
        // smallest free number.
        QTest::newRow("one object") << 1 << true << 2;
        QTest::newRow("two objects") << 2 << true << -1;
        QTest::newRow("cancelled") << 1 << false << -1;
    }

    void companionChooser()
    {
        QFETCH(int, choose);
        QFETCH(bool, accept);
        QFETCH(int, expected);
        const int picture = addPicture(window.get(), QRect(100, 100, 40, 40), 1);
        const int first = addPicture(window.get(), QRect(200, 100, 40, 40), 1);
        const int second = addPicture(window.get(), QRect(300, 100, 40, 40), 9);
        // The companions start at 4, so a highlight cleared to -1 can be told from one that was
        // left alone.
        Game2DialogEdit editor(QString(), zt::ScrivoFile::selectItemsById(picture), 4, 4, 4, false, nullptr);
        ModalAnswerer answer([&](QWidget *modal) {
            auto *picker = qobject_cast<zt::ImageMapDialog2Dialog *>(modal);
            QVERIFY(picker);
            int checked = 0;
            for (zt::ImageMapDialog2Row *row : picker->rows()) {
                // With choose at 1 the first picture alone is ticked; with 2 the second is ticked
                // as well. The edited picture itself is never ticked.
                if ((row->id == first || (choose == 2 && row->id == second)) && checked < choose) {
                    row->checked = true;
                    ++checked;
                }
            }
            if (accept)
                picker->on_butOK_clicked();
            else
                picker->reject();
        });
        // The picker runs modally inside these calls and is closed by the answerer above, so the
        // result can be read straight after them.
        QTest::mousePress(editor.form()->btnHighlight, Qt::LeftButton);
        QTest::mouseRelease(editor.form()->btnHighlight, Qt::LeftButton);
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(editor.form()->highlightId->value(), expected);
        // The chosen object took the smallest free mark, written at once.
        QCOMPARE(storedMark(first), expected == 2 ? 2 : 1);
        // The highlight button must leave the other companions as they were.
        QCOMPARE(editor.form()->detailId->value(), 4);
    }
};

ZT_TEST_MAIN(TestGame2Dialog)
#include "tst_game2dialog.moc"

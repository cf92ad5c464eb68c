// game5_config.xml of the listening game's configurator: the file of a new
// game, what the reader makes of missing, odd and extra values, the round trip
// of every element with the characters XML escapes, and the failures.

#include "common/dialogs/modaldialogs.h"
#include "games/listening/game5dialog.h"
#include "games/listening/game5dialogmodel.h"
#include "games/items/gameclasses.h"
#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"
#include "templates/header/gameheaderform.h"
#include "support/testenv.h"
#include "configfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <memory>

using zt::Game5Dialog;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using configfiles::boxRecorder;
using configfiles::readFile;
using configfiles::writeFile;

namespace {

// The graphics element of a new game, compared in the full text of a new file and again after a
// missing file, so a changed default has to be changed here. Box colours carry their alpha first,
// as in "#fffbe3d7". There is no continue line because that element is written only while it has a
// path.
const char kNewGraphics[] =
    "<graphics icon_size=\"0\" icon_align=\"top\" style=\"vertical\" align=\"left\" final_image=\"\" "
    "show_icons=\"false\">\n"
    "  <speaker src=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\" />\n"
    "  <response correct=\"\" wrong=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\" />\n"
    "  <box color=\"#fffbe3d7\" icon=\"\" background=\"\" />\n"
    "  <box color=\"#ffe1f0f6\" icon=\"\" background=\"\" />\n"
    "  <box color=\"#ffeaf2e9\" icon=\"\" background=\"\" />\n"
    "  <box color=\"#fffefae9\" icon=\"\" background=\"\" />\n"
    "</graphics>\n";

// A dialog on a fresh folder that has read the file.
std::unique_ptr<Game5Dialog> readText(const QByteArray &xml, QStringList *messages = nullptr)
{
    // The file has to lie in the folder before the dialog is built, since the constructor called
    // with true reads it at once.
    const QDir folder(TestEnv::freshDir(QStringLiteral("read")));
    writeFile(folder.filePath(QStringLiteral("game5_config.xml")), xml);
    // The recorder has to stand before the constructor runs, because the message of a failed
    // reading comes up during it.
    auto boxes = boxRecorder();
    std::unique_ptr<Game5Dialog> dialog(new Game5Dialog(folder, nullptr, true));
    // The texts are copied out here because the recorder ends with this function while the dialog
    // lives on in the caller.
    if (messages)
        *messages = boxes->texts();
    return dialog;
}

} // namespace

// Each test puts its dialog on a folder made for it. The constructor's last argument picks the
// start: true reads game5_config.xml from that folder, false begins a new game without reading.
// Most checks compare configXml(), the text that OK would write, so they cover reader and writer
// together.
class TestGame5Config : public QObject {
    Q_OBJECT

private slots:
    // A new game written at once: the values of a new game, four boxes, no
    // "next" button, no level, and no line feed after the root's end tag.
    void newConfiguration()
    {
        Game5Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("new"))), nullptr, false);
        // The opening comes from the shared function, and everything from the type attribute on is
        // spelled out. As the whole text is compared, an added attribute or a changed blank line
        // fails here too.
        const QString expected =
            zt::gameConfigOpening(5)
            + QStringLiteral("type=\"select\" random=\"false\" keep_cards=\"false\" min_answers=\"2\" background=\"\" "
                             "background_color=\"#ffffffff\" font=\"Arial\" font_color=\"#000000\">\n\n")
            + QString::fromUtf8(kNewGraphics) + QStringLiteral("\n<choices>\n</choices>\n</game>");
        QCOMPARE(dialog.configXml(), expected);
        // OK writes the same text and accepts.
        dialog.show();
        // No answerer stands ready for this click, because a new game is written without a
        // question.
        dialog.form()->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromUtf8(readFile(dialog.configPath())), expected);
    }

    // What the reader makes of a file, seen in the file written back.
    void readingBack_data()
    {
        // Each row gives a file without its XML declaration, the pieces that must occur in the
        // text written back, and the pieces that must occur nowhere in it.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("absent");
        // The reader's default differs from that of a new game: a file without type reads as
        // memory, while a new game is written as select.
        QTest::newRow("no type is memory") << QByteArray("<game/>") << QStringList{"type=\"memory\""} << QStringList();
        QTest::newRow("select") << QByteArray("<game type=\"select\"/>") << QStringList{"type=\"select\""}
                                << QStringList();
        QTest::newRow("type compared exactly") << QByteArray("<game type=\"Select\"/>")
                                               << QStringList{"type=\"memory\""} << QStringList();
        // Values above the range are cut to its upper end, so 9 becomes 4, while a missing
        // attribute gives 2.
        QTest::newRow("min_answers 9 reads 4") << QByteArray("<game min_answers=\"9\"/>")
                                               << QStringList{"min_answers=\"4\""} << QStringList();
        QTest::newRow("no min_answers reads 2") << QByteArray("<game/>") << QStringList{"min_answers=\"2\""}
                                                << QStringList();
        // Only the exact lower-case "true" switches a flag on, so "True" is written back as false.
        QTest::newRow("flags only on true")
            << QByteArray("<game random=\"True\" keep_cards=\"true\"/>")
            << QStringList{"random=\"false\"", "keep_cards=\"true\""} << QStringList();
        // The background is written with eight digits, alpha first, so "#102030" gains ff and
        // reads as fully opaque.
        QTest::newRow("six-digit colour gets ff")
            << QByteArray("<game background_color=\"#102030\"/>") << QStringList{"background_color=\"#ff102030\""}
            << QStringList();
        // The two colours are written differently: the background keeps its alpha, so red becomes
        // "#ffff0000", while the font colour has six digits, so "#80FF0000" loses its 80 and comes
        // back as "#ff0000".
        QTest::newRow("colour keyword") << QByteArray("<game background_color=\"red\" font_color=\"#80FF0000\"/>")
                                        << QStringList{"background_color=\"#ffff0000\"", "font_color=\"#ff0000\""}
                                        << QStringList();
        QTest::newRow("no colour keeps white and black")
            << QByteArray("<game background_color=\"nocolour\" font_color=\"#12\"/>")
            << QStringList{"background_color=\"#ffffffff\"", "font_color=\"#000000\""} << QStringList();
        // Boxes added to reach four are white, not in the colours of a new game. A box that is
        // present but has no colour keeps the empty value, so "" and "#ffffffff" tell a read box
        // from an added one.
        QTest::newRow("two boxes read as four")
            << QByteArray("<game><graphics><box color=\"#01020304\" icon=\"i.png\" background=\"b.png\"/>"
                          "<box/></graphics></game>")
            << QStringList{"  <box color=\"#01020304\" icon=\"i.png\" background=\"b.png\" />\n"
                           "  <box color=\"\" icon=\"\" background=\"\" />\n"
                           "  <box color=\"#ffffffff\" icon=\"\" background=\"\" />\n"
                           "  <box color=\"#ffffffff\" icon=\"\" background=\"\" />\n</graphics>"}
            << QStringList();
        // Four is a minimum and not a limit. The closing tag right after the sixth box shows that
        // nothing was cut off or added behind it.
        QTest::newRow("six boxes stay six")
            << QByteArray("<game><graphics><box color=\"#ff000001\"/><box color=\"#ff000002\"/>"
                          "<box color=\"#ff000003\"/><box color=\"#ff000004\"/><box color=\"#ff000005\" icon=\"5\"/>"
                          "<box color=\"#ff000006\" background=\"6\"/></graphics></game>")
            << QStringList{"  <box color=\"#ff000004\" icon=\"\" background=\"\" />\n"
                           "  <box color=\"#ff000005\" icon=\"5\" background=\"\" />\n"
                           "  <box color=\"#ff000006\" icon=\"\" background=\"6\" />\n</graphics>"}
            << QStringList();
        // The alignment is fitted to the style: left has no place in a horizontal layout and
        // becomes top, and in the next row bottom becomes right for a rectangle.
        QTest::newRow("horizontal left is top")
            << QByteArray("<game><graphics style=\"horizontal\" align=\"left\"/></game>")
            << QStringList{"style=\"horizontal\" align=\"top\""} << QStringList();
        // The icon size is limited as well, from 12000 down to 9999.
        QTest::newRow("rectangle bottom is right")
            << QByteArray("<game><graphics style=\"rectangle\" align=\"bottom\" icon_align=\"right\" "
                          "icon_size=\"12000\"/></game>")
            << QStringList{"icon_size=\"9999\" icon_align=\"right\" style=\"rectangle\" align=\"right\""}
            << QStringList();
        // A word that is not known, including "Left" with a capital, leaves the value as it was,
        // and a width of "x" or a height of -4 gives 0. The valid valign beside them is still
        // taken, so one bad attribute does not spoil the element.
        QTest::newRow("unknown words keep the values")
            << QByteArray("<game><graphics style=\"diagonal\" align=\"middle\"><speaker halign=\"Left\" "
                          "valign=\"bottom\" width=\"x\" height=\"-4\"/></graphics></game>")
            << QStringList{"style=\"vertical\" align=\"left\"",
                           "<speaker src=\"\" halign=\"left\" valign=\"bottom\" width=\"0\" height=\"0\" />"}
            << QStringList();
        // The expected piece runs on into "<box" to fix the place of the continue line, directly
        // before the first box.
        QTest::newRow("continue written while it has a path")
            << QByteArray("<game><graphics><continue src=\"n.png\" width=\"30\" height=\"20\"/></graphics></game>")
            << QStringList{"  <continue src=\"n.png\" width=\"30\" height=\"20\" />\n  <box"} << QStringList();
        // An element counts only inside its proper parent: an item needs a choice, a choice needs
        // choices, and a box needs graphics. The stray ones leave no trace in the output, and the
        // item in its proper place is still read.
        QTest::newRow("elements out of place are passed over")
            << QByteArray("<game><choices><item src=\"lost\"/><speaker src=\"lost\"/>"
                          "<choice type=\"text\"><item src=\"kept\"/></choice></choices><box color=\"#ff123456\"/>"
                          "<graphics><choice type=\"images\"/></graphics></game>")
            << QStringList{"<choice type=\"text\" text=\"\" hint_type=\"\">\n"
                           "  <item src=\"kept\" hint=\"\" text=\"\" correct=\"false\" />\n</choice>\n</choices>"}
            << QStringList{"lost", "#ff123456", "images"};
        // Unlike the type of the root, the missing type of a level is not replaced by a default.
        QTest::newRow("a level without type keeps it empty")
            << QByteArray("<game><choices><choice/></choices></game>")
            << QStringList{"<choice type=\"\" text=\"\" hint_type=\"\">\n</choice>\n"} << QStringList();
    }
    void readingBack()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, written);
        QFETCH(QStringList, absent);
        QStringList messages;
        auto dialog = readText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n" + file, &messages);
        // Odd values are no reading error, so no row may bring up a message.
        QCOMPARE(messages, QStringList());
        const QString xml = dialog->configXml();
        // On a failure the piece looked for is printed together with the whole text, as the piece
        // alone would not show what was written instead.
        for (const QString &part : written)
            QVERIFY2(xml.contains(part), qPrintable(part + QStringLiteral("\n---\n") + xml));
        for (const QString &part : absent)
            QVERIFY2(!xml.contains(part), qPrintable(part + QStringLiteral("\n---\n") + xml));
    }

    // A whole file in the writer's own form, with "&", "<", ">" and double
    // quotes in texts and paths and an apostrophe as it is, is written back
    // byte for byte; the levels get their table rows.
    void roundTrip()
    {
        // The "%1" marks the place of the header block, between the root's start tag and the
        // graphics, and is filled by arg() below. The third box has an empty colour on purpose,
        // which has to come back empty.
        const QString body = QStringLiteral(
            "type=\"select\" random=\"true\" keep_cards=\"true\" min_answers=\"3\" background=\"a&amp;b/p&lt;1&gt;.png\" "
            "background_color=\"#80102030\" font=\"Font &quot;X&quot;\" font_color=\"#a0b0c0\">\n\n"
            "%1"
            "<graphics icon_size=\"48\" icon_align=\"left\" style=\"horizontal\" align=\"bottom\" "
            "final_image=\"konec.png\" show_icons=\"true\">\n"
            "  <speaker src=\"rep&amp;.png\" halign=\"right\" valign=\"center\" width=\"80\" height=\"90\" />\n"
            "  <response correct=\"ok.png\" wrong=\"&quot;no&quot;.png\" halign=\"center\" valign=\"bottom\" "
            "width=\"10\" height=\"20\" />\n"
            "  <continue src=\"dal&lt;&gt;.png\" width=\"30\" height=\"40\" />\n"
            "  <box color=\"#ff010203\" icon=\"i1.png\" background=\"b1.png\" />\n"
            "  <box color=\"#7f040506\" icon=\"\" background=\"b2.png\" />\n"
            "  <box color=\"\" icon=\"i3.png\" background=\"\" />\n"
            "  <box color=\"#ff070809\" icon=\"\" background=\"\" />\n"
            "</graphics>\n\n"
            "<choices>\n"
            "<choice type=\"text\" text=\"Kdo &quot;mňouká&quot; &amp; kdo ne?\" hint_type=\"sounds\">\n"
            "  <item src=\"kočka &lt;3&gt;\" hint=\"../../audio/k&amp;.wav\" text=\"to je ta 'kočka'\" "
            "correct=\"true\" />\n"
            "  <item src=\"pes\" hint=\"\" text=\"\" correct=\"false\" />\n"
            "</choice>\n"
            "<choice type=\"images\" text=\"\" hint_type=\"images\">\n"
            "</choice>\n"
            "</choices>\n</game>");
        // The header block in the header editor's own form.
        zt::GameHeaderDialog header(QDir(TestEnv::freshDir(QStringLiteral("header"))));
        // The header's fields are set before its XML is taken, so the block carries an escaped "&"
        // and a margin of 5 in exactly the form its own editor writes.
        header.form()->header->setPlainText(QStringLiteral("Poslouchej & klikni"));
        header.form()->sbMarginBottom->setValue(5);
        const QString file = zt::gameConfigOpening(5) + body.arg(header.headerWidgetXml());
        QStringList messages;
        auto dialog = readText(file.toUtf8(), &messages);
        QCOMPARE(messages, QStringList());
        QCOMPARE(dialog->configXml(), file);
        QCOMPARE(dialog->levels().size(), 2);
        // In memory the text is unescaped, "&lt;3&gt;" having become "<3>", so the equal output
        // above comes from escaping again and not from passing the raw text through.
        QCOMPARE(dialog->levels().at(0).cards.at(0).source, QStringLiteral("kočka <3>"));
        QCOMPARE(dialog->model()->rowsInUse(), 2);
        QCOMPARE(dialog->model()->createdRows(), 2);
        QVERIFY(dialog->form()->cbShowHeader->isChecked());
        // The field is disabled for this file, yet its value 3 is still written, as the comparison
        // of the whole text has shown.
        QVERIFY(!dialog->form()->sbMinAnswers->isEnabled());
        QCOMPARE(dialog->form()->font->currentText(), QStringLiteral("Font \"X\""));
        // The colours show without alpha; an invalid box colour shows black.
        QCOMPARE(dialog->form()->btnBgColor->styleSheet(), QStringLiteral("background: #102030"));
        // "#7f040506" shows as "#040506". The empty colour of the next box shows as black on its
        // button only and is still written as "".
        QCOMPARE(dialog->form()->btnBoxBg[1]->styleSheet(), QStringLiteral("background: #040506"));
        QCOMPARE(dialog->form()->btnBoxBg[2]->styleSheet(), QStringLiteral("background: #000000"));
    }

    // A missing file: its message, and the values of a new game.
    void missingFile()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("missing")));
        auto boxes = boxRecorder();
        Game5Dialog dialog(folder, nullptr, true);
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        // After a missing file the boxes have the four colours of a new game, not the white that
        // completes a short list.
        QVERIFY(dialog.configXml().contains(QString::fromUtf8(kNewGraphics)));
    }

    // The file ends inside a level: what was read stays, and the boxes are
    // completed to four.
    void cutShort()
    {
        QStringList messages;
        // The level, the choices and the root are all left open here, while the graphics are
        // closed with a single box.
        auto dialog = readText("<game type=\"select\" font=\"Cut\"><graphics><box color=\"#ff111111\"/>"
                               "</graphics><choices><choice type=\"sounds\"><item src=\"a.wav\"/>",
                               &messages);
        // However many end tags are lacking, one message comes up.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(dialog->form()->font->currentText(), QStringLiteral("Cut"));
        // One box was read and three were added, and the next check shows that the read one stays
        // first.
        QCOMPARE(dialog->currentBoxes().size(), 4);
        QCOMPARE(dialog->currentBoxes().at(0).colour, QColor(0x11, 0x11, 0x11));
        QCOMPARE(dialog->levels().size(), 1);
        // The level counts although its end tag never came, together with the card read before the
        // end.
        QCOMPARE(dialog->levels().at(0).cards.size(), 1);
    }

    // A file that cannot be written keeps the dialog open with the message.
    // OK over a file read only in part asks "Přepsat konfiguraci?": "Ne"
    // leaves the file and the dialog, "Ano" writes what was read. A file read
    // whole, and a new game, are written without the question.
    void okOverAFileReadInPartAsks()
    {
        // The first level is complete, and the text breaks off inside the tag of the second
        // level's item.
        const QByteArray cut = "<game type=\"memory\"><choices><choice type=\"text\"><item src=\"A\"/></choice>"
                               "<choice type=\"text\"><item src=\"B\" <";
        const QDir folder(TestEnv::freshDir(QStringLiteral("inpart")));
        const QString path = folder.filePath(QStringLiteral("game5_config.xml"));
        writeFile(path, cut);
        auto boxes = boxRecorder();
        Game5Dialog dialog(folder, nullptr, true);
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Chyba")});
        // The recorder is taken away first, so that the question below is answered by the test's
        // own answerers.
        boxes.reset();
        dialog.show();
        // Declared outside the block because it is compared after the answerer has gone.
        QStringList asked;
        {
            ModalAnswerer no([&asked](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                asked << box->text();
                box->button(QMessageBox::No)->click();
            });
            dialog.form()->btnOk->click();
        }
        QCOMPARE(asked, QStringList{QStringLiteral("Přepsat konfiguraci?")});
        // The bytes are compared with the cut text itself, so even a harmless rewriting after "Ne"
        // would fail.
        QCOMPARE(readFile(path), cut);
        QVERIFY(dialog.isVisible());
        {
            // A new answerer for the second click, since the question is asked again as long as
            // the file has not been replaced.
            ModalAnswerer yes([](QWidget *modal) {
                qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Yes)->click();
            });
            dialog.form()->btnOk->click();
            QCOMPARE(yes.answered(), 1);
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QString::fromUtf8(readFile(path)).contains(QStringLiteral("<item src=\"A\"")));

        // Read whole: no question.
        auto whole = readText("<game type=\"memory\"/>");
        whole->show();
        {
            // If a question did come up, rejecting it would close it, and the count below would
            // fail instead of the test waiting on the box.
            ModalAnswerer none([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            whole->form()->btnOk->click();
            QCOMPARE(none.answered(), 0);
        }
        QCOMPARE(whole->result(), int(QDialog::Accepted));
    }

    void writeFailureKeepsTheDialog()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("fail")));
        // A folder takes the name of the configuration file, so the file cannot be opened for
        // writing whatever rights the test runs with. The folder inside keeps it from being empty,
        // so it cannot simply be removed or replaced either.
        QVERIFY(folder.mkpath(QStringLiteral("game5_config.xml/inside")));
        // Started as a new game, so nothing tries to read that folder and no question about
        // overwriting comes before the write.
        Game5Dialog dialog(folder, nullptr, false);
        configfiles::okKeepsTheDialogOnWriteFailure(dialog, dialog.form()->btnOk);
    }

    // The configurator that game 5's icons, items and web items run reads the
    // file before it shows; run from the icon it stands over the main window.
    void registeredConfigurator()
    {
        // The game classes have to be registered before gameClassOf() can find the one for this
        // path.
        zt::installGameItems();
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        // The window is a local object, so the global pointer to it is cleared on every way out,
        // including the early return of a failed check. The guard is declared after the window and
        // therefore runs before the window is destroyed.
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        QWidget *parent = nullptr;
        const QDir folder(TestEnv::freshDir(QStringLiteral("registered")));
        const QString path = folder.filePath(QStringLiteral("game5_config.xml"));
        writeFile(path, "<game type=\"memory\"><choices><choice type=\"text\"><item src=\"A\"/></choice>"
                        "</choices></game>");
        const zt::GameClass *game = zt::gameClassOf(path);
        QVERIFY(game && game->configurator && game->pageItem);
        // No real count is -1, so the check below also fails if the dialog never came up.
        int levels = -1;
        bool memory = false;
        // The configurator returns only after its dialog has closed, so what is to be checked is
        // copied out while the dialog is open, and Cancel then ends it.
        ModalAnswerer closing([&](QWidget *modal) {
            auto *dialog = qobject_cast<Game5Dialog *>(modal);
            QVERIFY(dialog);
            levels = dialog->levels().size();
            memory = dialog->form()->rbMemory->isChecked();
            parent = dialog->parentWidget();
            dialog->form()->btnCancel->click();
        });
        // The parent passed is null, and the main window set above has to take its place as the
        // dialog's parent.
        QCOMPARE(game->configurator(path, nullptr), int(QDialog::Rejected));
        QCOMPARE(levels, 1);
        QVERIFY(memory);
        QCOMPARE(parent, &mainWindow);
    }
};

// The test class with Q_OBJECT is declared in this source file, so its moc output is included at
// the end, where the class is already known.
ZT_TEST_MAIN(TestGame5Config)
#include "tst_game5config.moc"

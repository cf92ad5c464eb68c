// The configurators of the games on their common frame: the file's opening,
// the header block and its editor, the numbers game's file, and the messages
// of files that cannot be read or written.

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/helppagehook.h"
#include "common/dialogs/modaldialogs.h"
#include "games/items/gameclasses.h"
#include "templates/frame/gameconfigxml.h"
#include "games/numbers/game9dialog.h"
#include "templates/header/gameheaderdialog.h"
#include "templates/header/gameheaderform.h"
#include "support/testenv.h"
#include "configfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTranslator>
#include <QXmlStreamReader>
#include <memory>

using zt::Game9Dialog;
using zt::GameHeaderDialog;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;
using configfiles::boxRecorder;
using configfiles::readFile;
using configfiles::writeFile;

namespace {

// Stands before the root's attributes and ends in three spaces, so that the attribute text can be
// joined on directly. newGameFile compares a saved file with it character by character, so the
// line feeds and spaces count; keptPlaceStays uses it as input.
const QString kOpening = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
    "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game9.xsd\"\n"
    "   ");

// The block of an editor nobody has touched. The sound sizes equal the font size of their line, 64
// for the heading and 48 for the task. The empty line at the end belongs to the block, so the
// root's end tag follows it directly.
const QString kNewHeader = QStringLiteral(
    "<header-widget margin-bottom=\"0\">\n"
    "  <header sound=\"\" sound-width=\"64\" sound-height=\"64\" font=\"Arial\" font-size=\"64\" "
    "color=\"#000000\"></header>\n"
    "  <todo sound=\"\" sound-width=\"48\" sound-height=\"48\" font=\"Arial\" font-size=\"48\" "
    "color=\"#000000\"></todo>\n"
    "</header-widget>\n\n");

// A configuration of game 9 with the root's attributes and children.
QByteArray game9File(const QString &attributes, const QString &children = QString())
{
    // The attributes are pasted in as they stand, so a caller can pass reversed, oversized or
    // non-numeric values. Without children the end tag comes right after the line feed of the
    // root's tag.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game ") + attributes + QStringLiteral(">\n")
            + children + QStringLiteral("</game>"))
        .toUtf8();
}

// Reads a header block text into an editor.
void readBlock(GameHeaderDialog &editor, const QString &xml)
{
    QXmlStreamReader reader(xml);
    // readHeaderWidget works on the element the reader stands on, so the reader is first moved
    // past the document's start to the first start element. atEnd() ends the loop for a text
    // without one.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
    }
    editor.readHeaderWidget(reader);
}

// A translation that answers only texts of one context, marked.
class ContextTranslator : public QTranslator {
public:
    explicit ContextTranslator(const char *context) : m_context(context) {}
    // A translator without a loaded file counts as empty, and installTranslator() returns false
    // for an empty one; formTranslationContexts verifies that return value.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no answer, and the source text is then
        // shown. A text with the « in front therefore proves that it was looked up under this
        // context.
        return m_context == context ? QStringLiteral("«") + QString::fromUtf8(source) : QString();
    }

private:
    // Kept as a QByteArray so that the comparison with the context Qt passes goes by content, not
    // by pointer.
    QByteArray m_context;
};

} // namespace

// The tests mostly work on a folder of their own: a dialog built on it reads an existing file in
// its constructor, saveConfig writes it, and a second dialog shows what was really stored. Message
// boxes and sub-dialogs are modal, so a box recorder or a ModalAnswerer has to be in place before
// the step that opens them.
class TestGameConfig : public QObject {
    Q_OBJECT

private slots:
    // A new game saved at once: the opening, the range 0 to 10 and whole
    // numbers, no header, and no line feed after the end tag.
    void newGameFile()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("new")));
        Game9Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(dialog.configPath(), folder.filePath(QStringLiteral("game9_config.xml")));
        // Its one command button is "Ok"; Escape closes it and writes nothing.
        QStringList buttons;
        // Direct children only: buttons deeper in the widget tree, such as those inside a child
        // dialog, would otherwise join the list. The comparison below also fixes the order of the
        // two.
        for (QPushButton *button : dialog.findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
            buttons << button->text();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Záhlaví"), QStringLiteral("Ok")}));
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Checked before the save below, which creates the file; after it the check could no
        // longer tell whether Escape had written anything.
        QVERIFY(!QFile::exists(dialog.configPath()));
        QVERIFY(dialog.saveConfig());
        QCOMPARE(QString::fromUtf8(readFile(dialog.configPath())),
                 kOpening + QStringLiteral("version=\"2\" start=\"0\" end=\"10\" counter-labels=\"numbers\">\n\n</game>"));
    }

    // Each style writes its pair of labels and reads back as the same style.
    void styles_data()
    {
        // The style is the index in cbStyle, so reordering the combo box changes the meaning of
        // these numbers. The labels start with a space because they are joined straight onto the
        // attributes before them. Style 0 is the one that writes no card-labels.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("labels");
        QTest::newRow("whole numbers") << 0 << QStringLiteral(" counter-labels=\"numbers\"");
        QTest::newRow("tenths") << 1 << QStringLiteral(" counter-labels=\"floats\" card-labels=\"floats\"");
        QTest::newRow("percent") << 2 << QStringLiteral(" counter-labels=\"floats\" card-labels=\"percent\"");
        QTest::newRow("tenth fractions") << 3
                                         << QStringLiteral(" counter-labels=\"floats\" card-labels=\"fractions10\"");
        QTest::newRow("fractions") << 4 << QStringLiteral(" counter-labels=\"floats\" card-labels=\"fractions\"");
    }
    void styles()
    {
        QFETCH(int, style);
        QFETCH(QString, labels);
        const QDir folder(TestEnv::freshDir(QStringLiteral("style")));
        {
            // The first dialog is gone before the second is built, so the index compared at the
            // end can have come only through the file.
            Game9Dialog dialog(folder, nullptr);
            dialog.form()->cbStyle->setCurrentIndex(style);
            QCOMPARE(dialog.styleAttributes(), labels);
            QVERIFY(dialog.saveConfig());
        }
        Game9Dialog again(folder, nullptr);
        QCOMPARE(again.form()->cbStyle->currentIndex(), style);
    }

    // The reading rules of the root's attributes.
    void reading_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("style");
        // Without an end the number is a count from the start: 5 + 20 = 25.
        QTest::newRow("number gives the end") << "start=\"5\" number=\"20\"" << 5 << 25 << 0;
        // The sum is limited, not refused: 9000 + 5000 = 14000 becomes 9999.
        QTest::newRow("number limited") << "start=\"9000\" number=\"5000\"" << 9000 << 9999 << 0;
        // The number itself is not cut to 9999 before it is added: -9999 + 15000 = 5001, where a
        // number cut first would give 0.
        QTest::newRow("number beyond the range") << "start=\"-9999\" number=\"15000\"" << -9999 << 5001 << 0;
        // An end that is present wins over the number: 4, not 1 + 50 = 51.
        QTest::newRow("end before number") << "start=\"1\" end=\"4\" number=\"50\"" << 1 << 4 << 0;
        // The two ends are neither swapped nor pulled together, so the form can show a start above
        // its end.
        QTest::newRow("reversed range kept") << "start=\"7\" end=\"3\"" << 7 << 3 << 0;
        // A start below the range is raised to -9999. An end that is no number reads as 0, unlike
        // a missing end, which gives the 10 seen in the rows below.
        QTest::newRow("limited below") << "start=\"-20000\" end=\"x\"" << -9999 << 0 << 0;
        // The comparison minds capitals: "Floats" is not "floats", so the style falls back to 0
        // and the card-labels beside it have no effect.
        QTest::newRow("capital Floats") << "counter-labels=\"Floats\" card-labels=\"percent\"" << 0 << 10 << 0;
        // card-labels matter together with floating counters; beside "numbers" the percent is
        // passed over and the style stays 0.
        QTest::newRow("numbers with percent") << "counter-labels=\"numbers\" card-labels=\"percent\"" << 0 << 10
                                              << 0;
        // Floats without card-labels read as style 1, although saving that style writes both
        // attributes.
        QTest::newRow("floats alone") << "counter-labels=\"floats\"" << 0 << 10 << 1;
    }
    void reading()
    {
        QFETCH(QString, attributes);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, style);
        const QDir folder(TestEnv::freshDir(QStringLiteral("read")));
        // Written before the dialog is built, because the constructor does the reading; this test
        // never calls loadConfig itself.
        writeFile(folder.filePath(QStringLiteral("game9_config.xml")), game9File(attributes));
        Game9Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.form()->sbMin->value(), start);
        QCOMPARE(dialog.form()->sbMax->value(), end);
        QCOMPARE(dialog.form()->cbStyle->currentIndex(), style);
    }

    // A new editor's block, and the block after the root's empty line.
    void headerBlock()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("header")));
        Game9Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.headerDialog()->headerWidgetXml(), kNewHeader);
        dialog.form()->cbShowHeader->setChecked(true);
        // The block follows the empty line after the root's tag and runs right up to the end tag,
        // with no separator of its own beyond the one kNewHeader ends with.
        QVERIFY(dialog.configXml().endsWith(QStringLiteral("counter-labels=\"numbers\">\n\n") + kNewHeader
                                            + QStringLiteral("</game>")));
        QVERIFY(dialog.saveConfig());
        // Read back, the box is checked; unchecked, the block goes.
        Game9Dialog again(folder, nullptr);
        // The checked state is not stored as an attribute; finding the block in the file is what
        // checks the box. Unchecking it is enough to leave the block out of the next text.
        QVERIFY(again.form()->cbShowHeader->isChecked());
        again.form()->cbShowHeader->setChecked(false);
        QVERIFY(!again.configXml().contains(QLatin1String("header-widget")));
    }

    // Closing the header editor checks the box.
    void headerButtonChecksTheBox()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("button")));
        Game9Dialog dialog(folder, nullptr);
        // Set up before the click on btnHeader, since that click does not return while the editor
        // is open. The checks in the lambda run inside it, and closing the editor through btnOk
        // lets the click return.
        ModalAnswerer closer([](QWidget *modal) {
            auto *editor = qobject_cast<GameHeaderDialog *>(modal);
            QVERIFY(editor);
            QCOMPARE(editor->windowTitle(), QStringLiteral("Nastavení záhlaví"));
            QCOMPARE(editor->form()->lbSndHeaderInfo->text(), QStringLiteral("0 - velikost podle písma"));
            QVERIFY(!editor->form()->lbSndHeaderInfo->isEnabled());
            // Buttons without a text are left out of the count, so that one closing button remains
            // and the editor offers no separate way to cancel by text.
            const QList<QPushButton *> texts = editor->findChildren<QPushButton *>();
            int named = 0;
            for (QPushButton *b : texts)
                named += b->text().isEmpty() ? 0 : 1;
            QCOMPARE(named, 1);
            QCOMPARE(editor->form()->btnOk->text(), QStringLiteral("Zavřít"));
            editor->form()->btnOk->click();
        });
        dialog.form()->btnHeader->click();
        // Without this count a click that opened no editor would pass over the checks in the
        // lambda unnoticed.
        QCOMPARE(closer.answered(), 1);
        QVERIFY(dialog.form()->cbShowHeader->isChecked());
        QVERIFY(dialog.configXml().contains(kNewHeader));
    }

    // The reading fallbacks of the block and what is written back.
    void headerFallbacks_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("written");
        // The sound height is 0 in each row, which stands for "as large as the font": it is
        // written back as 30 where the font size is 30, and as 64 where it is 64.
        const QString line =
            QStringLiteral("<header sound=\"s.mp3\" sound-width=\"%1\" sound-height=\"0\" font=\"Arial\" "
                           "font-size=\"%2\" color=\"%3\">T</header>");
        auto block = [&line](const QString &margin, const QString &width, const QString &size, const QString &colour) {
            // The margin and the heading are filled in separately and joined afterwards, since
            // both texts use %1 for their first value.
            return QStringLiteral("<header-widget margin-bottom=\"%1\">").arg(margin)
                   + line.arg(width, size, colour) + QStringLiteral("</header-widget>");
        };
        // A margin below zero becomes 0, while the width and font size within range pass
        // unchanged.
        QTest::newRow("negative margin") << block("-3", "10", "30", "#ff0000")
                                         << "<header-widget margin-bottom=\"0\">\n  <header sound=\"s.mp3\" "
                                            "sound-width=\"10\" sound-height=\"30\" font=\"Arial\" font-size=\"30\" "
                                            "color=\"#ff0000\">T</header>";
        // Three rules at once: the width 12000 is cut to 9999, a font size of 0 leaves the
        // editor's 64 and the sound height follows it, and the colour loses its leading alpha
        // pair, #80102030 becoming #102030.
        QTest::newRow("zero font size keeps 64")
            << block("5", "12000", "0", "#80102030")
            << "<header-widget margin-bottom=\"5\">\n  <header sound=\"s.mp3\" sound-width=\"9999\" "
               "sound-height=\"64\" font=\"Arial\" font-size=\"64\" color=\"#102030\">T</header>";
        // A negative font size is treated like 0 and leaves 64, a width that is no number comes
        // out as 64, and a colour Qt does not know ends as black.
        QTest::newRow("unknown colour") << block("1", "x", "-4", "nocolour")
                                        << "<header-widget margin-bottom=\"1\">\n  <header sound=\"s.mp3\" "
                                           "sound-width=\"64\" sound-height=\"64\" font=\"Arial\" font-size=\"64\" "
                                           "color=\"#000000\">T</header>";
    }
    void headerFallbacks()
    {
        QFETCH(QString, block);
        QFETCH(QString, written);
        // A new editor for each row, because rejected values fall back to what the editor holds;
        // one shared between rows would carry the last row's font and colour over.
        GameHeaderDialog editor(QDir(TestEnv::freshDir(QStringLiteral("fallbacks"))));
        readBlock(editor, block);
        // Only the beginning is compared: the task line, which the blocks here do not contain,
        // follows with the editor's own values.
        QVERIFY2(editor.headerWidgetXml().startsWith(written), qPrintable(editor.headerWidgetXml()));
    }

    // A block with only its task line keeps the heading as it was, and a
    // child of another name is passed over without a word; any element but
    // the block is left where the reader stands.
    void headerPartialBlocks()
    {
        GameHeaderDialog editor(QDir(TestEnv::freshDir(QStringLiteral("partial"))));
        // Set beforehand so that a heading emptied by the reading would be noticed; an untouched
        // editor could not show the difference.
        editor.form()->header->setPlainText(QStringLiteral("Nadpis"));
        auto boxes = boxRecorder();
        // The unknown child has a child of its own, so it has to be skipped up to its own end tag
        // for the reading to reach the task line after it.
        readBlock(editor, QStringLiteral("<header-widget margin-bottom=\"4\"><sound a=\"1\"><x/></sound>"
                                         "<todo font=\"Serif\" font-size=\"20\">Úkol</todo></header-widget>"));
        QVERIFY(boxes->texts().isEmpty());
        QCOMPARE(editor.form()->header->toPlainText(), QStringLiteral("Nadpis"));
        QCOMPARE(editor.headerFont().pixelSize(), 64);
        QCOMPARE(editor.form()->todo->toPlainText(), QStringLiteral("Úkol"));
        QCOMPARE(editor.todoFont().family(), QStringLiteral("Serif"));
        QCOMPARE(editor.form()->sbMarginBottom->value(), 4);

        // An element with the name of the block's heading, but outside a block, and with a margin
        // that must not be taken over. The two calls below step to the root and then onto it.
        QXmlStreamReader reader(QStringLiteral("<game><header margin-bottom=\"9\">T</header></game>"));
        reader.readNextStartElement();
        reader.readNextStartElement();
        editor.readHeaderWidget(reader);
        // The reader has not moved, so a caller can still handle the element itself. The margin of
        // 4 and the heading below are those left from the block read before.
        QVERIFY(reader.isStartElement());
        QCOMPARE(reader.name(), QLatin1String("header"));
        QCOMPARE(editor.form()->sbMarginBottom->value(), 4);
        QCOMPARE(editor.form()->header->toPlainText(), QStringLiteral("Nadpis"));
    }

    // Texts with markup characters, control characters and line feeds.
    void headerTexts()
    {
        GameHeaderDialog editor(QDir(TestEnv::freshDir(QStringLiteral("texts"))));
        const QString text = QStringLiteral("a & <b> \"c\" 'd'\nsecond\nthird");
        editor.form()->header->setPlainText(text);
        // The tab has to be written as a character reference: an XML reader turns a plain tab
        // inside an attribute into a space, and the name would not come back as it was.
        editor.form()->sndTodo->setText(QStringLiteral("zvuk \"&\"\t.mp3"));
        // XML 1.0 does not allow the character 1, even as a reference. It is dropped on writing,
        // so the text returns as "xy" and the file stays readable.
        editor.form()->todo->setPlainText(QStringLiteral("x\x01y"));
        const QString xml = editor.headerWidgetXml();
        // Quotes are escaped in element text as well, while apostrophes and line feeds go out as
        // they are.
        QVERIFY(xml.contains(QStringLiteral(">a &amp; &lt;b&gt; &quot;c&quot; 'd'\nsecond\nthird</header>")));
        QVERIFY(xml.contains(QStringLiteral("sound=\"zvuk &quot;&amp;&quot;&#9;.mp3\"")));
        GameHeaderDialog back(QDir(TestEnv::freshDir(QStringLiteral("texts2"))));
        readBlock(back, xml);
        QCOMPARE(back.form()->header->toPlainText(), text);
        QCOMPARE(back.form()->sndTodo->text(), QStringLiteral("zvuk \"&\"\t.mp3"));
        QCOMPARE(back.form()->todo->toPlainText(), QStringLiteral("xy"));
        // The preview shows the font at half its size: 64 pixels give 32.
        QCOMPARE(back.form()->header->styleSheet(),
                 QStringLiteral("font-family:Arial;font-size:32px;color:#000000;"));
    }

    // The previews of a new editor, and 20 points in the font dialog as 20 pixels.
    void headerEditorFonts()
    {
        GameHeaderDialog editor(QDir(TestEnv::freshDir(QStringLiteral("fonts"))));
        QCOMPARE(editor.form()->header->styleSheet(),
                 QStringLiteral("font-family:Arial;font-size:32px;color:#000000;"));
        QCOMPARE(editor.form()->todo->styleSheet(), QStringLiteral("font-family:Arial;font-size:24px;color:#000000;"));
        // Takes the place of the real font dialog, which would wait for a user. The lambda accepts
        // at once, with a font whose size is given in points and which therefore has no pixel size
        // of its own.
        zt::setFontDialogRunner([](bool *ok, const QFont &initial, QWidget *, const QString &, bool, bool, bool, bool) {
            QFont chosen = initial;
            chosen.setPointSize(20);
            *ok = true;
            return chosen;
        });
        editor.form()->headerFontSel->click();
        // The runner is shared state outside the editor, so the lambda is taken out again before
        // the other tests run.
        zt::setFontDialogRunner(zt::FontDialogRunner());
        // The number of points is taken over as pixels without converting by the screen's
        // resolution; the preview then halves it to 10.
        QCOMPARE(editor.headerFont().pixelSize(), 20);
        QCOMPARE(editor.form()->header->styleSheet(),
                 QStringLiteral("font-family:Arial;font-size:10px;color:#000000;"));
        QFont odd(QStringLiteral("Arial"));
        odd.setPixelSize(25);
        // Halving does not round: 25 / 2 is written as 12.5px.
        QCOMPARE(GameHeaderDialog::previewStyle(odd, Qt::red), QStringLiteral("font-family:Arial;font-size:12.5px;color:#ff0000;"));
    }

    // A missing file, an unknown element never closed, a nested element of
    // the same name, a malformed file and a file too large.
    void loadFailures_data()
    {
        // An empty byte array stands for no file at all, and an empty message for a reading
        // without any box. The start shows how much of the file was still used.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("start");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.") << 0;
        // The root's attributes are taken before its children are read, so the start of 3 holds
        // although the element after it never ends.
        QTest::newRow("never closed")
            << QByteArray("<game start=\"3\"><extra><b/>")
            << QStringLiteral("Nenalezen ukončovací tag /extra.") << 3;
        // The inner x must not end the skipping of the outer one. If it did, the header-widget
        // would be taken for the root's own block and the header box would be checked.
        QTest::newRow("nested same name, then header")
            << game9File(QStringLiteral("start=\"4\""),
                         QStringLiteral("<x><x></x><header-widget/></x>")) << QString() << 4;
        // The root's tag takes 16 characters and <a> three more, so the wrong end tag fills 20 to
        // 23, the column named in the message.
        QTest::newRow("malformed after the root")
            << QByteArray("<game start=\"6\"><a></b></game>")
            << QStringLiteral("Konfigurace byla načtena jen zčásti: chyba na řádku 1, sloupci 23.") << 6;
        // Nested roots are read in turn, each start replacing the one before, up to a limit: the
        // eighth still sets 2, the ninth with its 8 is no longer read.
        QTest::newRow("nested games too deep")
            << QByteArray("<game><game><game><game><game><game><game><game start=\"2\"><game start=\"8\">")
            << QStringLiteral("Konfigurace byla načtena jen zčásti") << 2;
        // Ten bytes above the limit; the file exists, but the message is the same as for a missing
        // one.
        QTest::newRow("too large") << QByteArray(int(Game9Dialog::maxConfigSize) + 10, ' ')
                                   << QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.") << 0;
    }
    void loadFailures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(int, start);
        const QDir folder(TestEnv::freshDir(QStringLiteral("failures")));
        if (!bytes.isEmpty())
            writeFile(folder.filePath(QStringLiteral("game9_config.xml")), bytes);
        // An existing file is read by the constructor; a missing one by hand.
        auto boxes = boxRecorder();
        // The recorder has to exist by now, since an existing file is read, and its message shown,
        // while the dialog is being built.
        Game9Dialog dialog(folder, nullptr);
        if (bytes.isEmpty())
            dialog.loadConfig();
        // For the missing file this also shows that the constructor stayed silent: a message there
        // and another from loadConfig would make two.
        QCOMPARE(boxes->texts().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(boxes->titles().value(0), QStringLiteral("Chyba"));
            QVERIFY2(boxes->texts().value(0).startsWith(message), qPrintable(boxes->texts().value(0)));
        }
        QCOMPARE(dialog.form()->sbMin->value(), start);
        QVERIFY(!dialog.form()->cbShowHeader->isChecked());
    }

    // The place "Změnit na symbol" kept in the file stays through the
    // configurator's save; a file without one gets none.
    void keptPlaceStays()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("kept")));
        const QString path = folder.filePath(QStringLiteral("game9_config.xml"));
        writeFile(path, kOpening.toUtf8() + "version=\"2\" start=\"1\" end=\"5\">\n"
                                            "<geometry width=\"800\" height=\"600\" left=\"100\" top=\"-5\"/>\n</game>");
        {
            Game9Dialog dialog(folder, nullptr);
            // Changed so that the text read back proves a real rewrite; an untouched file would
            // hold the geometry line anyway.
            dialog.form()->sbMax->setValue(7);
            QVERIFY(dialog.saveConfig());
        }
        QString text = QString::fromUtf8(readFile(path));
        QVERIFY2(text.contains(QStringLiteral("end=\"7\"")), qPrintable(text));
        // The line is written back with its attributes unchanged, directly before the end tag,
        // even with the negative top.
        QVERIFY2(text.endsWith(QStringLiteral("\n<geometry width=\"800\" height=\"600\" left=\"100\" top=\"-5\"/>\n</game>")),
                 qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("<geometry")), 1);
        // Saved again: still one.
        {
            // This dialog reads a file the configurator wrote itself, where adding the line
            // without recognising the one already there would double it.
            Game9Dialog dialog(folder, nullptr);
            QVERIFY(dialog.saveConfig());
        }
        QCOMPARE(QString::fromUtf8(readFile(path)).count(QStringLiteral("<geometry")), 1);

        const QDir plain(TestEnv::freshDir(QStringLiteral("plain")));
        Game9Dialog fresh(plain, nullptr);
        QVERIFY(fresh.saveConfig());
        QVERIFY(!QString::fromUtf8(readFile(fresh.configPath())).contains(QStringLiteral("geometry")));
    }

    // OK over a file read only in part asks first: "Ne" keeps the dialog and
    // the file, "Ano" writes the file and closes.
    void partlyReadAsksBeforeOverwriting()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("partly")));
        const QString path = folder.filePath(QStringLiteral("game9_config.xml"));
        // The reading stops at </b>, so the element after it is never seen and a save would lose
        // it; that is what the question protects.
        const QByteArray broken("<game start=\"6\"><a></b><later/></game>");
        writeFile(path, broken);
        // Held by pointer because the dialog is built while the recorder catches its message, but
        // must outlive it: the question later has to reach the ModalAnswerer.
        std::unique_ptr<Game9Dialog> dialog;
        {
            auto boxes = boxRecorder();
            dialog.reset(new Game9Dialog(folder, nullptr));
            QVERIFY(boxes->texts().value(0).startsWith(QStringLiteral("Konfigurace byla načtena jen zčásti")));
        }
        dialog->show();
        // "Ne" has to come first: it leaves the dialog open, so the second round can click the
        // same button again and end it with "Ano".
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            QString question;
            ModalAnswerer reply([&](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                question = box->windowTitle() + QLatin1Char('|') + box->text();
                box->button(answer)->click();
            });
            dialog->form()->btnOk->click();
            // The question is emptied for each round, so a click that asked nothing fails here.
            QCOMPARE(question, dialog->windowTitle() + QStringLiteral("|Přepsat konfiguraci?"));
            if (answer == QMessageBox::No) {
                QCOMPARE(readFile(path), broken);
                QVERIFY(dialog->isVisible());
            }
        }
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // What was read before the break is kept in the new file; the broken elements are not.
        QVERIFY(readFile(path).contains("start=\"6\""));
        QVERIFY(!readFile(path).contains("<a>"));
    }

    // A file that cannot be written keeps the dialog open with the message.
    void writeFailureKeepsTheDialog()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("unwritable")));
        // Built before the folder of that name exists, so its constructor meets no file there and
        // the failure comes from the writing alone.
        Game9Dialog dialog(folder, nullptr);
        // A folder where the file should be cannot be replaced by a file.
        QVERIFY(folder.mkpath(QStringLiteral("game9_config.xml/inside")));
        dialog.show();
        auto boxes = boxRecorder();
        dialog.form()->btnOk->click();
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        // The reason follows on its own line and differs between systems, so only the part before
        // it and the closing full stop are compared.
        QVERIFY(boxes->texts().value(0).startsWith(QStringLiteral("Nelze zapsat soubor ")
                                                   + QDir::toNativeSeparators(dialog.configPath())
                                                   + QStringLiteral(":\n")));
        QVERIFY(boxes->texts().value(0).endsWith(QLatin1Char('.')));
        QVERIFY(dialog.isVisible());
        // 0 is what a dialog returns before it is closed, but also the value of Rejected, hence
        // the check of its visibility as well.
        QCOMPARE(dialog.result(), 0);
        // The failed write has not cleared away what stood in its place.
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("game9_config.xml/inside"))).isDir());
    }

    // From the game's icon the configurator stands over the main window and
    // shows the file; a file gone missing is told, and the form's defaults show.
    void fromTheIcon()
    {
        zt::installGameItems();
        const QDir folder(TestEnv::freshDir(QStringLiteral("icon")));
        const QString path = folder.filePath(QStringLiteral("game9_config.xml"));
        // Looked up before the file is written: the path alone decides the class.
        const zt::GameClass *game = zt::gameClassOf(path);
        QVERIFY(game && game->configurator);
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        // The window is local, so the pointer to it must go even when a failed check leaves the
        // test early. Declared after the window, the guard runs before the window is destroyed.
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        writeFile(path, game9File(QStringLiteral("start=\"3\" end=\"8\"")));
        for (const bool present : {true, false}) {
            if (!present)
                QVERIFY(QFile::remove(path));
            QWidget *parent = nullptr;
            int start = -1;
            // Without the file a message box comes as well as the configurator, so the answerer
            // tells the two apart. The parent and start are read while the dialog is still open,
            // since configurator() returns just a number.
            ModalAnswerer answer([&parent, &start](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    box->accept();
                } else if (auto *dialog = qobject_cast<Game9Dialog *>(modal)) {
                    parent = dialog->parentWidget();
                    start = dialog->form()->sbMin->value();
                    dialog->reject();
                }
            });
            // One answer would not do for the round without the file, where two modal windows have
            // to be closed.
            answer.setRepeat(true);
            QCOMPARE(game->configurator(path, nullptr), 0);
            QCOMPARE(parent, &mainWindow);
            QCOMPARE(start, present ? 3 : 0);
            QCOMPARE(answer.texts().filter(QStringLiteral("Konfiguraci se nepodařilo")).size(), present ? 0 : 1);
        }
    }

    // The configurators of the other games run for a game item or an icon
    // stand over the main window too.
    void configuratorsOverTheMainWindow_data()
    {
        QTest::addColumn<int>("game");
        // Game 7 from its game stands over the window in front instead.
        for (const int game : {5, 6, 8, 10, 11})
            QTest::newRow(qPrintable(QStringLiteral("game %1").arg(game))) << game;
    }
    void configuratorsOverTheMainWindow()
    {
        QFETCH(int, game);
        zt::installGameItems();
        const QDir folder(TestEnv::freshDir(QStringLiteral("over")));
        // No file is written at this path; a box telling so would be accepted below, and the
        // configurator is judged by its parent alone.
        const QString path = folder.filePath(QStringLiteral("game%1_config.xml").arg(game));
        const zt::GameClass *gameClass = zt::gameClassOf(path);
        QVERIFY(gameClass && gameClass->configurator);
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        QWidget *parent = nullptr;
        ModalAnswerer answer([&parent](QWidget *modal) {
            // Asked first because a QMessageBox is a QDialog too: the cast below would match it
            // and take the box's parent for the configurator's.
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                box->accept();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                // The first dialog counts; one opened after it does not replace the parent.
                if (!parent)
                    parent = dialog->parentWidget();
                dialog->reject();
            }
        });
        answer.setRepeat(true);
        QCOMPARE(gameClass->configurator(path, nullptr), 0);
        QCOMPARE(parent, &mainWindow);
    }

    // The forms' texts are translated under the dialogs' own names.
    void formTranslationContexts()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("contexts")));
        for (const char *context : {"Game9Dialog", "GameHeaderDialog"}) {
            // Installed just while the dialog is built, as the forms take their texts then. One
            // context is answered in each round, so a text looked up under the other dialog's name
            // would show up with or without its mark on the wrong side.
            ContextTranslator translator(context);
            QVERIFY(QCoreApplication::installTranslator(&translator));
            Game9Dialog dialog(folder, nullptr);
            QCoreApplication::removeTranslator(&translator);
            const bool numbers = QByteArray(context) == "Game9Dialog";
            QCOMPARE(dialog.windowTitle(), numbers ? QStringLiteral("«Dialog") : QStringLiteral("Dialog"));
            QCOMPARE(dialog.form()->cbStyle->itemText(4),
                     numbers ? QStringLiteral("«Desetiny / Zlomky (n/x)") : QStringLiteral("Desetiny / Zlomky (n/x)"));
            QCOMPARE(dialog.headerDialog()->windowTitle(),
                     numbers ? QStringLiteral("Nastavení záhlaví") : QStringLiteral("«Nastavení záhlaví"));
        }
    }

    // F1 opens the configurator's help page, and the editor's.
    void helpPages()
    {
        QStringList pages;
        // The handler writes into a local list, so it is replaced again before the list goes out
        // of scope.
        zt::setHelpPageHandler([&pages](const QString &page) { pages << page; });
        const QDir folder(TestEnv::freshDir(QStringLiteral("help")));
        Game9Dialog dialog(folder, nullptr);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_F1);
        dialog.headerDialog()->show();
        QTest::keyClick(dialog.headerDialog(), Qt::Key_F1);
        zt::setHelpPageHandler(zt::HelpPageHandler());
        // Two entries for two key presses: F1 in the editor opens its own page and does not open
        // the configurator's again.
        QCOMPARE(pages, (QStringList{QStringLiteral("pages/insgame9cfg.html"), QStringLiteral("pages/insgameheader.html")}));
    }
};

// The moc file is included below because the test class, with its Q_OBJECT, is declared in a
// source file and not in a header.
ZT_TEST_MAIN(TestGameConfig)
#include "tst_gameconfig.moc"

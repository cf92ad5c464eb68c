// game6_config.xml of the fill-in game's configurator: the file of a new game
// on a 1024 x 768 page, the gaps and their codes, the line ends of the texts,
// the reading of every element and its faults, and the mends of the format.

#include "common/dialogs/modaldialogs.h"
#include "document/scrivofile.h"
#include "games/fillin/game6dialog.h"
#include "games/items/gameclasses.h"
#include "support/testenv.h"
#include "configfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

using zt::Game6Dialog;
using zt::Game6Option;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

using configfiles::boxRecorder;
using configfiles::readFile;
using configfiles::writeFile;

namespace {

// The gaps of an editor: each run of an anchor as "text@number".
QStringList shownGaps(QTextEdit *editor)
{
    // A fragment is a run of characters with one format, so neighbouring gaps with different
    // numbers stay separate entries, while a gap whose characters differ in format would show up
    // as two. The check for the underline adds a suffix rather than skipping the run, so a failed
    // comparison tells what is wrong with it.
    QStringList gaps;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // A gap is underlined.
            if (format.isAnchor())
                gaps << it.fragment().text() + QLatin1Char('@') + format.anchorHref()
                            + (format.fontUnderline() ? QString() : QStringLiteral(" (not underlined)"));
        }
    return gaps;
}

// The root carries no attributes here; a test that needs some puts a second game element into the
// body, or writes its file without this helper.
QString fileText(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game>") + body + QStringLiteral("</game>");
}

} // namespace

// The tests share one current document and otherwise keep apart: those that write or read a file
// do so in a fresh folder of their own. Most follow one pattern: fill or load a dialog, then
// compare its widgets, its configXml() or the boxes it raised.
class TestGame6Config : public QObject {
    Q_OBJECT

private:
    // Owned here for the whole run, while setCurrentDocument() is handed only the raw pointer.
    // That pointer has to be cleared before this object goes.
    std::unique_ptr<zt::ScrivoFile> m_document;

    // A dialog on a fresh folder reading that body inside the root.
    std::unique_ptr<Game6Dialog> readBody(const QString &body, QStringList *messages = nullptr)
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("read")));
        writeFile(folder.filePath(QStringLiteral("game6_config.xml")), fileText(body).toUtf8());
        // The recorder must exist before loadConfig(), so that a message raised while reading is
        // answered and its text kept. It ends with this function, so boxes the dialog raises later
        // are the caller's to catch.
        auto boxes = boxRecorder();
        std::unique_ptr<Game6Dialog> dialog(new Game6Dialog(folder, nullptr));
        dialog->loadConfig();
        // A caller that passes no list is not told of messages; tests that care about them have to
        // ask.
        if (messages)
            *messages = boxes->texts();
        return dialog;
    }

    // The content of the first text element of the dialog's file.
    static QString firstText(const Game6Dialog &dialog)
    {
        // Cuts the raw XML, so entities stay escaped in the result. The 6 is the length of the
        // opening tag: in "<text>ab</text>" start is 0 and end is 8, which leaves mid(6, 2), "ab".
        // A null string comes back when the file has no text element, as with a dialog whose only
        // text is empty.
        const QString xml = dialog.configXml();
        const int start = xml.indexOf(QStringLiteral("<text>"));
        const int end = xml.indexOf(QStringLiteral("</text>"));
        return start < 0 || end < 0 ? QString() : xml.mid(start + 6, end - start - 6);
    }

private slots:
    void initTestCase()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("document"));
        // The page size matters to the expected numbers further down: the default positions of the
        // text and the mascot, such as 51, 153, 768 and 576, hold for a page of 1024 x 768.
        zt::DocumentRecord record;
        record.width = 1024;
        record.height = 768;
        m_document.reset(new zt::ScrivoFile(folder + QStringLiteral("/a.zt"), record));
        zt::setCurrentDocument(m_document.get());
        // Checked at once, because a failure in initTestCase() keeps Qt Test from running the
        // other tests, which would otherwise fail on positions with a less obvious cause.
        QCOMPARE(m_document->actPageWidth(), 1024);
        QCOMPARE(m_document->actPageHeight(), 768);
    }

    void cleanupTestCase()
    {
        // Runs before the test object and its m_document are destroyed, so the current document
        // never points at a deleted one.
        zt::setCurrentDocument(nullptr);
    }

    // OK on a new game: the whole file, byte for byte.
    void newGameFile()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("new")));
        Game6Dialog dialog(folder, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor doplňování a oprav"));
        dialog.show();
        // The click saves and accepts in one go; the file compared below is written by it, not by
        // a call of saveConfig().
        dialog.form()->btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Taken from the application, since the default family and size differ between machines
        // and cannot stand in the expected text.
        const QFont font = QApplication::font();
        // The order of the attributes, the blank lines and the missing line feed at the end all
        // count. Colours with eight digits have their alpha first. There is no text element,
        // because the one text of a new dialog is empty. The sizes are whole numbers: 921 is nine
        // tenths of 1024, cut down from 921.6.
        const QString expected = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
            "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
            "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game6.xsd\"\n"
            "   type=\"select\" background=\"\" background_color=\"#ff7fbe89\" border=\"5\" "
            "border_color=\"#ff60886c\">\n\n"
            "<colors choice=\"#000000\" choice_bg=\"#8800aaff\" hover=\"#000000\" hover_bg=\"#88ffaa00\" "
            "corrected=\"#ff0000\" corrected_bg=\"#00000000\" select_text=\"#000000\" select_bg=\"#ffffffff\" "
            "select_hover=\"#ffa0a0a4\" />\n\n"
            "<font family=\"%1\" size=\"%2\" color=\"#000000\" />\n\n"
            "<animation left=\"768\" top=\"576\" width=\"153\" height=\"153\" neutral=\"\" correct=\"\" wrong=\"\" />\n\n"
            "<geometry left=\"51\" top=\"153\" width=\"921\" height=\"384\" />\n\n"
            "</game>")
                                     .arg(font.family())
                                     .arg(font.pointSize());
        QCOMPARE(QString::fromUtf8(readFile(dialog.configPath())), expected);
    }

    // pes, kočka, myš with kočka right: the code, and the gap read back
    // underlined with the same answers.
    void gapCodeRoundTrip()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("gap")));
        {
            Game6Dialog dialog(folder, nullptr);
            // The steps below need the window of answers with its list and add button, which
            // belong to the fill-in kind; the corrections kind shows a single field instead.
            dialog.form()->rbFix->setChecked(false);
            QTextEdit *editor = dialog.textEditor(0);
            editor->setPlainText(QStringLiteral("Vidím psa."));
            QTextCursor cursor(editor->document());
            // In "Vidím psa." the word starts at 6, after five letters and a blank, and ends
            // before the full stop at 9.
            cursor.setPosition(6);
            cursor.setPosition(9, QTextCursor::KeepAnchor);
            // A cursor made from the document is independent of the editor's own; without this
            // call the button would find no selection to work on.
            editor->setTextCursor(cursor);
            // Has to stand ready before btnSet is clicked, because the click opens a modal window
            // and returns only when that is closed.
            ModalAnswerer answers([](QWidget *modal) {
                auto *list = modal->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
                auto *add = modal->findChild<QPushButton *>(QStringLiteral("btnAdd"));
                for (const char *word : {"pes", "kočka", "myš"}) {
                    list->setText(QString::fromUtf8(word));
                    add->click();
                }
                auto *rows = modal->findChild<QListWidget *>(QStringLiteral("listWidget"));
                // Rows keep the order they were added in, and none is checked at first, so row 1
                // is "kočka" and becomes the only right answer.
                rows->item(1)->setCheckState(Qt::Checked);
                modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            });
            dialog.form()->btnSet->click();
            QCOMPARE(answers.answered(), 1);
            // The code is the right answers, a semicolon, then all the answers, with "|" between
            // the words. The text of the gap, "psa", need not be among them. The line feed at the
            // end closes the paragraph.
            QCOMPARE(firstText(dialog),
                     QStringLiteral("Vidím <option code=\"kočka;pes|kočka|myš\">psa</option>.\n"));
            // The block ends after this, so the first dialog is gone and the second can know the
            // gap only from the file.
            QVERIFY(dialog.saveConfig());
        }
        auto boxes = boxRecorder();
        Game6Dialog again(folder, nullptr);
        again.loadConfig();
        QCOMPARE(boxes->answered(), 0);
        QCOMPARE(again.textEditor(0)->toPlainText(), QStringLiteral("Vidím psa."));
        QCOMPARE(shownGaps(again.textEditor(0)), QStringList{QStringLiteral("psa@0")});
        const QList<Game6Option> options = again.options(0);
        QCOMPARE(options.size(), 1);
        QCOMPARE(options.at(0).text, QStringLiteral("psa"));
        QStringList answers;
        // Right answers get a "+", so one comparison covers the words, their order and which of
        // them is right.
        for (const zt::Game6Answer &answer : options.at(0).answers)
            answers << answer.text + (answer.correct ? QStringLiteral("+") : QString());
        QCOMPARE(answers, (QStringList{QStringLiteral("pes"), QStringLiteral("kočka+"), QStringLiteral("myš")}));
        // Loading and writing again must give the very same file, otherwise each opening of the
        // configurator would change it a little.
        QCOMPARE(again.configXml(), QString::fromUtf8(readFile(again.configPath())));
    }

    // Paragraphs, empty paragraphs and line breaks: one line feed each; the
    // text comes back with the same blocks.
    void lineEnds_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("content");
        // The last paragraph gets its line feed too, so n paragraphs give n line feeds.
        QTest::newRow("two paragraphs") << QStringLiteral("jedna\ndva") << QStringLiteral("jedna\ndva\n");
        QTest::newRow("empty paragraph between")
            << QStringLiteral("jedna\n\ndva") << QStringLiteral("jedna\n\ndva\n");
        // Two paragraphs, the second one empty: hence two line feeds at the end, and the empty one
        // is not lost.
        QTest::newRow("empty paragraph last") << QStringLiteral("jedna\n") << QStringLiteral("jedna\n\n");
        // U+2028 is Qt's line break within a paragraph. In the file it looks just like the end of
        // a paragraph, so this row expects the same content as the first.
        QTest::newRow("line break") << QStringLiteral("jedna\u2028dva") << QStringLiteral("jedna\ndva\n");
        // Blanks count as text: the element is written, unlike that of an empty text, and they are
        // not trimmed.
        QTest::newRow("blanks only") << QStringLiteral("  ") << QStringLiteral("  \n");
        QTest::newRow("markup characters")
            << QStringLiteral("a & b < c > \"d\"") << QStringLiteral("a &amp; b &lt; c &gt; &quot;d&quot;\n");
        // The no-break space after a one-letter word stands as itself.
        QTest::newRow("no-break space") << QStringLiteral("v\u00a0lese") << QStringLiteral("v\u00a0lese\n");
    }
    void lineEnds()
    {
        QFETCH(QString, plain);
        QFETCH(QString, content);
        const QDir folder(TestEnv::freshDir(QStringLiteral("lines")));
        {
            Game6Dialog dialog(folder, nullptr);
            QTextCursor cursor(dialog.textEditor(0)->document());
            // insertText() starts a new block at each "\n" and keeps U+2028 inside its block,
            // which gives the paragraphs and breaks the rows describe.
            cursor.insertText(plain);
            QCOMPARE(firstText(dialog), content);
            QVERIFY(dialog.saveConfig());
        }
        Game6Dialog again(folder, nullptr);
        auto boxes = boxRecorder();
        again.loadConfig();
        QCOMPARE(boxes->answered(), 0);
        // Compares what the second dialog would write, so a line feed added or dropped in reading
        // shows up here.
        QCOMPARE(firstText(again), content);
    }

    // "punctuation" only in a corrections game, checked or not.
    void punctuation_data()
    {
        QTest::addColumn<bool>("fix");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("written");
        // Each expected piece runs on into "background=", so this row also proves that no
        // punctuation attribute stands between the two, although the box is checked.
        QTest::newRow("select, checked") << false << true << QStringLiteral("type=\"select\" background=");
        QTest::newRow("fix, unchecked") << true << false
                                        << QStringLiteral("type=\"fix\" punctuation=\"false\" background=");
        QTest::newRow("fix, checked") << true << true << QStringLiteral("type=\"fix\" punctuation=\"true\" background=");
    }
    void punctuation()
    {
        QFETCH(bool, fix);
        QFETCH(bool, checked);
        QFETCH(QString, written);
        Game6Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("punct"))), nullptr);
        (fix ? dialog.form()->rbFix : dialog.form()->rbSelect)->setChecked(true);
        // setChecked() works on a disabled box as well, so the state can be set for either kind of
        // game.
        dialog.form()->cbPunCross->setChecked(checked);
        QVERIFY(dialog.configXml().contains(written));
    }

    // What the reader takes from each element, and what it leaves.
    void reading()
    {
        QStringList messages;
        // The game element with the attributes is nested in the plain root that fileText() adds,
        // so this also shows that such an inner element is read. The values mix good ones with
        // ones out of range, unreadable or missing.
        auto dialog = readBody(
            QStringLiteral("<game type=\"fix\" punctuation=\"true\" background=\"obr/p&amp;q.png\" "
                           "background_color=\"#80112233\" border=\"120\" border_color=\"nocolour\">"
                           "<colors choice=\"#123456\" hover_bg=\"#12\" select_hover=\"red\"/>"
                           "<font family=\"Serif\" size=\"0\" color=\"#00ff00\"/>"
                           "<animation left=\"10\" width=\"40\" height=\"50\" wrong=\"w.png\"/>"
                           "<geometry left=\"1\" top=\"2\" width=\"30000\" height=\"x\"/>"
                           "<option code=\"a;a\">outside</option>"
                           "<unknown><text>skipped</text></unknown>"
                           "</game>"),
            &messages);
        // Bad values are passed over or adjusted without a word; none of them raises a message.
        QCOMPARE(messages, QStringList());
        Game6Dialog &d = *dialog;
        QVERIFY(d.form()->rbFix->isChecked());
        QVERIFY(d.form()->cbPunCross->isChecked());
        QVERIFY(d.form()->cbPunCross->isEnabled());
        QCOMPARE(d.form()->bg->text(), QStringLiteral("obr/p&q.png"));
        // The file puts alpha first, "#80" and then 112233, whereas QColor takes it as the last
        // argument.
        QCOMPARE(d.backgroundColour(), QColor(0x11, 0x22, 0x33, 0x80));
        // Too large a border is held to the limit instead of being dropped: 120 becomes 99. An
        // unreadable colour, as on the next line, leaves the default in place.
        QCOMPARE(d.form()->sbBorder->value(), 99);
        QCOMPARE(d.borderColour(), QColor(0x60, 0x88, 0x6c));
        QCOMPARE(d.gameFont().family(), QStringLiteral("Serif"));
        // A size of 0 is not taken; the size of the application's font stays, while the family and
        // the colour of the same element are used.
        QCOMPARE(d.gameFont().pointSize(), QApplication::font().pointSize());
        QCOMPARE(d.textColour(), QColor(Qt::green));
        // Only one of left and top: the mascot stays where the fit put it.
        QCOMPARE(d.form()->sbAnimLeft->value(), 768);
        QCOMPARE(d.form()->sbAnimTop->value(), 576);
        // Width and height do not share the rule for left and top: the width is taken although the
        // position was ignored.
        QCOMPARE(d.form()->sbAnimWidth->value(), 40);
        QCOMPARE(d.form()->animWrong->text(), QStringLiteral("w.png"));
        QCOMPARE(d.form()->animNeutral->text(), QString());
        QCOMPARE(d.form()->sbTextLeft->value(), 1);
        // 30000 is held to 9999. The height "x" on the next line is no number and ends as 0, not
        // as the default 384.
        QCOMPARE(d.form()->sbTextWidth->value(), 9999);
        QCOMPARE(d.form()->sbTextHeight->value(), 0);
        // Neither the option outside a text nor the text inside an unknown element makes a tab;
        // the one text left is empty.
        QCOMPARE(d.textCount(), 1);
        QCOMPARE(d.textEditor(0)->toPlainText(), QString());
        const QString xml = d.configXml();
        QVERIFY(xml.contains(QStringLiteral("background=\"obr/p&amp;q.png\" background_color=\"#80112233\"")));
        // Missing attributes keep their defaults, and so does hover_bg, as "#12" is no colour. A
        // colour name is understood: "red" is written back as "#ffff0000".
        QVERIFY(xml.contains(QStringLiteral("<colors choice=\"#123456\" choice_bg=\"#8800aaff\" hover=\"#000000\" "
                                            "hover_bg=\"#88ffaa00\"")));
        QVERIFY(xml.contains(QStringLiteral("select_hover=\"#ffff0000\"")));
    }

    // Three texts: three tabs, the gaps numbered from 0 in each; a comment's
    // text joins its text; an option code with more parts reads two.
    void threeTexts()
    {
        auto dialog = readBody(QStringLiteral(
            "<text>A <option code=\"x;x|y\">b</option> c <option code=\";\">d</option>\n</text>"
            "<text><option code=\"p;p;q|r\">e</option><!--f-->\n</text>"
            "<text>g\n</text>"));
        QCOMPARE(dialog->textCount(), 3);
        QCOMPARE(dialog->form()->twLevels->tabText(2), QStringLiteral("3"));
        QCOMPARE(shownGaps(dialog->textEditor(0)), (QStringList{QStringLiteral("b@0"), QStringLiteral("d@1")}));
        QCOMPARE(shownGaps(dialog->textEditor(1)), QStringList{QStringLiteral("e@0")});
        // The comment's "f" lands behind the gap and not in it: the gap above is still just "e".
        // The line feed before the closing tag makes no extra paragraph.
        QCOMPARE(dialog->textEditor(1)->toPlainText(), QStringLiteral("ef"));
        const QList<Game6Option> first = dialog->options(0);
        // The code ";" has an empty right part and an empty list, which reads as one answer
        // without text that is right, not as no answers.
        QCOMPARE(first.at(1).answers.size(), 1);
        QCOMPARE(first.at(1).answers.at(0).text, QString());
        QVERIFY(first.at(1).answers.at(0).correct);
        const QList<Game6Option> second = dialog->options(1);
        // Of "p;p;q|r" the first part gives the right answer and the second the list; "q" and "r"
        // do not appear.
        QCOMPARE(second.at(0).answers.size(), 1);
        QCOMPARE(second.at(0).answers.at(0).text, QStringLiteral("p"));
        QCOMPARE(dialog->currentText(), 0);
    }

    // The faults of a text: a code without ";" and a cut-off text.
    void textFaults()
    {
        QStringList messages;
        // Mend: the bad gap's characters stay as plain text, and the rest of
        // the text with them.
        auto bad = readBody(QStringLiteral("<text>Pes <option code=\"štěká\">štěká</option>, "
                                           "<option code=\"a;a\">a</option>\n</text>"),
                            &messages);
        QCOMPARE(messages, QStringList{QStringLiteral("Neplatný kód v tagu option.")});
        QCOMPARE(bad->textEditor(0)->toPlainText(), QStringLiteral("Pes štěká, a"));
        // The bad gap takes no number, so the good one after it is 0. Numbers follow the entries
        // made, not the option tags met.
        QCOMPARE(shownGaps(bad->textEditor(0)), QStringList{QStringLiteral("a@0")});

        const QDir folder(TestEnv::freshDir(QStringLiteral("cut")));
        // Written without fileText(), which would close the root; here the file has to end in the
        // middle of the second text.
        writeFile(folder.filePath(QStringLiteral("game6_config.xml")),
                  "<game border=\"7\"><text>one\n</text><text>Pes <option code=\"a;a\">a</option> ");
        auto boxes = boxRecorder();
        Game6Dialog cut(folder, nullptr);
        cut.loadConfig();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Nenalezen ukončovací tag /text.")});
        // What was read before the fault stays: the border and the whole first text.
        QCOMPARE(cut.form()->sbBorder->value(), 7);
        QCOMPARE(cut.textCount(), 2);
        QCOMPARE(cut.textEditor(0)->toPlainText(), QStringLiteral("one"));
        // The tab of the cut text exists, but its editor is empty. The gap read before the cut has
        // still left its entry in the options, so entries can outnumber the gaps shown.
        QCOMPARE(cut.textEditor(1)->toPlainText(), QString());
        QCOMPARE(cut.options(1).size(), 1);

        // A fault of the XML inside a text (an element inside an option) is
        // told the same way, once; the text before it stays.
        const QDir broken(TestEnv::freshDir(QStringLiteral("broken")));
        writeFile(broken.filePath(QStringLiteral("game6_config.xml")),
                  fileText(QStringLiteral("<text>one\n</text><text>Pes <option code=\"a;a\">a<b/></option>\n</text>"
                                          "<geometry left=\"1\"/>"))
                      .toUtf8());
        // Reset first, because a plain assignment would create the new recorder while the old one
        // still lives. The new one also starts with no texts.
        boxes.reset();
        boxes = boxRecorder();
        Game6Dialog faulty(broken, nullptr);
        faulty.loadConfig();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Nenalezen ukončovací tag /text.")});
        QCOMPARE(faulty.textCount(), 2);
        QCOMPARE(faulty.textEditor(0)->toPlainText(), QStringLiteral("one"));
        QCOMPARE(faulty.textEditor(1)->toPlainText(), QString());
        // Reading stops at the fault: the geometry behind it would have set 1, and the default 51
        // remains.
        QCOMPARE(faulty.form()->sbTextLeft->value(), 51);
    }

    // Mend: the gap's text from the file is text in the editor, never markup.
    void gapTextIsNoMarkup()
    {
        auto dialog = readBody(QStringLiteral(
            "<text>x <option code=\"a;a\">&lt;b&gt;tučně&lt;/b&gt; &amp;amp;</option> &lt;i&gt;y\n</text>"));
        QTextEdit *editor = dialog->textEditor(0);
        // Entities are decoded once: "&amp;amp;" in the file is shown as the characters "&amp;".
        // If the string were taken as HTML, the tags would vanish from the plain text and the
        // entity would shrink to "&".
        QCOMPARE(editor->toPlainText(), QStringLiteral("x <b>tučně</b> &amp; <i>y"));
        // One entry means one run; real bold inside the gap would have split it into several
        // fragments.
        QCOMPARE(shownGaps(editor), QStringList{QStringLiteral("<b>tučně</b> &amp;@0")});
        QCOMPARE(firstText(*dialog),
                 QStringLiteral("x <option code=\"a;a\">&lt;b&gt;tučně&lt;/b&gt; &amp;amp;</option> &lt;i&gt;y\n"));
    }

    // A file whose root is not the game's: one empty text and the defaults.
    void otherRoot()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("root")));
        // Both the foreign root and the game inside it have a border, so 5 below shows that
        // neither 3 nor 4 was read. The nested game counts only under a root of the right name.
        writeFile(folder.filePath(QStringLiteral("game6_config.xml")),
                  "<other border=\"3\"><text>a\n</text><game border=\"4\"/></other>");
        auto boxes = boxRecorder();
        Game6Dialog dialog(folder, nullptr);
        dialog.loadConfig();
        QCOMPARE(boxes->answered(), 0);
        QCOMPARE(dialog.form()->sbBorder->value(), 5);
        QCOMPARE(dialog.textCount(), 1);
        QVERIFY(!dialog.configXml().contains(QStringLiteral("<text>")));
    }

    // A missing file: the message, and the dialog keeps its texts.
    void missingFile()
    {
        Game6Dialog dialog(QDir(TestEnv::freshDir(QStringLiteral("missing"))), nullptr);
        // Filled beforehand, so that a load which cleared the texts before opening the file would
        // be noticed.
        dialog.textEditor(0)->setPlainText(QStringLiteral("kept"));
        auto boxes = boxRecorder();
        dialog.loadConfig();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        QCOMPARE(dialog.textEditor(0)->toPlainText(), QStringLiteral("kept"));
    }

    // A file that cannot be written keeps the dialog open.
    void writeFailureKeepsTheDialog()
    {
        const QDir folder(TestEnv::freshDir(QStringLiteral("fail")));
        // A folder at the file's own path cannot be opened for writing, and the one inside keeps
        // it from being empty and easily replaced. This does not depend on file permissions.
        QVERIFY(folder.mkpath(QStringLiteral("game6_config.xml/inside")));
        Game6Dialog dialog(folder, nullptr);
        dialog.show();
        auto boxes = boxRecorder();
        dialog.form()->btnOk->click();
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY(dialog.isVisible());
        // QDialog::Rejected is 0 as well, so the result alone would not tell an open dialog from a
        // cancelled one; the check of visibility does.
        QCOMPARE(dialog.result(), 0);
    }

    // Game 6's icons and items run the configurator on the file, read first.
    void registeredConfigurator()
    {
        // Has to come before gameClassOf(), which looks up what is registered here.
        zt::installGameItems();
        const QDir folder(TestEnv::freshDir(QStringLiteral("registered")));
        const QString path = folder.filePath(QStringLiteral("game6_config.xml"));
        writeFile(path, "<game type=\"fix\"><text>čteme\n</text></game>");
        const zt::GameClass *game = zt::gameClassOf(path);
        // Guards the calls below against a null class and an empty configurator.
        QVERIFY(game && game->configurator);
        // It stands over the main window.
        QWidget mainWindow;
        zt::setMainWindowForDialogs(&mainWindow);
        // Clears the pointer even when a failed check leaves the test early. It is declared after
        // mainWindow and so runs before that window is destroyed.
        const auto forget = qScopeGuard([] { zt::setMainWindowForDialogs(nullptr); });
        QString text;
        bool fix = false;
        QWidget *parent = nullptr;
        // The dialog is looked at while it is open and the findings are copied out, as it is run
        // inside the configurator's call and should not be touched afterwards.
        ModalAnswerer closing([&](QWidget *modal) {
            auto *dialog = qobject_cast<Game6Dialog *>(modal);
            QVERIFY(dialog);
            text = dialog->textEditor(0)->toPlainText();
            fix = dialog->form()->rbFix->isChecked();
            parent = dialog->parentWidget();
            dialog->form()->btnCancel->click();
        });
        // Returns only once the answerer has clicked Cancel, so the copied values are filled in by
        // the time they are compared. The second argument is null, yet the dialog's parent turns
        // out to be the main window set above.
        QCOMPARE(game->configurator(path, nullptr), int(QDialog::Rejected));
        QCOMPARE(text, QStringLiteral("čteme"));
        QVERIFY(fix);
        QCOMPARE(parent, &mainWindow);
    }
};

ZT_TEST_MAIN(TestGame6Config)
#include "tst_game6config.moc"

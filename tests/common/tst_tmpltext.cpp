// The text conversion of the template configuration files, as a table of typed
// texts and the file text they give, and the remembered column layout of the
// configurators' tables.

#include "support/testenv.h"

#include "common/parsing/tmpltext.h"
#include "common/widgets/rememberedheader.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtTest/QtTest>

// The conversion tests differ in how they judge the result: one compares the written text alone,
// the other also parses it, as the text must survive being read back from a file.
class TestTmplText : public QObject {
    Q_OBJECT

private slots:
    void convertsTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fontTags");
        QTest::addColumn<QString>("written");

        // A one-letter word is bound to what follows by a no-break space (160), so that it does
        // not end a line. In "a v domě" only "v" is bound: the word after "a" is itself one letter
        // long.
        QTest::newRow("one-letter word bound") << QStringLiteral("a v domě") << false
                                               << QStringLiteral("a v&#160;domě");
        QTest::newRow("first word bound") << QStringLiteral("v domě") << false << QStringLiteral("v&#160;domě");
        QTest::newRow("number of two digits") << QStringLiteral("s 50") << false << QStringLiteral("s&#160;50");
        QTest::newRow("two one-letter words") << QStringLiteral("a b") << false << QStringLiteral("a b");
        // What follows must have at least two characters, digits included: "50" is bound, "5" is
        // not.
        QTest::newRow("one digit") << QStringLiteral("s 5") << false << QStringLiteral("s 5");
        // Known tags are written with square brackets and keep the case they were typed in;
        // remaining special characters become entities.
        QTest::newRow("tags and ampersand")
            << QStringLiteral("<b>A</b> & <i>B</i>") << false << QStringLiteral("[b]A[/b] &amp; [i]B[/i]");
        QTest::newRow("capital tags") << QStringLiteral("<B>x</B>") << false << QStringLiteral("[B]x[/B]");
        QTest::newRow("sub and sup any case")
            << QStringLiteral("H<SuB>2</sub>O<sup>x</SUP>") << false << QStringLiteral("H[SuB]2[/sub]O[sup]x[/SUP]");
        // Named and hexadecimal references both come out as decimal ones: 0x41 is written as 65.
        QTest::newRow("named entity") << QStringLiteral("&eacute;") << false << QStringLiteral("&#233;");
        QTest::newRow("hexadecimal entity") << QStringLiteral("&#x41;") << false << QStringLiteral("&#65;");
        QTest::newRow("apostrophe") << QStringLiteral("'") << false << QStringLiteral("&apos;");
        QTest::newRow("line break tag") << QStringLiteral("<br>") << false << QStringLiteral("&lt;br&gt;");
        QTest::newRow("font tag allowed")
            << QStringLiteral("<font color=\"red\">x</font>") << true
            << QStringLiteral("[font color=&quot;red&quot;]x[/font]");
        QTest::newRow("font with size and face")
            << QStringLiteral("<FONT size=\"5\" face=\"Arial\">x</FONT>") << true
            << QStringLiteral("[FONT size=&quot;5&quot; face=&quot;Arial&quot;]x[/FONT]");
        // One attribute beyond colour, size and face turns the whole opening tag into text. The
        // closing tag is judged on its own and is still converted.
        QTest::newRow("font with a handler stays text")
            << QStringLiteral("<font color=\"x\" onmouseover=\"alert(1)\">a</font>") << true
            << QStringLiteral("&lt;font color=&quot;x&quot; onmouseover=&quot;alert(1)&quot;&gt;a[/font]");
        // A "]" inside the value would look like the end of the bracketed tag, so such a tag is
        // left as text.
        QTest::newRow("font value with a bracket stays text")
            << QStringLiteral("<font color=\"]x\">a") << true << QStringLiteral("&lt;font color=&quot;]x&quot;&gt;a");
        QTest::newRow("font value unquoted stays text")
            << QStringLiteral("<font color=red>a") << true << QStringLiteral("&lt;font color=red&gt;a");
        // With font tags off, the closing tag stays text too, unlike in the rows above.
        QTest::newRow("font tag refused")
            << QStringLiteral("<font color=\"red\">x</font>") << false
            << QStringLiteral("&lt;font color=&quot;red&quot;&gt;x&lt;/font&gt;");
        // An ampersand that starts no known reference is plain text and is escaped. Otherwise the
        // file would hold an entity that XML does not define and could not be parsed.
        QTest::newRow("made-up entity") << QStringLiteral("&bogus;") << false << QStringLiteral("&amp;bogus;");
        QTest::newRow("name with a blank") << QStringLiteral("a & b; c") << false << QStringLiteral("a &amp; b; c");
        QTest::newRow("no semicolon") << QStringLiteral("R&D") << false << QStringLiteral("R&amp;D");
        // References to the five characters XML reserves are already in their written form;
        // escaping them again would show "&amp;" to the reader.
        QTest::newRow("typed references stay")
            << QStringLiteral("&amp;&lt;&gt;&quot;&apos;") << false << QStringLiteral("&amp;&lt;&gt;&quot;&apos;");
        QTest::newRow("empty") << QString() << false << QString();
        QTest::newRow("entity of the symbol table") << QStringLiteral("&rArr;&euro;") << false
                                                    << QStringLiteral("&#8658;&#8364;");
        // "Eacute" is known and gives 201, but "EACUTE" is not a name in the table, so its
        // ampersand is escaped.
        QTest::newRow("entity names keep their case") << QStringLiteral("&Eacute;&EACUTE;") << false
                                                      << QStringLiteral("&#201;&amp;EACUTE;");
    }

    // References to characters XML forbids stay text, so the file still
    // reads; so does one beyond a single UTF-16 code unit, as typed.
    // The output is read back by the XML reader, as element text and as an
    // attribute value.
    void forbiddenCharactersStayText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // What the XML reader gives back. For a refused reference this is the text exactly as
        // typed; for an accepted one it is the character itself.
        QTest::addColumn<QString>("read");
        QTest::newRow("control character") << QStringLiteral("x&#1;y") << QStringLiteral("x&amp;#1;y")
                                           << QStringLiteral("x&#1;y");
        QTest::newRow("non-character") << QStringLiteral("&#xFFFE;") << QStringLiteral("&amp;#xFFFE;")
                                       << QStringLiteral("&#xFFFE;");
        QTest::newRow("lone surrogate") << QStringLiteral("&#xD800;") << QStringLiteral("&amp;#xD800;")
                                        << QStringLiteral("&#xD800;");
        QTest::newRow("nul") << QStringLiteral("&#0;") << QStringLiteral("&amp;#0;") << QStringLiteral("&#0;");
        QTest::newRow("beyond Unicode") << QStringLiteral("&#x110000;") << QStringLiteral("&amp;#x110000;")
                                        << QStringLiteral("&#x110000;");
        QTest::newRow("last code point") << QStringLiteral("&#x10FFFF;") << QStringLiteral("&amp;#x10FFFF;")
                                         << QStringLiteral("&#x10FFFF;");
        // 128512 lies above 65535 and would need a surrogate pair, so it is kept as typed although
        // XML allows the character.
        QTest::newRow("beyond one code unit") << QStringLiteral("&#128512;") << QStringLiteral("&amp;#128512;")
                                              << QStringLiteral("&#128512;");
        // The highest unit accepted: 0xFFFD is 65533, while the next one, 0xFFFE, is refused
        // above.
        QTest::newRow("last code unit") << QStringLiteral("&#xFFFD;") << QStringLiteral("&#65533;")
                                        << QString(QChar(0xFFFD));
        // A tab is one of the few control characters XML allows. It has to stay a reference: a
        // bare tab in an attribute value would be read back as a blank.
        QTest::newRow("tab") << QStringLiteral("a&#9;b") << QStringLiteral("a&#9;b") << QStringLiteral("a\tb");
    }

    void forbiddenCharactersStayText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, read);
        const QString text = zt::tmplTextToXml(typed, false);
        QCOMPARE(text, written);
        // One arg() call fills both places marked %1, so the same text is tried as attribute value
        // and as element content.
        QXmlStreamReader xml(QStringLiteral("<t a=\"%1\">%1</t>").arg(text));
        QVERIFY(xml.readNextStartElement());
        // The attributes must be read first, because readElementText moves the reader on to the
        // end tag, where they are no longer available.
        QCOMPARE(xml.attributes().value(QStringLiteral("a")).toString(), read);
        QCOMPARE(xml.readElementText(), read);
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    void convertsTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, fontTags);
        QFETCH(QString, written);
        QCOMPARE(zt::tmplTextToXml(typed, fontTags), written);
    }

    // The layout travels between tables through the caller's byte array. It is declared before
    // both tables and so outlives them, as the function is handed a pointer to it.
    void headerLayoutIsRememberedForTheNextTable()
    {
        QByteArray state;
        QStandardItemModel model(1, 3);
        {
            QTableView first;
            first.setModel(&model);
            // With nothing remembered yet the given widths apply, and the array is filled by the
            // call itself, before the user changes anything.
            zt::rememberHeaderLayout(first.horizontalHeader(), &state, {18, 160, 60});
            QVERIFY(!state.isEmpty());
            QCOMPARE(first.horizontalHeader()->sectionSize(1), 160);
            // This width must be in the array by the time the first table is gone at the end of
            // the block.
            first.horizontalHeader()->resizeSection(1, 222);
        }
        QTableView second;
        second.setModel(&model);
        zt::rememberHeaderLayout(second.horizontalHeader(), &state, {18, 160, 60});
        // The remembered 222 wins over the 160 passed again as default, while column 2, which was
        // not touched, keeps its 60.
        QCOMPARE(second.horizontalHeader()->sectionSize(1), 222);
        QCOMPARE(second.horizontalHeader()->sectionSize(2), 60);
    }
};

ZT_TEST_MAIN(TestTmplText)
#include "tst_tmpltext.moc"

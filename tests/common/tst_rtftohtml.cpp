// RTF-to-HTML conversion: the page written for a small document, the subset's
// failures, escapes and the font table's sharing of classes.

#include "common/parsing/rtftohtml.h"

#include <QTextCodec>
#include <QtTest/QtTest>

namespace {

QByteArray bodyOf(const QByteArray &page)
{
    const int start = page.indexOf("<body>");
    const int end = page.indexOf("</body>");
    if (start < 0 || end < 0)
        return QByteArray("<no body>");
    return page.mid(start + 6, end - start - 6);
}

QByteArray styleOf(const QByteArray &page)
{
    const int start = page.indexOf("<style type='text/css'>\r\n");
    const int end = page.indexOf("</style>");
    if (start < 0 || end < 0)
        return QByteArray("<no style>");
    return page.mid(start + 25, end - start - 25);
}

// A document with code page 1250 and Arial as font 0 around the given text.
QByteArray withHeader(const QByteArray &text)
{
    return "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}" + text + "}";
}

} // namespace

class TestRtfToHtml : public QObject {
    Q_OBJECT
private slots:
    void smallDocumentGivesTheWholePage()
    {
        const QByteArray page = zt::rtfToHtml(withHeader("\\qc\\f0\\fs24 Hello \\b world\\b0\\par"));
        const QByteArray expected =
            "<!doctype html public \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
            "<html>\r\n<head>\r\n"
            "<meta http-equiv='Content-Type' content='text/html; charset=windows-1250'>\r\n"
            "<meta http-equiv='Content-Style-Type' content='text/css'>\r\n<title></title>\r\n"
            "<style type='text/css'>\r\n"
            ".ac { text-align: center }\r\n"
            ".f0 { font-family: \"Arial\" }\r\n"
            ".fs24 { font-size: 12pt }\r\n"
            ".b1 { font-weight: bold }\r\n"
            "</style>\r\n</head>\r\n<body>"
            "<div class=\"ac f0 fs24\">Hello <span class='b1'>world</span></div>"
            "</body>\r\n</html>";
        QCOMPARE(page, expected);
    }

    void inputOutsideTheSubsetGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("unbalanced open") << QByteArray("{\\rtf1\\ansi {a\\par}");
        QTest::newRow("unbalanced close") << QByteArray("{\\rtf1\\ansi a}\\par}");
        QTest::newRow("byte after the end") << QByteArray("{\\rtf1\\ansi a\\par}x");
        QTest::newRow("no opening brace") << QByteArray("\\rtf1\\ansi a\\par}");
        QTest::newRow("header not ansi") << QByteArray("{\\rtf1\\mac a\\par}");
        QTest::newRow("escaped backslash") << QByteArray("{\\rtf1\\ansi a\\\\b\\par}");
        QTest::newRow("escaped brace") << QByteArray("{\\rtf1\\ansi a\\{b\\par}");
        QTest::newRow("backslash before line break") << QByteArray("{\\rtf1\\ansi a\\\nb\\par}");
        QTest::newRow("bad hex escape") << QByteArray("{\\rtf1\\ansi a\\'4g\\par}");
        QTest::newRow("u escape with uc 0") << QByteArray("{\\rtf1\\ansi\\uc0 \\u269?\\par}");
        QTest::newRow("u escape without uc") << QByteArray("{\\rtf1\\ansi \\u269?\\par}");
        QTest::newRow("u escape with uc 2") << QByteArray("{\\rtf1\\ansi\\uc2 \\u269??\\par}");
        QTest::newRow("negative u escape") << QByteArray("{\\rtf1\\ansi\\uc1 \\u-3913?\\par}");
        QTest::newRow("u escape too large") << QByteArray("{\\rtf1\\ansi\\uc1 \\u65536?\\par}");
        QTest::newRow("u escape without placeholder") << QByteArray("{\\rtf1\\ansi\\uc1 \\u269 x\\par}");
        QTest::newRow("word ended by tab") << QByteArray("{\\rtf1\\ansi\\b\tx\\par}");
        QTest::newRow("letters after the number") << QByteArray("{\\rtf1\\ansi\\fs24x a\\par}");
        QTest::newRow("fs without number") << QByteArray("{\\rtf1\\ansi\\fs a\\par}");
        QTest::newRow("ulnone with number") << QByteArray("{\\rtf1\\ansi\\ulnone1 a\\par}");
        QTest::newRow("undeclared font") << QByteArray("{\\rtf1\\ansi\\f3 a\\par}");
        QTest::newRow("second code page") << QByteArray("{\\rtf1\\ansi\\ansicpg1250\\ansicpg1252 a\\par}");
        QTest::newRow("panose group in the font table")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0{\\*\\panose 020b0604}Arial;}}a\\par}");
    }
    void inputOutsideTheSubsetGivesNothing()
    {
        QFETCH(QByteArray, rtf);
        QVERIFY(zt::rtfToHtml(rtf).isEmpty());
    }

    void bodyOfParagraphs_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty paragraph") << withHeader("\\par") << QByteArray("<div class=\"f0\"><br></div>");
        QTest::newRow("line and two blanks")
            << withHeader("\\plain a\\line b  c\\par") << QByteArray("<div class=\"f0\">a<br>b &nbsp;c</div>");
        QTest::newRow("struck throughout")
            << withHeader("\\strike a\\b b\\par")
            << QByteArray("<div class=\"f0\"><strike>a<span class='b1'>b</span></strike></div>");
        QTest::newRow("one struck run in the middle")
            << withHeader("a \\strike b\\strike0  c\\par")
            << QByteArray("<div class=\"f0\">a <strike>b</strike> c</div>");
        QTest::newRow("underlined run")
            << withHeader("a \\ul b\\ulnone  c\\par") << QByteArray("<div class=\"f0\">a <u>b</u> c</div>");
        QTest::newRow("not bold after a bold start")
            << withHeader("\\b a \\b0 b\\par") << QByteArray("<div class=\"f0 b1\">a <span class='b0'>b</span></div>");
        QTest::newRow("hex escape is one raw byte") << withHeader("a\\'e9\\par") << QByteArray("<div class=\"f0\">a\xe9</div>");
        QTest::newRow("hex escape of markup stays text")
            << withHeader("\\'3cb\\'3e\\par") << QByteArray("<div class=\"f0\">&lt;b&gt;</div>");
        QTest::newRow("u escape") << withHeader("\\uc1 \\u269?x\\par") << QByteArray("<div class=\"f0\">&#269;x</div>");
        // The two halves of a character beyond 16 bits make one entity, as a
        // lone half would show only as a replacement mark.
        QTest::newRow("surrogate pair")
            << withHeader("\\uc1 \\u55357?\\u56832?\\par") << QByteArray("<div class=\"f0\">&#128512;</div>");
        QTest::newRow("text before the end without par")
            << withHeader("\\par tail") << QByteArray("<div class=\"f0\"><br></div><div class=\"f0\">tail</div>");
        QTest::newRow("colour table removed")
            << withHeader("{\\colortbl ;\\red255\\green0\\blue0;}x\\par") << QByteArray("<div class=\"f0\">x</div>");
        QTest::newRow("optional hyphen is nothing")
            << withHeader("soft\\-hyphen word\\par") << QByteArray("<div class=\"f0\">softhyphen word</div>");
        QTest::newRow("non-breaking hyphen")
            << withHeader("x\\_ray film\\par") << QByteArray("<div class=\"f0\">x-ray film</div>");
        QTest::newRow("no-break space")
            << withHeader("10\\~km away\\par") << QByteArray("<div class=\"f0\">10&nbsp;km away</div>");
        QTest::newRow("other symbol keeps the next word")
            << withHeader("a\\:entry b\\par") << QByteArray("<div class=\"f0\">aentry b</div>");
        QTest::newRow("alignment of the paragraph end")
            << withHeader("\\ql a\\qr\\par") << QByteArray("<div class=\"ar f0\">a</div>");
    }
    void bodyOfParagraphs()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArray, body);
        const QByteArray page = zt::rtfToHtml(rtf);
        QCOMPARE(bodyOf(page), body);
    }

    void halfPointSizes()
    {
        const QByteArray page = zt::rtfToHtml(withHeader("\\fs21 a\\par"));
        QVERIFY(styleOf(page).contains(".fs21 { font-size: 10.5pt }\r\n"));
    }

    void boldOffGetsItsRule()
    {
        const QByteArray style = styleOf(zt::rtfToHtml(withHeader("\\b a \\b0 b\\par")));
        QVERIFY(style.contains(".b0 { font-weight: normal }\r\n.b1 { font-weight: bold }\r\n"));
    }

    // "ansi" without a code page number is Windows-1252: the page says so, and
    // read in its declared charset the raw escape byte is the letter.
    void ansiWithoutCodePageIsWindows1252()
    {
        const QByteArray page = zt::rtfToHtml("{\\rtf1\\ansi caf\\'e9\\par}");
        QVERIFY(page.contains("charset=windows-1252'"));
        QCOMPARE(bodyOf(page), QByteArray("<div>caf\xe9</div>"));
        const int at = page.indexOf("charset=") + 8;
        QTextCodec *codec = QTextCodec::codecForName(page.mid(at, page.indexOf('\'', at) - at));
        QVERIFY(codec);
        QCOMPARE(codec->toUnicode(bodyOf(page)), QStringLiteral("<div>caf\u00e9</div>"));
    }

    void codePage65001IsUtf8()
    {
        const QByteArray page = zt::rtfToHtml("{\\rtf1\\ansi\\ansicpg65001 a\\par}");
        QVERIFY(page.contains("charset=utf-8'"));
        QVERIFY(!page.contains("windows-"));
    }

    void equalFamiliesShareOneClass()
    {
        const QByteArray page = zt::rtfToHtml(
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times;}{\\f2 Arial;}}\\f2 a\\f1 b\\f0 c\\par}");
        const QByteArray style = styleOf(page);
        QCOMPARE(style.count(".f"), 2);
        QVERIFY(style.contains(".f0 { font-family: \"Arial\" }"));
        QVERIFY(style.contains(".f1 { font-family: \"Times\" }"));
        QCOMPARE(bodyOf(page), QByteArray("<div class=\"f0\">a<span class='f1'>b</span>c</div>"));
    }

    // A default font named before its table takes over the class of the first
    // font with its family; a font that already shared that class follows, so
    // no text is left with a class that has no rule.
    void defaultFontTakesOverASharedClass()
    {
        const QByteArray page = zt::rtfToHtml(
            "{\\rtf1\\ansi\\deff2{\\fonttbl{\\f0 Arial;}{\\f1 Arial;}{\\f2 Arial;}}\\f1 a\\f0 b\\par}");
        QCOMPARE(styleOf(page), QByteArray(".f2 { font-family: \"Arial\" }\r\n"));
        QCOMPARE(bodyOf(page), QByteArray("<div class=\"f2\">ab</div>"));
    }

    void alternateNamesJoinTheFamilyList()
    {
        const QByteArray style =
            styleOf(zt::rtfToHtml("{\\rtf1\\ansi{\\fonttbl{\\f0{\\*\\falt Helvetica;}Arial;}}\\f0 a\\par}"));
        QVERIFY(style.contains(".f0 { font-family: \"Arial\", \"Helvetica\" }"));
    }

    void fontNamesCannotLeaveTheirQuotes()
    {
        // A name holding both kinds of quote and a backslash from an escape.
        const QByteArray style =
            styleOf(zt::rtfToHtml("{\\rtf1\\ansi{\\fonttbl{\\f0 A\"b' x\\'5c;}}\\f0 a\\par}"));
        QVERIFY(style.contains(".f0 { font-family: 'A\"b x' }"));
    }

    void quoting()
    {
        QCOMPARE(zt::quoteFontFamily("Arial"), QByteArray("\"Arial\""));
        QCOMPARE(zt::quoteFontFamily("A\"B"), QByteArray("'A\"B'"));
        QCOMPARE(zt::hexDigitValue('f'), 15);
        QCOMPARE(zt::hexDigitValue('G'), -1);
    }
};

QTEST_MAIN(TestRtfToHtml)
#include "tst_rtftohtml.moc"

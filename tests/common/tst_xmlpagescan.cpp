// The pre-scan of an XML page file from outside: the searches for a stray
// "<" or "&" before the reader's error column, the corrections it collects
// pass by pass with their context, the control bytes listed or left to tilde
// mode after the question, cancelling, and the markup of a text block read
// back as rich text only.

#include "support/testenv.h"

#include "common/parsing/xmldepth.h"
#include "common/parsing/xmlpagescan.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtTest/QtTest>

using zt::ImportXMLCorrections;
using zt::test::TestEnv;

namespace {

struct Scan {
    QString result;
    bool tilde = false;
    ImportXMLCorrections corrections;
    QStringList asked;
    int reviews = 0;
    ~Scan() { qDeleteAll(corrections); }
};

void prescan(Scan &scan, const QString &name, const QByteArray &bytes,
             QMessageBox::StandardButton answer = QMessageBox::Yes, bool accept = true)
{
    const QString path = TestEnv::freshDir(QStringLiteral("xmlpagescan")) + QLatin1Char('/') + name;
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    zt::XmlPrescanQuestions questions;
    questions.askTilde = [&](const QString &title, const QString &text) {
        scan.asked << title << text;
        return answer;
    };
    questions.reviewCorrections = [&](ImportXMLCorrections &) {
        ++scan.reviews;
        return accept;
    };
    scan.result = zt::prescanXmlPageFile(scan.corrections, scan.tilde, file, questions);
}

QByteArray page(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<document width=\"800\" height=\"600\">\n<page>\n"
        + body + "\n</page>\n</document>\n";
}

QString readText(const QByteArray &object, QString *error = nullptr)
{
    QXmlStreamReader reader(object);
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("object")))
        reader.readNext();
    QString content;
    const QString result = zt::readTextObjectContent(reader, content);
    if (error)
        *error = result;
    return content;
}

} // namespace

class TestXmlPageScan : public QObject
{
    Q_OBJECT

private slots:
    void strayCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lessThan");
        QTest::addColumn<int>("ampersand");

        QTest::newRow("1 < 2 ") << "1 < 2 " << 2 << -1;
        QTest::newRow("<b>1 <2") << "<b>1 <2" << 5 << -1;
        QTest::newRow("x<b") << "x<b" << -1 << -1;
        QTest::newRow("a <") << "a <" << -1 << -1;
        QTest::newRow("<p ") << "<p " << -1 << -1;
        QTest::newRow("<") << "<" << -1 << -1;
        QTest::newRow("quote before <") << "< \"a " << -1 << -1;
        QTest::newRow("Ana & ") << "Ana & " << -1 << 4;
        QTest::newRow("a &x ") << "a &x " << -1 << 2;
        QTest::newRow("a &amp;") << "a &amp;" << -1 << -1;
        QTest::newRow("a &") << "a &" << -1 << -1;
        QTest::newRow("Ana &amp Eva ") << "Ana &amp Eva " << -1 << 4;
        QTest::newRow("> before &") << "& >x " << -1 << -1;
        // The "<" of an end tag, a comment or a processing instruction is
        // markup; the "&" after it is the stray character.
        QTest::newRow("end tag before &") << "<b>tu\u010Dn\u011B</b> a A&B " << -1 << 16;
        QTest::newRow("comment before &") << "<!-- x --> A&B " << -1 << 12;
        QTest::newRow("instruction before &") << "<?pi x?> A&B " << -1 << 10;
    }

    void strayCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, lessThan);
        QFETCH(int, ampersand);
        QCOMPARE(zt::findStrayLessThan(text), lessThan);
        QCOMPARE(zt::findStrayAmpersand(text), ampersand);
    }

    void correctsMarkupCharactersPassByPass()
    {
        // Two on one line, a bare "&" at a line's end (reported at column 0
        // of the next line), and CR LF lines, whose positions are the file's.
        const QByteArray bytes = page("<object type=\"text\" left=\"1\" top=\"1\" width=\"9\" height=\"9\">"
                                      "A&B a 1 < 2 &amp; 3 < 4</object>\r\n"
                                      "<object type=\"text\" left=\"1\" top=\"1\" width=\"9\" height=\"9\">Tom &\r\n"
                                      "Jerry</object>");
        Scan scan;
        prescan(scan, QStringLiteral("marks.xml"), bytes);
        QCOMPARE(scan.result, QString());
        QCOMPARE(scan.reviews, 1);
        QStringList found;
        for (const zt::ImportXMLCorrectionItem *c : scan.corrections) {
            QCOMPARE(bytes.at(int(c->position())), char(c->sourceByte()));
            QCOMPARE(c->before, bytes.mid(int(c->position() - c->before.size()), c->before.size()));
            found << QString::fromLatin1(bytes.mid(int(c->position()) - 2, 5)) + QLatin1Char('=')
                    + QString::fromLatin1(c->replacement);
        }
        QCOMPARE(found, (QStringList{">A&B =&amp;", "1 < 2=&lt;", "3 < 4=&lt;", "m &\r\n=&amp;"}));
        QCOMPARE(scan.corrections.at(0)->before.size(), 30);
        QCOMPARE(scan.corrections.at(0)->after.size(), 30);
    }

    void ampersandBeforeABlank()
    {
        // "Tom & Jerry": the reader stops at the blank after the "&".
        const QByteArray bytes = page("<object type=\"text\">Tom & Jerry a Ana &amp Eva</object>");
        Scan scan;
        prescan(scan, QStringLiteral("blank.xml"), bytes);
        QCOMPARE(scan.result, QString());
        QCOMPARE(scan.corrections.size(), 2);
        QCOMPARE(scan.corrections.at(0)->position(), qint64(bytes.indexOf(" & ") + 1));
        QCOMPARE(scan.corrections.at(1)->position(), qint64(bytes.indexOf("&amp Eva")));
    }

    void ampersandAfterAnEndTag()
    {
        // Bold text before "A&B" on the same line: the "&" is corrected, and
        // the "<" of "</b>" is left alone.
        const QByteArray bytes = page("<object type=\"text\"><b>tu\xC4\x8Dn\xC4\x9B</b> a A&B spol.</object>");
        Scan scan;
        prescan(scan, QStringLiteral("bold.xml"), bytes);
        QCOMPARE(scan.result, QString());
        QCOMPARE(scan.corrections.size(), 1);
        QCOMPARE(scan.corrections.at(0)->position(), qint64(bytes.indexOf("A&B") + 1));
        QCOMPARE(scan.corrections.at(0)->replacement, QByteArray("&amp;"));
    }

    void leavesWhatItCannotMend()
    {
        Scan undeclared;
        prescan(undeclared, QStringLiteral("nbsp.xml"), page("<object type=\"text\">a&nbsp;b</object>"));
        QVERIFY(undeclared.result.startsWith(QStringLiteral("Nesprávné XML na ")));
        QVERIFY(undeclared.corrections.isEmpty());
        QCOMPARE(undeclared.reviews, 0);

        Scan cancelled;
        prescan(cancelled, QStringLiteral("cancel.xml"), page("<object>1 < 2</object>"), QMessageBox::Yes, false);
        QCOMPARE(cancelled.result, QStringLiteral("-"));
        QVERIFY(cancelled.corrections.isEmpty());
    }

    void listsControlBytes()
    {
        QByteArray bytes = "<doc>abcdefghijklmn<object>0123456789</object>text</doc><!--abcdefgh-->";
        const int at = bytes.indexOf("0123");
        bytes[at + 3] = '\x01';
        bytes[at + 5] = '\x1f';
        bytes[10] = '\x02';
        bytes[bytes.size() - 5] = '\x0b';
        Scan scan;
        prescan(scan, QStringLiteral("controls.xml"), bytes);
        QCOMPARE(scan.result, QString());
        QVERIFY(scan.asked.isEmpty());
        QCOMPARE(scan.corrections.size(), 4);
        QList<qint64> positions;
        for (const zt::ImportXMLCorrectionItem *c : scan.corrections) {
            positions << c->position();
            QCOMPARE(c->replacement, QByteArray("~"));
        }
        QCOMPARE(positions, (QList<qint64>{10, at + 3, at + 5, bytes.size() - 5}));
        QCOMPARE(scan.corrections.first()->before.size(), 10);
        QCOMPARE(scan.corrections.last()->after.size(), 4);
        QVERIFY(!scan.tilde);
    }

    void asksBeyondTheList_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("tilde");
        QTest::newRow("yes") << int(QMessageBox::Yes) << QString() << true;
        QTest::newRow("no") << int(QMessageBox::No) << QString() << false;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringLiteral("-") << false;
    }

    void asksBeyondTheList()
    {
        QFETCH(int, answer);
        QFETCH(QString, result);
        QFETCH(bool, tilde);
        // 1500 control bytes spread over more than one block of the scan.
        QByteArray text(300000, 'x');
        for (int i = 0; i < 1500; ++i)
            text[i * 199 + 7] = '\x05';
        Scan scan;
        prescan(scan, QStringLiteral("many.xml"), page("<object>" + text + "</object>"),
                QMessageBox::StandardButton(answer));
        QCOMPARE(scan.asked.value(0), QStringLiteral("Nepřípustné znaky"));
        QVERIFY2(scan.asked.value(1).contains(QStringLiteral(" obsaje 1500 znaků")), qPrintable(scan.asked.value(1)));
        QCOMPARE(scan.result, result);
        QCOMPARE(scan.tilde, tilde);
        QVERIFY(scan.corrections.isEmpty());
        QCOMPARE(scan.reviews, 0);
    }

    void textObjectMarkup_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("markup");

        QTest::newRow("rich text comes back")
            << QByteArray("<object type=\"text\">Text <b class=\"a&amp;b\">tučně</b> &amp; dál<br/></object>")
            << QStringLiteral("Text <b class=\"a&amp;b\">tučně</b> &amp; dál<br />");
        QTest::newRow("script and handlers left out")
            << QByteArray("<object type=\"text\">a<script>alert(1)</script><span onclick=\"x()\" style=\"c\">b</span>"
                          "<iframe src=\"http://x\"><p>in</p></iframe></object>")
            << QStringLiteral("a<span style=\"c\">b</span>");
        QTest::newRow("links by their scheme")
            << QByteArray("<object type=\"text\"><a href=\"javascript:x()\">j</a><a href=\"https://e.cz\">h</a>"
                          "<img src=\"img/a.png\"/><img src=\"file:///etc/passwd\"/></object>")
            << QStringLiteral("<a>j</a><a href=\"https://e.cz\">h</a><img src=\"img/a.png\" /><img />");
    }

    void textObjectMarkup()
    {
        QFETCH(QByteArray, object);
        QFETCH(QString, markup);
        QString error = QStringLiteral("unset");
        QCOMPARE(readText(object, &error), markup);
        QCOMPARE(error, QString());
    }

    void searchTexts_data()
    {
        QTest::addColumn<QByteArray>("search");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("coords");
        QTest::addColumn<QString>("error");

        QTest::newRow("both") << QByteArray("<search><letters>ab cd</letters><x>skip</x><coords>1,1;2,2;</coords></search>")
                              << "ab cd" << "1,1;2,2;" << QString();
        QTest::newRow("empty elements are absent") << QByteArray("<search><letters/><coords></coords></search>")
                                                   << QString() << QString() << QString();
        QTest::newRow("second letters") << QByteArray("<search><letters>a</letters><letters>b</letters></search>")
                                        << "a" << QString() << "Opakující se tag 'letters'.";
        QTest::newRow("tag inside letters") << QByteArray("<search><letters><b>a</b></letters></search>")
                                            << QString() << QString() << "Neočekávaný tag 'b' po tagu 'letters'.";
        QTest::newRow("cut off") << QByteArray("<page><search><coords>1,1</coords>")
                                 << QString() << "1,1" << "Premature end of document.";
    }

    void searchTexts()
    {
        QFETCH(QByteArray, search);
        QFETCH(QString, letters);
        QFETCH(QString, coords);
        QFETCH(QString, error);
        QXmlStreamReader reader(search);
        while (!(reader.isStartElement() && reader.name() == QLatin1String("search")))
            reader.readNext();
        QString readLetters;
        QString readCoords;
        const QString result = zt::readXmlSearchTexts(reader, readLetters, readCoords);
        QVERIFY2(error.isEmpty() ? result.isEmpty() : result.endsWith(error), qPrintable(result));
        if (!error.isEmpty())
            QVERIFY(result.startsWith(QStringLiteral("Nesprávné XML na ")));
        QCOMPARE(readLetters, letters);
        QCOMPARE(readCoords, coords);
    }

    // The text becomes a text item's rich text: one nested deeper than the
    // limit (256) or longer than the markup limit is refused as it is read.
    void textObjectTooDeepOrTooLong_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("error");
        const auto nested = [](int n) {
            return "<object type=\"text\">" + QByteArray("<b>").repeated(n) + "x" + QByteArray("</b>").repeated(n)
                + "</object>";
        };
        QTest::newRow("256 levels") << nested(256) << QString();
        QTest::newRow("257 levels") << nested(257) << "Text objektu je příliš hluboko vnořený (více než 256 úrovní).";
        QTest::newRow("100,000 levels unclosed")
            << QByteArray("<object type=\"text\">" + QByteArray("<b>").repeated(100000) + "x</object>")
            << "Text objektu je příliš hluboko vnořený (více než 256 úrovní).";
        QTest::newRow("too long") << QByteArray("<object type=\"text\">" + QByteArray(zt::kMarkupMaxLength + 1, 'a')
                                                + "</object>")
                                  << QStringLiteral("Text objektu je příliš dlouhý (více než %1 znaků).")
                                         .arg(zt::kMarkupMaxLength);
    }
    void textObjectTooDeepOrTooLong()
    {
        QFETCH(QByteArray, object);
        QFETCH(QString, error);
        QString result = QStringLiteral("unset");
        readText(object, &result);
        QVERIFY2(error.isEmpty() ? result.isEmpty() : result.endsWith(error), qPrintable(result.left(200)));
    }

    void textObjectCutOff()
    {
        QString error;
        readText("<object type=\"text\">a <b>b", &error);
        QVERIFY(!error.isEmpty());
    }
};

ZT_TEST_MAIN(TestXmlPageScan)
#include "tst_xmlpagescan.moc"

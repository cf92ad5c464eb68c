/*
 * Checks three scanners of markup text with tables of short inputs. parseTagAttributes reads the
 * part of a tag after its name, fills three lists with names, value offsets and value lengths, and
 * returns the offset just past the closing ">" or -1 when the tag is malformed or cut short.
 * hasBodyTag looks for a complete opening body tag, and decodeCharacterReferences replaces the
 * references it knows. The helper describe turns the three lists into strings, so that one
 * comparison covers them.
 */
#include "support/testenv.h"

#include "common/parsing/markupscan.h"

namespace {

// "name=start:length" per attribute, in the order read.
QStringList describe(const QList<QByteArray> &names, const QList<int> &starts, const QList<int> &lengths)
{
    QStringList out;
    for (int i = 0; i < names.size(); ++i) {
        QString entry = QString::fromUtf8(names.at(i)) + QLatin1Char('=');
        // Starts and lengths are expected to grow together. A name without a start is one whose
        // value could not be read, shown as "?", for example "a=?".
        entry += i < starts.size() ? QStringLiteral("%1:%2").arg(starts.at(i)).arg(lengths.at(i))
                                   : QStringLiteral("?");
        out << entry;
    }
    return out;
}

} // namespace

class TestMarkupScan : public QObject {
    Q_OBJECT

private slots:
    void tagAttributes_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("attributes");

        // The blank is offset 0, so "width" takes 1 to 5, "=" 6, the quote 7 and the value 8 and
        // 9: "8:2". The ">" is at 28, so the result is 29. A bare attribute has -1 for both
        // numbers.
        QTest::newRow("quoted, unquoted and bare") << QByteArray(" width=\"10\" height=20 hidden>rest") << 29
                                                   << QStringList{"width=8:2", "height=19:2", "hidden=-1:-1"};
        QTest::newRow("empty-element tag") << QByteArray(" src='a.png'/>") << 14 << QStringList{"src=6:5"};
        QTest::newRow("no blank after a quote") << QByteArray(" a=\"x\"b='y'>") << 12
                                                << QStringList{"a=4:1", "b=9:1"};
        QTest::newRow("blanks around =") << QByteArray(" a = \"v\" >") << 10 << QStringList{"a=6:1"};
        QTest::newRow("unquoted ends at a blank") << QByteArray(" a=x y>") << 7
                                                  << QStringList{"a=3:1", "y=-1:-1"};
        // Without quotes the slash belongs to the value, here "1/", whereas after a closing quote
        // or a bare name it belongs to the end of the tag.
        QTest::newRow("slash inside an unquoted value") << QByteArray(" x=1/>") << 6 << QStringList{"x=3:2"};
        QTest::newRow("bare before />") << QByteArray(" hidden/>") << 9 << QStringList{"hidden=-1:-1"};
        QTest::newRow("case kept") << QByteArray(" Width=\"1\">") << 11 << QStringList{"Width=8:1"};
        // Offsets count bytes, not characters: č takes two, which puts the value at 6. The literal
        // is split because \x8D would otherwise swallow the following "a" as a hex digit.
        QTest::newRow("non-ASCII name") << QByteArray(" \xC4\x8D" "as=1>") << 8
                                        << QStringList{QString::fromUtf8("\xC4\x8D" "as=6:1")};
        QTest::newRow("quoted value keeps > and =") << QByteArray(" t=\"a>b=c\">") << 11 << QStringList{"t=4:5"};
        QTest::newRow("no attributes") << QByteArray(">") << 1 << QStringList{};
        QTest::newRow("slash then blank") << QByteArray(" / >") << -1 << QStringList{};
        QTest::newRow("apostrophe in a name") << QByteArray(" it's=1>") << -1 << QStringList{};
        // The name is stored before its value is read, so a failure in the value leaves a name
        // without numbers behind.
        QTest::newRow("= in an unquoted value") << QByteArray(" a=b=c>") << -1 << QStringList{"a=?"};
        QTest::newRow("backtick opens a value") << QByteArray(" a=`x`>") << -1 << QStringList{"a=?"};
        QTest::newRow("< opens a value") << QByteArray(" a=<x>") << -1 << QStringList{"a=?"};
        QTest::newRow("quote between attributes") << QByteArray(" \"a\">") << -1 << QStringList{};
        QTest::newRow("control byte in a name") << QByteArray(" a\x01" "b>") << -1 << QStringList{};
        QTest::newRow("DEL between attributes") << QByteArray(" \x7F>") << -1 << QStringList{};
        // An attribute read in full stays in the lists although the missing ">" makes the result
        // -1.
        QTest::newRow("ends before >") << QByteArray(" a=\"10\"") << -1 << QStringList{"a=4:2"};
        QTest::newRow("ends inside a quoted value") << QByteArray(" a=\"10>") << -1 << QStringList{"a=?"};
        QTest::newRow("ends after =") << QByteArray(" a=") << -1 << QStringList{"a=?"};
        // A name cut off by the end of the buffer is not listed, as nothing shows that it is
        // complete.
        QTest::newRow("ends inside a name") << QByteArray(" abc") << -1 << QStringList{};
        QTest::newRow("empty buffer") << QByteArray() << -1 << QStringList{};
    }

    void tagAttributes()
    {
        QFETCH(QByteArray, tag);
        QFETCH(int, result);
        QFETCH(QStringList, attributes);

        // Lists left over from an earlier tag are cleared.
        QList<QByteArray> names{"old"};
        QList<int> starts{1};
        QList<int> lengths{1};
        QCOMPARE(zt::parseTagAttributes(names, starts, lengths, tag.constData(), tag.size()), result);
        QCOMPARE(describe(names, starts, lengths), attributes);
    }

    void bodyTag_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("body");
        QTest::newRow("upper case") << QByteArray("<HTML><BODY></BODY></HTML>") << true;
        QTest::newRow("with attributes") << QByteArray("<html><body class=\"x\">") << true;
        QTest::newRow("tab after the name") << QByteArray("<body\tonload=f()>") << true;
        // A byte outside ASCII ends the tag name, while an ASCII letter, as in the next row, makes
        // it a different name.
        QTest::newRow("non-ASCII byte after the name") << QByteArray("<body\xC3\xA1>") << true;
        QTest::newRow("longer name") << QByteArray("<bodyx>") << false;
        // A longer name must not stop the search: the real tag after it still counts.
        QTest::newRow("longer name, then a body") << QByteArray("<bodyx><body>") << true;
        QTest::newRow("no > after it") << QByteArray("<html><body") << false;
        QTest::newRow("no > after a blank") << QByteArray("<body \n") << false;
        QTest::newRow("no body") << QByteArray("PK\x03\x04 binary zip data") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void bodyTag()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, body);
        QCOMPARE(zt::hasBodyTag(html), body);
    }

    void characterReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("named") << "a&amp;b&quot;&apos;&lt;&gt;" << "a&b\"'<>";
        // Decimal 104 is "h", hex 74 is "t" and hex 54 is "T"; the "x" may be in either case.
        QTest::newRow("numbers") << "&#104;&#x74;&#X54;p" << "htTp";
        // 1114112 is hex 110000, one past the last code point U+10FFFF. The reference is dropped,
        // not replaced.
        QTest::newRow("beyond Unicode") << "&#1114112;x" << "x";
        // Left as typed: a name outside the known five, and a known one without its semicolon.
        QTest::newRow("unknown stays") << "&nbsp;&amp" << "&nbsp;&amp";
        QTest::newRow("none") << "https://example.org/" << "https://example.org/";
    }

    void characterReferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(zt::decodeCharacterReferences(text), decoded);
    }
};

ZT_TEST_MAIN(TestMarkupScan)
#include "tst_markupscan.moc"

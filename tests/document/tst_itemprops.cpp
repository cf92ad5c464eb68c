// The prop tokens of item rows: reading, the written form, single properties and
// the pipe escaping of texts kept in other "|"-separated lists.

#include "support/testenv.h"

#include "document/records/itemprops.h"

using zt::PropMap;

namespace {

// The text, never the null text (an empty value differs from a flag).
QString itempropsNonNull(QString text)
{
    // QLatin1String("") converts to an empty but non-null QString. QString's == treats null and
    // empty as equal, so the difference shows only through isNull().
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

// A map from "key=value" pairs; "key" alone is a flag (null value).
PropMap itempropsMap(const QStringList &pairs)
{
    PropMap map;
    for (const QString &p : pairs) {
        const int eq = p.indexOf(QLatin1Char('='));
        // Only a missing "=" makes a flag. With "=" at position 0, as in "=x", the pair becomes an
        // empty key with the value x, which the serialize rows use as an invalid key.
        if (eq < 0)
            map.insert(p, QString());
        else
            map.insert(p.left(eq), itempropsNonNull(p.mid(eq + 1)));
    }
    return map;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". QFETCH finds
// a column by its name and type, so a renamed column must be changed in both slots.
class TestItemProps : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("prop");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one flag") << "NoFill" << QStringList{"NoFill"};
        QTest::newRow("flag after value") << "margin:4|NoFill" << QStringList{"margin=4", "NoFill"};
        // "A:" is a key with an empty text, while a bare "A" would be a flag with the null text.
        QTest::newRow("empty value") << "A:" << QStringList{"A="};
        QTest::newRow("quoted pipe") << "A:\"x|y\"|B" << QStringList{"A=x|y", "B"};
        // Without the C++ escapes the token is A:"say ""hi""". The outer quotes delimit the value
        // and each doubled quote inside stands for one.
        QTest::newRow("doubled quote") << "A:\"say \"\"hi\"\"\"" << QStringList{"A=say \"hi\""};
        QTest::newRow("colon in value") << "Url:http://x|B:1" << QStringList{"Url=http://x", "B=1"};
        // A full read keeps the last value of a repeated key. propValue answers the same text with
        // the first one, see "first value wins" below.
        QTest::newRow("later token wins") << "A:1|A:2" << QStringList{"A=2"};
        QTest::newRow("digit first") << "1A:x|B" << QStringList{};
        // A malformed token ends the reading but keeps what came before it: A is read, "-x" is no
        // key, and B is never reached.
        QTest::newRow("stops at bad key") << "A:1|-x|B:2" << QStringList{"A=1"};
        QTest::newRow("blank after key") << "A|B x|C" << QStringList{"A"};
        QTest::newRow("trailing pipe") << "A|" << QStringList{"A"};
        // An empty token between two pipes ends the reading like a bad key, whereas a pipe at the
        // very end does no harm.
        QTest::newRow("empty token stops") << "A||B" << QStringList{"A"};
        QTest::newRow("underscore and digits") << "k_2:v" << QStringList{"k_2=v"};
        // Text after the closing quote is joined to the value up to the next pipe, so "a" followed
        // by b reads ab and C is still found.
        QTest::newRow("quote after closing quote text") << "A:\"a\"b|C" << QStringList{"A=ab", "C"};
    }

    void parse()
    {
        QFETCH(QString, prop);
        QFETCH(QStringList, pairs);
        const PropMap got = zt::propParse(prop);
        const PropMap expected = itempropsMap(pairs);
        QCOMPARE(got, expected);
        // Comparing the maps can't tell a flag from an empty value, since null and empty texts are
        // equal. This loop checks that difference for each expected key.
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QCOMPARE(got.value(it.key()).isNull(), it.value().isNull());
    }

    void serialize_data()
    {
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QString>("prop");
        // Capitals sort before small letters: A (65), N (78), b (98).
        QTest::newRow("sorted by code units") << QStringList{"b=1", "NoFill", "A=2"} << "A:2|NoFill|b:1";
        QTest::newRow("pipe is quoted") << QStringList{"A=x|y"} << "A:\"x|y\"";
        QTest::newRow("quote is doubled") << QStringList{"A=a\"b"} << "A:\"a\"\"b\"";
        // The value is the three characters "|". Both of its quotes are doubled and the whole is
        // quoted once more, which gives three quotes on each side of the pipe.
        QTest::newRow("pipe and quote") << QStringList{"A=\"|\""} << "A:\"\"\"|\"\"\"";
        QTest::newRow("colon needs no quotes") << QStringList{"A=1:2"} << "A:1:2";
        QTest::newRow("empty value") << QStringList{"A="} << "A:";
        // An empty key, a leading digit and a minus each make a key invalid. Such entries are left
        // out silently and the valid flag is still written.
        QTest::newRow("invalid keys dropped") << QStringList{"=x", "9a=1", "a-b", "ok"} << "ok";
    }

    void serialize()
    {
        QFETCH(QStringList, pairs);
        QFETCH(QString, prop);
        const PropMap map = itempropsMap(pairs);
        QCOMPARE(zt::propSerialize(map), prop);
        // Reading the written form back must give the map without its invalid keys, so the
        // expectation is filtered with isPropKey first.
        PropMap valid;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            if (zt::isPropKey(it.key()))
                valid.insert(it.key(), it.value());
        QCOMPARE(zt::propParse(prop), valid);
    }

    void hasAndValue_data()
    {
        QTest::addColumn<QString>("prop");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("has");
        QTest::addColumn<QString>("value"); // "<null>" for the null text
        QTest::newRow("only the flag") << "NoFill" << "NoFill" << true << "<null>";
        QTest::newRow("flag after a value") << "margin:4|NoFill" << "NoFill" << true << "<null>";
        QTest::newRow("key with a value") << "NoFill:1" << "NoFill" << true << "1";
        QTest::newRow("absent") << "margin:4" << "NoFill" << false << "<null>";
        QTest::newRow("case counts") << "nofill" << "NoFill" << false << "<null>";
        QTest::newRow("empty key") << "A:1" << "" << false << "<null>";
        // The flag makes the key present but doesn't end the search for a value, so the later A:5
        // supplies the 5.
        QTest::newRow("flag first, value later") << "A|A:5" << "A" << true << "5";
        QTest::newRow("first value wins") << "A:1|A:2" << "A" << true << "1";
        // The pipe inside the quotes must not count as a separator, or B would be looked for in
        // the wrong place.
        QTest::newRow("quoted value") << "A:\"x|y\"|B:2" << "B" << true << "2";
        // Single lookups stop at a malformed token just as a full read does, so the B after "#"
        // counts as absent.
        QTest::newRow("after a malformed token") << "A:1|#|B:2" << "B" << false << "<null>";
        QTest::newRow("empty value") << "A:" << "A" << true << "";
    }

    void hasAndValue()
    {
        QFETCH(QString, prop);
        QFETCH(QString, key);
        QFETCH(bool, has);
        QFETCH(QString, value);
        QCOMPARE(zt::propHas(prop, key), has);
        const QString got = zt::propValue(prop, key);
        // The null text can't be a QCOMPARE expectation, because an empty text would pass as well.
        // Both branches therefore test isNull() explicitly.
        if (value == QLatin1String("<null>")) {
            QVERIFY(got.isNull());
        } else {
            QVERIFY(!got.isNull());
            QCOMPARE(got, value);
        }
    }

    void setAndRemove_data()
    {
        QTest::addColumn<QString>("prop");
        QTest::addColumn<QString>("op");   // set, setOrRemove, remove
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<null>" for the null text
        QTest::addColumn<QString>("result");
        QTest::newRow("sorts the tokens") << "b:1|a:2" << "set" << "c" << "3" << "a:2|b:1|c:3";
        QTest::newRow("replaces the value") << "A:1|B" << "set" << "A" << "x|y" << "A:\"x|y\"|B";
        QTest::newRow("null value makes a flag") << "" << "set" << "NoFill" << "<null>" << "NoFill";
        QTest::newRow("empty value keeps the colon") << "" << "set" << "A" << "" << "A:";
        // Setting reads the old text first. "9x:1" is malformed at the start, so nothing is read,
        // A:2 is lost and only the new token is written.
        QTest::newRow("replaces a malformed text") << "9x:1|A:2" << "set" << "B" << "1" << "B:1";
        // With an invalid key the text stays exactly as it was and isn't even sorted: b still
        // stands before a.
        QTest::newRow("empty key") << "b:1|a:2" << "set" << "" << "1" << "b:1|a:2";
        QTest::newRow("key with a minus") << "b:1|a:2" << "set" << "a-b" << "1" << "b:1|a:2";
        QTest::newRow("setOrRemove sets") << "B" << "setOrRemove" << "Author" << "Eva" << "Author:Eva|B";
        QTest::newRow("setOrRemove empty removes") << "Author:Eva|B" << "setOrRemove" << "Author" << "" << "B";
        QTest::newRow("setOrRemove null removes") << "Author:Eva" << "setOrRemove" << "Author" << "<null>" << "";
        QTest::newRow("setOrRemove bad key") << "b|a" << "setOrRemove" << "1" << "" << "b|a";
        QTest::newRow("remove") << "A:1|NoFill" << "remove" << "NoFill" << "<null>" << "A:1";
        // Removing a key that isn't there still rewrites the text: the tokens are sorted and
        // quotes that aren't needed disappear.
        QTest::newRow("remove absent normalises") << "b|a:\"x\"" << "remove" << "zz" << "<null>" << "a:x|b";
    }

    void setAndRemove()
    {
        QFETCH(QString, prop);
        QFETCH(QString, op);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, result);
        // The marker becomes the null text and anything else a non-null one, because propSet
        // writes a flag for null and "A:" for empty.
        const QString v = value == QLatin1String("<null>") ? QString() : itempropsNonNull(value);
        if (op == QLatin1String("set"))
            zt::propSet(prop, key, v);
        else if (op == QLatin1String("setOrRemove"))
            zt::propSetOrRemove(prop, key, v);
        else
            zt::propRemove(prop, key);
        QCOMPARE(prop, result);
    }

    void roundTripOfValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("pipe") << "a|b";
        QTest::newRow("quote") << "say \"x\"";
        QTest::newRow("quote at both ends") << "\"q\"";
        QTest::newRow("colon") << "1:2:3";
        QTest::newRow("quoted list") << "\"a.obj\",\"b|c.mtl\"";
        QTest::newRow("accents") << "Žluťoučký kůň";
    }

    void roundTripOfValues()
    {
        QFETCH(QString, value);
        // The text starts with a flag so that the last check can show that setting another key
        // leaves it in place.
        QString prop = QStringLiteral("NoFill");
        zt::propSet(prop, QStringLiteral("InternalFiles"), value);
        QCOMPARE(zt::propValue(prop, QStringLiteral("InternalFiles")), value);
        QVERIFY(zt::propHas(prop, QStringLiteral("NoFill")));
    }

    void pipeEscaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "abc" << "abc";
        QTest::newRow("pipe") << "a|b" << "a\\vb";
        QTest::newRow("backslash") << "a\\b" << "a\\\\b";
        // Doubling the backslash keeps a literal \v apart from an escaped pipe: x\v| becomes
        // x\\v\v, and reading it back restores both.
        QTest::newRow("backslash v") << "x\\v|" << "x\\\\v\\v";
        QTest::newRow("trailing backslash") << "end\\" << "end\\\\";
        QTest::newRow("empty") << "" << "";
    }

    void pipeEscaping()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QString t = text;
        zt::escapePipes(t);
        QCOMPARE(t, escaped);
        // The escaped text must hold no pipe at all, since it is stored in lists that are split at
        // that character.
        QVERIFY(!t.contains(QLatin1Char('|')));
        zt::unescapePipes(t);
        QCOMPARE(t, text);
    }

    void unescapeOfForeignText()
    {
        // An unknown pair such as \x and a lone backslash at the end aren't escapes, so they stay
        // as they are.
        QString t = QStringLiteral("a\\xb\\");
        zt::unescapePipes(t);
        QCOMPARE(t, QStringLiteral("a\\xb\\"));
    }
};

ZT_TEST_MAIN(TestItemProps)
#include "tst_itemprops.moc"

// The page scripts the exercise configurators write: the drag-and-drop and
// symbol-switching pieces against their worked examples, and the shutter
// script's layout, its settings read back, and texts that could break out of
// its settings comment or its string literals.

#include "dialogs/exercises/draganddropscripts.h"
#include "dialogs/exercises/shieldscript.h"
#include "support/testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest/QtTest>

using namespace zt;

// QTest::addColumn and QFETCH carry the settings through QVariant, which needs this declaration.
// It must stand at global scope, before the first test that uses the type as a column.
Q_DECLARE_METATYPE(zt::ShieldSettings)

namespace {

// The parse error of the script as a function body; empty when it parses.
QString exercisescriptsParseError(const QString &script)
{
    QWebPage page;
    // The script travels as the one element of a JSON array, since a JSON document holds an array
    // or object at its top, and [0] in the probe takes it out again. JSON escaping lets quotes,
    // backslashes and line breaks reach the JavaScript side unchanged.
    const QByteArray literal = QJsonDocument(QJsonArray{script}).toJson(QJsonDocument::Compact);
    const QString probe =
        QStringLiteral("(function(t){try{new Function(t);return 'ok';}catch(e){return String(e);}})(%1[0])")
            .arg(QString::fromUtf8(literal));
    // The script is put in by a single arg call, so a "%1" within its own text is not replaced in
    // turn.
    return page.mainFrame()->evaluateJavaScript(probe).toString();
}

// The value a JavaScript expression gives when the script's printText calls
// are caught: the word of the first call.
QString exercisescriptsPrintedWord(const QString &script)
{
    QWebPage page;
    const QByteArray literal = QJsonDocument(QJsonArray{script}).toJson(QJsonDocument::Compact);
    // Functions made by new Function see only globals and their own parameters, so the stubs are
    // handed in as arguments. The text replacements start the script with sceneSetted false and
    // rep 0, because the stub button never reports a press; that leads straight into the "rep ==
    // 0" branch of the first move. Should the script's wording of those two declarations change,
    // the replacements no longer match and must change with it.
    const QString probe = QStringLiteral(
                              "(function(t){var w=null;var q={hidePrintedText:function(){},"
                              "showCustomButton:function(){return 1;},custButPressed:function(){return false;},"
                              "hideCustomButton:function(){},deleteCustomButton:function(){},"
                              "printText:function(a,b,c,word){if(w===null)w=word;},showShield:function(){},"
                              "moveShield:function(){}};var setInterval=function(f){f();return 1;};"
                              "var clearInterval=function(){};"
                              "new Function('q','setInterval','clearInterval',"
                              "'var sceneSetted=false;'+t.replace('var sceneSetted = true;',"
                              "'var sceneSetted = false;').replace('var rep = -1;','var rep = 0;'))"
                              "(q,setInterval,clearInterval);return w;})(%1[0])")
                              .arg(QString::fromUtf8(literal));
    return page.mainFrame()->evaluateJavaScript(probe).toString();
}

// The number fields all differ from each other, so two values swapped in writing or reading make a
// comparison fail. Negative and zero values are among them on purpose of the comparison: -15, 0
// and -250 must keep sign and place.
ShieldSettings exercisescriptsSettings(const QList<ShieldMove> &moves, const QString &family = QStringLiteral("Arial"))
{
    ShieldSettings s;
    s.colour = QStringLiteral("#12ab34");
    s.transparency = 20;
    s.x = -15;
    s.y = 40;
    s.width = 800;
    s.height = 300;
    s.dx = 0;
    s.dy = -250;
    s.moveType = 2;
    s.disappearType = 1;
    s.fadeMs = 700;
    s.fontFamily = family;
    s.moves = moves;
    return s;
}

bool sameSettings(const ShieldSettings &a, const ShieldSettings &b)
{
    // The sizes must agree before the loop, which uses one index for both lists.
    if (a.moves.size() != b.moves.size())
        return false;
    for (int i = 0; i < a.moves.size(); ++i) {
        if (a.moves.at(i).word != b.moves.at(i).word || a.moves.at(i).duration != b.moves.at(i).duration)
            return false;
    }
    // A new field of ShieldSettings has to be added here too, or the round trip will not notice
    // its loss.
    return a.colour == b.colour && a.transparency == b.transparency && a.x == b.x && a.y == b.y &&
           a.width == b.width && a.height == b.height && a.dx == b.dx && a.dy == b.dy && a.moveType == b.moveType &&
           a.disappearType == b.disappearType && a.fadeMs == b.fadeMs && a.fontFamily == b.fontFamily;
}

} // namespace

// Each private slot is a test of its own, and a slot ending in _data supplies the rows for the
// slot of the same name. The pieces and scripts are compared as exact text, and whole scripts are
// also given to the JavaScript parser, so a change of layout and a break of syntax are both
// caught.
class TestExerciseScripts : public QObject {
    Q_OBJECT

private slots:
    void dragAndDropScriptsFollowTheWorkedExample()
    {
        using namespace dragdropscript;
        // The first item of a field has no comma before it, and the extra numbers 30 and 31 follow
        // it in the same list. The closing for a field that is not the last ends in a comma.
        QCOMPARE(fieldOpening(7, 20, 21) + fieldItem(true, 9, {30, 31}) + fieldClosing(false),
                 QStringLiteral("  {\n    id: q.itemId(7),\n    correctId: q.itemId(20),\n    wrongId: q.itemId(21),\n"
                                "    items: [q.itemId(9),q.itemId(30),q.itemId(31)]\n  },\n"));
        // A later item brings its own leading comma, and an empty list of extras adds nothing.
        QCOMPARE(fieldItem(false, 5, {}), QStringLiteral(",q.itemId(5)"));
        // The last field closes without a comma after its brace.
        QCOMPARE(fieldClosing(true), QStringLiteral("]\n  }\n"));
        QCOMPARE(switchLine(3, -1), QStringLiteral("q.switchVisibility(3,-1);\n\n"));
        QCOMPARE(hideLines(-1, 12), QStringLiteral("q.hide(-1);\nq.hide(12);\n"));

        const QStringList block = evaluationBlock(false).split(QLatin1Char('\n'));
        // The size comes first because a failed QCOMPARE leaves the test, so the indexes below
        // stay within the list.
        QCOMPARE(block.size(), 17);
        QCOMPARE(block.at(7), QStringLiteral("    if (q.isOverItem(field.id, field.items[j])) {"));
        QCOMPARE(block.at(15), QStringLiteral("    q.show(field.wrongId);"));
        QCOMPARE(block.last(), QStringLiteral("}"));
        const QStringList symbols = evaluationBlock(true).split(QLatin1Char('\n'));
        QCOMPARE(symbols.at(7), QStringLiteral("    if (q.isVisible(field.items[j])) {"));
        for (int i = 0; i < 17; ++i) {
            if (i != 7)
                QCOMPARE(symbols.at(i), block.at(i));
        }

        // With no fields: switch line, header, end and block, and it parses.
        const QString empty = switchLine(1, 2) + dataHeader() + dataEnd() + evaluationBlock(false);
        QVERIFY(empty.startsWith(QStringLiteral("q.switchVisibility(1,2);\n\n// data polozek\nvar fields = [\n]\n\n"
                                                "// vyhodnoceni\n")));
        QCOMPARE(exercisescriptsParseError(empty), QStringLiteral("ok"));
    }

    void symbolScriptsFollowTheWorkedExample()
    {
        using namespace dragdropscript;
        // The first symbol is shown only when none of the listed ones is visible; the others
        // appear in the condition alone.
        QCOMPARE(symbolFieldScript({40, 41, 42}),
                 QStringLiteral("if (!q.isVisible(40) && !q.isVisible(41) && !q.isVisible(42))\nq.show(40);"));
        QCOMPARE(symbolScript(40, 41), QStringLiteral("q.hide(40);\nq.show(41);"));
        // Equal numbers get no special case: both lines are written, hide before show.
        QCOMPARE(symbolScript(40, 40), QStringLiteral("q.hide(40);\nq.show(40);"));
    }

    void shutterScriptLayout()
    {
        ShieldSettings s = exercisescriptsSettings({ShieldMove{QStringLiteral("auto"), QStringLiteral("1500")}});
        // No transparency gives the alpha digits "ff", seen below in "#ff12ab34".
        s.transparency = 0;
        const QString one = shieldscript::write(s, 768);
        // The settings comment holds colour, transparency, x, y, width, height, dx, dy, moveType,
        // disappearType and fadeMs, then on a new line the family, the number of moves and a word
        // and duration for each. Every value ends with "$", so the order and the count are what
        // give them meaning.
        QVERIFY(one.startsWith(QStringLiteral("/* SHIELDCFG  - DO NOT REMOVE THIS COMMENT */\n"
                                              "/*cfg$#12ab34$0$-15$40$800$300$0$-250$2$1$700$\n$Arial$1$auto$1500$*/\n"
                                              "\nvar buttonShown = true;\n")));
        QVERIFY(one.contains(QStringLiteral("var reps = 1;\n")));
        // With 768 given to write, the button's top is 624: 624 + 128 for its height + 16 makes
        // 768.
        QVERIFY(one.contains(
            QStringLiteral("var cbid = q.showCustomButton(16,624,128,128,\":/general/resources/images/play_big.png\");\n")));
        // The wait of 2200 is the move's duration of 1500 plus the fade of 700, so rep advances
        // only after both have had their time.
        QVERIFY(one.contains(QStringLiteral("//item\nif (rep == 0) {\n"
                                            "q.printText(0,288,768,\"auto\\n\",\"#ff000000\",96,\"Arial\",false, false)\n"
                                            "q.showShield(-15,40,800,300,\"#ff12ab34\");\n"
                                            "q.moveShield(0,-250,2,1500,1,700);\n"
                                            "sceneSetted = true;\nint2 = setInterval(function(){\nrep = rep + 1;\n"
                                            "clearInterval(int2);\n},2200)\n}}\nif (sceneSetted == true) {\n")));
        QVERIFY(!one.contains(QStringLiteral("else ")));
        QVERIFY(one.endsWith(QStringLiteral("clearInterval(int);\n}\n},100);")));
        QCOMPARE(exercisescriptsParseError(one), QStringLiteral("ok"));

        // Two moves: an else-if chain, the button shown again after the first.
        s.moves.append(ShieldMove{QStringLiteral("dom"), QStringLiteral("1000")});
        const QString two = shieldscript::write(s, 768);
        // The "//item" comment ends at its line break, so the else still joins the brace before
        // it. The 2200 here belongs to the first move; the second one's 1000 plays no part in it.
        QVERIFY(two.contains(QStringLiteral("q.showCustomButton(cbid);\nbuttonShown = true;\nclearInterval(int2);\n},2200)\n}"
                                            "//item\nelse if (rep == 1) {\n")));
        QCOMPARE(exercisescriptsParseError(two), QStringLiteral("ok"));

        // No moves: the prologue runs straight into the epilogue.
        s.moves.clear();
        const QString none = shieldscript::write(s, 768);
        // The count is 0 and the comment closes directly after it.
        QVERIFY(none.contains(QStringLiteral("$700$\n$Arial$0$*/\n")));
        QVERIFY(none.contains(QStringLiteral("    if (sceneSetted == false) {\n}\nif (sceneSetted == true) {")));
        QCOMPARE(exercisescriptsParseError(none), QStringLiteral("ok"));
    }

    void shutterAlphaDigits_data()
    {
        QTest::addColumn<int>("transparency");
        QTest::addColumn<QString>("digits");
        QTest::newRow("0") << 0 << "ff";
        QTest::newRow("20") << 20 << "cc";
        // The alpha is the opaque share of 255 in hexadecimal: 20 leaves 80 %, which is 204 or
        // "cc", while 50 gives 127.5, rounded up to 128 or "80".
        QTest::newRow("50") << 50 << "80";
        QTest::newRow("100") << 100 << "00";
    }
    void shutterAlphaDigits()
    {
        QFETCH(int, transparency);
        QFETCH(QString, digits);
        // One move, even a blank one, is needed for a showShield line to be written. The search
        // text includes 12ab34, so the colour of the printed text cannot match it.
        ShieldSettings s = exercisescriptsSettings({ShieldMove{}});
        s.transparency = transparency;
        QVERIFY(shieldscript::write(s, 600).contains(QStringLiteral(",\"#") + digits + QStringLiteral("12ab34\");")));
    }

    void shutterSettingsRoundTrip_data()
    {
        QTest::addColumn<ShieldSettings>("settings");
        QTest::addColumn<bool>("asTyped");
        QTest::newRow("plain") << exercisescriptsSettings({ShieldMove{QStringLiteral("pes"), QStringLiteral("1000")},
                                                           ShieldMove{QString(), QStringLiteral("0")}})
                               << true;
        // Percent signs followed by digits look like QString::arg place markers and must survive
        // the building of the script.
        QTest::newRow("percent and digit")
            << exercisescriptsSettings({ShieldMove{QStringLiteral("100%1 %13 %%"), QStringLiteral("10")}}) << true;
        QTest::newRow("quotes and breaks")
            << exercisescriptsSettings({ShieldMove{QStringLiteral("a\"b\\c\nd'e"), QStringLiteral("10")}}) << true;
        QTest::newRow("dollar in a word")
            << exercisescriptsSettings({ShieldMove{QStringLiteral("5 $ a $$"), QStringLiteral("10")},
                                        ShieldMove{QStringLiteral("x"), QStringLiteral("20")}})
            << false;
        // The typed "%24" must come back as these three characters and not turn into "$", although
        // that is the percent-encoded form of "$".
        QTest::newRow("comment end in a word")
            << exercisescriptsSettings({ShieldMove{QStringLiteral("a */ b %24 *"), QStringLiteral("10")}}) << false;
        // The family stands both in the settings comment and in a string literal of printText, so
        // this one text tries the separator, the quote and the comment end together.
        QTest::newRow("dollar in the family")
            << exercisescriptsSettings({ShieldMove{QStringLiteral("x"), QStringLiteral("10")}},
                                       QStringLiteral("Fo$nt \"*/"))
            << false;
        QTest::newRow("no moves") << exercisescriptsSettings({}) << true;
    }
    void shutterSettingsRoundTrip()
    {
        QFETCH(ShieldSettings, settings);
        QFETCH(bool, asTyped);
        const QString script = shieldscript::write(settings, 900);
        QVERIFY(sameSettings(shieldscript::read(script), settings));
        // Texts without "$" and "*/" stand in the comment as typed.
        QCOMPARE(script.contains(QStringLiteral("/*cfg$")), asTyped);
        // The row without moves has no first word to look for.
        if (asTyped && !settings.moves.isEmpty())
            QVERIFY(script.contains(QLatin1Char('$') + settings.moves.first().word + QLatin1Char('$')));
        // The script parses and prints the word as typed.
        QCOMPARE(exercisescriptsParseError(script), QStringLiteral("ok"));
        // The script adds a line break to the word it prints. Only the first move is run, so later
        // words are covered by the reading back alone.
        if (!settings.moves.isEmpty())
            QCOMPARE(exercisescriptsPrintedWord(script), settings.moves.first().word + QLatin1Char('\n'));
    }

    void shutterReadsShortAndForeignComments()
    {
        // Cut short: 1000 moves announced, one present.
        const ShieldSettings cut = shieldscript::read(QStringLiteral("/* SHIELDCFG */\n/*cfg$#ff0000$10$1$2$3$4$5$6$1$2$"
                                                                     "30$\n$Serif$1000$slovo$"));
        QCOMPARE(cut.colour, QStringLiteral("#ff0000"));
        QCOMPARE(cut.fadeMs, 30);
        QCOMPARE(cut.fontFamily, QStringLiteral("Serif"));
        QCOMPARE(cut.moves.size(), 1);
        QCOMPARE(cut.moves.first().word, QStringLiteral("slovo"));
        QCOMPARE(cut.moves.first().duration, QString());

        // A script without the comment keeps the defaults, an unknown colour too.
        const ShieldSettings bare = shieldscript::read(QStringLiteral("/* SHIELDCFG */ q.hide(1);$nobarva"));
        QCOMPARE(bare.colour, QStringLiteral("#000000"));
        QCOMPARE(bare.moves.size(), 0);
    }

    void durationsMustBeWholeNumbers_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<bool>("whole");
        QTest::newRow("digits") << "1500" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("decimal") << "1.5" << false;
        QTest::newRow("negative") << "-10" << false;
        // The duration stands unquoted among the arguments of moveShield, so a text like this
        // would become part of the script's code.
        QTest::newRow("code") << "1);q.exit(1" << false;
        // The digits are all valid, but the number is beyond 2147483647, the largest 32-bit int.
        QTest::newRow("too large") << "99999999999" << false;
    }
    void durationsMustBeWholeNumbers()
    {
        QFETCH(QString, duration);
        QFETCH(bool, whole);
        QCOMPARE(shieldscript::isWholeDuration(duration), whole);
    }
};

ZT_TEST_MAIN(TestExerciseScripts)
#include "tst_exercisescripts.moc"

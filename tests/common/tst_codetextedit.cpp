#include "support/testenv.h"

#include "common/parsing/codesearch.h"
#include "common/widgets/codetextedit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextCursor>

namespace {

// Every highlight signal of an editor, in the order they came, as "reset",
// "resetAll" or "position,length".
class CodetexteditLog : public QObject {
public:
    explicit CodetexteditLog(CodeTextEdit &edit)
    {
        connect(&edit, &CodeTextEdit::highlightRequest, this,
                [this](int position, int length) { calls << QStringLiteral("%1,%2").arg(position).arg(length); });
        connect(&edit, &CodeTextEdit::resetBraceHighlights, this,
                [this] { calls << QStringLiteral("reset"); });
        connect(&edit, &CodeTextEdit::resetAllHighlights, this,
                [this] { calls << QStringLiteral("resetAll"); });
    }
    QStringList calls;
};

// Puts the cursor at `position` the way a user's click does, so that the
// widget's own cursor signal runs; the move onto another position first makes
// sure the final one is a change.
void codetexteditPlaceCursor(CodeTextEdit &edit, int position, CodetexteditLog &log)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position == 0 ? edit.toPlainText().length() : 0);
    edit.setTextCursor(cursor);
    log.calls.clear();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
}

QString codetexteditPairs(int count)
{
    QString pairs;
    for (int i = 0; i < count; ++i)
        pairs += QStringLiteral("()");
    return pairs;
}

} // namespace

class TestCodeTextEdit : public QObject {
    Q_OBJECT
private slots:
    void fontAndTypedBraces();
    void braceRequests_data();
    void braceRequests();
    void emptyDocumentEmitsNothing();
    void findNext_data();
    void findNext();
    void findAllAndHighlightAll();
};

void TestCodeTextEdit::fontAndTypedBraces()
{
    CodeTextEdit edit;
    // "Monospace" is a fontconfig alias: whichever family the machine maps it
    // to (DejaVu Sans Mono on a bare installation), it is a monospaced one.
    // Some monospaced families do not say so to Qt (fixedPitch), so the widths
    // of a narrow and a wide letter are compared.
    const QFontInfo info(edit.font());
    const QFontMetrics metrics(edit.font());
    QVERIFY2(metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W')),
             qPrintable(info.family()));
    QCOMPARE(info.pointSize(), 11);
    QCOMPARE(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(edit.cursorWidth(), 2);
    QCOMPARE(edit.openingBraces(), QStringLiteral("{[("));
    QCOMPARE(edit.closingBraces(), QStringLiteral("}])"));

    // Typing a closing brace leaves the cursor after it: its pair is asked for.
    CodetexteditLog log(edit);
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("x = {a[1]}"));
    QCOMPARE(log.calls.mid(log.calls.size() - 3),
             (QStringList {QStringLiteral("reset"), QStringLiteral("9,0"), QStringLiteral("4,0")}));
}

void TestCodeTextEdit::braceRequests_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QStringList>("calls");

    const QString dflOpen = QStringLiteral("{[(");
    const QString dflClose = QStringLiteral("}])");
    const QStringList none {QStringLiteral("reset")};
    auto pair = [](int a, int b) {
        return QStringList {QStringLiteral("reset"), QStringLiteral("%1,0").arg(a), QStringLiteral("%1,0").arg(b)};
    };

    QTest::newRow("before the first brace") << "f(a(b)c)" << 1 << dflOpen << dflClose << pair(1, 7);
    QTest::newRow("after the last brace") << "f(a(b)c)" << 8 << dflOpen << dflClose << pair(7, 1);
    QTest::newRow("inner pair backward") << "f(a(b)c)" << 6 << dflOpen << dflClose << pair(5, 3);
    QTest::newRow("brace after the cursor wins") << "(a)(b)" << 3 << dflOpen << dflClose << pair(3, 5);
    QTest::newRow("only the opening brace after is looked at") << ")(" << 1 << dflOpen << dflClose << none;
    QTest::newRow("unmatched opening brace") << "(abc" << 0 << dflOpen << dflClose << none;
    QTest::newRow("unmatched closing brace") << "abc)" << 4 << dflOpen << dflClose << none;
    // The search backward must stop at the start of the text, not go on from
    // its end and take the "(" behind the cursor for the partner.
    QTest::newRow("backward stops at the start") << ")x(" << 1 << dflOpen << dflClose << none;
    QTest::newRow("no brace beside the cursor") << "a(b)c" << 3 << dflOpen << dflClose << none;
    QTest::newRow("other kinds do not count") << "{(})" << 0 << dflOpen << dflClose << pair(0, 2);
    QTest::newRow("49 inner pairs forward") << "(" + codetexteditPairs(49) + ")" << 0 << dflOpen << dflClose
                                           << pair(0, 99);
    QTest::newRow("50 inner pairs forward") << "(" + codetexteditPairs(50) + ")" << 0 << dflOpen << dflClose
                                           << none;
    QTest::newRow("49 inner pairs backward") << "(" + codetexteditPairs(49) + ")" << 100 << dflOpen << dflClose
                                            << pair(99, 0);
    QTest::newRow("50 inner pairs backward") << "(" + codetexteditPairs(50) + ")" << 102 << dflOpen << dflClose
                                            << none;
    QTest::newRow("braces switched off") << "f(a)" << 1 << QString() << QString() << none;
    QTest::newRow("curly braces only") << "{(a)}" << 1 << "{" << "}" << none;
    QTest::newRow("angle brackets") << "<a<b/>>" << 7 << "<" << ">" << pair(6, 0);
}

void TestCodeTextEdit::braceRequests()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QFETCH(QStringList, calls);

    CodeTextEdit edit;
    edit.setBraces(opening, closing);
    edit.setPlainText(text);
    CodetexteditLog log(edit);
    codetexteditPlaceCursor(edit, cursor, log);
    QCOMPARE(log.calls, calls);
}

void TestCodeTextEdit::emptyDocumentEmitsNothing()
{
    CodeTextEdit edit;
    edit.setPlainText(QStringLiteral("(a)"));
    edit.moveCursor(QTextCursor::End);
    CodetexteditLog log(edit);
    edit.clear();
    edit.moveCursor(QTextCursor::Start);
    edit.moveCursor(QTextCursor::End);
    QVERIFY(QMetaObject::invokeMethod(&edit, "slot_cursorPositionChanged"));
    QCOMPARE(log.calls, QStringList());
}

void TestCodeTextEdit::findNext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("found");

    QTest::newRow("forward from the start") << "abab" << "ab" << 0 << false << false << 0;
    QTest::newRow("forward at the start position") << "abab" << "ab" << 2 << false << false << 2;
    QTest::newRow("forward after a hit") << "abab" << "ab" << 1 << false << false << 2;
    QTest::newRow("forward past the last") << "abab" << "ab" << 3 << false << false << -1;
    QTest::newRow("backward at the start position") << "abab" << "ab" << 2 << false << true << 2;
    QTest::newRow("backward before it") << "abab" << "ab" << 1 << false << true << 0;
    QTest::newRow("backward from the end") << "abab" << "ab" << 3 << false << true << 2;
    QTest::newRow("backward before the first") << "xabab" << "ab" << 0 << false << true << -1;
    QTest::newRow("case-insensitive") << "xAB" << "ab" << 0 << false << false << 1;
    QTest::newRow("case-sensitive") << "xAB" << "ab" << 0 << true << false << -1;
    QTest::newRow("empty needle") << "abc" << "" << 0 << false << false << -1;
}

void TestCodeTextEdit::findNext()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, backward);
    QFETCH(int, found);

    CodeSearch search;
    search.text = text;
    search.needle = needle;
    search.from = from;
    search.caseSensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    search.backward = backward;
    QCOMPARE(CodeSearch::findNext(search), found);
}

void TestCodeTextEdit::findAllAndHighlightAll()
{
    CodeSearch search;
    search.text = QStringLiteral("abAB");
    search.needle = QStringLiteral("ab");
    search.positions = {7, 9};
    search.from = 3;
    // findAll scans forward from the start whatever the record says.
    search.backward = true;
    QCOMPARE(CodeSearch::findAll(search), -1);
    QCOMPARE(search.positions, (QList<int> {0, 2}));

    CodeTextEdit edit;
    CodetexteditLog log(edit);
    edit.highlightAll(search);
    QCOMPARE(log.calls, (QStringList {QStringLiteral("resetAll"), QStringLiteral("0,2"), QStringLiteral("2,2")}));

    // Each next search starts one character after a hit, so hits may overlap.
    search.text = QStringLiteral("aaaa");
    search.needle = QStringLiteral("aa");
    CodeSearch::findAll(search);
    QCOMPARE(search.positions, (QList<int> {0, 1, 2}));

    // An empty needle finds nothing (it would otherwise mark every position
    // with a length of 0, which reads as a brace).
    search.needle.clear();
    CodeSearch::findAll(search);
    QCOMPARE(search.positions, QList<int>());
    log.calls.clear();
    edit.highlightAll(search);
    QCOMPARE(log.calls, QStringList {QStringLiteral("resetAll")});
}

ZT_TEST_MAIN(TestCodeTextEdit)
#include "tst_codetextedit.moc"

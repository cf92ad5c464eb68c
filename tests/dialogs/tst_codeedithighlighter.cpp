// The colours of "Editor kódu": keywords as whole words, numbers but not the
// digits of names, q functions taken from the script object's meta-object,
// strings over several lines, both kinds of comments, nothing for CSS and
// MathML, and the bracket and search marks painted over everything and
// cleared apart.

#include "dialogs/codeedit/codeedithighlighter.h"
#include "scripting/scriptfunc.h"
#include "support/testenv.h"

#include <QMetaMethod>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest/QtTest>

using namespace zt;

namespace {

// The format the highlighter gave the character at the document position.
QTextCharFormat formatAt(QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    const int inBlock = position - block.position();
    for (const QTextLayout::FormatRange &range : block.layout()->formats())
        if (inBlock >= range.start && inBlock < range.start + range.length)
            return range.format;
    return QTextCharFormat();
}

// One letter per character of the text: k keyword, n number, s string,
// c comment, q q function, b bracket mark, f search mark, . nothing.
QString classes(QTextDocument &document)
{
    QString out;
    const QString text = document.toPlainText();
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            out += QLatin1Char('\n');
            continue;
        }
        const QTextCharFormat f = formatAt(document, i);
        QChar c = QLatin1Char('.');
        if (f.background() == QColor(100, 255, 100))
            c = QLatin1Char('b');
        else if (f.background() == QColor(Qt::yellow))
            c = QLatin1Char('f');
        else if (f.foreground() == QColor(0, 0, 100) && f.fontWeight() == QFont::Bold)
            c = QLatin1Char('k');
        else if (f.foreground() == QColor(Qt::blue))
            c = QLatin1Char('n');
        else if (f.foreground() == QColor(Qt::darkMagenta))
            c = QLatin1Char('s');
        else if (f.foreground() == QColor(Qt::darkGreen))
            c = QLatin1Char('c');
        else if (f.fontItalic())
            c = QLatin1Char('q');
        out += c;
    }
    return out;
}

} // namespace

class TestCodeEditHighlighter : public QObject {
    Q_OBJECT

private slots:
    void javaScript_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marks");
        QTest::newRow("keywords whole words only")
            << QStringLiteral("if (x instanceof y) index in inx")
            << QStringLiteral("kk....kkkkkkkkkk..........kk....");
        QTest::newRow("numbers, not digits of names; a bare fraction from its digits")
            << QStringLiteral("a1 = 0x1F + .5 + 2.25 + 7 + x2y")
            << QStringLiteral(".....nnnn....n...nnnn...n......");
        QTest::newRow("q functions, only after q.")
            << QStringLiteral("q.hide(3); q.nosuch(1); hide(2); r.hide(1)")
            << QStringLiteral("qqqqqq.n............n........n..........n.");
        QTest::newRow("string over lines until closed")
            << QStringLiteral("a = \"one\nif two\nthree\" + 1")
            << QStringLiteral("....ssss\nssssss\nssssss...n");
        QTest::newRow("comments; no string in them, no comment in strings")
            << QStringLiteral("x // \"if\"\n\"a//b /*\" /* \"q\n*/ y */ z")
            << QStringLiteral("..ccccccc\nsssssssss.ccccc\ncc.......");
        QTest::newRow("escaped quote ends the string")
            << QStringLiteral("\"a\\\"b\"")
            << QStringLiteral("ssss.s");
    }
    void javaScript()
    {
        QFETCH(QString, text);
        QFETCH(QString, marks);
        // As in the editor: the text first, then the highlighter, which
        // colours the whole document once the event loop runs.
        QTextDocument document;
        document.setPlainText(text);
        CodeEditHighlighter highlighter(&document, 0);
        QCoreApplication::processEvents();
        QCOMPARE(classes(document), marks);
    }

    // Every public slot of the script object is a name, nothing else; the
    // list comes from the meta-object, so it grows with the object.
    void namesFromMetaObject()
    {
        const QStringList names = CodeEditHighlighter::scriptFunctionNames();
        QVERIFY(names.contains(QStringLiteral("hide")));
        QVERIFY(names.contains(QStringLiteral("show")));
        QVERIFY(!names.contains(QStringLiteral("deleteLater")));
        int publicSlots = 0;
        const QMetaObject &meta = ScriptFunc::staticMetaObject;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            publicSlots += meta.method(i).methodType() == QMetaMethod::Slot
                     && meta.method(i).access() == QMetaMethod::Public;
        QCOMPARE(names.size(), publicSlots);
        // The last name is marked as well as the first.
        QTextDocument document;
        document.setPlainText(QStringLiteral("q.") + names.last() + QStringLiteral(" q.") + names.first());
        CodeEditHighlighter highlighter(&document, 0);
        QCoreApplication::processEvents();
        QCOMPARE(classes(document).count(QLatin1Char('.')), 1);
        QCOMPARE(classes(document).count(QLatin1Char('q')), names.last().size() + names.first().size() + 4);
    }

    // CSS and MathML get no colours, only the requested marks.
    void otherKindsOnlyMarks()
    {
        for (int kind : {1, 2}) {
            QTextDocument document;
            document.setPlainText(QStringLiteral("if \"a\" /* 12 */ {x}"));
            CodeEditHighlighter highlighter(&document, kind);
            QCoreApplication::processEvents();
            QCOMPARE(classes(document), QStringLiteral("..................."));
            highlighter.slot_highlightRequest(16, 0);
            highlighter.slot_highlightRequest(0, 2);
            QCOMPARE(classes(document), QStringLiteral("ff..............b.."));
        }
    }

    // The marks lie over the colours; clearing the search leaves the
    // brackets, clearing the brackets leaves the search; nothing counts as
    // a change of the text.
    void marksClearedApart()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("if (a) {\n\"if\"\n}"));
        CodeEditHighlighter highlighter(&document, 0);
        QCoreApplication::processEvents();
        int changes = 0;
        connect(&document, &QTextDocument::contentsChange, [&changes] { ++changes; });
        highlighter.slot_highlightRequest(7, 0);
        highlighter.slot_highlightRequest(14, 0);
        highlighter.slot_highlightRequest(0, 2);
        highlighter.slot_highlightRequest(10, 2);
        QCOMPARE(classes(document), QStringLiteral("ff.....b\nsffs\nb"));
        highlighter.slot_resetBraceHighlights();
        QCOMPARE(classes(document), QStringLiteral("ff......\nsffs\n."));
        highlighter.slot_highlightRequest(7, 0);
        highlighter.slot_resetAllHighlights();
        QCOMPARE(classes(document), QStringLiteral("kk......\nssss\n."));
        highlighter.slot_highlightRequest(3, 0);
        highlighter.slot_highlightRequest(5, 1);
        highlighter.slot_resetAllHighlights();
        QCOMPARE(classes(document), QStringLiteral("kk......\nssss\n."));
        QCOMPARE(changes, 0);
    }
};

ZT_TEST_MAIN(TestCodeEditHighlighter)
#include "tst_codeedithighlighter.moc"

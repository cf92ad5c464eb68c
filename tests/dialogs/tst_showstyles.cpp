// "Náhled css stylů": the class names found by the textual rule, the preview
// page (one row per class, the sheet kept inside its STYLE element), the click
// on either cell reported to the parent after the handler returned, and the
// empty window of an empty sheet.

#include "dialogs/stylepreview/showstyles.h"
#include "dialogs/stylepreview/stylesheetpreview.h"
#include "support/testenv.h"

#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QWidget>
#include <QtTest/QtTest>

using namespace zt;

namespace {

// A parent that takes the reported class as the rich-text editor does.
class StyleReceiver : public QWidget {
    Q_OBJECT
public:
    QStringList received;
public slots:
    void cssStyleSelected(QString style) { received << style; }
};

QWebFrame *frameOf(ShowStyles &styles)
{
    return styles.webView()->page()->mainFrame();
}

} // namespace

class TestShowStyles : public QObject {
    Q_OBJECT

private slots:
    void classNames_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("at the very start") << QStringLiteral(".nadpis {color: red;}") << QStringList{"nadpis"};
        QTest::newRow("element and class before a brace") << QStringLiteral("p.pozn{font-size: 8pt}")
                                                          << QStringList{"pozn"};
        QTest::newRow("selector list: only the last") << QStringLiteral(".a, .b {x: y}") << QStringList{"b"};
        QTest::newRow("pseudo-class: none") << QStringLiteral(".odkaz:hover {x: y}") << QStringList();
        QTest::newRow("decimal fraction") << QStringLiteral(".m {margin: 0.5em 1em;}")
                                          << (QStringList{"m", "5em"});
        QTest::newRow("two rules, two rows") << QStringLiteral(".x {a: b}\n.x\n{c: d}") << (QStringList{"x", "x"});
        QTest::newRow("class at the end without a blank") << QStringLiteral("p {} .tail") << QStringList();
        QTest::newRow("empty") << QString() << QStringList();
    }
    void classNames()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, names);
        QCOMPARE(styleClassNames(sheet), names);
    }

    // One row per class; a sheet holding "</style>" stays inside its
    // element, so no markup of it reaches the page.
    void previewPage()
    {
        const QString sheet = QStringLiteral(".nadpis {color: red;}\n.pozn {font-size: 8pt;} "
                                             "</style><script>o.f('x')</script><style>");
        ShowStyles styles(sheet);
        QCOMPARE(styles.windowTitle(), QStringLiteral("Náhled css stylů"));
        QWebFrame *frame = frameOf(styles);
        const QWebElementCollection rows = frame->findAllElements(QStringLiteral("tr"));
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows.at(0).findFirst(QStringLiteral("td")).toPlainText(), QStringLiteral("nadpis"));
        QCOMPARE(rows.at(1).findAll(QStringLiteral("td")).at(1).attribute(QStringLiteral("class")),
                 QStringLiteral("pozn"));
        QCOMPARE(rows.at(1).findAll(QStringLiteral("td")).at(1).toPlainText(),
                 QStringLiteral("Ukázka textu definovaného stylem."));
        QVERIFY(frame->findAllElements(QStringLiteral("script")).count() == 0);
        QCOMPARE(frame->findAllElements(QStringLiteral("style")).count(), 1);
        // The sheet applies to the sample cell.
        QCOMPARE(rows.at(0).findAll(QStringLiteral("td")).at(1).styleProperty(QStringLiteral("color"),
                                                                               QWebElement::ComputedStyle),
                 QStringLiteral("rgb(255, 0, 0)"));
    }

    // Either cell of a row reports the class, after the handler returned.
    void clickReportsClass()
    {
        StyleReceiver parent;
        auto *styles = new ShowStyles(QStringLiteral(".nadpis {color: red;}\n.pozn {x: y}"), &parent);
        const QWebElementCollection cells = frameOf(*styles)->findAllElements(QStringLiteral("td"));
        QCOMPARE(cells.count(), 4);
        cells.at(0).evaluateJavaScript(QStringLiteral("this.click();"));
        QVERIFY(parent.received.isEmpty());
        QTRY_COMPARE(parent.received, QStringList{"nadpis"});
        cells.at(3).evaluateJavaScript(QStringLiteral("this.click();"));
        QTRY_COMPARE(parent.received, (QStringList{"nadpis", "pozn"}));
        // A reload keeps the bridge.
        styles->webView()->page()->mainFrame()->setHtml(stylePreviewHtml(QStringLiteral(".z {a: b}")));
        frameOf(*styles)->findAllElements(QStringLiteral("td")).at(1).evaluateJavaScript(QStringLiteral("this.click();"));
        QTRY_COMPARE(parent.received.size(), 3);
        QCOMPARE(parent.received.last(), QStringLiteral("z"));
    }

    // Without a parent a click goes nowhere; an empty sheet gives an empty
    // window without the bridge.
    void noParentAndEmptySheet()
    {
        ShowStyles alone(QStringLiteral(".a {b: c}"));
        QSignalSpy reported(alone.bridge(), SIGNAL(cssStyleSelected(QString)));
        frameOf(alone)->findAllElements(QStringLiteral("td")).at(0).evaluateJavaScript(QStringLiteral("this.click();"));
        QCOMPARE(reported.count(), 1);

        ShowStyles empty{QString()};
        QCOMPARE(frameOf(empty)->findAllElements(QStringLiteral("td")).count(), 0);
        QCOMPARE(frameOf(empty)->evaluateJavaScript(QStringLiteral("typeof o")).toString(), QStringLiteral("undefined"));
    }
};

ZT_TEST_MAIN(TestShowStyles)
#include "tst_showstyles.moc"

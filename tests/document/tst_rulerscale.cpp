// The measuring scale a page script gives the ruler and set square: the fourth
// argument of a q.showRuler call in the scripts of the page's rows, comments and
// strings not counting, else the page's own scale.

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "document/records/rulerscale.h"
#include "document/scrivofile.h"

#include <QSqlQuery>
#include <memory>

using zt::ScrivoFile;

// scriptScale() checks the scanner on bare text. pageScale() checks the lookup on top of it, which
// chooses the rows of the current document's page and falls back to the page scale.
class TestRulerScale : public QObject {
    Q_OBJECT

private slots:
    void scriptScale_data()
    {
        // Where found is false, the scale column is only a filler and is not compared.
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("scale");
        QTest::newRow("commented call left out") << "/* q.showRuler(1,2,3,4) */ q.showRuler(5, 6, 7, 1.5)" << true
                                                 << 1.5;
        // Commas inside inner brackets don't separate arguments. Split at every comma, the fourth
        // piece would be 0; counted properly, f(1,2) is the second argument and 3 the fourth.
        QTest::newRow("nested commas") << "q.showRuler(a, f(1,2), 0, 3)" << true << 3.0;
        QTest::newRow("three arguments") << "q.showRuler(1, 2, 3)" << false << 0.0;
        QTest::newRow("blanks and a fifth argument") << "q . showRuler ( 1,2,3, 2.5 , 660)" << true << 2.5;
        // A fourth argument that is not a number doesn't end the search; the next call is tried
        // and gives 4.
        QTest::newRow("expression passed over") << "q.showRuler(1,2,3,s); q.showRuler(1,2,3,4)" << true << 4.0;
        QTest::newRow("inside a string and a line comment")
            << "var s = 'q.showRuler(1,2,3,9)'; // q.showRuler(1,2,3,8)" << false << 0.0;
        QTest::newRow("string argument") << "q.showRuler(1,2,3,\"2\")" << false << 0.0;
        // Names must match as a whole: "myq" ends in q and "showRulerAt" begins with showRuler,
        // yet neither counts.
        QTest::newRow("other object") << "myq.showRuler(1,2,3,4)" << false << 0.0;
        QTest::newRow("other function") << "q.showRulerAt(1,2,3,4); q.showTrigRuler(1,2,3,5)" << false << 0.0;
        QTest::newRow("exponent") << "q.showRuler(1,2,3,1e1)" << true << 10.0;
        QTest::newRow("unclosed call") << "q.showRuler(1,2,3,4" << false << 0.0;
    }

    void scriptScale()
    {
        QFETCH(QString, script);
        QFETCH(bool, found);
        QFETCH(double, scale);
        // The start value is one that no row expects, so a call that returns true without setting
        // the scale fails the comparison.
        double value = -1;
        QCOMPARE(zt::scriptRulerScale(script, QStringLiteral("showRuler"), value), found);
        if (found)
            QCOMPARE(value, scale);
    }

    // Over the rows of the current page: script items by their source, other
    // items by their script, web items not at all; the page scale otherwise.
    void pageScale()
    {
        // No document has been set yet, and the answer is the neutral scale 1.
        QCOMPARE(zt::rulerScaleFromScript(QStringLiteral("showRuler")), 1.0);
        std::unique_ptr<ScrivoFile> doc = scrivofilefixture::openAsTeacher(QStringLiteral("ruler"),
                                                                           QStringLiteral("r"));
        zt::setCurrentDocument(doc.get());
        const int page = doc->actPageId();
        // The ratio is read as a quotient, so 2:1 gives 2.
        doc->setPageScale(page, QStringLiteral("2:1"), QStringLiteral("cm"));
        QCOMPARE(zt::rulerScaleFromScript(QStringLiteral("showRuler")), 2.0);

        auto add = [&](const QString &type, const QString &src, const QString &script, int pageId) {
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, script, left, top, width, height, layer) "
                                     "values(:page, :type, :src, :script, 0, 0, 1, 1, 1)"));
            q.bindValue(QStringLiteral(":page"), pageId);
            q.bindValue(QStringLiteral(":type"), type);
            q.bindValue(QStringLiteral(":src"), src);
            q.bindValue(QStringLiteral(":script"), script);
            // QVERIFY returns from the lambda only. A refused insert is recorded as a failure, but
            // the slot runs on.
            QVERIFY(q.exec());
        };
        // Each call carries its own number, so a wrong result tells which row it came from: 7 a
        // web item, 6 the source of a non-script item, 4 another page.
        add(QStringLiteral("web"), QStringLiteral("x.html"), QStringLiteral("q.showRuler(0,0,0,7)"), page);
        add(QStringLiteral("rect"), QStringLiteral("q.showRuler(0,0,0,6)"), QString(), page);
        add(QStringLiteral("rect"), QString(), QStringLiteral("q.showTrigRuler(0,0,0,0.5)"), page);
        add(QStringLiteral("script"), QStringLiteral("q.showRuler(0,0,0,4)"), QString(), page + 1);
        QCOMPARE(zt::rulerScaleFromScript(QStringLiteral("showRuler")), 2.0);
        // The function name keeps the two tools apart: the same rows give 0.5 here and the page's
        // 2 for showRuler.
        QCOMPARE(zt::rulerScaleFromScript(QStringLiteral("showTrigRuler")), 0.5);
        add(QStringLiteral("script"), QStringLiteral("q.showRuler(0,0,0,3)"), QString(), page);
        add(QStringLiteral("image"), QString(), QStringLiteral("q.showRuler(0,0,0,9)"), page);
        // Two rows now match. The script item added first gives 3, and the later image item's 9 is
        // not used.
        QCOMPARE(zt::rulerScaleFromScript(QStringLiteral("showRuler")), 3.0);

        // The current document is set from a bare pointer, so it is cleared before reset()
        // destroys the object it points to.
        zt::setCurrentDocument(nullptr);
        doc.reset();
        scrivofilefixture::signOut();
    }
};

ZT_TEST_MAIN(TestRulerScale)
#include "tst_rulerscale.moc"

// test-needs: xvfb
// "Správce objektů" of the staged program over a page of 24 texts and a
// picture named with markup: the search window is as tall as the screen,
// reads "Zobrazeno 1-20 z 25", and ">" shows the last five rows; the name's
// markup is shown as rich text, not as its tags. With "Podrobnosti", a click
// on the "Zobrazit" box of page row 2 and a Shift-click on that of row 5 hide
// rows 2 to 5 at once and take their items off the page. Saved and opened
// again: exactly those four items are hidden.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The ids the list's page rows show in their "Id" cells, from the window's
// description of its table, top to bottom.
QStringList medialistpagesprogramRowIds(const QStringList &described)
{
    QStringList ids;
    for (const QString &line : described) {
        if (!line.startsWith(QStringLiteral("rows:mediaListTable=")))
            continue;
        for (const QString &row : line.section(QLatin1Char('='), 1).split(QLatin1Char('|')))
            ids << row.section(QLatin1Char(';'), 2, 2);
    }
    return ids;
}

// The number of items on the shown page, as the window's state tells it.
int medialistpagesprogramPageItems(const QMap<QString, QString> &state)
{
    int count = 0;
    for (const QString &part : state.value(QStringLiteral("pageItems")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        count += part.section(QLatin1Char(':'), 1).toInt();
    return count;
}

} // namespace

class TestMediaListPagesProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void pagesOfTheObjectSearchAndItsVisibilityBoxes()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/strany.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Strany"), QSize(800, 600));
        QList<int> texts;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            for (int i = 0; i < 24; ++i) {
                texts << zt::xtest::addItemRow(db, page, QStringLiteral("text"),
                                               QStringLiteral("<p>Slovo %1</p>").arg(i + 1, 2, 10, QLatin1Char('0')),
                                               QRect(20 + (i / 12) * 300, 20 + (i % 12) * 45, 250, 30), 65);
                QVERIFY(texts.last() > 0);
            }
            QVERIFY(zt::xtest::insertItemRow(db, {{QStringLiteral("pg_id"), page},
                                                  {QStringLiteral("type"), QStringLiteral("image")},
                                                  {QStringLiteral("src"), QStringLiteral("images/ryba.png")},
                                                  {QStringLiteral("name"), QStringLiteral("<b>Tučná</b> ryba")},
                                                  {QStringLiteral("left"), 650},
                                                  {QStringLiteral("top"), 500},
                                                  {QStringLiteral("width"), 100},
                                                  {QStringLiteral("height"), 60},
                                                  {QStringLiteral("layer"), 62}})
                    > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        QProcess program;
        QString described;
        const unsigned long window =
            startOnDocument(x, program, path, QStringLiteral("Quorvane - strany.zt"), described, QString(), true);
        QVERIFY(window);
        const int itemsBefore = medialistpagesprogramPageItems(stateNow());
        QCOMPARE(itemsBefore, 25);

        command("trigger actionManageItems");
        ++commandsSent;
        const unsigned long list = x.waitForWindow(QStringLiteral("Vyhledávání"), 20000);
        QVERIFY2(list, "no search window");
        QStringList front = waitForDescribedFront(described, QStringLiteral("Zobrazeno 1-20 z 25"));
        QVERIFY2(front.contains(QStringLiteral("Zobrazeno 1-20 z 25")), qPrintable(front.join(QLatin1Char('|'))));
        // As tall as the screen (no window manager: the window is its frame).
        QCOMPARE(x.windowSize(list).height(), x.grabScreen().height());
        zt::xtest::saveScreenshot(x, QStringLiteral("medialist-pages-first.png"));
        QStringList lines = front;

        QVERIFY(clickNamed(x, QStringLiteral("pgR")));
        front = waitForDescribedFront(described, QStringLiteral("Zobrazeno 21-25 z 25"));
        QVERIFY2(front.contains(QStringLiteral("Zobrazeno 21-25 z 25")), qPrintable(front.join(QLatin1Char('|'))));
        lines << front;
        // The picture's name, on one of the two pages, as rich text: its
        // words, not its tags.
        bool named = false;
        for (const QString &line : qAsConst(lines)) {
            QVERIFY2(!line.contains(QStringLiteral("&lt;")), qPrintable(line));
            named = named || (line.contains(QStringLiteral("Tučná")) && line.contains(QStringLiteral("<")));
        }
        QVERIFY2(named, qPrintable(lines.join(QLatin1Char('|'))));
        QVERIFY(clickNamed(x, QStringLiteral("pgLL")));
        front = waitForDescribedFront(described, QStringLiteral("Zobrazeno 1-20 z 25"));
        QVERIFY2(front.contains(QStringLiteral("Zobrazeno 1-20 z 25")), qPrintable(front.join(QLatin1Char('|'))));
        const QStringList ids = medialistpagesprogramRowIds(front);
        QVERIFY2(ids.size() == 20, qPrintable(ids.join(QLatin1Char(','))));

        // Rows 2 to 5 hidden: a click on row 2's box, a Shift-click on row 5's.
        QVERIFY(clickNamed(x, QStringLiteral("butMoreColumns")));
        QVERIFY(waitForDescribedFront(described, QStringLiteral("Skrýt podrobnosti"))
                    .contains(QStringLiteral("Skrýt podrobnosti")));
        QVERIFY(clickIndicator(x, QStringLiteral("hiddenBox2")));
        QMap<QString, QString> state = stateWhen(
            [&](const QMap<QString, QString> &s) { return medialistpagesprogramPageItems(s) == itemsBefore - 1; });
        QCOMPARE(medialistpagesprogramPageItems(state), itemsBefore - 1);
        x.holdKey(XK_Shift_L, true);
        const bool clicked = clickIndicator(x, QStringLiteral("hiddenBox5"));
        x.holdKey(XK_Shift_L, false);
        QVERIFY(clicked);
        state = stateWhen(
            [&](const QMap<QString, QString> &s) { return medialistpagesprogramPageItems(s) == itemsBefore - 4; });
        QCOMPARE(medialistpagesprogramPageItems(state), itemsBefore - 4);
        zt::xtest::saveScreenshot(x, QStringLiteral("medialist-pages-hidden.png"));

        QVERIFY(x.requestClose(list));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Vyhledávání")));
        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - strany.zt"));
        QVERIFY(closeUnchanged(x, program, window));

        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        QStringList hidden;
        for (const QVariantMap &row : rows)
            if (row.value(QStringLiteral("hidden")).toInt() == 1)
                hidden << QString::number(row.value(QStringLiteral("id")).toInt());
        hidden.sort();
        QStringList expected = ids.mid(2, 4);
        expected.sort();
        QCOMPARE(hidden, expected);
    }
};

QTEST_MAIN(TestMediaListPagesProgram)
#include "tst_medialistpagesprogram.moc"

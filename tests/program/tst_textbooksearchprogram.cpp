// test-needs: xvfb
// The textbook text search of the running program, driven like a user, on a
// page whose printed text is drawn in SVG glyphs ("Kočka leze" over "domů")
// and on recognised letters: "Najít..." with "Jen tištěnou verzi" opens
// "Vyhledávání v textu učebnice"; "kocka" finds the glyph text of page 1 and
// the letters of page 2 (page 1's own letters are not searched again), "leze
// domu" runs on across the line break, "koc leze" finds nothing, and
// "Označit" on a hit of page 2 goes there and lays the yellow mark over it.
// The search writes nothing: after closing, the file holds the rows it had.

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The glyphs of "Kočka leze" and, on a second line, "domů": one symbol per
// letter, a word break after each word.
QByteArray textbooksearchprogramPage()
{
    const QString letters = QStringLiteral("Kočkalezdmů");
    const QString square = QStringLiteral("<path style=\"stroke:none\" d=\"M0 0 L18 0 L18 18 L0 18 Z\"></path>");
    QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n"
                                  "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                                  "width=\"300px\" height=\"120px\" viewBox=\"0 0 300 120\"><defs>");
    for (int i = 0; i < letters.size(); ++i)
        page += QStringLiteral("<symbol id=\"g%1\" data-unicode=\"%2\">%3</symbol>")
                    .arg(i)
                    .arg(QString::number(letters.at(i).unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')))
                    .arg(square);
    page += QStringLiteral("</defs><g style=\"fill:rgb(200,0,120)\">");
    const auto word = [&](const QString &text, int x, int y) {
        for (int i = 0; i < text.size(); ++i)
            page += QStringLiteral("<use xlink:href=\"#g%1\" x=\"%2\" y=\"%3\"></use>")
                        .arg(letters.indexOf(text.at(i)))
                        .arg(x + 22 * i)
                        .arg(y);
        page += QStringLiteral("<!--space-->");
    };
    word(QStringLiteral("Kočka"), 20, 30);
    word(QStringLiteral("leze"), 150, 30);
    word(QStringLiteral("domů"), 20, 80);
    page += QStringLiteral("</g></svg>\n</body></html>");
    return page.toUtf8();
}

// The number of unmarked hits of the textbook text window in the state; -1
// while it is not listed.
int textbooksearchprogramHits(const QMap<QString, QString> &state)
{
    for (const QString &list : state.value(QStringLiteral("mediaLists")).split(QLatin1Char(';'))) {
        if (!list.startsWith(QLatin1String("text:")))
            continue;
        const QStringList fields = list.mid(5).split(QLatin1Char(','));
        return fields.size() > 3 ? fields.at(3).toInt() : -1;
    }
    return -1;
}

} // namespace

class TestTextbookSearchProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // Types text into the window's search field and starts the search; the
    // state once the window lists the number of hits (or after 20 s).
    QMap<QString, QString> search(XClient &x, zt::xtest::Keyboard &keys, unsigned long window, const QString &text,
                                  int hits)
    {
        if (!clickNamed(x, QStringLiteral("searchEdit")))
            return {};
        keys.press(window, XK_a, ControlMask);
        keys.press(window, XK_BackSpace);
        keys.type(window, text);
        if (!clickNamed(x, QStringLiteral("butApplyFilter")))
            return {};
        return stateWhen([hits](const QMap<QString, QString> &s) { return textbooksearchprogramHits(s) == hits; });
    }

private slots:
    void glyphTextAndLettersFound()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        const QString folder = TestEnv::freshDir(QStringLiteral("ucebnice"));
        const QString path = folder + QStringLiteral("/ucebnice.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/pages")));
        {
            QFile page(folder + QStringLiteral("/pages/strana.html"));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write(textbooksearchprogramPage());
        }
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Učebnice");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            QVERIFY(q.exec(QStringLiteral("insert into pages(doc_id, ord) values(1, 2)")));
            document.reloadPageCache();
            const int page1 = document.pageIdByOrd(1);
            const int page2 = document.pageIdByOrd(2);
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, zoom, name) "
                                     "values(?, 'web', 100, 80, 300, 120, 70, 'pages/strana.html', '2:1', 'Strana')"));
            q.addBindValue(page1);
            QVERIFY(q.exec());
            // Letters of both pages; page 1's are not searched once its glyphs hit.
            for (const int page : {page1, page2}) {
                q.prepare(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(?, 'Malá kočka', "
                                         "'500,40;510,40;520,40;530,40;550,40;560,40;570,40;580,40;590,40')"));
                q.addBindValue(page);
                QVERIFY(q.exec());
            }
            QVERIFY(document.commit());
        }
        const QList<QVariantMap> before = zt::xtest::readItemRows(path);

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ucebnice.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));
        // The glyph text beside the page file is written when the page is shown.
        const QString glyphFile = folder + QStringLiteral("/pages/SVGTEXT");
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(glyphFile) && clock.elapsed() < 20000)
            QThread::msleep(50);
        QVERIFY2(QFile::exists(glyphFile), "the page's glyph text was not written");

        command("invoke on_actionFind_triggered");
        ++commandsSent;
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Prohledat")));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        const unsigned long search = x.waitForWindow(QStringLiteral("Vyhledávání v textu učebnice"), 20000);
        QVERIFY2(search, "no textbook text window");

        QCOMPARE(textbooksearchprogramHits(this->search(x, keys, search, QStringLiteral("kocka"), 2)), 2);
        zt::xtest::saveScreenshot(x, QStringLiteral("textbooksearch-kocka.png"));
        QCOMPARE(textbooksearchprogramHits(this->search(x, keys, search, QStringLiteral("leze domu"), 1)), 1);
        QCOMPARE(textbooksearchprogramHits(this->search(x, keys, search, QStringLiteral("koc leze"), 0)), 0);

        // "Označit" of the letters' hit, the second row: page 2, marked.
        QCOMPARE(textbooksearchprogramHits(this->search(x, keys, search, QStringLiteral("kocka"), 2)), 2);
        QVERIFY(clickNamed(x, QStringLiteral("rowButton1_10")));
        const QMap<QString, QString> shown =
            stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageOrd")) == "2"; });
        QCOMPARE(shown.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        // The list is as tall as the screen: narrowed to the screen's left
        // edge, as a user would drag it, it leaves the hit on the page in sight.
        QVERIFY(x.resizeWindow(search, QSize(300, x.windowSize(search).height())));
        QVERIFY2(!zt::xtest::waitForColourChange(x, QColor(255, 255, 105), QRect(), 10000).isEmpty(),
                 "no yellow mark over the hit");
        zt::xtest::saveScreenshot(x, QStringLiteral("textbooksearch-marked.png"));

        QVERIFY(x.requestClose(search));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Vyhledávání v textu učebnice")));
        QVERIFY(closeUnchanged(x, process, window));
        QCOMPARE(zt::xtest::readItemRows(path), before);
    }
};

ZT_TEST_MAIN(TestTextbookSearchProgram)
#include "tst_textbooksearchprogram.moc"

// test-needs: xvfb
// A page drawn in SVG glyphs in the running program: the web row of the
// fixture shows its glyphs as glyph text, Ctrl+C with nothing selected puts
// that text on the clipboard, and after a save the reopened document still
// has its row and the SVGTEXT file beside the page holds the converted text.
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor glyphtextprogramInk(200, 0, 120);

// Three glyphs "Z", "t" and "3" in one colour, a word break after the first.
QByteArray glyphtextprogramPage()
{
    const QByteArray square = "<path style=\"stroke:none\" d=\"M0 0 L20 0 L20 20 L0 20 Z\"></path>";
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300px\" height=\"100px\" viewBox=\"0 0 300 100\"><defs>"
           "<symbol id=\"g1\" data-unicode=\"005A\">" + square + "</symbol>"
           "<symbol id=\"g2\" data-unicode=\"0074\">" + square + "</symbol>"
           "<symbol id=\"g3\" data-unicode=\"0033\">" + square + "</symbol>"
           "</defs><g style=\"fill:rgb(200,0,120)\">"
           "<use xlink:href=\"#g1\" x=\"20\" y=\"30\"></use><!--space-->"
           "<use xlink:href=\"#g2\" x=\"60\" y=\"30\"></use>"
           "<use xlink:href=\"#g3\" x=\"82\" y=\"30\"></use>"
           "</g></svg>\n</body></html>";
}

} // namespace

class TestGlyphTextProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void shownCopiedAndKept()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("glyphs"));
        const QString path = folder + QStringLiteral("/glyfy.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/pages")));
        const QString pagePath = folder + QStringLiteral("/pages/strana.html");
        {
            QFile page(pagePath);
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write(glyphtextprogramPage());
        }
        int rowId = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Glyfy");
            zt::ScrivoFile document(path, record);
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, zoom, name) "
                                     "values(?, 'web', 100, 80, 300, 100, 70, 'pages/strana.html', '2:1', 'Strana')"));
            q.addBindValue(document.actPageId());
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            rowId = q.lastInsertId().toInt();
            document.commit();
        }
        QVERIFY(!QFile::exists(folder + QStringLiteral("/pages/SVGTEXT")));

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - glyfy.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");

        // The glyphs are drawn at twice their size: from "Z" to "3" 164 units
        // wide and 40 high.
        const QRect shown = zt::xtest::waitForColourChange(x, glyphtextprogramInk, QRect(), 20000);
        QVERIFY2(!shown.isEmpty(), "the glyphs are not on the screen");
        zt::xtest::waitForStillScreen(x);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/glyphtext.png"));
        const double scale = shown.width() / 164.0;
        QVERIFY2(scale > 0.1, qPrintable(QString::number(shown.width())));
        QVERIFY2(qAbs(shown.height() - 40 * scale) <= 2, qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
        // The file beside the page was written when the page was shown.
        QVERIFY(QFile::exists(folder + QStringLiteral("/pages/SVGTEXT")));

        // A click on the empty page below makes the window the active one and
        // selects nothing; Ctrl+C then copies the page's glyph text.
        const QPoint blank(shown.center().x(), shown.bottom() + 60);
        QVERIFY(x.drag(blank, {blank}));
        Keyboard keys;
        // Until the window has taken the click the keys may reach no active
        // window: they are given again while the clipboard stays empty.
        QString copied;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000 && copied.isEmpty()) {
            keys.press(window, XK_c, ControlMask);
            copied = x.clipboardText();
            if (copied.isEmpty())
                QThread::msleep(100);
        }
        QCOMPARE(copied, QStringLiteral("Z t3"));

        saveNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("id")).toInt(), rowId);
        QCOMPARE(rows.first().value(QStringLiteral("type")).toString(), QStringLiteral("web"));
        QFile data(folder + QStringLiteral("/pages/SVGTEXT"));
        QVERIFY(data.open(QIODevice::ReadOnly));
        const QByteArray text = data.readAll();
        QVERIFY2(text.startsWith("SVG TEXT\n0 0 20 20 005A\n0 0 20 20 0074\n0 0 20 20 0033\n\n20 30 0\n\n60 30 1\n82 30 2\n<svg "),
                 text.left(200).constData());
    }
};

ZT_TEST_MAIN(TestGlyphTextProgram)
#include "tst_glyphtextprogram.moc"

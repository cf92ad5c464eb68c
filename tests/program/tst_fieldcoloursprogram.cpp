// test-needs: xvfb
// An answer field on a page of the staged program takes the colours of the
// colour tool bar like a shape does: the field marked with a rubber band, a
// right click on the bar's green cell turns its background green, a left click
// on the blue cell makes its text blue (a word typed into it shows blue). Saved and opened again, the row holds both colours and the field is
// green on the screen.

#include "document/scrivofile.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor fieldcoloursprogramMark(32, 192, 64);
const QColor fieldcoloursprogramKhaki(240, 230, 140);

bool fieldcoloursprogramNear(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestFieldColoursProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    zt::xtest::PageOnScreen m_page;
    QString m_described;

    QPoint screen(double x, double y) const { return m_page.at(x, y); }

    bool waitForPixel(XClient &x, const QPoint &at, const QColor &colour)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            if (fieldcoloursprogramNear(x.grabScreen().pixelColor(at), colour))
                return true;
            QThread::msleep(100);
        } while (timer.elapsed() < 15000);
        return false;
    }
    // The pixels of the screen rectangle drawn in a strong blue.
    int bluePixels(XClient &x, const QRect &rect)
    {
        const QImage shot = x.grabScreen();
        int count = 0;
        for (int yy = rect.top(); yy <= rect.bottom(); ++yy)
            for (int xx = rect.left(); xx <= rect.right(); ++xx) {
                const QColor c = shot.pixelColor(xx, yy);
                if (c.blue() > 150 && c.red() < 90 && c.green() < 90)
                    ++count;
            }
        return count;
    }
    QMap<QString, QString> run(const QByteArray &line)
    {
        command(line);
        ++commandsSent;
        return stateNow();
    }

private slots:
    void fieldTakesThePaletteColours()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/pole.zt");
        int field = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Pole");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            const int first = file.actPageId();
            QString error;
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, place, QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                     "pen_color) values(?, 'textfield', 500, 450, 400, 60, 65, '#fff0e68c', "
                                     "'#ff000000')"));
            q.addBindValue(first);
            QVERIFY(q.exec());
            field = q.lastInsertId().toInt();
            file.commit();
        }

        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - pole.zt"),
                                                     m_described, QStringLiteral("1"), true);
        QVERIFY(window);
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, fieldcoloursprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY2(m_page.isValid(), "the page is not on the screen");
        // A point inside the field, away from its frame and from where a
        // typed word stands.
        const QPoint inField = screen(850, 480);
        QVERIFY(waitForPixel(x, inField, fieldcoloursprogramKhaki));

        // The colour tool bar's cells: the pure green and the pure blue one.
        QMap<QString, QString> state = stateNow();
        const QImage bar = zt::xtest::waitForStillScreen(x);
        QPoint green(-1, -1);
        QPoint blue(-1, -1);
        for (int i = 0; state.contains(QStringLiteral("paletteCell%1").arg(i)); ++i) {
            const QStringList r = state.value(QStringLiteral("paletteCell%1").arg(i)).split(QLatin1Char(','));
            QVERIFY(r.size() == 4);
            const QPoint centre(r.at(0).toInt() + r.at(2).toInt() / 2, r.at(1).toInt() + r.at(3).toInt() / 2);
            const QColor c = bar.pixelColor(centre);
            if (fieldcoloursprogramNear(c, QColor(0, 255, 0), 2))
                green = centre;
            else if (fieldcoloursprogramNear(c, QColor(0, 0, 255), 2))
                blue = centre;
        }
        QVERIFY2(green.x() >= 0 && blue.x() >= 0, "no green or no blue cell in the colour tool bar");

        // The field marked with a rubber band of the select tool.
        run("invoke selectToolById 0");
        const QPoint bandFrom = screen(460, 400);
        QVERIFY(x.drag(bandFrom, zt::xtest::handPath(bandFrom, screen(960, 570))));
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("selectedItems")) == "1"; });
        QCOMPARE(state.value(QStringLiteral("selectedItems")), QStringLiteral("1"));

        // A right click on the green cell: the brush, and the field's background.
        QVERIFY(zt::xtest::clickOnScreen(x, green, 3));
        QVERIFY2(waitForPixel(x, inField, QColor(0, 255, 0)), qPrintable(x.grabScreen().pixelColor(inField).name()));
        // A left click on the blue cell: the pen, and the field's text.
        QVERIFY(zt::xtest::clickOnScreen(x, blue));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("penColor")).endsWith(QLatin1String("0000ff"), Qt::CaseInsensitive);
        });
        QCOMPARE(state.value(QStringLiteral("penColor")).right(6).toLower(), QStringLiteral("0000ff"));

        // A word typed into the field shows in blue.
        QVERIFY(zt::xtest::clickOnScreen(x, screen(520, 480)));
        keys.type(window, QStringLiteral("modra"));
        const QRect words(screen(505, 458), screen(700, 502));
        QElapsedTimer timer;
        timer.start();
        while (bluePixels(x, words) < 20 && timer.elapsed() < 15000)
            QThread::msleep(100);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            zt::xtest::waitForStillScreen(x).save(qEnvironmentVariable("ZT_SCREENSHOT_DIR")
                                                   + QStringLiteral("/field-colours-program.png"));
        QVERIFY2(bluePixels(x, words) >= 20, "the typed word is not blue");
        QVERIFY(fieldcoloursprogramNear(x.grabScreen().pixelColor(inField), QColor(0, 255, 0)));

        saveNow();
        QVERIFY(closeUnchanged(x, program, window));

        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select brush_color, pen_color from items where id = %1").arg(field));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value(QStringLiteral("brush_color")).toString().toLower(), QStringLiteral("#ff00ff00"));
        QCOMPARE(rows.at(0).value(QStringLiteral("pen_color")).toString().toLower(), QStringLiteral("#ff0000ff"));

        // Opened again, the field is green.
        QProcess reopened;
        const unsigned long second = startOnDocument(x, reopened, path, QStringLiteral("Quorvane - pole.zt"),
                                                     m_described, QStringLiteral("2"), true);
        QVERIFY(second);
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, fieldcoloursprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY(m_page.isValid());
        QVERIFY2(waitForPixel(x, screen(850, 480), QColor(0, 255, 0)),
                 qPrintable(x.grabScreen().pixelColor(screen(850, 480)).name()));
        QVERIFY(closeUnchanged(x, reopened, second));
    }
};

ZT_TEST_MAIN(TestFieldColoursProgram)
#include "tst_fieldcoloursprogram.moc"

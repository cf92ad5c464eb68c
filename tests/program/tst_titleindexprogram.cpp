// test-needs: xvfb
// The staged program started without a document shows the title index "Moje
// tituly" over an empty window. The titles come from a data store of the
// test's own: a program tree whose zt_data.txt names it. A click on the second
// title opens it and closes the index; a pen stroke is saved. Started again
// with the same settings, the program opens that title quietly and shows the
// index over it; Escape closes the index without a question, and the stroke is
// on the page and in the title's file. A title whose name and description hold
// markup shows them as text.

#include "config/resourceinit.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor titleindexprogramMark(32, 192, 64);

// One title in its folder: a one-page database with a name, a description and
// the green square at (40, 40), and an "index.png" beside it.
bool titleindexprogramTitle(const QString &documents, const QString &folder, const QString &name,
                            const QString &description, const QColor &iconColour, QString *error)
{
    const QString dir = documents + QLatin1Char('/') + folder;
    QDir().mkpath(dir);
    {
        zt::DocumentRecord record;
        record.name = name;
        record.desc = description;
        zt::ScrivoFile document(dir + QLatin1Char('/') + folder + QStringLiteral(".zt"), record);
        if (zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), QRect(40, 40, 60, 60),
                                  QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), error)
            == -1)
            return false;
        document.commit();
    }
    QImage icon(96, 48, QImage::Format_RGB32);
    icon.fill(iconColour);
    return icon.save(dir + QStringLiteral("/index.png"));
}

struct TitleIndexRow {
    QString name;
    QString folder;
    int infoStatus = 1;
    QRect place;
};

QList<TitleIndexRow> titleindexprogramRows(const QMap<QString, QString> &probe)
{
    QList<TitleIndexRow> rows;
    const int n = probe.value(QStringLiteral("titleIndexRows")).toInt();
    for (int i = 0; i < n; ++i) {
        const QStringList f = probe.value(QStringLiteral("titleIndexRow%1").arg(i)).split(QLatin1Char('|'));
        if (f.size() < 5)
            continue;
        TitleIndexRow row;
        row.name = f[0];
        row.folder = f[1];
        row.infoStatus = f[2].toInt();
        const QStringList r = f[4].split(QLatin1Char(','));
        if (r.size() == 4)
            row.place = QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
        rows << row;
    }
    return rows;
}

// How far the screen differs from the picture drawn over the screen's own
// background with its top-left corner at the point: the largest difference of
// a colour channel over the picture.
int titleindexprogramDifference(const QImage &screen, const QImage &picture, const QPoint &at)
{
    const QColor background = screen.pixelColor(at);
    int worst = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            const QColor s = screen.pixelColor(at + QPoint(x, y));
            const double a = p.alphaF();
            const int channels[3][2] = {{p.red(), background.red()},
                                        {p.green(), background.green()},
                                        {p.blue(), background.blue()}};
            const int shown[3] = {s.red(), s.green(), s.blue()};
            for (int c = 0; c < 3; ++c) {
                const int mixed = qRound(a * channels[c][0] + (1.0 - a) * channels[c][1]);
                worst = qMax(worst, qAbs(mixed - shown[c]));
            }
        }
    }
    return worst;
}

// Whether the program's information picture, 21 pixels square, stands
// somewhere inside the rectangle of the screen.
bool titleindexprogramShowsInfoPicture(const QImage &screen, const QRect &area)
{
    zt::ensureResources();
    const QImage picture = QImage(QStringLiteral(":/exc/resources/images/info.png"))
                               .scaled(21, 21, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return false;
    for (int y = area.top(); y + picture.height() <= area.bottom() + 1; ++y)
        for (int x = area.left(); x + picture.width() <= area.right() + 1; ++x)
            if (titleindexprogramDifference(screen, picture, QPoint(x, y)) <= 8)
                return true;
    return false;
}

} // namespace

class TestTitleIndexProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString program;
    QProcess process;

    bool start()
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        return zt::xtest::startStaged(process, {}, probePath, commandsPath, program);
    }

    // The index with its two rows read, painted on the screen.
    QMap<QString, QString> waitForIndex()
    {
        QMap<QString, QString> state;
        for (int round = 0; round < 300; ++round) {
            state = waitForProbe(QStringLiteral("titleIndexShown"), QStringLiteral("1"), 60000);
            const QList<TitleIndexRow> rows = titleindexprogramRows(state);
            if (rows.size() == 2 && rows[0].infoStatus == 0 && rows[1].infoStatus == 0 && !rows[1].place.isEmpty())
                return state;
            QThread::msleep(100);
        }
        return state;
    }

private slots:
    void opensTitlesFromTheIndexAndTheLastOneAgain()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString dataRoot = TestEnv::freshDir(QStringLiteral("store"));
        const QString documents = dataRoot + QStringLiteral("/documents");
        QString error;
        // Listed in name order, not in the order of their folders.
        QVERIFY2(titleindexprogramTitle(documents, QStringLiteral("a_zemepis"), QStringLiteral("Zeměpis 6"),
                                        QStringLiteral("Učebnice zeměpisu"), QColor(200, 40, 40), &error),
                 qPrintable(error));
        QVERIFY2(titleindexprogramTitle(documents, QStringLiteral("b_dejepis"), QStringLiteral("Dějepis 6"),
                                        QStringLiteral("Učebnice dějepisu"), QColor(40, 40, 200), &error),
                 qPrintable(error));
        program = zt::xtest::programTreeWithDataRoot(TestEnv::freshDir(QStringLiteral("tree")), dataRoot);
        QVERIFY2(!program.isEmpty(), "no program tree of the test's own");

        // A fresh settings folder, with only the administrator warning off (the
        // program runs as root here).
        const QString config = TestEnv::freshDir(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        zt::xtest::suppressAdminWarning();
        const QString zemepis = documents + QStringLiteral("/a_zemepis/a_zemepis.zt");

        QPoint strokePoint;
        {
            QVERIFY(start());
            QMap<QString, QString> state = waitForIndex();
            QList<TitleIndexRow> rows = titleindexprogramRows(state);
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows[0].name, QStringLiteral("Dějepis 6"));
            QCOMPARE(rows[1].name, QStringLiteral("Zeměpis 6"));
            QCOMPARE(state.value(QStringLiteral("titleIndexHeading")), QStringLiteral("Moje tituly"));
            QCOMPARE(state.value(QStringLiteral("document")), QString());
            zt::xtest::saveScreenshot(x, QStringLiteral("titleindex.png"));

            // The mark beside the FAQ link is the program's information picture.
            const QRect mark = locateOnScreen(QStringLiteral("labelFAQ1"));
            QVERIFY2(!mark.isEmpty(), "the FAQ mark is not on the screen");
            QVERIFY2(titleindexprogramShowsInfoPicture(zt::xtest::waitForStillScreen(x).convertToFormat(
                                                           QImage::Format_RGB32),
                                                       mark),
                     "the FAQ mark is not the information picture");

            // One click on the second title opens it and closes the index.
            QVERIFY(x.movePointer(rows[1].place.center().x(), rows[1].place.center().y()));
            QVERIFY(x.pressButton(true));
            QVERIFY(x.pressButton(false));
            state = waitForProbe(QStringLiteral("document"), zemepis);
            QCOMPARE(state.value(QStringLiteral("document")), zemepis);
            state = waitForProbe(QStringLiteral("titleIndex"), QString());
            QCOMPARE(state.value(QStringLiteral("titleIndex")), QString());

            const zt::xtest::PageOnScreen page =
                zt::xtest::findPageOnScreen(x, titleindexprogramMark, QRect(40, 40, 60, 60));
            QVERIFY2(page.isValid(), "the title's page is not on the screen");
            command("invoke selectToolById 3");
            QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1")).value(QStringLiteral("commandsRun")),
                     QStringLiteral("1"));
            const QPoint from = page.at(200, 200);
            strokePoint = page.at(300, 200);
            QVERIFY(x.drag(from, zt::xtest::handPath(from, page.at(400, 200), 25)));
            command("invoke on_actionSave_triggered");
            QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("2")).value(QStringLiteral("commandsRun")),
                     QStringLiteral("2"));
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - a_zemepis.zt"), 10000);
            QVERIFY2(window, "no window with the title's name");
            QVERIFY(x.requestClose(window));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), 0);
        }
        QVERIFY2(zt::xtest::readItemsByType(zemepis).contains(QStringLiteral("freehand")), "no stroke in the file");

        {
            // The same settings: the title opened last comes back under the index.
            QVERIFY(start());
            QMap<QString, QString> state = waitForIndex();
            QCOMPARE(state.value(QStringLiteral("document")), zemepis);
            const unsigned long index = x.waitForWindow(QStringLiteral("Quorvane - Dokumenty"), 10000);
            QVERIFY2(index, "no title index over the title");
            zt::xtest::Keyboard keys;
            keys.press(index, XK_Escape);
            state = waitForProbe(QStringLiteral("titleIndex"), QString());
            QCOMPARE(state.value(QStringLiteral("titleIndex")), QString());
            QCOMPARE(state.value(QStringLiteral("document")), zemepis);
            QVERIFY2(x.findWindows(QStringLiteral("Ukončit?")).isEmpty(), "a question came with a title open");
            const zt::xtest::PageOnScreen page =
                zt::xtest::findPageOnScreen(x, titleindexprogramMark, QRect(40, 40, 60, 60));
            QVERIFY2(page.isValid(), "the title's page is not on the screen");
            QVERIFY2(qGray(x.grabScreen().pixel(strokePoint)) < 128, "the stroke is not on the page");
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - a_zemepis.zt"), 10000);
            QVERIFY(window);
            QVERIFY(x.requestClose(window));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
            QCOMPARE(process.exitCode(), 0);
        }
    }

    // A title whose name and description hold markup (bold, a picture, a link)
    // shows them as text: the picture is not drawn in its row, the row shows its
    // text, and the name comes back as written. Closing the index ends the program.
    void showsMarkupOfTitlesAsText()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString dataRoot = TestEnv::freshDir(QStringLiteral("markupstore"));
        const QString documents = dataRoot + QStringLiteral("/documents");
        const QColor magenta(255, 0, 255);
        const QString picture = dataRoot + QStringLiteral("/magenta.png");
        QImage square(48, 48, QImage::Format_RGB32);
        square.fill(magenta);
        QVERIFY(square.save(picture));
        const QString name = QStringLiteral("<b>Tučně</b><img src=\"%1\"><a href=\"http://127.0.0.1:9/\">odkaz</a>")
                                 .arg(picture);
        QString error;
        QVERIFY2(titleindexprogramTitle(documents, QStringLiteral("a_markup"), name,
                                        QStringLiteral("<i>popis</i><img src='%1'>").arg(picture),
                                        QColor(200, 40, 40), &error),
                 qPrintable(error));
        QVERIFY2(titleindexprogramTitle(documents, QStringLiteral("b_plain"), QStringLiteral("Prostý titul"),
                                        QStringLiteral("Učebnice"), QColor(40, 40, 200), &error),
                 qPrintable(error));
        program = zt::xtest::programTreeWithDataRoot(TestEnv::freshDir(QStringLiteral("markuptree")), dataRoot);
        QVERIFY2(!program.isEmpty(), "no program tree of the test's own");
        const QString config = TestEnv::freshDir(QStringLiteral("markupconfig"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        zt::xtest::suppressAdminWarning();

        QVERIFY(start());
        const QMap<QString, QString> state = waitForIndex();
        const QList<TitleIndexRow> rows = titleindexprogramRows(state);
        QCOMPARE(rows.size(), 2);
        const TitleIndexRow &markup = rows[0].folder == QLatin1String("a_markup") ? rows[0] : rows[1];
        QCOMPARE(markup.folder, QStringLiteral("a_markup"));
        QCOMPARE(markup.name, name);
        QVERIFY(!markup.place.isEmpty());
        const QImage screen = zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindex-markup.png"));
        const QImage cell = screen.copy(markup.place);
        QVERIFY2(zt::xtest::findColour(cell, magenta, 40).isEmpty(), "the picture of the name is drawn");
        QVERIFY2(!zt::xtest::findColour(cell, Qt::black, 60).isEmpty(), "the row shows no text");

        const unsigned long index = x.waitForWindow(QStringLiteral("Quorvane - Dokumenty"), 10000);
        QVERIFY2(index, "no title index");
        QVERIFY(x.requestClose(index));
        zt::xtest::Keyboard keys;
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Ukončit?"), QString()), "no question on closing");
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);
    }
};

QTEST_MAIN(TestTitleIndexProgram)
#include "tst_titleindexprogram.moc"

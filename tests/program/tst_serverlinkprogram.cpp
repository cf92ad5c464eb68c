// test-needs: xvfb
// The staged program with a page holding a web item of an animated exercise
// (a folder of ours whose "swfplay.html" stands beside "anime.min.js"): the
// page shows the play picture as a link in the item's place, a click hands
// the exercise's address on the document server to the system's browser (a
// recording xdg-open first in PATH) without a question, and after a save the
// file, opened again, still holds the web item's row as it was.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "documentserver.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

using zt::test::TestEnv;
using zt::xtest::PageOnScreen;
using zt::xtest::XClient;

namespace {

const QColor serverlinkprogramMark(30, 60, 220);
const QRect serverlinkprogramMarkPlace(20, 20, 40, 40);
// The web item's box: the link is the square of its height in its middle.
const QRect serverlinkprogramBox(200, 150, 240, 80);

// The pixels of the play picture's green disc within the area: their
// bounding box and count.
QRect serverlinkprogramGreen(const QImage &screen, const QRect &area, int *count)
{
    const QImage image = screen.convertToFormat(QImage::Format_RGB32);
    const QRect within = area.intersected(image.rect());
    QRect box;
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = within.left(); x <= within.right(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            if (g > r + 60 && g > b + 60) {
                box |= QRect(x, y, 1, 1);
                ++n;
            }
        }
    }
    *count = n;
    return box;
}

QRect serverlinkprogramWaitForGreen(XClient &x, const QRect &area, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    do {
        int count = 0;
        const QRect box = serverlinkprogramGreen(x.grabScreen(), area, &count);
        if (count > 400)
            return box;
        QThread::msleep(200);
    } while (timer.elapsed() < timeoutMs);
    return QRect();
}

QStringList serverlinkprogramLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestServerLinkProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void animatedExerciseOpensOnTheDocumentServer()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("ucebnice"));
        const QString path = folder + QStringLiteral("/ucebnice.zt");
        const QString exercise = folder + QStringLiteral("/swf/exc1");
        QVERIFY(QDir().mkpath(exercise));
        for (const char *name : {"swfplay.html", "anime.min.js"}) {
            QFile file(exercise + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name[0] == 's' ? "<html><body><div id=\"stage\"></div></body></html>\n"
                                      : "/* animations of our own */\n");
        }
        int page = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Animace");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            page = document.actPageId();
            document.commit();
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QString error;
            QVERIFY2(zt::xtest::addRectRow(db, page, serverlinkprogramMarkPlace, QStringLiteral("#ff1e3cdc"),
                                           QStringLiteral("#ff1e3cdc"), &error)
                         > 0,
                     qPrintable(error));
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, layer) "
                                     "values(?, 'web', 'swf/exc1/swfplay.html', 'Animace', ?, ?, ?, ?, 65)"));
            q.addBindValue(page);
            q.addBindValue(serverlinkprogramBox.left());
            q.addBindValue(serverlinkprogramBox.top());
            q.addBindValue(serverlinkprogramBox.width());
            q.addBindValue(serverlinkprogramBox.height());
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            q = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(path);
        QCOMPARE(rowsBefore.size(), 2);

        // The system's browser: a recording xdg-open before any other.
        const QString bin = TestEnv::freshDir(QStringLiteral("handler"));
        const QString handed = bin + QStringLiteral("/handed.txt");
        {
            QFile script(bin + QStringLiteral("/xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + handed.toUtf8() + "'\n");
            script.close();
            QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        }
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.toUtf8() + ':' + oldPath);

        for (int run = 0; run < 2; ++run) {
            QProcess program;
            QString described;
            const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - ucebnice.zt"),
                                                         described, QString::number(run), true);
            QVERIFY(window);
            const PageOnScreen onScreen =
                zt::xtest::findPageOnScreen(x, serverlinkprogramMark, serverlinkprogramMarkPlace);
            QVERIFY2(onScreen.isValid(), "the page is not on the screen");

            // The play picture stands as the square of the box's height in its
            // middle; nothing of it lies elsewhere in the box.
            const QRect square(serverlinkprogramBox.left() + 80, serverlinkprogramBox.top(), 80, 80);
            const QRect expected(onScreen.at(square.left(), square.top()),
                                 onScreen.at(square.right() + 1, square.bottom() + 1));
            const QRect box(onScreen.at(serverlinkprogramBox.left(), serverlinkprogramBox.top()),
                            onScreen.at(serverlinkprogramBox.right() + 1, serverlinkprogramBox.bottom() + 1));
            const QRect green = serverlinkprogramWaitForGreen(x, box.adjusted(-20, -20, 20, 20));
            if (run == 0)
                zt::xtest::saveScreenshot(x, QStringLiteral("serverlink.png"));
            QVERIFY2(!green.isEmpty(), "no play picture on the screen");
            QVERIFY2(expected.adjusted(-3, -3, 3, 3).contains(green),
                     qPrintable(QStringLiteral("the picture lies at %1,%2 %3x%4, the square at %5,%6 %7x%8")
                                    .arg(green.x()).arg(green.y()).arg(green.width()).arg(green.height())
                                    .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));
            QVERIFY2(green.width() > expected.width() / 2, "the picture is not the square's size");
            if (run == 0) {
                // A click hands the exercise's address to the browser, asking nothing.
                QVERIFY(zt::xtest::clickAsAHand(x, green.center()));
                QVERIFY2(zt::xtest::waitUntil([&] { return !serverlinkprogramLines(handed).isEmpty(); }, 15000),
                         "nothing was handed to the browser");
                const QString folderName = QFileInfo(folder).fileName();
                QCOMPARE(serverlinkprogramLines(handed),
                         QStringList{QStringLiteral("https://www.harbek.cz/documents/%1/swf/exc1/swfplay.html")
                                         .arg(folderName)});
                QCOMPARE(waitForDescribedFront(described, QStringLiteral("-"), 5000), QStringList{"-"});
                const QMap<QString, QString> saved = saveNow();
                QCOMPARE(saved.value(QStringLiteral("title")), QStringLiteral("Quorvane - ucebnice.zt"));
            }
            QVERIFY2(closeUnchanged(x, program, window), "the program did not end without asking");
        }
        qputenv("PATH", oldPath);
        QCOMPARE(serverlinkprogramLines(handed).size(), 1);

        // The stored row is the web item as it was.
        QCOMPARE(zt::xtest::readItemRows(path), rowsBefore);
    }
};

ZT_TEST_MAIN(TestServerLinkProgram)
#include "tst_serverlinkprogram.moc"

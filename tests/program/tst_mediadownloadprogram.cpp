// test-needs: xvfb
// The staged program fetches what a title lacks from the document server
// (zt.ini's documentHost naming a fault relay in front of nginx, the test CA
// named by ZT_EXTRA_CA_FILE): a picture of the page whose file the title folder
// lacks shows its placeholder, then the picture once its file has come and
// matched the title's ".files" list; a picture at a web address on nginx shows
// too. A file whose transfer is reset stays missing and the program answers
// on; after a restart it is fetched. An exercise whose folder the title lacks
// (its files named by its web_files row, or by the title's list) keeps its
// checkerboard while the relay holds the folder's last file, then the page is
// shown again once and the quiz plays. The quit leaves no temporary files,
// and the document's rows are as they were. A title without a stored ".files"
// list has it fetched once from the server, stored with its header lines, and
// its exercise folder arrives whole; a list whose transfer is reset leaves no
// copy and no temporary file behind. What a killed run left in the data store
// (a dead process's download temporary, a stale title database, a killed
// import's hidden temporary) is gone after the next start; what a running
// process holds stays.

#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "documentserver.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "quizscreen.h"
#include "xwindows.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <X11/X.h>
#include <X11/keysym.h>

#include <functional>

#include <memory>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor mediadownloadprogramRed(170, 110, 60);
const QColor mediadownloadprogramGreen(90, 60, 150);
const QColor mediadownloadprogramBlue(40, 70, 210);
const QColor mediadownloadprogramTeal(20, 160, 160);
const QColor mediadownloadprogramOrange(230, 140, 20);
const QColor mediadownloadprogramPurple(150, 30, 170);

QByteArray mediadownloadprogramPng(const QColor &colour)
{
    QImage image(220, 160, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Until the file is there (30 s at most).
bool mediadownloadprogramWaitFor(const QString &path)
{
    return zt::xtest::waitUntil([&path] { return QFileInfo::exists(path); });
}

QStringList mediadownloadprogramTempFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("ZT*")}, QDir::Files | QDir::Hidden);
}

// The exercise folder of the title and its files, the configuration last (the
// order its web_files row names them in).
const char *const mediadownloadprogramExercise = "swf/exc1";
const char *const mediadownloadprogramExerciseLast = "swf/exc1/tmpl11_sample.xml";

} // namespace

class TestMediaDownloadProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

    std::unique_ptr<zt::xtest::RelayedDocumentServer> m_server;
    QString m_program;
    QString m_store;
    QString m_title;
    QString m_tmp;
    QMap<QString, QByteArray> m_served;
    int m_exerciseId = 0;

    // The relay's faults for a path of the title.
    void setTitleFaults(const QString &relative, const zt::test::FaultRelay::Faults &faults)
    {
        m_server->setFaults(QStringLiteral("/documents/ucebnice/") + relative, faults);
    }

    QString m_www;

    // A title "documents/<name>/<name>.zt" in the data store with image or web
    // items at the given sources on its last page (of the given number).
    QString makeTitle(const QString &name, const QList<QPair<QString, QString>> &items, int pages = 1)
    {
        const QString path = m_store + QStringLiteral("/documents/%1/%1.zt").arg(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        zt::test::writeEmptyDocument(path, name, QSize(), pages);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("title"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("update documents set created_by = 'autor'"));
            // The items lie on the last page.
            q.exec(QStringLiteral("select id from pages order by ord desc"));
            q.next();
            const int page = q.value(0).toInt();
            int left = 60;
            for (const auto &item : items) {
                q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, "
                                         "created_by) values(?, ?, ?, ?, 80, 240, 180, 65, 'autor')"));
                q.addBindValue(page);
                q.addBindValue(item.first);
                q.addBindValue(item.second);
                q.addBindValue(left);
                if (!q.exec())
                    qWarning() << "item insert failed:" << q.lastError().text();
                left += 300;
            }
            q = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("title"));
        return path;
    }
    // Serves the files below the title and its list naming them with sizes and MD5s.
    QString serveTitle(const QString &name, const QMap<QString, QByteArray> &files)
    {
        QByteArray list = name.toUtf8() + '/' + name.toUtf8() + ".zt x/10k\n";
        for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
            zt::xtest::writeFileBytes(m_www + QStringLiteral("/documents/%1/").arg(name) + it.key(), it.value());
            list += it.key().toUtf8() + ' ' + QByteArray::number(it.value().size()) + ' '
                    + QCryptographicHash::hash(it.value(), QCryptographicHash::Md5).toHex() + '\n';
        }
        zt::xtest::writeFileBytes(m_www + QStringLiteral("/documents/%1/%1.files").arg(name), list);
        return QStringLiteral("/documents/%1/%1.files").arg(name);
    }
    QMap<QString, QByteArray> exerciseFiles() const
    {
        return {{QStringLiteral("images/b/oranzovy.png"), mediadownloadprogramPng(mediadownloadprogramOrange)},
                {QStringLiteral("swf/exc0001/swfplay.html"),
                 QByteArray("<html><body style=\"margin:0\"><img src=\"obr.png\"></body></html>")},
                {QStringLiteral("swf/exc0001/obr.png"), mediadownloadprogramPng(mediadownloadprogramPurple)}};
    }

private slots:
    void initTestCase()
    {
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        m_www = www;
        m_served.insert(QStringLiteral("images/a/cerveny.png"), mediadownloadprogramPng(mediadownloadprogramRed));
        m_served.insert(QStringLiteral("images/a/zeleny.png"), mediadownloadprogramPng(mediadownloadprogramGreen));
        // The exercise: an old player page that names the quiz template, a
        // picture and the quiz's configuration.
        m_served.insert(QStringLiteral("swf/exc1/swfplay.html"),
                        "<html><body><embed src=\"tmpl11.swf\"></body></html>\n");
        m_served.insert(QStringLiteral("swf/exc1/pozadi.png"), mediadownloadprogramPng(mediadownloadprogramTeal));
        {
            QFile quiz(zt::xtest::quizscreenFixture(QStringLiteral("tmpl11")));
            QVERIFY(quiz.open(QIODevice::ReadOnly));
            m_served.insert(QString::fromLatin1(mediadownloadprogramExerciseLast), quiz.readAll());
        }
        for (auto it = m_served.constBegin(); it != m_served.constEnd(); ++it)
            QVERIFY(zt::xtest::writeFileBytes(www + QStringLiteral("/documents/ucebnice/") + it.key(), it.value()));
        QVERIFY(zt::xtest::writeFileBytes(www + QStringLiteral("/web/modry.png"),
                                          mediadownloadprogramPng(mediadownloadprogramBlue)));
        m_server.reset(new zt::xtest::RelayedDocumentServer(www));
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        m_store = TestEnv::freshDir(QStringLiteral("store"));
        m_program = m_server->programTree(TestEnv::freshDir(QStringLiteral("tree")), m_store);
        QVERIFY(!m_program.isEmpty());
        // The program's system temporary folder, to see what it leaves there.
        m_tmp = TestEnv::freshDir(QStringLiteral("tmp"));
        qputenv("TMPDIR", QFile::encodeName(m_tmp));

        // The title: two pictures its folder lacks, and one at a web address.
        m_title = m_store + QStringLiteral("/documents/ucebnice/ucebnice.zt");
        QDir().mkpath(QFileInfo(m_title).absolutePath());
        zt::test::writeEmptyDocument(m_title, QStringLiteral("Učebnice"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("title"));
            db.setDatabaseName(m_title);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("update documents set created_by = 'autor'")));
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QVERIFY(q.next());
            const int page = q.value(0).toInt();
            const QList<QPair<QString, int>> pictures{{QStringLiteral("images/a/cerveny.png"), 60},
                                                      {QStringLiteral("images/a/zeleny.png"), 320},
                                                      {m_server->nginx().url(QStringLiteral("/web/modry.png")), 580}};
            for (const auto &picture : pictures) {
                QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, "
                                                 "layer, created_by) values(?, 'image', ?, ?, 80, 220, 160, 65, "
                                                 "'autor')")));
                q.addBindValue(page);
                q.addBindValue(picture.first);
                q.addBindValue(picture.second);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
            QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, "
                                             "created_by) values(?, 'web', 'swf/exc1/swfplay.html', 60, 270, "
                                             "400, 300, 60, 'autor')")));
            q.addBindValue(page);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            m_exerciseId = q.lastInsertId().toInt();
            // A published title holds the table of its exercises' files.
            QVERIFY2(q.exec(QStringLiteral("create table if not exists web_files (id integer primary key, "
                                           "files text, tmpl text, xml text)")),
                     qPrintable(q.lastError().text()));
            QVERIFY(q.prepare(QStringLiteral("insert into web_files(id, files, tmpl, xml) "
                                             "values(?, 'pozadi.png:tmpl11_sample.xml', 'tmpl11', '')")));
            q.addBindValue(m_exerciseId);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            q = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("title"));
        QByteArray list = "Host: 127.0.0.1\nLast-Modified: \n\nucebnice/ucebnice.zt x/10k\n";
        for (auto it = m_served.constBegin(); it != m_served.constEnd(); ++it)
            list += it.key().toUtf8() + ' ' + QByteArray::number(it.value().size()) + ' '
                    + QCryptographicHash::hash(it.value(), QCryptographicHash::Md5).toHex() + '\n';
        QVERIFY(zt::xtest::writeFileBytes(QFileInfo(m_title).absolutePath() + QStringLiteral("/ucebnice.files"), list));
    }

    void cleanupTestCase() { m_server.reset(); }

    void missingPicturesArrive()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(m_title);
        const QString folder = QFileInfo(m_title).absolutePath();
        // The red picture comes late; the green one's transfer is reset.
        zt::test::FaultRelay::Faults late;
        late.headDelayMs = 2500;
        zt::test::FaultRelay::Faults reset;
        reset.resetAfterBodyBytes = 300;
        m_server->setFaults(QStringLiteral("/documents/ucebnice/images/a/cerveny.png"), late);
        m_server->setFaults(QStringLiteral("/documents/ucebnice/images/a/zeleny.png"), reset);

        QProcess program;
        unsigned long window = startInWindow(x, program, m_title, m_program, QStringLiteral("first"));
        QVERIFY(window);
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-waiting.png"));
        // The late file is not there yet: the page shows its placeholder.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/images/a/cerveny.png")));
        QVERIFY(mediadownloadprogramWaitFor(folder + QStringLiteral("/images/a/cerveny.png")));
        QVERIFY2(zt::xtest::waitForColourPresence(x, mediadownloadprogramRed, true, 30000), "no red picture");
        QVERIFY2(zt::xtest::waitForColourPresence(x, mediadownloadprogramBlue, true, 30000), "no web picture");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-arrived.png"));
        QCOMPARE(QFile(folder + QStringLiteral("/images/a/cerveny.png")).size(),
                 qint64(m_served.value(QStringLiteral("images/a/cerveny.png")).size()));
        // The reset file stays missing, with its placeholder, and the program
        // goes on answering.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/images/a/zeleny.png")));
        QVERIFY(!zt::xtest::waitForColourPresence(x, mediadownloadprogramGreen, true, 2000));
        QVERIFY(!stateNow().isEmpty());
        QVERIFY(closeUnchanged(x, program, window));
        QVERIFY2(mediadownloadprogramTempFiles(QFileInfo(folder).absolutePath() + QStringLiteral("/temp")).isEmpty(),
                 "temporary files left beside the title");
        QVERIFY2(mediadownloadprogramTempFiles(m_tmp).isEmpty(), "temporary files left in the system folder");

        // After a restart the failed file is asked for again.
        m_server->setFaults(QStringLiteral("/documents/ucebnice/images/a/zeleny.png"), zt::test::FaultRelay::Faults());
        QProcess again;
        window = startInWindow(x, again, m_title, m_program, QStringLiteral("second"));
        QVERIFY(window);
        QVERIFY(mediadownloadprogramWaitFor(folder + QStringLiteral("/images/a/zeleny.png")));
        QVERIFY2(zt::xtest::waitForColourPresence(x, mediadownloadprogramGreen, true, 30000), "no green picture");
        QVERIFY2(zt::xtest::waitForColourPresence(x, mediadownloadprogramRed, true, 30000), "no red picture");
        QCOMPARE(QFile(folder + QStringLiteral("/images/a/zeleny.png")).size(),
                 qint64(m_served.value(QStringLiteral("images/a/zeleny.png")).size()));
        QVERIFY(closeUnchanged(x, again, window));
        QVERIFY(mediadownloadprogramTempFiles(m_tmp).isEmpty());
        // Fetching media changes no row of the document.
        QCOMPARE(zt::xtest::readItemRows(m_title), rowsBefore);
    }

    // The folder's files come from the exercise's web_files row, or, without
    // one, from the title's list (the page then kept back until the last).
    void exerciseWaitsForItsLastFile_data()
    {
        QTest::addColumn<bool>("fromRow");
        QTest::newRow("web_files row") << true;
        QTest::newRow("files list") << false;
    }

    void exerciseWaitsForItsLastFile()
    {
        QFETCH(bool, fromRow);
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        if (!fromRow)
            QVERIFY(zt::xtest::execStatements(m_title, {QStringLiteral("delete from web_files")}));
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(m_title);
        const QString folder = QFileInfo(m_title).absolutePath();
        const QString exercise = folder + QLatin1Char('/') + QLatin1String(mediadownloadprogramExercise);
        QVERIFY(QDir(exercise).removeRecursively());
        zt::test::FaultRelay::Faults held;
        held.holdHeadUntilReleased = true;
        setTitleFaults(QString::fromLatin1(mediadownloadprogramExerciseLast), held);

        QProcess program;
        unsigned long window = startInWindow(x, program, m_title, m_program, QStringLiteral("exercise"));
        QVERIFY(window);
        // The folder's other files come and go into place; the item keeps
        // its checkerboard while the configuration is held.
        QVERIFY(mediadownloadprogramWaitFor(exercise + QStringLiteral("/pozadi.png")));
        if (fromRow)
            QVERIFY(mediadownloadprogramWaitFor(exercise + QStringLiteral("/swfplay.html")));
        QMap<QString, QString> state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("checkerboards")) == QLatin1String("1");
        });
        QCOMPARE(state.value(QStringLiteral("checkerboards")), QStringLiteral("1"));
        QVERIFY(!QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(mediadownloadprogramExerciseLast)));
        if (!fromRow)
            QVERIFY2(!QFileInfo::exists(exercise + QStringLiteral("/swfplay.html")), "the page came before the folder");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-exercise-waiting-%1.png").arg(fromRow ? "row" : "list"));
        QVERIFY2(!zt::xtest::waitForColourPresence(x, zt::xtest::quizscreenStage, true, 500),
                 "the exercise plays before its folder is complete");
        state = stateNow();
        QCOMPARE(state.value(QStringLiteral("checkerboards")), QStringLiteral("1"));
        const int showsBefore = state.value(QStringLiteral("pageShows")).toInt();

        // The last file passes: the group completes, the page is shown again
        // and the quiz stands in the checkerboard's place.
        setTitleFaults(QString::fromLatin1(mediadownloadprogramExerciseLast), zt::test::FaultRelay::Faults());
        m_server->releaseHeld();
        QVERIFY(mediadownloadprogramWaitFor(folder + QLatin1Char('/') + QLatin1String(mediadownloadprogramExerciseLast)));
        QVERIFY2(zt::xtest::waitForColourPresence(x, zt::xtest::quizscreenStage, true, 30000), "no quiz");
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("checkerboards")) == QLatin1String("0");
        });
        QCOMPARE(state.value(QStringLiteral("checkerboards")), QStringLiteral("0"));
        QCOMPARE(state.value(QStringLiteral("pageShows")).toInt(), showsBefore + 1);

        // A pupil answers the first question right.
        const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-exercise-arrived-%1.png").arg(fromRow ? "row" : "list"));
        const QRect stageFound = zt::xtest::findColour(screen, zt::xtest::quizscreenStage, 4);
        QVERIFY2(!stageFound.isEmpty(), "no quiz stage");
        const zt::xtest::PlayerPageOnScreen stage(stageFound, QRectF(0, 0, 1024, 768));
        const QRect right = zt::xtest::findColourIn(screen, zt::xtest::quizscreenRight, stageFound);
        QVERIFY2(!right.isEmpty(), "no right answer on the stage");
        QVERIFY(zt::xtest::clickOnScreen(x, right.center()));
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::quizResultButton(stage)));
        QString counter;
        for (int waited = 0; waited < 15000 && !counter.contains(QStringLiteral("Správně:1")); waited += 100) {
            counter = evaluatedOnPages("(function () { var c = document.querySelector('.zt-counter'); "
                                       "return c ? c.textContent.replace(/\\s+/g, '') : ''; })()")
                          .value(3);
            QThread::msleep(100);
        }
        QVERIFY2(counter.contains(QStringLiteral("Správně:1")) && counter.contains(QStringLiteral("Chyba:0")),
                 qPrintable(counter));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-exercise-played-%1.png").arg(fromRow ? "row" : "list"));
        // Shown once more at most: nothing else asked for the page.
        QCOMPARE(stateNow().value(QStringLiteral("pageShows")).toInt(), showsBefore + 1);
        QVERIFY(closeUnchanged(x, program, window));
        QVERIFY(mediadownloadprogramTempFiles(QFileInfo(folder).absolutePath() + QStringLiteral("/temp")).isEmpty());
        QVERIFY(mediadownloadprogramTempFiles(m_tmp).isEmpty());
        for (const QString &file : {QStringLiteral("swf/exc1/swfplay.html"), QStringLiteral("swf/exc1/pozadi.png"),
                                    QString::fromLatin1(mediadownloadprogramExerciseLast)}) {
            QFile arrived(folder + QLatin1Char('/') + file);
            QVERIFY2(arrived.open(QIODevice::ReadOnly), qPrintable(file));
            QVERIFY2(arrived.readAll() == m_served.value(file), qPrintable(file));
        }
        QCOMPARE(zt::xtest::readItemRows(m_title), rowsBefore);
    }

    // The slide of a picture whose file is still on its way is hatched over
    // the whole content area; once the file has come, the same slide shows
    // the picture. Nothing of the title changes.
    void slideShowsTheArrivedFile()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QColor yellow(230, 210, 30);
        const QString title =
            makeTitle(QStringLiteral("slajd"), {{QStringLiteral("image"), QStringLiteral("images/c/zluty.png")}});
        QVERIFY(zt::xtest::execStatements(title, {QStringLiteral("update items set name = 'Žlutý'")}));
        serveTitle(QStringLiteral("slajd"), {{QStringLiteral("images/c/zluty.png"), mediadownloadprogramPng(yellow)}});
        zt::test::FaultRelay::Faults held;
        held.holdHeadUntilReleased = true;
        m_server->setFaults(QStringLiteral("/documents/slajd/images/c/zluty.png"), held);
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(title);
        const QString folder = QFileInfo(title).absolutePath();

        // The dock opens on the media tab, so no page thumbnail is made (a
        // title would ask at the end whether to keep those).
        QProcess program;
        const unsigned long window = startInWindow(x, program, title, m_program, QStringLiteral("slide"));
        QVERIFY(window);
        zt::xtest::Keyboard keys;
        command("invoke on_actionShowMediaPreviews_triggered");
        ++commandsSent;
        QVERIFY2(clickIndicator(x, QStringLiteral("cbJustUnderSymb")), "no \"Jen ikony\" in the media tab");
        QRect row;
        QMap<QString, QString> state = stateWhen([&row](const QMap<QString, QString> &s) {
            const QStringList rows = s.value(QStringLiteral("mediaRows")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
            if (rows.size() != 1 || !s.value(QStringLiteral("previewDock")).startsWith(QLatin1String("1 ")))
                return false;
            const QStringList parts = rows.first().split(QLatin1Char(' '));
            row = QRect(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt(), parts.value(3).toInt());
            return parts.size() == 5;
        });
        QVERIFY2(!row.isEmpty(), qPrintable(state.value(QStringLiteral("mediaRows"))));
        QVERIFY(zt::xtest::clickOnScreen(x, row.center()));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("slideShow")).toInt() > 0;
        });
        QVERIFY(state.value(QStringLiteral("slideShow")).toInt() > 0);
        const QStringList view = state.value(QStringLiteral("pageView")).split(QLatin1Char(','));
        QCOMPARE(view.size(), 4);
        // The content area: the view above the caption's room.
        const QRect area(view[0].toInt(), view[1].toInt(), view[2].toInt(), view[3].toInt() - 80);
        const auto count = [&area](const QImage &screen, const std::function<bool(QRgb)> &wanted) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); y += 2)
                for (int xx = area.left(); xx <= area.right(); xx += 2)
                    if (wanted(screen.pixel(xx, y)))
                        ++n;
            return n;
        };
        const auto isYellow = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 180 && qBlue(p) < 80; };
        const auto isHatch = [](QRgb p) { return qGray(p) < 235 && std::abs(qRed(p) - qBlue(p)) < 40; };
        const int samples = (area.width() / 2) * (area.height() / 2);

        // Held back: the slide is hatched, no picture.
        QImage screen = zt::xtest::waitForStillScreen(x, 10000).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-slide-hatched.png"));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/images/c/zluty.png")));
        QCOMPARE(count(screen, isYellow), 0);
        QVERIFY2(count(screen, isHatch) > samples / 20, "the slide is not hatched");

        // Let go once the request is held: the file comes, the slide shows it.
        const QString served = QStringLiteral("/documents/slajd/images/c/zluty.png");
        QVERIFY2(zt::xtest::waitUntil([&] { return !m_server->nginx().requestsFor(served).isEmpty(); }),
                 "the file was never asked for");
        m_server->setFaults(served, zt::test::FaultRelay::Faults());
        m_server->releaseHeld();
        QVERIFY(mediadownloadprogramWaitFor(folder + QStringLiteral("/images/c/zluty.png")));
        int shown = 0;
        QElapsedTimer waiting;
        waiting.start();
        while (waiting.elapsed() < 30000) {
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            shown = count(screen, isYellow);
            if (shown > samples / 4)
                break;
            QThread::msleep(100);
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-slide-arrived.png"));
        QVERIFY2(shown > samples / 4, qPrintable(QStringLiteral("%1 of %2").arg(shown).arg(samples)));
        QCOMPARE(stateNow().value(QStringLiteral("slideShow")), state.value(QStringLiteral("slideShow")));

        keys.press(window, XK_Escape, 0);
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("slideShow")) == "-2"; });
        QCOMPARE(state.value(QStringLiteral("slideShow")), QStringLiteral("-2"));
        QVERIFY(closeUnchanged(x, program, window));
        QCOMPARE(zt::xtest::readItemRows(title), rowsBefore);
    }

    // An album's second picture, hidden on a page not shown, is fetched for the
    // album preview alone (the slide show opens at the first member): its cell
    // shows the checkerboard while the file is held back, then the picture.
    void anAlbumMemberShowsItsArrivedFile()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QColor yellow(230, 210, 30);
        const QString title = makeTitle(QStringLiteral("album"), {{QStringLiteral("image"), QStringLiteral("images/e/most.png")},
                                                                  {QStringLiteral("image"), QStringLiteral("images/e/hrad.png")}});
        QVERIFY(zt::xtest::execStatements(
            title, {QStringLiteral("insert into photo_albums(name, created_by) values('Výlet', 'autor')"),
                    // On a second page, which the start does not build (a page
                    // being built fetches its hidden rows' files itself).
                    QStringLiteral("create temp table second_page as select * from pages"),
                    QStringLiteral("update second_page set id = null, ord = 2"),
                    QStringLiteral("insert into pages select * from second_page"),
                    QStringLiteral("update items set hidden = 1, album_id = (select max(id) from photo_albums), "
                                   "pg_id = (select id from pages where ord = 2)"),
                    QStringLiteral("update items set name = '1#Most' where src = 'images/e/most.png'"),
                    QStringLiteral("update items set name = '2#Hrad' where src = 'images/e/hrad.png'")}));
        const QString folder = QFileInfo(title).absolutePath();
        QVERIFY(zt::xtest::writeFileBytes(folder + QStringLiteral("/images/e/most.png"),
                                          mediadownloadprogramPng(mediadownloadprogramBlue)));
        serveTitle(QStringLiteral("album"), {{QStringLiteral("images/e/hrad.png"), mediadownloadprogramPng(yellow)}});
        const QString served = QStringLiteral("/documents/album/images/e/hrad.png");
        zt::test::FaultRelay::Faults held;
        held.holdHeadUntilReleased = true;
        m_server->setFaults(served, held);
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(title);

        QProcess program;
        const unsigned long window = startInWindow(x, program, title, m_program, QStringLiteral("album"));
        QVERIFY(window);
        zt::xtest::Keyboard keys;
        command("invoke on_actionShowAlbums_triggered");
        ++commandsSent;
        const auto firstRect = [](const QString &list) {
            const QStringList parts = list.section(QLatin1Char('|'), 0, 0).split(QLatin1Char(' '));
            return QRect(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt(), parts.value(3).toInt());
        };
        QMap<QString, QString> state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("albumRows")).endsWith(QStringLiteral("Výlet"));
        });
        const QRect row = firstRect(state.value(QStringLiteral("albumRows")));
        QVERIFY2(!row.isEmpty(), qPrintable(state.value(QStringLiteral("albumRows"))));
        QVERIFY(zt::xtest::clickOnScreen(x, row.center()));
        // Hrad's cell while its file is held: the 64-pixel checkerboard.
        state = stateWhen([](const QMap<QString, QString> &s) {
            const QStringList members = s.value(QStringLiteral("albumMembers")).split(QLatin1Char('|'));
            return members.size() == 2 && members.at(1).split(QLatin1Char(' ')).value(5) == QLatin1String("64");
        });
        const QStringList members = state.value(QStringLiteral("albumMembers")).split(QLatin1Char('|'));
        QCOMPARE(members.size(), 2);
        QVERIFY2(members.at(1).endsWith(QStringLiteral(" 64 2#Hrad")), qPrintable(members.at(1)));
        const QRect cell = firstRect(members.at(1));
        const auto yellowIn = [](const QImage &screen, const QRect &cell) {
            int n = 0;
            for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
                for (int xx = cell.left() + 2; xx < cell.right() - 1; ++xx) {
                    const QRgb p = screen.pixel(xx, y);
                    if (qRed(p) > 200 && qGreen(p) > 180 && qBlue(p) < 80)
                        ++n;
                }
            return n;
        };
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/images/e/hrad.png")));
        QCOMPARE(yellowIn(zt::xtest::waitForStillScreen(x, 10000).convertToFormat(QImage::Format_RGB32), cell), 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-album-waiting.png"));

        // Let go once asked for: the file comes and the cell shows it.
        QVERIFY2(zt::xtest::waitUntil([&] { return !m_server->nginx().requestsFor(served).isEmpty(); }),
                 "the file was never asked for");
        m_server->setFaults(served, zt::test::FaultRelay::Faults());
        m_server->releaseHeld();
        QVERIFY(mediadownloadprogramWaitFor(folder + QStringLiteral("/images/e/hrad.png")));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("albumMembers")).section(QLatin1Char('|'), 1, 1).endsWith(
                QStringLiteral(" 220 2#Hrad"));
        });
        QVERIFY2(state.value(QStringLiteral("albumMembers")).section(QLatin1Char('|'), 1, 1).endsWith(
                     QStringLiteral(" 220 2#Hrad")),
                 qPrintable(state.value(QStringLiteral("albumMembers"))));
        const QRect shown = firstRect(state.value(QStringLiteral("albumMembers")).section(QLatin1Char('|'), 1, 1));
        QVERIFY(!shown.isEmpty());
        int seen = 0;
        QElapsedTimer waiting;
        waiting.start();
        while (waiting.elapsed() < 10000) {
            seen = yellowIn(x.grabScreen().convertToFormat(QImage::Format_RGB32), shown);
            if (seen > shown.width() * shown.height() / 4)
                break;
            QThread::msleep(100);
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-album-arrived.png"));
        QVERIFY2(seen > shown.width() * shown.height() / 4,
                 qPrintable(QStringLiteral("%1 yellow pixels in %2 x %3").arg(seen).arg(shown.width()).arg(shown.height())));

        keys.press(window, XK_Escape, 0);
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("slideShow")) == "-2"; });
        QCOMPARE(state.value(QStringLiteral("slideShow")), QStringLiteral("-2"));
        QVERIFY(closeUnchanged(x, program, window));
        QCOMPARE(zt::xtest::readItemRows(title), rowsBefore);
    }

    // The media tab over the whole title lists a picture of page 2 whose file
    // the title lacks: its row shows the checkerboard while the file is on
    // its way (the progress dialog does not wait for it), then the picture
    // once the file has come, though page 2 was never shown.
    void mediaTabThumbnailWaitsForItsFile()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QColor violet(120, 40, 200);
        const QString title = makeTitle(QStringLiteral("nahled"),
                                        {{QStringLiteral("image"), QStringLiteral("images/d/fialovy.png")}}, 2);
        QVERIFY(zt::xtest::execStatements(title, {QStringLiteral("update items set name = 'Fialový', prev_img = 'Y'")}));
        serveTitle(QStringLiteral("nahled"), {{QStringLiteral("images/d/fialovy.png"), mediadownloadprogramPng(violet)}});
        const QString served = QStringLiteral("/documents/nahled/images/d/fialovy.png");
        zt::test::FaultRelay::Faults held;
        held.holdHeadUntilReleased = true;
        m_server->setFaults(served, held);
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(title);
        const QString folder = QFileInfo(title).absolutePath();

        // The dock opens on the media tab (no page thumbnail is made, so no
        // other part of the program asks for page 2's file).
        QProcess program;
        const unsigned long window = startInWindow(x, program, title, m_program, QStringLiteral("mediatab"));
        QVERIFY(window);
        command("invoke on_actionShowMediaPreviews_triggered");
        ++commandsSent;
        QVERIFY2(clickIndicator(x, QStringLiteral("rbAll")), "no \"Publikace\" in the media tab");
        QRect row;
        const auto oneRow = [&row](const QMap<QString, QString> &s) {
            const QStringList rows = s.value(QStringLiteral("mediaRows")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
            if (rows.size() != 1)
                return false;
            const QStringList parts = rows.first().split(QLatin1Char(' '));
            row = QRect(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt(), parts.value(3).toInt());
            return parts.size() == 5 && row.width() > 40 && row.height() > 40;
        };
        QMap<QString, QString> state = stateWhen(oneRow);
        QVERIFY2(oneRow(state), qPrintable(state.value(QStringLiteral("mediaRows"))));
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        QVERIFY2(zt::xtest::waitUntil([&] { return !m_server->nginx().requestsFor(served).isEmpty(); }),
                 "the file was never asked for");

        const auto count = [&x](const QRect &area, const std::function<bool(QRgb)> &wanted) {
            const QImage screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            int n = 0;
            for (int y = area.top() + 2; y < area.bottom() - 2; y += 2)
                for (int xx = area.left() + 2; xx < area.right() - 2; xx += 2)
                    if (wanted(screen.pixel(xx, y)))
                        ++n;
            return n;
        };
        const auto isViolet = [&violet](QRgb p) {
            return qAbs(qRed(p) - violet.red()) < 30 && qAbs(qGreen(p) - violet.green()) < 30
                   && qAbs(qBlue(p) - violet.blue()) < 30;
        };
        const auto isHatch = [](QRgb p) { return qGray(p) < 235 && std::abs(qRed(p) - qBlue(p)) < 40; };
        const int samples = (row.width() / 2 - 2) * (row.height() / 2 - 2);
        // Held back: the row is a checkerboard, and no progress dialog waits.
        QVERIFY2(zt::xtest::waitUntil([&] { return count(row, isHatch) > samples / 10; }), "the row is not hatched");
        QCOMPARE(count(row, isViolet), 0);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Vytváření náhledů")), "the progress dialog stayed");
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-mediatab-hatched.png"));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/images/d/fialovy.png")));

        // Let go: the file comes and the row shows the picture.
        m_server->setFaults(served, zt::test::FaultRelay::Faults());
        m_server->releaseHeld();
        QVERIFY(mediadownloadprogramWaitFor(folder + QStringLiteral("/images/d/fialovy.png")));
        QVERIFY2(zt::xtest::waitUntil([&] {
                     state = stateNow();
                     return oneRow(state) && count(row, isViolet) > samples / 2;
                 }),
                 qPrintable(QStringLiteral("%1 of %2 violet").arg(count(row, isViolet)).arg(samples)));
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-mediatab-arrived.png"));
        QCOMPARE(stateNow().value(QStringLiteral("pageOrd")), QStringLiteral("1"));

        QVERIFY(closeUnchanged(x, program, window));
        QCOMPARE(zt::xtest::readItemRows(title), rowsBefore);
    }

    // The title lacks its list and an exercise folder: the list is fetched
    // once, the picture and the whole folder arrive and show.
    void listAndExerciseFolderArrive()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QString title =
            makeTitle(QStringLiteral("druhy"), {{QStringLiteral("image"), QStringLiteral("images/b/oranzovy.png")},
                                                {QStringLiteral("web"), QStringLiteral("swf/exc0001/swfplay.html")}});
        const QString listPath = serveTitle(QStringLiteral("druhy"), exerciseFiles());
        const QString folder = QFileInfo(title).absolutePath();
        const QString stored = folder + QStringLiteral("/druhy.files");
        QProcess program;
        unsigned long window = startInWindow(x, program, title, m_program, QStringLiteral("list"));
        QVERIFY(window);
        QVERIFY(mediadownloadprogramWaitFor(folder + QStringLiteral("/swf/exc0001/swfplay.html")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/swf/exc0001/obr.png")));
        QVERIFY(mediadownloadprogramWaitFor(folder + QStringLiteral("/images/b/oranzovy.png")));
        QVERIFY2(zt::xtest::waitForColourPresence(x, mediadownloadprogramOrange, true, 30000), "no picture");
        QVERIFY2(zt::xtest::waitForColourPresence(x, mediadownloadprogramPurple, true, 30000), "no exercise");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-list.png"));
        QCOMPARE(m_server->nginx().requestsFor(listPath).size(), 1);
        QFile copy(stored);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        const QByteArray bytes = copy.readAll();
        QFile served(m_www + listPath);
        QVERIFY(served.open(QIODevice::ReadOnly));
        const QByteArray modified =
            QFileInfo(served).lastModified().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        QCOMPARE(bytes, "Host: 127.0.0.1\nLast-Modified: " + modified + "\n\n" + served.readAll());
        QVERIFY(closeUnchanged(x, program, window));
        QVERIFY(mediadownloadprogramTempFiles(QFileInfo(folder).absolutePath() + QStringLiteral("/temp")).isEmpty());

        // Reopened, the stored list serves: no second request.
        QProcess again;
        window = startInWindow(x, again, title, m_program, QStringLiteral("list-again"));
        QVERIFY(window);
        QVERIFY2(zt::xtest::waitForColourPresence(x, mediadownloadprogramPurple, true, 30000), "no exercise");
        QVERIFY(closeUnchanged(x, again, window));
        QCOMPARE(m_server->nginx().requestsFor(listPath).size(), 1);
    }

    // A title made on Windows names a file of an exercise's subfolder with
    // "\" in its web_files row: the file is fetched into that subfolder and
    // the exercise's page shows it; the title's rows stay as they were.
    void exerciseFileNamedWithBackslashArrives()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QString title =
            makeTitle(QStringLiteral("ctvrty"), {{QStringLiteral("web"), QStringLiteral("swf/exc0001/swfplay.html")}});
        const QByteArray page("<html><body style=\"margin:0\"><img src=\"img/obr.png\"></body></html>");
        const QByteArray picture = mediadownloadprogramPng(mediadownloadprogramPurple);
        serveTitle(QStringLiteral("ctvrty"), {{QStringLiteral("swf/exc0001/swfplay.html"), page},
                                              {QStringLiteral("swf/exc0001/img/obr.png"), picture}});
        const QString folder = QFileInfo(title).absolutePath();
        QVERIFY(zt::xtest::writeFileBytes(folder + QStringLiteral("/swf/exc0001/swfplay.html"), page));
        QVERIFY(zt::xtest::execStatements(
            title, {QStringLiteral("create table if not exists web_files (id integer primary key, files text, "
                                   "tmpl text, xml text)"),
                    QStringLiteral("insert into web_files(id, files, tmpl, xml) "
                                   "select id, 'img\\obr.png', '', '' from items where type = 'web'")}));
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(title);
        QProcess program;
        const unsigned long window = startInWindow(x, program, title, m_program, QStringLiteral("backslash"));
        QVERIFY(window);
        const QString arrived = folder + QStringLiteral("/swf/exc0001/img/obr.png");
        QVERIFY2(mediadownloadprogramWaitFor(arrived), "the exercise's picture was not fetched");
        QVERIFY2(zt::xtest::waitForColourPresence(x, mediadownloadprogramPurple, true, 30000),
                 "no picture in the exercise");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-backslash.png"));
        QVERIFY(closeUnchanged(x, program, window));
        QFile file(arrived);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == picture);
        QVERIFY(mediadownloadprogramTempFiles(QFileInfo(folder).absolutePath() + QStringLiteral("/temp")).isEmpty());
        QCOMPARE(zt::xtest::readItemRows(title), rowsBefore);
    }

    // The list's transfer is reset after 100 bytes: the page keeps its
    // placeholders, nothing of the list is left and the program goes on.
    void resetListLeavesNothing()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QString title =
            makeTitle(QStringLiteral("treti"), {{QStringLiteral("web"), QStringLiteral("swf/exc0001/swfplay.html")}});
        const QString listPath = serveTitle(QStringLiteral("treti"), exerciseFiles());
        zt::test::FaultRelay::Faults reset;
        reset.resetAfterBodyBytes = 100;
        m_server->setFaults(listPath, reset);
        const QString folder = QFileInfo(title).absolutePath();
        QProcess program;
        unsigned long window = startInWindow(x, program, title, m_program, QStringLiteral("reset"));
        QVERIFY(window);
        for (int waited = 0; waited < 30000 && m_server->nginx().requestsFor(listPath).isEmpty(); waited += 50)
            QThread::msleep(50);
        QVERIFY(!m_server->nginx().requestsFor(listPath).isEmpty());
        QVERIFY(!zt::xtest::waitForColourPresence(x, mediadownloadprogramPurple, true, 3000));
        zt::xtest::saveScreenshot(x, QStringLiteral("mediadownload-list-reset.png"));
        QVERIFY(!stateNow().isEmpty());
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/treti.files")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/swf/exc0001/swfplay.html")));
        const QString temp = QFileInfo(folder).absolutePath() + QStringLiteral("/temp");
        for (int waited = 0; waited < 30000 && !mediadownloadprogramTempFiles(temp).isEmpty(); waited += 50)
            QThread::msleep(50);
        QVERIFY(mediadownloadprogramTempFiles(temp).isEmpty());
        QVERIFY(closeUnchanged(x, program, window));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/treti.files")));
        m_server->setFaults(listPath, zt::test::FaultRelay::Faults());
    }

    // What a killed run left in the data store goes at the next start; what
    // a running process may still write stays.
    void leftTemporariesGoAtStart()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QString title = makeTitle(QStringLiteral("paty"), {});
        const QString documents = m_store + QStringLiteral("/documents/");
        const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
        auto write = [&before](const QString &path, bool old) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write("partial") != 7)
                return false;
            return !old || file.setFileTime(before, QFileDevice::FileModificationTime);
        };
        QProcess ended;
        ended.start(QStringLiteral("true"), QStringList());
        QVERIFY(ended.waitForStarted());
        const qint64 endedPid = ended.processId();
        QVERIFY(ended.waitForFinished());
        const QString deadDownload = documents + QStringLiteral("temp/ZT%1_111").arg(endedPid);
        const QString runningDownload =
            documents + QStringLiteral("temp/ZT%1_222").arg(QCoreApplication::applicationPid());
        const QString staleDatabase = documents + QStringLiteral("paty/paty.zt.tmp");
        const QString heldDatabase = documents + QStringLiteral("sesit/sesit_PS.zt.tmp");
        const QString importLeft = documents + QStringLiteral("paty/swf/import1/.index.html.5e6f7a.tmp");
        QVERIFY(write(deadDownload, true));
        QVERIFY(write(runningDownload, true));
        QVERIFY(write(staleDatabase, true));
        QVERIFY(write(heldDatabase, true));
        QVERIFY(write(importLeft, true));
        // This process stands for another run of the program that downloads.
        QFile held(heldDatabase);
        QVERIFY(held.open(QIODevice::ReadWrite));

        QProcess program;
        const unsigned long window = startInWindow(x, program, title, m_program, QStringLiteral("leftovers"));
        QVERIFY(window);
        QVERIFY(!stateNow().isEmpty());
        QVERIFY2(!QFileInfo::exists(deadDownload), "a dead process's download temporary stayed");
        QVERIFY2(!QFileInfo::exists(staleDatabase), "a stale title database stayed");
        QVERIFY2(!QFileInfo::exists(importLeft), "a killed import's temporary stayed");
        QVERIFY2(QFileInfo::exists(runningDownload), "a running process's temporary went");
        QVERIFY2(QFileInfo::exists(heldDatabase), "a held title database went");
        QVERIFY(closeUnchanged(x, program, window));
        QVERIFY(QFileInfo::exists(runningDownload));
        QFile::remove(runningDownload);
        held.close();
        QFile::remove(heldDatabase);
    }
};

ZT_TEST_MAIN(TestMediaDownloadProgram)
#include "tst_mediadownloadprogram.moc"

// test-needs: xvfb
// The staged program in a tree of the test's own whose "tessdata" folder is
// missing, with a handwriting pad whose button runs a script that reads the
// writing in a language the system's data lack. Recognising asks "Stažení
// složky tessdata": "Zrušit" fetches nothing; with the web site away the
// download's error shows at the next try, which offers the download again; an
// archive with a "../" entry and one packed beyond the limit are refused and
// leave no folder; a request while the download runs hears that it runs; the
// archive served by nginx (Debian's English data under a name of its own,
// with a configuration file beside it that is not taken) then makes the
// folder appear whole, and the next recognition reads the
// digits written on the pad. The document's rows stay as they were.

#include "document/scrivofile.h"
#include "support/filetree.h"
#include "support/testenv.h"
#include "support/ziparchives.h"
#include "documentserver.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::PageOnScreen;
using zt::xtest::XClient;

namespace {

const QColor ocrdataprogramMark(30, 60, 220);
const QRect ocrdataprogramMarkPlace(20, 20, 40, 40);
const QRect ocrdataprogramPad(100, 150, 420, 200);
const char ocrdataprogramArchivePath[] = "/resources/tessdata.zip";
const char ocrdataprogramQuestion[] = "Stažení složky tessdata";
const char ocrdataprogramQuestionText[] =
    "Rozpoznání textu nelze provést, protože na disku chybí složka tessdata. Bude nyní stažena a vytvořena.";

QString ocrdataprogramSystemData()
{
    for (const QString &version :
         QDir(QStringLiteral("/usr/share/tesseract-ocr")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = QStringLiteral("/usr/share/tesseract-ocr/%1/tessdata").arg(version);
        if (QFile::exists(dir + QStringLiteral("/eng.traineddata")))
            return dir;
    }
    return QString();
}


// The strokes of "174", each glyph in a box of 60 x 100 page units, from the
// point given.
QList<QList<QPointF>> ocrdataprogramDigits(const QPointF &at)
{
    const auto shift = [&at](double x, QList<QPointF> points) {
        for (QPointF &p : points)
            p += at + QPointF(x, 0);
        return points;
    };
    return {shift(0, {{15, 25}, {35, 5}, {35, 95}}), shift(90, {{5, 5}, {55, 5}, {20, 95}}),
            shift(180, {{40, 95}, {40, 5}, {5, 65}, {55, 65}})};
}

} // namespace

class TestOcrDataProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;
    PageOnScreen m_page;
    QPoint m_button;

    // What is in front once its title is there; a failed wait fails the test.
    QStringList front(const QString &title)
    {
        const QStringList lines = waitForDescribedFront(m_described, title, 30000);
        if (!lines.contains(title))
            qWarning("in front instead: %s", qPrintable(lines.join(QLatin1Char('|'))));
        return lines;
    }
    // What is in front once one of the titles is there (30 s at most).
    QStringList frontAmong(const QStringList &titles)
    {
        QStringList lines;
        for (int waited = 0; waited < 30000; waited += 200) {
            lines = waitForDescribedFront(m_described, titles.first(), 100);
            for (const QString &title : titles) {
                if (lines.contains(title))
                    return lines;
            }
        }
        return lines;
    }
    // Answers the window of that title with the key; whether it went.
    static bool answer(XClient &x, Keyboard &keys, const QString &title, unsigned long key)
    {
        const unsigned long dialog = zt::xtest::waitForDialog(x, title);
        if (!dialog)
            return false;
        keys.press(dialog, key);
        return zt::xtest::waitUntilGone(x, title);
    }
    // The pad's button: the script reads the writing and shows "OCR:" and the text.
    bool pressPad(XClient &x)
    {
        if (!x.movePointer(m_button.x() - 20, m_button.y() + 20))
            return false;
        QThread::msleep(100);
        return x.movePointer(m_button.x(), m_button.y()) && x.pressButton(true) && x.pressButton(false);
    }
    // The script's message with what it read, answered.
    QString readMessage(XClient &x, Keyboard &keys)
    {
        const QStringList lines = front(QStringLiteral("Hlášení"));
        QString text;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("OCR:")))
                text = line.mid(4);
        }
        if (!lines.contains(QStringLiteral("Hlášení")) || !answer(x, keys, QStringLiteral("Hlášení"), XK_Return))
            return QStringLiteral("<no message>");
        return text;
    }

private slots:
    void missingDataAreOfferedAndFetchedWhole()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        const QString system = ocrdataprogramSystemData();
        QVERIFY2(!system.isEmpty(), "tesseract-ocr-eng is not installed");
        // The language of the pad is one the system's data lack.
        QVERIFY(!QFile::exists(system + QStringLiteral("/tst.traineddata")));
        const QByteArray english = zt::test::readTreeFile(system + QStringLiteral("/eng.traineddata"));
        QVERIFY(english.size() > 100000);

        // The web site: the archives the test serves in turn under one address.
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        const QString served = www + QLatin1String(ocrdataprogramArchivePath);
        const QString archives = TestEnv::freshDir(QStringLiteral("archives"));
        const QString good = archives + QStringLiteral("/good.zip");
        const QString climbing = archives + QStringLiteral("/climbing.zip");
        const QString dense = archives + QStringLiteral("/dense.zip");
        QVERIFY(zt::test::writeZipArchive(good, {{QStringLiteral("tessdata/tst.traineddata"), english},
                                             {QStringLiteral("tessdata/configs/digits"),
                                              "tessedit_char_whitelist 0123456789\n"},
                                             {QStringLiteral("LICENSE.txt"), "Apache-2.0, Debian tesseract-ocr-eng\n"}}));
        QVERIFY(zt::test::writeZipArchive(climbing, {{QStringLiteral("tessdata/tst.traineddata"), english},
                                                 {QStringLiteral("tessdata/../../../x"), "outside"}}));
        QVERIFY(zt::test::writeZipArchive(dense, {{QStringLiteral("tessdata/tst.traineddata"), english},
                                              {QStringLiteral("tessdata/zeros.traineddata"),
                                               QByteArray(16 << 20, '\0')}}));
        QVERIFY(QDir().mkpath(QFileInfo(served).absolutePath()));
        QVERIFY(QFile::copy(climbing, served));

        zt::xtest::RelayedDocumentServer server(www);
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        const QString program = server.programTree(
            tree, TestEnv::freshDir(QStringLiteral("store")),
            {"webSite=https://127.0.0.1:" + QByteArray::number(server.relayPort())});
        QVERIFY(!program.isEmpty());
        const QString tessdata = tree + QStringLiteral("/tessdata");
        QVERIFY(!QFileInfo::exists(tessdata));
        const auto treeEntries = [&tree] {
            return QDir(tree).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        };
        const QStringList entriesBefore = treeEntries();

        // The document: the mark, the pad and the script its button runs.
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/cteni.zt");
        int pageId = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Čtení");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            pageId = document.actPageId();
            document.commit();
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY2(zt::xtest::addRectRow(db, pageId, ocrdataprogramMarkPlace, QStringLiteral("#ff1e3cdc"),
                                           QStringLiteral("#ff1e3cdc"), &error)
                         > 0,
                     qPrintable(error));
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                     "values(?, 'script', ?, 700, 40, 48, 48, 65)"));
            q.addBindValue(pageId);
            q.addBindValue(QStringLiteral("q.alert('OCR:' + q.getLastOCRText('tst', '0123456789'));"));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            const int script = q.lastInsertId().toInt();
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, "
                                     "brush_color, pen_color, pen_width) "
                                     "values(?, 'ocr', ?, ?, ?, ?, ?, 70, '#ffffffff', '#ff808080', 2)"));
            q.addBindValue(pageId);
            q.addBindValue(QString::number(script));
            q.addBindValue(ocrdataprogramPad.left());
            q.addBindValue(ocrdataprogramPad.top());
            q.addBindValue(ocrdataprogramPad.width());
            q.addBindValue(ocrdataprogramPad.height());
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            q = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(path);

        QProcess process;
        const unsigned long window = startOnDocument(x, process, path, QStringLiteral("Quorvane - cteni.zt"),
                                                     m_described, QString(), true, program);
        QVERIFY(window);
        m_page = zt::xtest::findPageOnScreen(x, ocrdataprogramMark, ocrdataprogramMarkPlace);
        QVERIFY2(m_page.isValid(), "the page is not on the screen");

        // "174" written on the pad with the pen.
        command("invoke selectToolById 3");
        ++commandsSent;
        QVERIFY(!stateNow().isEmpty());
        for (const QList<QPointF> &stroke :
             ocrdataprogramDigits(QPointF(ocrdataprogramPad.left() + 60, ocrdataprogramPad.top() + 50))) {
            QList<QPoint> points;
            QPoint from = m_page.at(stroke.first().x(), stroke.first().y());
            const QPoint start = from;
            for (int i = 1; i < stroke.size(); ++i) {
                const QPoint to = m_page.at(stroke[i].x(), stroke[i].y());
                points += zt::xtest::handPath(from, to, 10);
                from = to;
            }
            QVERIFY(x.drag(start, points));
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("ocrdata-written.png"));
        command("invoke selectToolById 0");
        ++commandsSent;
        QMap<QString, QString> state = stateNow();
        QString padEntry;
        for (const QString &entry : state.value(QStringLiteral("pupilItems")).split(QLatin1Char(','))) {
            if (entry.startsWith(QLatin1String("pad")))
                padEntry = entry;
        }
        const QStringList pad = padEntry.split(QLatin1Char('/'));
        QVERIFY2(pad.size() >= 4 && pad.at(1).toInt() > 200, qPrintable(padEntry));
        m_button = m_page.at(pad.at(2).toInt(), pad.at(3).toInt()) + QPoint(12, 12);

        // "Zrušit": nothing is fetched, nothing read, and the offer stands.
        QVERIFY(pressPad(x));
        QStringList lines = front(QString::fromUtf8(ocrdataprogramQuestion));
        QVERIFY2(lines.contains(QString::fromUtf8(ocrdataprogramQuestionText)), qPrintable(lines.join('|')));
        QVERIFY2(lines.contains(QStringLiteral("Ano")) && lines.contains(QStringLiteral("Zrušit")),
                 qPrintable(lines.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("ocrdata-question.png"));
        QVERIFY(answer(x, keys, QString::fromUtf8(ocrdataprogramQuestion), XK_Escape));
        QCOMPARE(readMessage(x, keys), QString());
        QVERIFY(server.nginx().requestsFor(QLatin1String(ocrdataprogramArchivePath)).isEmpty());
        QCOMPARE(treeEntries(), entriesBefore);

        // The web site away: "Ano" starts the download, which fails; the next
        // try tells why and offers it again.
        QVERIFY(server.setAway(true));
        QVERIFY(pressPad(x));
        front(QString::fromUtf8(ocrdataprogramQuestion));
        QVERIFY(answer(x, keys, QString::fromUtf8(ocrdataprogramQuestion), XK_Return));
        QCOMPARE(readMessage(x, keys), QString());
        QVERIFY(server.setAway(false));

        // Each refused archive in turn: the next try tells the download's end,
        // offers it again and "Ano" fetches what is served then. A try while
        // the download still runs hears that it runs.
        const auto nextTry = [&](const QString &expectedStart) {
            for (int attempt = 0; attempt < 100; ++attempt) {
                if (!pressPad(x))
                    return QStringLiteral("<no click>");
                const QStringList shown = frontAmong({QStringLiteral("Chyba"), QStringLiteral("Stahování složky tessdata"),
                                                      QStringLiteral("Hlášení")});
                if (!shown.contains(QStringLiteral("Chyba"))) {
                    if (shown.contains(QStringLiteral("Stahování složky tessdata"))) {
                        if (!answer(x, keys, QStringLiteral("Stahování složky tessdata"), XK_Return))
                            return QStringLiteral("<running warning stayed>");
                        readMessage(x, keys);
                        QThread::msleep(200);
                        continue;
                    }
                    return QStringLiteral("<in front: %1>").arg(shown.join(QLatin1Char('|')));
                }
                QString told;
                for (const QString &line : shown) {
                    if (line.startsWith(expectedStart))
                        told = line;
                }
                if (!answer(x, keys, QStringLiteral("Chyba"), XK_Return))
                    return QStringLiteral("<error stayed>");
                return told.isEmpty() ? QStringLiteral("<told: %1>").arg(shown.join(QLatin1Char('|'))) : told;
            }
            return QStringLiteral("<still running>");
        };
        QString told = nextTry(QStringLiteral("Stahování dat pro OCR skončilo"));
        QVERIFY2(told.startsWith(QStringLiteral("Stahování dat pro OCR skončilo")), qPrintable(told));
        QVERIFY(server.nginx().requestsFor(QLatin1String(ocrdataprogramArchivePath)).isEmpty());
        front(QString::fromUtf8(ocrdataprogramQuestion));
        QVERIFY(answer(x, keys, QString::fromUtf8(ocrdataprogramQuestion), XK_Return));
        QCOMPARE(readMessage(x, keys), QString());

        const QString refusedText = QStringLiteral("Stažený archiv s daty pro OCR se nepodařilo vybalit na disk.");
        told = nextTry(refusedText);
        QCOMPARE(told, refusedText);
        QCOMPARE(server.nginx().requestsFor(QLatin1String(ocrdataprogramArchivePath)).size(), 1);
        QCOMPARE(treeEntries(), entriesBefore);
        QVERIFY(!QFileInfo::exists(TestEnv::freshDir(QStringLiteral("unused")) + QStringLiteral("/../x")));
        QVERIFY(QFile::remove(served) && QFile::copy(dense, served));
        front(QString::fromUtf8(ocrdataprogramQuestion));
        QVERIFY(answer(x, keys, QString::fromUtf8(ocrdataprogramQuestion), XK_Return));
        QCOMPARE(readMessage(x, keys), QString());

        told = nextTry(refusedText);
        QCOMPARE(told, refusedText);
        QCOMPARE(server.nginx().requestsFor(QLatin1String(ocrdataprogramArchivePath)).size(), 2);
        QCOMPARE(treeEntries(), entriesBefore);

        // The good archive, held after its first bytes: a try meanwhile hears
        // that the download runs.
        QVERIFY(QFile::remove(served) && QFile::copy(good, served));
        zt::test::FaultRelay::Faults held;
        held.stallAfterFirstChunk = true;
        held.stallUntilReleased = true;
        server.setFaults(QLatin1String(ocrdataprogramArchivePath), held);
        front(QString::fromUtf8(ocrdataprogramQuestion));
        QVERIFY(answer(x, keys, QString::fromUtf8(ocrdataprogramQuestion), XK_Return));
        QCOMPARE(readMessage(x, keys), QString());
        QVERIFY(pressPad(x));
        lines = front(QStringLiteral("Stahování složky tessdata"));
        QVERIFY2(lines.contains(QStringLiteral("Stahování dat pro OCR právě probíhá, zkuste to prosím za chvíli znovu.")),
                 qPrintable(lines.join('|')));
        QVERIFY(answer(x, keys, QStringLiteral("Stahování složky tessdata"), XK_Return));
        QCOMPARE(readMessage(x, keys), QString());
        QCOMPARE(treeEntries(), entriesBefore);

        // Let go: the folder appears whole, and the next try reads the digits.
        server.releaseStalled();
        QVERIFY2(zt::xtest::waitUntil([&] { return QFileInfo::exists(tessdata); }, 30000), "no tessdata folder");
        // Only the language's data file: the archive's configuration stays out.
        QCOMPARE(zt::test::filesBelow(tessdata), QStringList{QStringLiteral("tst.traineddata")});
        QCOMPARE(zt::test::readTreeFile(tessdata + QStringLiteral("/tst.traineddata")), english);
        QStringList entriesAfter = entriesBefore;
        entriesAfter << QStringLiteral("tessdata");
        entriesAfter.sort();
        QCOMPARE(treeEntries(), entriesAfter);
        QVERIFY(pressPad(x));
        QCOMPARE(readMessage(x, keys), QStringLiteral("174"));
        QCOMPARE(server.nginx().requestsFor(QLatin1String(ocrdataprogramArchivePath)).size(), 3);

        QVERIFY2(closeUnchanged(x, process, window), "the program did not end without asking");
        QCOMPARE(zt::xtest::readItemRows(path), rowsBefore);
    }
};

ZT_TEST_MAIN(TestOcrDataProgram)
#include "tst_ocrdataprogram.moc"

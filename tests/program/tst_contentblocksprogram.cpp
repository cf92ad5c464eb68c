// test-needs: xvfb keyring
// A teacher's content block over a title's page in the staged program, against
// the web-service stand-in behind nginx (TLS with the test CA). A pupil signed
// in through the account chooser opens the title; the note-list exchange brings
// the block of the pupil's teacher and a server note on the same page. The note
// makes the window build the page again, and the block still lies over it: a
// dark translucent rectangle over exactly its area, the page white beside it.
// A block of another teacher on the same page draws nothing. Turning to the
// second page and back shows that page's block only where it belongs.

#include "support/newsstandin.h"
#include "support/servernotesfixture.h"

#include "common/parsing/packedtext.h"
#include "document/records/pagekey.h"
#include "document/scrivofile.h"
#include "net/service/fieldencoding.h"

#include "servicewindow.h"

#include <QDir>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor contentblocksMark(32, 64, 192);
const QRect contentblocksMarkPlace(40, 40, 60, 60);
// The area of the pupil's teacher's block on the first page, and of the other
// teacher's, in page units.
const QRect contentblocksArea(300, 200, 201, 151);
const QRect contentblocksOtherArea(620, 420, 101, 101);

// The screen colour of a page pixel: white page, or page under the block.
bool contentblocksIsWhite(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

// White under black at alpha 0x77: about 136 in every channel.
bool contentblocksIsBlocked(QRgb pixel)
{
    return qAbs(qRed(pixel) - 136) <= 12 && qAbs(qGreen(pixel) - 136) <= 12 && qAbs(qBlue(pixel) - 136) <= 12;
}

QString contentblocksPixelText(QRgb pixel)
{
    return QStringLiteral("%1,%2,%3").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// "x,y" corner pairs of a rectangle, first and third opposite.
QString contentblocksAreaText(const QRect &r)
{
    return QStringLiteral("%1,%2;%3,%2;%3,%4;%1,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

} // namespace

class TestContentBlocksProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    std::shared_ptr<zt::test::ServerNotesAnswers> m_notes = std::make_shared<zt::test::ServerNotesAnswers>();
    QString m_title;
    int m_firstPage = -1;
    int m_secondPage = -1;

    // The key the service knows the page by: its sync id, or for a page without
    // one the key of its id and creation time.
    QByteArray packedPageKey(int pageId) const
    {
        const QVariantMap row =
            zt::xtest::readRows(m_title, QStringLiteral("select sync_id, created_on from pages where id = %1").arg(pageId))
                .value(0);
        const QByteArray sync = row.value(QStringLiteral("sync_id")).toByteArray();
        return zt::packText6(sync.isEmpty() ? zt::pageKeyBytes(unsigned(pageId), row.value(QStringLiteral("created_on")).toString())
                                            : sync);
    }

    // The screen pixel of a page point.
    static QRgb pixelAt(XClient &x, const zt::xtest::PageOnScreen &page, double px, double py)
    {
        const QImage screen = x.grabScreen();
        const QPoint at = page.at(px, py);
        return screen.isNull() || !screen.rect().contains(at) ? QRgb(0) : screen.pixel(at);
    }

    // Waits until the page point shows a blocked (or a white) pixel.
    static bool waitForPixel(XClient &x, const zt::xtest::PageOnScreen &page, double px, double py, bool blocked,
                             QString &seen)
    {
        for (int waited = 0; waited < 20000; waited += 100) {
            const QRgb pixel = pixelAt(x, page, px, py);
            seen = contentblocksPixelText(pixel);
            if (blocked ? contentblocksIsBlocked(pixel) : contentblocksIsWhite(pixel))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        startService();
        if (QTest::currentTestFailed())
            return;
        zt::test::installServerNotes(*standIn, m_notes);

        m_title = dataStore + QStringLiteral("/documents/bloky/bloky.zt");
        QVERIFY(QDir().mkpath(QFileInfo(m_title).absolutePath()));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Bloky");
            record.width = 1024;
            record.height = 700;
            zt::ScrivoFile document(m_title, record);
            QSqlDatabase db = document.connection();
            m_firstPage = document.pageIdAtOrd(1);
            QString failure;
            QVERIFY2(zt::xtest::addRectRow(db, m_firstPage, contentblocksMarkPlace, QStringLiteral("#ff2040c0"),
                                           QStringLiteral("#ff2040c0"), &failure)
                         > 0,
                     qPrintable(failure));
            m_secondPage = document.insertPageAfter(1);
            QVERIFY(m_secondPage > 0);
            QVERIFY2(zt::xtest::addRectRow(db, m_secondPage, contentblocksMarkPlace, QStringLiteral("#ff2040c0"),
                                           QStringLiteral("#ff2040c0"), &failure)
                         > 0,
                     qPrintable(failure));
            QVERIFY(document.commit());
        }
        const QString titleKey = QStringLiteral("bloky/bloky.zt");
        const QString teacher = zt::test::fixture::teacher.login;
        const QByteArray firstKey = packedPageKey(m_firstPage);
        const QByteArray secondKey = packedPageKey(m_secondPage);
        QVERIFY(!firstKey.isEmpty() && !secondKey.isEmpty() && firstKey != secondKey);
        // The pupil has not chosen a teacher: the first block's teacher is his.
        zt::test::installContentBlocks(
            *standIn,
            {zt::test::contentBlockRecord(teacher, titleKey, firstKey, contentblocksAreaText(contentblocksArea)),
             zt::test::contentBlockRecord(zt::test::fixture::secondTeacher.login, titleKey, firstKey,
                                          contentblocksAreaText(contentblocksOtherArea)),
             zt::test::contentBlockRecord(teacher, titleKey, secondKey,
                                          contentblocksAreaText(contentblocksOtherArea))});
        // A link note of the teacher on the first page, as the service lists it.
        QMutexLocker lock(&m_notes->mutex);
        m_notes->notes.append(zt::encodeFields(
            {zt::int32Field(700), zt::int32Field(0), teacher.toUtf8(), teacher.toUtf8(), titleKey.toUtf8(),
             zt::int32Field(m_firstPage), "link", "https://example.org/atlas", QByteArray(), QByteArray(), "Atlas",
             zt::int32Field(700), zt::int32Field(100), QByteArray(), QByteArray()},
            5));
    }

    void pupilSeesTheTeachersBlock()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window = startSignedIn(x, keys, program, m_title, zt::test::fixture::pupil, described);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, contentblocksMark, contentblocksMarkPlace);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // The exchange brought the note: the page was built again with it.
        const QMap<QString, QString> withNote = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("pageItems")).contains(QStringLiteral("other:1"));
        });
        QVERIFY2(withNote.value(QStringLiteral("pageItems")).contains(QStringLiteral("other:1")),
                 qPrintable(withNote.value(QStringLiteral("pageItems"))));

        // The block lies over its area, near its corners inside, and nowhere else
        // (the page's place on the screen is read from its mark, to a few units).
        const QRect &a = contentblocksArea;
        QString seen;
        QVERIFY2(waitForPixel(x, page, a.center().x(), a.center().y(), true, seen), qPrintable(seen));
        zt::xtest::saveScreenshot(x, QStringLiteral("contentblocks-first-page.png"));
        const QList<QPointF> inside{{a.left() + 16.0, a.top() + 16.0}, {a.right() - 16.0, a.bottom() - 16.0}};
        for (const QPointF &p : inside) {
            const QRgb pixel = pixelAt(x, page, p.x(), p.y());
            QVERIFY2(contentblocksIsBlocked(pixel), qPrintable(contentblocksPixelText(pixel)));
        }
        const QList<QPointF> outside{{a.left() - 16.0, a.center().y()},
                                     {a.right() + 16.0, a.center().y()},
                                     {a.center().x(), a.top() - 16.0},
                                     {a.center().x(), a.bottom() + 16.0},
                                     // the other teacher's block is not drawn
                                     QPointF(contentblocksOtherArea.center())};
        for (const QPointF &p : outside) {
            const QRgb pixel = pixelAt(x, page, p.x(), p.y());
            QVERIFY2(contentblocksIsWhite(pixel), qPrintable(QStringLiteral("%1,%2: ").arg(p.x()).arg(p.y())
                                                             + contentblocksPixelText(pixel)));
        }

        // The second page has its own block, where the other teacher's was
        // not drawn on the first; back on the first its block is there again.
        const QPointF second = QPointF(contentblocksOtherArea.center());
        keys.press(window, XK_Next);
        QCOMPARE(stateWhen([](const QMap<QString, QString> &s) {
                     return s.value(QStringLiteral("pageOrd")) == QLatin1String("2");
                 }).value(QStringLiteral("pageOrd")),
                 QStringLiteral("2"));
        QVERIFY2(waitForPixel(x, page, second.x(), second.y(), true, seen), qPrintable(seen));
        QVERIFY2(waitForPixel(x, page, a.center().x(), a.center().y(), false, seen), qPrintable(seen));
        zt::xtest::saveScreenshot(x, QStringLiteral("contentblocks-second-page.png"));
        keys.press(window, XK_Prior);
        QCOMPARE(stateWhen([](const QMap<QString, QString> &s) {
                     return s.value(QStringLiteral("pageOrd")) == QLatin1String("1");
                 }).value(QStringLiteral("pageOrd")),
                 QStringLiteral("1"));
        QVERIFY2(waitForPixel(x, page, a.center().x(), a.center().y(), true, seen), qPrintable(seen));
        QVERIFY2(waitForPixel(x, page, second.x(), second.y(), false, seen), qPrintable(seen));

        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestContentBlocksProgram)
#include "tst_contentblocksprogram.moc"

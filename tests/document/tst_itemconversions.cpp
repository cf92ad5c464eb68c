// Conversions of item rows into other item types and the letter coordinates of
// pages: the rows they leave, the window's calls in order, refusals and failed
// writes that change nothing, and the folded search letters of the page cache.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/database/documentschema.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// An items row with the given columns on top of a plain rectangle.
int insertRow(int pageId, const QVariantMap &columns)
{
    QStringList names = {QStringLiteral("pg_id"), QStringLiteral("left"), QStringLiteral("top"),
                         QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("layer")};
    QStringList marks = {QStringLiteral(":pg"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("30"),
                         QStringLiteral("40"), QStringLiteral("112")};
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        names << it.key();
        marks << QStringLiteral(":") + it.key();
    }
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(") + names.join(QStringLiteral(", ")) + QStringLiteral(") values(")
              + marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
    q.bindValue(QStringLiteral(":pg"), pageId);
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        q.bindValue(QStringLiteral(":") + it.key(), it.value());
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

QVariant column(int id, const QString &name)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + name + QStringLiteral(" from items where id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

bool convert(ScrivoFile &doc, const QString &op, int id)
{
    if (op == QLatin1String("textToImage"))
        return doc.textToImage(id);
    if (op == QLatin1String("imageToText"))
        return doc.imageToText(id);
    if (op == QLatin1String("imageToScript"))
        return doc.imageToScript(id);
    if (op == QLatin1String("imageToTimeline"))
        return doc.imageToTimeline(id);
    qWarning() << "unknown conversion" << op;
    return false;
}

const QVariant sqlNull = QVariant(QVariant::String);

} // namespace

class TestItemConversions : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    std::unique_ptr<RecordingHost> m_host;
    int m_page = -1;

    void settle()
    {
        QVERIFY(m_doc->commit());
        scrivofilefixture::deliverQueued();
        for (zt::PageCacheRecord *page : m_doc->pageCache())
            page->previewState = 0;
        m_host->calls.clear();
        m_host->log.clear();
    }

    int secondPage()
    {
        documentExec(QStringLiteral("insert into pages(doc_id, ord) values(1, 2)"));
        m_doc->reloadPageCache();
        return documentValue(QStringLiteral("select id from pages where ord = 2")).toInt();
    }

    int letterRows(int pageId)
    {
        return documentValue(QStringLiteral("select count(*) from letter_coords where pg_id = %1").arg(pageId)).toInt();
    }

private slots:
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("conversions"), QStringLiteral("c"));
        m_page = m_doc->actPageId();
        m_host.reset(new RecordingHost);
    }

    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QVariantMap>("before");
        QTest::addColumn<QVariantMap>("after");
        // The window's calls, %1 standing for the id.
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("text shown as a picture to image")
            << "textToImage"
            << QVariantMap{{"type", "text"}, {"src", "<p>a</p>"}, {"src2", "<span>a</span>"},
                           {"prev_img", "images/it's.png"}, {"highres_img", "images/big.png"}, {"home", 1}}
            << QVariantMap{{"type", "image"}, {"src", "images/it's.png"}, {"src2", sqlNull}, {"prev_img", "N"},
                           {"highres_img", "images/big.png"}}
            << QStringList{"itemTypeChanged %1 [image]", "itemSourceChanged %1 1 [images/it's.png] [images/big.png]",
                           "itemPreviewChanged %1 1 [N]"};
        QTest::newRow("image to text")
            << "imageToText"
            << QVariantMap{{"type", "image"}, {"src", "images/a.png"}, {"prev_img", "Y"},
                           {"highres_img", "images/a_hi.png"}, {"keep_aspect_ratio", 1}, {"home", 0}}
            << QVariantMap{{"type", "text"}, {"src", sqlNull}, {"src2", sqlNull}, {"prev_img", "images/a.png"},
                           {"keep_aspect_ratio", 0}, {"highres_img", "images/a_hi.png"}}
            << QStringList{"itemTypeChanged %1 [text]", "itemSourceChanged %1 0 [] [images/a_hi.png]",
                           "itemPreviewChanged %1 0 [images/a.png]"};
        QTest::newRow("image with a click script in an album to script")
            << "imageToScript"
            << QVariantMap{{"type", "image"}, {"src", "images/s.png"}, {"script", "q.say('%2');"},
                           {"album_id", 4}, {"highres_img", "images/s_hi.png"}, {"home", 1}}
            << QVariantMap{{"type", "script"}, {"src", "q.say('%2');"}, {"prev_img", "images/s.png"},
                           {"script", sqlNull}, {"highres_img", sqlNull}, {"album_id", sqlNull}}
            << QStringList{"itemTypeChanged %1 [script]", "itemSourceChanged %1 1 [q.say('%2');] []",
                           "itemPreviewChanged %1 1 [images/s.png]", "setSceneItemScript %1 []",
                           "itemAlbumChanged %1 0"};
        QTest::newRow("plain image to script")
            << "imageToScript" << QVariantMap{{"type", "image"}, {"src", "images/p.png"}}
            << QVariantMap{{"type", "script"}, {"src", ""}, {"prev_img", "images/p.png"}}
            << QStringList{"itemTypeChanged %1 [script]", "itemSourceChanged %1 0 [] []",
                           "itemPreviewChanged %1 0 [images/p.png]"};
        QTest::newRow("image with a high-resolution variant to timeline")
            << "imageToTimeline"
            << QVariantMap{{"type", "image"}, {"src", "images/t.png"}, {"prev_img", "Y"},
                           {"highres_img", "images/t_hi.png"}, {"home", 1}}
            << QVariantMap{{"type", "timeline"}, {"src", "images/t_hi.png"}, {"highres_img", sqlNull},
                           {"prev_img", "N"}}
            << QStringList{"itemSourceChanged %1 1 [images/t_hi.png] []", "itemPreviewChanged %1 1 [N]",
                           "itemTypeChanged %1 [timeline]"};
        QTest::newRow("image to timeline")
            << "imageToTimeline" << QVariantMap{{"type", "image"}, {"src", "images/%1.png"}, {"prev_img", "N"}}
            << QVariantMap{{"type", "timeline"}, {"src", "images/%1.png"}, {"prev_img", "N"}}
            << QStringList{"itemTypeChanged %1 [timeline]"};
    }

    void conversions()
    {
        QFETCH(QString, op);
        QFETCH(QVariantMap, before);
        QFETCH(QVariantMap, after);
        QFETCH(QStringList, calls);
        const int page = secondPage();
        const int id = insertRow(page, before);
        settle();

        QVERIFY(convert(*m_doc, op, id));
        for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
            const QVariant stored = column(id, it.key());
            QCOMPARE(stored.isNull(), it.value().isNull());
            if (!stored.isNull())
                QCOMPARE(stored.toString(), it.value().toString());
        }
        QStringList expected;
        for (const QString &call : calls)
            expected << QString(call).replace(QLatin1String("%1"), QString::number(id));
        QCOMPARE(m_host->log, expected);
        QCOMPARE(m_doc->pageRecord(page)->previewState, 1);
        QCOMPARE(m_doc->unsavedChangeState(), 1);
    }

    void conversionsThatDoNothing_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("failing");
        QTest::newRow("text without a picture") << "textToImage" << QVariantMap{{"type", "text"}, {"src", "<p/>"}}
                                                << "";
        QTest::newRow("image given as a text") << "textToImage"
                                               << QVariantMap{{"type", "image"}, {"prev_img", "p.png"}} << "";
        QTest::newRow("text given as an image") << "imageToText"
                                                << QVariantMap{{"type", "text"}, {"src", "p.png"}} << "";
        QTest::newRow("image without a source") << "imageToScript" << QVariantMap{{"type", "image"}} << "";
        QTest::newRow("another user's image")
            << "imageToTimeline" << QVariantMap{{"type", "image"}, {"src", "p.png"}, {"created_by", "pupil"}} << "";
        QTest::newRow("failed write") << "imageToText" << QVariantMap{{"type", "image"}, {"src", "p.png"}}
                                      << "before update on items";
    }

    void conversionsThatDoNothing()
    {
        QFETCH(QString, op);
        QFETCH(QVariantMap, row);
        QFETCH(QString, failing);
        const int id = insertRow(m_page, row);
        settle();
        m_doc->silentOwnerChecks = true;
        if (!failing.isEmpty())
            QVERIFY(documentExec(QStringLiteral("create temp trigger failing_statement ") + failing
                                 + QStringLiteral(" begin select raise(abort, 'refused by the test'); end;")));

        QVERIFY(!convert(*m_doc, op, id));
        QCOMPARE(column(id, QStringLiteral("type")).toString(), row.value(QStringLiteral("type")).toString());
        QCOMPARE(column(id, QStringLiteral("src")).toString(), row.value(QStringLiteral("src")).toString());
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        // Only a failed write is reported, a refusal is not.
        QCOMPARE(m_host->calls, failing.isEmpty() ? QStringList() : QStringList{QStringLiteral("reportWriteFailure")});
        m_host->calls.clear();
        // A missing row is no row of the expected type either.
        QVERIFY(!convert(*m_doc, op, id + 100));
    }

    void conversionIsUndoable()
    {
        const int id = insertRow(m_page, {{"type", "image"}, {"src", "images/u.png"}, {"keep_aspect_ratio", 1}});
        settle();
        QVERIFY(m_doc->imageToText(id));
        QCOMPARE(column(id, QStringLiteral("type")).toString(), QStringLiteral("text"));
        QVERIFY(m_doc->undoStep(false) != 0);
        QCOMPARE(column(id, QStringLiteral("type")).toString(), QStringLiteral("image"));
        QCOMPARE(column(id, QStringLiteral("src")).toString(), QStringLiteral("images/u.png"));
        QCOMPARE(column(id, QStringLiteral("keep_aspect_ratio")).toInt(), 1);
    }

    void letterCoordsReplaceThePagesRow()
    {
        const int other = secondPage();
        QVERIFY(m_doc->setLetterCoords(QStringLiteral("keep"), QStringLiteral("0,0;1,0;2,0;3,0"), other) > 0);
        settle();

        QVERIFY(m_doc->setLetterCoords(QStringLiteral("ab"), QStringLiteral("0,0;5,0"), m_page) > 0);
        const int id = m_doc->setLetterCoords(QStringLiteral("O'Brien"), QStringLiteral("1,2;3,4;5,6;7,8;9,10;11,12;13,14"),
                                              m_page);
        QVERIFY(id > 0);
        QCOMPARE(letterRows(m_page), 1);
        QCOMPARE(documentValue(QStringLiteral("select letters from letter_coords where id = %1").arg(id)).toString(),
                 QStringLiteral("O'Brien"));
        QCOMPARE(documentValue(QStringLiteral("select pg_id from letter_coords where id = %1").arg(id)).toInt(), m_page);
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        // The page itself needs no new preview.
        QCOMPARE(m_doc->pageRecord(m_page)->previewState, 0);
        const zt::PageCacheRecord *page = m_doc->pageRecord(m_page);
        QCOMPARE(page->letters, QStringLiteral("O'Brien"));
        QCOMPARE(page->coords, QStringLiteral("1,2;3,4;5,6;7,8;9,10;11,12;13,14"));
        // The other page's row is untouched.
        QCOMPARE(letterRows(other), 1);
        QCOMPARE(m_doc->pageRecord(other)->letters, QStringLiteral("keep"));
    }

    void searchLettersAreFolded_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("folded");
        QTest::newRow("accents and capitals") << QStringLiteral("Žába") << QStringLiteral("zaba");
        QTest::newRow("blank") << QStringLiteral("Dobrý den") << QStringLiteral("dobry_den");
        QTest::newRow("all capitals") << QStringLiteral("ČÁP ŘEŽE") << QStringLiteral("cap_reze");
    }

    void searchLettersAreFolded()
    {
        QFETCH(QString, letters);
        QFETCH(QString, folded);
        QVERIFY(m_doc->setLetterCoords(letters, QString(), m_page) > 0);
        QCOMPARE(m_doc->pageRecord(m_page)->lettersFolded, folded);
        QCOMPARE(m_doc->pageRecord(m_page)->letters, letters);
        // A reload of the cache folds the stored text the same way.
        m_doc->reloadPageCache();
        QCOMPARE(m_doc->pageRecord(m_page)->lettersFolded, folded);
    }

    void letterCoordsThatCannotBeStored()
    {
        QVERIFY(m_doc->setLetterCoords(QStringLiteral("old"), QStringLiteral("0,0;1,1;2,2"), m_page) > 0);
        settle();

        // A page the open document does not know: nothing runs.
        QCOMPARE(m_doc->setLetterCoords(QStringLiteral("x"), QStringLiteral("0,0"), m_page + 50), -1);
        QCOMPARE(letterRows(m_page + 50), 0);
        QCOMPARE(m_doc->unsavedChangeState(), 0);

        // A failed insert keeps the page's earlier row and cache.
        QVERIFY(documentExec(QStringLiteral("create temp trigger failing_statement before insert on letter_coords "
                                            "begin select raise(abort, 'refused by the test'); end;")));
        QCOMPARE(m_doc->setLetterCoords(QStringLiteral("new"), QStringLiteral("0,0;1,1;2,2"), m_page), -1);
        QCOMPARE(letterRows(m_page), 1);
        QCOMPARE(documentValue(QStringLiteral("select letters from letter_coords")).toString(), QStringLiteral("old"));
        QCOMPARE(m_doc->pageRecord(m_page)->letters, QStringLiteral("old"));
    }

    void letterCoordsOfAnotherDocument()
    {
        QVERIFY(m_doc->setLetterCoords(QStringLiteral("here"), QString(), m_page) > 0);
        settle();
        OtherConnection other(TestEnv::freshDir(QStringLiteral("otherletters")) + QStringLiteral("/o.zt"),
                              QStringLiteral("otherdoc"));
        zt::createDocumentSchema(other.db());
        QSqlDatabase db = other.db();
        // The page need not be one of the open document's.
        QVERIFY(m_doc->setLetterCoords(QStringLiteral("there"), QStringLiteral("0,0;1,0;2,0;3,0;4,0"), 42, &db) > 0);
        QCOMPARE(other.value(QStringLiteral("select letters from letter_coords where pg_id = 42")).toString(),
                 QStringLiteral("there"));
        m_doc->clearLetterCoords(&db);
        QCOMPARE(other.value(QStringLiteral("select count(*) from letter_coords")).toInt(), 0);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(m_doc->pageRecord(m_page)->letters, QStringLiteral("here"));
        QCOMPARE(letterRows(m_page), 1);
    }

    void clearingLetterCoords()
    {
        const int other = secondPage();
        QVERIFY(m_doc->setLetterCoords(QStringLiteral("Žába"), QStringLiteral("0,0;1,0;2,0;3,0"), m_page) > 0);
        QVERIFY(m_doc->setLetterCoords(QStringLiteral("b"), QStringLiteral("0,0"), other) > 0);
        settle();
        m_doc->clearLetterCoords();
        QCOMPARE(documentValue(QStringLiteral("select count(*) from letter_coords")).toInt(), 0);
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        for (int id : {m_page, other}) {
            const zt::PageCacheRecord *page = m_doc->pageRecord(id);
            QVERIFY(page->letters.isEmpty());
            QVERIFY(page->lettersFolded.isEmpty());
            QVERIFY(page->coords.isEmpty());
        }
    }
};

ZT_TEST_MAIN(TestItemConversions)
#include "tst_itemconversions.moc"

// The items cut out of a polygon of an exercise map: which picture a web item
// covers, how the rows of one polygon pair up, and what saving writes into the
// region texts of the pairs (map tokens moved onto the web item, scaled to the
// picture's own size on a lone picture, nothing written when nothing changed).

#include "support/testenv.h"

#include "../document/imagemapfixture.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "dialogs/imagemap/linkeditems.h"
#include "document/records/fileitem.h"
#include "document/regions/imagemaptext.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QImage>
#include <QSqlQuery>

#include <memory>

using zt::Cycle;
using zt::FileItem;
using zt::ImageMapTextList;
using zt::ImageMapTextRegion;
using zt::LinkedItemPair;
using zt::ScrivoFile;

// Lets Qt Test keep lists of items in a data column and fetch them again. It has to stand at
// global scope, before the first use of the type in addColumn() or QFETCH.
Q_DECLARE_METATYPE(QList<FileItem>)

namespace {

// Builds an item in memory, without the database. The defaults give equal geometry and no group,
// so each data row spells out just what makes its case different.
FileItem row(int id, const QString &type, int layer, const QString &imId, QRect geometry = QRect(0, 0, 200, 100),
             int groupId = -1)
{
    FileItem f;
    f.id = id;
    f.pgId = 1;
    f.type = type;
    f.layer = layer;
    f.imId = imId;
    f.left = geometry.left();
    f.top = geometry.top();
    f.width = geometry.width();
    f.height = geometry.height();
    f.groupId = groupId;
    return f;
}

// "image/web" per pair, 0 for a missing side.
QStringList pairTexts(const QList<LinkedItemPair *> &pairs)
{
    // Ids in the tests start at 1, so 0 can't be mistaken for an item. "1/0" is a lone picture and
    // "0/2" a lone web item.
    QStringList out;
    for (const LinkedItemPair *p : pairs)
        out << QStringLiteral("%1/%2").arg(p->image ? p->image->id : 0).arg(p->web ? p->web->id : 0);
    return out;
}

// The corners run from the top left through the top right and bottom right to the bottom left.
// Points 0 and 2 are therefore opposite corners, from which applyToLoneImage() rebuilds the
// rectangle.
ImageMapTextRegion answerBox(int l, int t, int r, int b, const QString &text)
{
    ImageMapTextRegion region;
    region.kind = 3;
    region.cycles = {Cycle(-1, 0, {QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b)})};
    region.fields = QStringList{text};
    return region;
}

// Expected texts are built with the same function that writes the tokens, so the tests don't
// depend on how a token is spelled.
QString tokenOf(const ImageMapTextRegion &region)
{
    return zt::imageMapText(region);
}

} // namespace

// Pairing is tested on rows in memory, saving on stored items. For the latter, init() gives each
// test its own document and media folder, and the results are read back from the database.
class TestLinkedItems : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // The document's media folder. Item sources such as "images/cut.png" are relative to it.
    QString m_media;

    // The fixture inserts the item, then the update fills in what these tests need. The size 200 x
    // 100 equals the one passed to applyRegions(), so the item itself brings in no scaling.
    int addItem(const QString &type, int layer, const QString &imId, const QString &region,
                const QString &src = QString())
    {
        const int id = imagemapfixture::addItem(type, QStringLiteral("teacher"), imId);
        QSqlQuery q;
        q.prepare(QStringLiteral("update items set layer = :layer, width = 200, height = 100, region = :region, "
                                 "src = :src where id = :id"));
        q.bindValue(QStringLiteral(":layer"), layer);
        q.bindValue(QStringLiteral(":region"), region);
        q.bindValue(QStringLiteral(":src"), src);
        q.bindValue(QStringLiteral(":id"), id);
        if (!q.exec())
            qWarning() << "item update failed";
        return id;
    }
    QString regionOf(int id) { return imagemapfixture::cell(QStringLiteral("items"), QStringLiteral("region"), id); }

private slots:
    // Runs before each test function and each data row, so no items or picture files are carried
    // over from one to the next.
    void init()
    {
        zt::test::TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        const QString dir = zt::test::TestEnv::freshDir(QStringLiteral("linked"));
        zt::DocumentRecord record;
        record.createdBy = QStringLiteral("teacher");
        m_doc.reset(new ScrivoFile(dir + QStringLiteral("/t.zt"), record));
        m_doc->setCreatedByOverride(QStringLiteral("teacher"));
        zt::setCurrentDocument(m_doc.get());
        m_media = dir + QStringLiteral("/t.zt.files");
        QDir().mkpath(m_media + QStringLiteral("/images"));
        zt::setCurrentDocumentDir(m_media, 0);
        zt::ItemMediaHooks hooks;
        // Answers that the file can't be had, so a picture that isn't on disk stays missing. The
        // "no picture to be had" case depends on this.
        hooks.ensureDocFile = [](const QString &, const QString &, unsigned, int, const QList<int> &) { return zt::ItemFileNotAvailable; };
        zt::setItemMediaHooks(hooks);
    }
    // The document is unregistered before it is destroyed, so the current document never points at
    // a deleted object.
    void cleanup()
    {
        zt::setItemMediaHooks(zt::ItemMediaHooks());
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentDocumentDir(QString(), 0);
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // The expected pairs are in the order of the result: the pairs and lone pictures come first,
    // and web items without a picture at the end.
    void pairing_data()
    {
        QTest::addColumn<QList<FileItem>>("rows");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("web over image")
            << QList<FileItem>{row(1, "image", 5, "17"), row(2, "web", 6, "17")} << "17" << QStringList{"1/2"};
        // A web item covers a picture just from a higher layer. Layer 4 is under 5, so both stay
        // alone.
        QTest::newRow("web below image")
            << QList<FileItem>{row(1, "image", 5, "17"), row(2, "web", 4, "17")} << "17"
            << QStringList{"1/0", "0/2"};
        // Both web items fit the picture. Row 3 comes later and gets it, which leaves row 2
        // without one.
        QTest::newRow("later web takes the image")
            << QList<FileItem>{row(1, "image", 5, "17"), row(2, "web", 6, "17"), row(3, "web", 6, "17")} << "17"
            << QStringList{"1/3", "0/2"};
        // The web item in layer 6 could cover either picture and takes the one in layer 5, not the
        // one in layer 3.
        QTest::newRow("nearest layer")
            << QList<FileItem>{row(1, "image", 3, "17"), row(2, "image", 5, "17"), row(3, "web", 6, "17")} << "17"
            << QStringList{"2/3", "1/0"};
        // The web item isn't even listed alone: rows of another polygon are left out of the
        // result.
        QTest::newRow("other polygons never pair")
            << QList<FileItem>{row(1, "image", 5, "17#1"), row(2, "web", 6, "17#2")} << "17#1"
            << QStringList{"1/0"};
        QTest::newRow("17 and 17#0 are one polygon")
            << QList<FileItem>{row(1, "image", 5, "17"), row(2, "web", 6, "17#0")} << "17#0" << QStringList{"1/2"};
        // The pictures differ by 10 in their left edge, so the strict match fails. The looser pass
        // still joins them, as they share the polygon and group.
        QTest::newRow("other geometry pairs in the second pass")
            << QList<FileItem>{row(1, "image", 5, "4", QRect(10, 0, 200, 100)), row(2, "web", 6, "4")} << "4"
            << QStringList{"1/2"};
        // Unlike geometry, a different group (3 against -1) isn't forgiven in the second pass.
        QTest::newRow("other group stays apart")
            << QList<FileItem>{row(1, "image", 5, "4", QRect(0, 0, 200, 100), 3), row(2, "web", 6, "4")} << "4"
            << QStringList{"1/0", "0/2"};
        QTest::newRow("group -1 is group 0")
            << QList<FileItem>{row(1, "image", 5, "4", QRect(0, 0, 200, 100), 0),
                               row(2, "web", 6, "4", QRect(0, 0, 200, 100), -1)}
            << "4" << QStringList{"1/2"};
        // Row 1 has the right reference but is a text, and "x" is no polygon reference, so just
        // row 3 remains.
        QTest::newRow("other types and bad references ignored")
            << QList<FileItem>{row(1, "text", 5, "4"), row(2, "image", 5, "x"), row(3, "image", 2, "4")} << "4"
            << QStringList{"3/0"};
    }
    void pairing()
    {
        QFETCH(QList<FileItem>, rows);
        QFETCH(QString, reference);
        QFETCH(QStringList, pairs);
        QList<LinkedItemPair *> found = zt::pairLinkedItems(reference, rows);
        QCOMPARE(pairTexts(found), pairs);
        // The caller owns the pairs. This frees them and also empties the list, so no dead
        // pointers stay in it.
        zt::deleteLinkedItemPairs(found);
        QVERIFY(found.isEmpty());
    }

    // The strict rule: the web item lies in a higher layer than the picture and has the same
    // creator and geometry. Groups -1 and 0 count as equal. Each step below breaks one condition
    // and restores it before the next.
    void sameWebItemRule()
    {
        const FileItem image = row(1, "image", 5, "", QRect(0, 0, 200, 100), 0);
        FileItem web = row(2, "web", 6, "", QRect(0, 0, 200, 100), -1);
        QVERIFY(zt::sameWebItem(web, image));
        // The order of the arguments matters: the web item comes first.
        QVERIFY(!zt::sameWebItem(image, web));
        // An equal layer isn't enough; the web item has to be above.
        web.layer = 5;
        QVERIFY(!zt::sameWebItem(web, image));
        web.layer = 6;
        web.createdBy = QStringLiteral("other");
        QVERIFY(!zt::sameWebItem(web, image));
        web.createdBy.clear();
        web.width = 201;
        QVERIFY(!zt::sameWebItem(web, image));
    }

    // Region texts are lists of tokens split by "|". Order and empty tokens don't count, but the
    // number of equal tokens does: "b|a||b" matches "a|b|b", while "a|b" lacks one b.
    void tokenMultisets()
    {
        QVERIFY(!zt::regionTokensDiffer(QStringLiteral("a|b|b"), QStringLiteral("b|a||b")));
        QVERIFY(zt::regionTokensDiffer(QStringLiteral("a|b|b"), QStringLiteral("a|b")));
        QVERIFY(!zt::regionTokensDiffer(QString(), QStringLiteral("|")));
    }

    // In a full pair the map belongs to the web item. The picture loses its old map token but
    // keeps its other tokens, and the new region is added after the web item's own text.
    void applyToPair()
    {
        const ImageMapTextRegion old = answerBox(0, 0, 10, 10, QStringLiteral("old"));
        const int image = addItem(QStringLiteral("image"), 5, QStringLiteral("17"),
                                  QStringLiteral("keep|") + tokenOf(old) + QStringLiteral("|also"));
        const int web = addItem(QStringLiteral("web"), 6, QStringLiteral("17"), QStringLiteral("w"));
        const QList<FileItem> rows = ScrivoFile::findItems(-1, -1, QString(), QString(), QString());
        QList<LinkedItemPair *> pairs = zt::pairLinkedItems(QStringLiteral("17"), rows);
        QCOMPARE(pairTexts(pairs), QStringList{QStringLiteral("%1/%2").arg(image).arg(web)});
        const ImageMapTextRegion box = answerBox(10, 10, 50, 30, QStringLiteral("Praha"));
        pairs.first()->applyRegions(m_doc.get(), {box}, 200, 100);
        // Freed before the checks, because a failed QCOMPARE leaves the function at once.
        zt::deleteLinkedItemPairs(pairs);
        QCOMPARE(regionOf(image), QStringLiteral("keep|also"));
        QCOMPARE(regionOf(web), QStringLiteral("w|") + tokenOf(box));
    }

    // On a lone picture the regions are stored in the picture's own pixels. A 400 x 200 file in a
    // 200 x 100 box doubles them: (10, 10) to (50, 30) becomes (20, 20) to (100, 60). If the size
    // can't be read, they stay as they are.
    void applyToLoneImage_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("picture twice the box") << true << QRect(QPoint(20, 20), QPoint(100, 60));
        QTest::newRow("no picture to be had") << false << QRect(QPoint(10, 10), QPoint(50, 30));
    }
    void applyToLoneImage()
    {
        QFETCH(bool, picture);
        QFETCH(QRect, expected);
        // Both cases store the same source path; the file exists just in the first.
        if (picture) {
            QImage file(400, 200, QImage::Format_RGB32);
            file.fill(Qt::white);
            QVERIFY(file.save(m_media + QStringLiteral("/images/cut.png")));
        }
        const int image = addItem(QStringLiteral("image"), 5, QStringLiteral("9#1"), QString(),
                                  QStringLiteral("images/cut.png"));
        const QList<FileItem> rows = ScrivoFile::findItems(-1, -1, QString(), QString(), QString());
        QList<LinkedItemPair *> pairs = zt::pairLinkedItems(QStringLiteral("9#1"), rows);
        QCOMPARE(pairs.size(), 1);
        pairs.first()->applyRegions(m_doc.get(), {answerBox(10, 10, 50, 30, QStringLiteral("x"))}, 200, 100);
        zt::deleteLinkedItemPairs(pairs);
        ImageMapTextList written;
        written.fromRegionText(regionOf(image));
        QCOMPARE(written.regions.size(), 1);
        const QList<QPoint> &points = written.regions.first().cycles.first().points;
        QCOMPARE(QRect(points.at(0), points.at(2)), expected);
    }

    // Saving compares tokens before it writes. An empty list takes out old map tokens, and a text
    // whose tokens wouldn't change isn't written at all.
    void emptyListAndUnchangedText()
    {
        const ImageMapTextRegion a = answerBox(0, 0, 10, 10, QStringLiteral("a"));
        const ImageMapTextRegion b = answerBox(20, 0, 30, 10, QStringLiteral("b"));
        const int mapped = addItem(QStringLiteral("web"), 6, QStringLiteral("3"),
                                   QStringLiteral("one|") + tokenOf(a) + QStringLiteral("|two"));
        const int plain = addItem(QStringLiteral("web"), 6, QStringLiteral("4"), QStringLiteral("x|y"));
        const int same = addItem(QStringLiteral("web"), 6, QStringLiteral("5"),
                                 tokenOf(b) + QStringLiteral("|z|") + tokenOf(a));
        m_doc->commit();
        const QList<FileItem> rows = ScrivoFile::findItems(-1, -1, QString(), QString(), QString());
        // Makes fresh pairs for each call from the rows read above. Each reference is applied
        // once, so the rows still match the stored texts.
        const auto apply = [&](const QString &ref, const QList<ImageMapTextRegion> &regions) {
            QList<LinkedItemPair *> pairs = zt::pairLinkedItems(ref, rows);
            for (const LinkedItemPair *p : pairs)
                p->applyRegions(m_doc.get(), regions, 200, 100);
            zt::deleteLinkedItemPairs(pairs);
        };
        // The counter is read after the commit and before the two calls that should change
        // nothing. An equal value afterwards shows that no row was written, not even with the same
        // text.
        const qint64 before = imagemapfixture::totalChanges();
        apply(QStringLiteral("4"), {});
        // The item holds b, z, a and is given a, b. The map tokens are the same apart from their
        // order, so the stored order stays, as the last check confirms.
        apply(QStringLiteral("5"), {a, b});
        QCOMPARE(imagemapfixture::totalChanges(), before);
        QCOMPARE(regionOf(plain), QStringLiteral("x|y"));
        apply(QStringLiteral("3"), {});
        QCOMPARE(regionOf(mapped), QStringLiteral("one|two"));
        QCOMPARE(regionOf(same), tokenOf(b) + QStringLiteral("|z|") + tokenOf(a));
    }
};

ZT_TEST_MAIN(TestLinkedItems)
#include "tst_linkeditems.moc"

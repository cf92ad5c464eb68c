// New item rows through insertItem on real document files: the row every item
// type writes (its columns, the values it fixes, the columns it leaves to the
// table's defaults), refusals that write nothing, sync ids and authors, the
// change mark and window callbacks of the open document, and inserts into
// another document's connection that leave the open document alone.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/database/documentschema.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "document/records/syncid.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

using scrivofilefixture::deliverQueued;
using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::FileItem;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// Every column of items but id.
const QStringList allColumns = QStringLiteral(
    "pg_id, group_id, album_id, type, left, top, width, height, region, src, src2, prev_img, "
    "highres_img, layer, expose_layer, name, brush_color, pen_color, pen_width, pen_style, "
    "locked_by, script, deactivated, ignore_move, hidden, angle, href, zoom, home, measure, "
    "keep_aspect_ratio, snap_mark, snap_accept, snap_revoke, snap_target, ortog_move, left_limit, "
    "right_limit, top_limit, bottom_limit, prop, created_by, created_on, updated_on, im_id, sync_id")
                                       .split(QStringLiteral(", "));

// What a column holds when no insert names it.
QVariant tableDefault(const QString &column)
{
    // The map is built once and holds the columns whose default isn't NULL. A missing key gives an
    // invalid QVariant, which the row test reads as "must be NULL", so group_id or updated_on
    // needs no entry. If the schema gains or changes a default, this list has to follow, or every
    // type that leaves the column out fails.
    static const QVariantMap defaults = {
        {QStringLiteral("pen_style"), 1},   {QStringLiteral("snap_accept"), 2},
        {QStringLiteral("snap_revoke"), 1}, {QStringLiteral("deactivated"), 0},
        {QStringLiteral("ignore_move"), 0}, {QStringLiteral("hidden"), 0},
        {QStringLiteral("angle"), 0},       {QStringLiteral("home"), 0},
        {QStringLiteral("measure"), 0},     {QStringLiteral("keep_aspect_ratio"), 0},
        {QStringLiteral("snap_mark"), 0},   {QStringLiteral("snap_target"), 0},
        {QStringLiteral("ortog_move"), 0}};
    return defaults.value(column); // NULL for the others
}

// A record with every field away from its default, with apostrophes, "%1",
// "%2" and backslashes in its texts.
FileItem fullRecord(const QString &type)
{
    // Away from the defaults, a value that reaches the wrong column, or one that doesn't reach its
    // own, shows up in the row. The apostrophes would end a quoted SQL literal, and the "%1" and
    // "%2" would be filled in if a statement were put together by repeated arg() calls, so both
    // texts have to come back unchanged.
    FileItem r;
    r.type = type;
    // Backslashes in this path tell the two kinds of item types apart: some rows store it as
    // "media/sub/it's %2.png", others keep it as it is. The paths in highresImg and prevImg are
    // expected with their backslashes wherever they are stored as given.
    r.src = QStringLiteral("media\\sub\\it's %2.png");
    r.highresImg = QStringLiteral("hi\\res.png");
    r.prevImg = QStringLiteral("prev\\p.png");
    r.home = true;
    // No row list names group_id, so this 3 must not arrive in any row; the column is expected to
    // be NULL for each type.
    r.groupId = 3;
    // The 7 is expected in album_id for the album type alone, and again in the "itemAlbumChanged"
    // call that openDocumentSteps waits for.
    r.albumId = 7;
    r.locked = true;
    r.deactivated = true;
    r.ignoreMove = true;
    // The column has the opposite sense: visible = false is expected as hidden = 1, which differs
    // from the table's default of 0.
    r.visible = false;
    r.left = 11;
    r.top = 12;
    r.width = 130;
    r.height = 140;
    r.layer = 15;
    r.exposeLayer = 16;
    r.name = QStringLiteral("Jméno 'x' %1");
    r.brushColor = QStringLiteral("#ff112233");
    r.penColor = QStringLiteral("#ff445566");
    r.penWidth = 17;
    r.penStyle = 2;
    r.script = QStringLiteral("q.show('%2');");
    r.angle = 45;
    r.href = QStringLiteral("http://example.org/it's");
    r.zoom = QStringLiteral("2:1");
    r.region = QStringLiteral("1,2;3,4");
    r.measure = true;
    r.keepAspectRatio = true;
    r.snapMark = 19;
    r.snapTarget = 20;
    r.snapAccept = QStringLiteral("3");
    r.snapRevoke = QStringLiteral("4");
    r.ortogMove = 1;
    r.leftLimit = 5;
    r.rightLimit = 600;
    r.topLimit = 7;
    r.bottomLimit = 800;
    r.imId = QStringLiteral("7#1");
    // A text item with a filled src2 is stored with just this text. textWordPositionsForTheWidth
    // clears the field first, because the layout at the insert is expected when it is empty.
    r.src2 = QStringLiteral("<p>ready</p>");
    r.prop = QStringLiteral("a:b|c:%2");
    // Neither this name nor the sync id below may reach the table. The row is expected to carry
    // the signed-in user and a newly made id instead, so both values are chosen to differ from
    // what an insert writes.
    r.createdBy = QStringLiteral("someone else");
    r.syncId = QByteArrayLiteral("record's own id");
    return r;
}

// Changes of the full record that a case needs.
void applyChanges(FileItem &r, const QVariantMap &changes)
{
    // The keys are the member names of FileItem, such as prevImg, while the fixed values of the
    // row test are keyed by column names, such as prev_img. A key without a branch ends in QFAIL,
    // so a misspelt field in a data row can't pass as an unchanged record. A data row that changes
    // another field needs a new branch here.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        const QString &field = it.key();
        if (field == QLatin1String("src"))
            r.src = it.value().toString();
        else if (field == QLatin1String("prevImg"))
            r.prevImg = it.value().toString();
        else if (field == QLatin1String("deactivated"))
            r.deactivated = it.value().toBool();
        else if (field == QLatin1String("ignoreMove"))
            r.ignoreMove = it.value().toBool();
        else if (field == QLatin1String("script"))
            r.script = it.value().toString();
        else
            QFAIL(qPrintable(QStringLiteral("unknown field ") + field));
    }
}

// The stored form of a record field in its column: integers, flags as 1 or 0,
// hidden negated, locked_by as "anonymous" or empty, limits NULL at no limit.
QVariant storedForm(const FileItem &r, const QString &column, int pageId, bool srcKept)
{
    // The no-limit value differs by side: INT_MIN for left and top, INT_MAX for right and bottom.
    // A limit equal to it becomes an invalid QVariant, which stands for NULL; a leftLimit of 5 or
    // 0 stays a number.
    auto limit = [](int value, int none) { return value == none ? QVariant() : QVariant(value); };
    // The page id comes from the caller and not from the record, because insertItem gets it as an
    // argument of its own.
    if (column == QLatin1String("pg_id")) return pageId;
    if (column == QLatin1String("type")) return r.type;
    if (column == QLatin1String("left")) return r.left;
    if (column == QLatin1String("top")) return r.top;
    if (column == QLatin1String("width")) return r.width;
    if (column == QLatin1String("height")) return r.height;
    if (column == QLatin1String("region")) return r.region;
    // The replacement works on a copy, since QString::replace changes the string it is called on
    // and the record is const. With srcKept false, "anim\a.gif" is expected as "anim/a.gif".
    if (column == QLatin1String("src"))
        return srcKept ? r.src : QString(r.src).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (column == QLatin1String("src2")) return r.src2;
    if (column == QLatin1String("prev_img")) return r.prevImg;
    if (column == QLatin1String("highres_img")) return r.highresImg;
    if (column == QLatin1String("layer")) return r.layer;
    if (column == QLatin1String("expose_layer")) return r.exposeLayer;
    if (column == QLatin1String("name")) return r.name;
    if (column == QLatin1String("brush_color")) return r.brushColor;
    if (column == QLatin1String("pen_color")) return r.penColor;
    if (column == QLatin1String("pen_width")) return r.penWidth;
    if (column == QLatin1String("pen_style")) return r.penStyle;
    // The empty text is made from a literal to be a non-null string. A default QString() is a null
    // string, which a QVariant may report as null, and then the row test would ask for NULL where
    // the column must hold an empty text.
    if (column == QLatin1String("locked_by")) return r.locked ? QStringLiteral("anonymous") : QString(QLatin1String(""));
    if (column == QLatin1String("script")) return r.script;
    // Flags are turned into int because the row test compares texts: a QVariant of true reads
    // "true", while the stored column reads "1".
    if (column == QLatin1String("deactivated")) return int(r.deactivated);
    if (column == QLatin1String("ignore_move")) return int(r.ignoreMove);
    if (column == QLatin1String("hidden")) return int(!r.visible);
    if (column == QLatin1String("angle")) return r.angle;
    if (column == QLatin1String("href")) return r.href;
    if (column == QLatin1String("zoom")) return r.zoom;
    if (column == QLatin1String("home")) return int(r.home);
    if (column == QLatin1String("album_id")) return r.albumId;
    if (column == QLatin1String("measure")) return int(r.measure);
    if (column == QLatin1String("keep_aspect_ratio")) return int(r.keepAspectRatio);
    if (column == QLatin1String("snap_mark")) return r.snapMark;
    if (column == QLatin1String("snap_target")) return r.snapTarget;
    if (column == QLatin1String("snap_accept")) return r.snapAccept;
    if (column == QLatin1String("snap_revoke")) return r.snapRevoke;
    if (column == QLatin1String("ortog_move")) return r.ortogMove;
    if (column == QLatin1String("left_limit")) return limit(r.leftLimit, INT_MIN);
    if (column == QLatin1String("right_limit")) return limit(r.rightLimit, INT_MAX);
    if (column == QLatin1String("top_limit")) return limit(r.topLimit, INT_MIN);
    if (column == QLatin1String("bottom_limit")) return limit(r.bottomLimit, INT_MAX);
    if (column == QLatin1String("im_id")) return r.imId;
    if (column == QLatin1String("prop")) return r.prop;
    // The record's own createdBy is passed over on purpose. The name is the login that init()
    // signs in, so the two have to be changed together.
    if (column == QLatin1String("created_by")) return QStringLiteral("teacher");
    // A column without a branch comes out as NULL. Among them, created_on and sync_id are checked
    // by the row test before it gets here, and group_id and updated_on are in no row list. A newly
    // written column needs a branch, or its filled value is reported as wrong.
    return QVariant();
}

// One row by id with the named columns, read by a plain select.
QSqlRecord readRow(const QSqlDatabase &db, int id, const QStringList &columns = allColumns)
{
    // Column names can't be bound as values, so they are joined into the statement, and the id
    // alone is bound. The names come from the lists in this test, and their order is the order of
    // the fields that callers read by index.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select ") + columns.join(QStringLiteral(", "))
              + QStringLiteral(" from items where id = ?"));
    q.addBindValue(id);
    // next() must have moved to the row before record() is taken, as otherwise the record holds
    // field names without the row's values. A missing row gives an empty record whose values are
    // all invalid and so look like NULL, which is why rowOfEachType checks isEmpty() before it
    // compares columns.
    if (!q.exec() || !q.next())
        return QSqlRecord();
    return q.record();
}

// A failed query gives -1 and not 0, so that a table that can't be read doesn't pass for an empty
// one in the tests that expect no rows.
int rowCount(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select count(*) from items")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// A sync id as an insert must make it: 9 or more bytes from 1 to 127, the
// process prefix first.
bool isFreshSyncId(const QByteArray &id)
{
    // The size is checked together with the prefix, so the prefix alone isn't enough when it is
    // shorter than 9 bytes.
    if (id.size() < 9 || !id.startsWith(zt::syncIdPrefix()))
        return false;
    // char may be signed, so the bytes are compared as uchar: 0x80 is then 128 and falls outside
    // the range. A zero byte is refused too, since an id is stored only up to its first zero, as
    // the syncIds cases show.
    for (char c : id)
        if (uchar(c) < 1 || uchar(c) > 127)
            return false;
    return true;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for data-driven tests
// around each data row, so every case starts with a new document file that has no items. The
// counts of 0 and 1 row in the tests rest on this.
class TestItemInserts : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // The recording host lives from the end of init() to the start of cleanup(), so what it has
    // heard belongs to the running case alone.
    std::unique_ptr<RecordingHost> m_host;
    int m_page = -1;

    // The connection is asked of the document at each call and not kept, because
    // unknownPageOfOpenDocument replaces m_doc halfway through and a stored handle would still
    // refer to the closed one.
    QSqlDatabase db() const { return m_doc->connection(); }

    // A second document on a connection of its own, with one page.
    std::unique_ptr<OtherConnection> openOtherDocument(int *pageId)
    {
        // The file has its own directory and the connection its own name, so that nothing in Qt's
        // connection registry or on disk is shared with the open document. Callers hold the
        // returned object for as long as they use its db().
        const QString path = TestEnv::freshDir(QStringLiteral("other")) + QStringLiteral("/o.zt");
        std::unique_ptr<OtherConnection> other(new OtherConnection(path, QStringLiteral("otherdoc")));
        zt::createDocumentSchema(other->db());
        // The schema is created first, as the pages table has to exist. This is the one page in
        // the new file, so the highest id read next is its id.
        other->exec(QStringLiteral("insert into pages(doc_id, ord) values(1, 1)"));
        *pageId = other->value(QStringLiteral("select max(id) from pages")).toInt();
        return other;
    }

private slots:
    // The order matters: settings are cleared before they are loaded, the user is signed in before
    // the document exists, and the document is made current before its page is asked for. The host
    // is set last.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        // This is set after load(), so that a loaded value can't replace the 0.
        zt::prefs().autoSavePeriod = 0;
        // storedForm and otherConnectionTouchesNothing expect exactly this name in created_by. The
        // author test signs in another user on top of it.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        const QString path = TestEnv::freshDir(QStringLiteral("inserts")) + QStringLiteral("/t.zt");
        // Given a DocumentRecord, the constructor makes a new file at the path;
        // unknownPageOfOpenDocument uses the form with false to open a file that is already there.
        m_doc.reset(new ScrivoFile(path, zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        m_page = m_doc->actPageId();
        QVERIFY(m_page > 0);
        // The host comes after the save of the new file, so it starts with no calls.
        m_host.reset(new RecordingHost);
        // A known starting value: openDocumentSteps expects 1 after an insert and
        // otherConnectionTouchesNothing expects 0, and neither would prove anything if the new
        // document had left another state here.
        m_doc->pageRecord(m_page)->previewState = 0;
    }

    // The current document is a plain pointer to the object m_doc owns, so it is set to null
    // before the document is destroyed; otherwise it would point to freed memory. Signing the user
    // out keeps the name from leaking into the next case.
    void cleanup()
    {
        m_host.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // The columns each type writes, as the row lists give them; every other
    // column keeps the table's default.
    void rowOfEachType_data()
    {
        // Each data row gives the item type, the record fields to change first, the columns the
        // insert must write, the values it sets regardless of the record, and whether src keeps
        // its backslashes. Names in "columns" are separated by a comma and one space, because the
        // test splits on exactly that.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QVariantMap>("fixedValues");
        QTest::addColumn<bool>("srcKept");

        // The gif list below is this one plus zoom. Their order carries no meaning for the test,
        // which asks only whether a name is in the list.
        const QString image = QStringLiteral(
            "pg_id, type, left, top, width, height, region, src, layer, prev_img, highres_img, name, "
            "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, "
            "home, keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, ortog_move, "
            "left_limit, right_limit, top_limit, bottom_limit, im_id, prop, sync_id");
        const QString gif = QStringLiteral(
            "pg_id, type, left, top, width, height, region, src, layer, prev_img, highres_img, name, "
            "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, "
            "home, keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, ortog_move, "
            "left_limit, right_limit, top_limit, bottom_limit, zoom, im_id, prop, sync_id");
        // Seven types share this list as it stands, and album and zt are derived from it by text
        // replacement. Changing it moves the expectation for all of them.
        const QString media = QStringLiteral(
            "pg_id, type, left, top, width, height, src, prev_img, layer, name, locked_by, script, "
            "deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, ortog_move, "
            "left_limit, right_limit, top_limit, bottom_limit, prop, sync_id");
        // There is no src here, though the full record has one, so a rect must leave that column
        // NULL. The poly list adds region to the same columns, and the ellipse case takes measure
        // away.
        const QString rect = QStringLiteral(
            "pg_id, type, left, top, width, height, layer, expose_layer, name, brush_color, pen_color, "
            "pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, "
            "created_on, angle, href, measure, snap_mark, snap_target, snap_accept, snap_revoke, prop, "
            "sync_id");
        const QString poly = QStringLiteral(
            "pg_id, type, left, top, width, height, region, layer, expose_layer, name, brush_color, "
            "pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, "
            "created_by, created_on, angle, href, measure, snap_mark, snap_target, snap_accept, "
            "snap_revoke, prop, sync_id");
        const QString timeline = QStringLiteral(
            "pg_id, type, left, top, width, height, src, layer, prev_img, name, locked_by, script, "
            "deactivated, ignore_move, hidden, created_by, created_on, angle, href, zoom, home, prop, "
            "sync_id");
        const QVariantMap none;
        // For image and timeline prev_img holds a flag and not the path in the record:
        // "prev\p.png" is expected as "N", and just the exact text "Y" gives "Y".
        const QVariantMap flagN = {{QStringLiteral("prev_img"), QStringLiteral("N")}};
        const QVariantMap flagY = {{QStringLiteral("prev_img"), QStringLiteral("Y")}};
        // The record's 130 by 140 must be replaced by 0 by 0. With this map the position 11, 12 is
        // still expected, whereas noBox also wants left and top at 0.
        const QVariantMap noExtent = {{QStringLiteral("width"), 0}, {QStringLiteral("height"), 0}};
        const QVariantMap noBox = {{QStringLiteral("left"), 0}, {QStringLiteral("top"), 0},
                                   {QStringLiteral("width"), 0}, {QStringLiteral("height"), 0}};

        QTest::newRow("image") << "image" << none << image << flagN << false;
        QTest::newRow("image, preview flag Y")
            << "image" << QVariantMap{{QStringLiteral("prevImg"), QStringLiteral("Y")}} << image << flagY << false;
        // The flag is case-sensitive: a small "y" counts as any other text and is stored as "N".
        QTest::newRow("image, preview flag y")
            << "image" << QVariantMap{{QStringLiteral("prevImg"), QStringLiteral("y")}} << image << flagN << false;
        QTest::newRow("image gif")
            << "image" << QVariantMap{{QStringLiteral("src"), QStringLiteral("anim\\a.gif")}} << gif << flagN << false;
        // The ending is compared with its letter case, so "a.GIF" is written as an ordinary image.
        // The record's zoom of "2:1" is then left out and the column must be NULL, unlike in the
        // "a.gif" case above.
        QTest::newRow("image GIF takes no zoom")
            << "image" << QVariantMap{{QStringLiteral("src"), QStringLiteral("anim\\a.GIF")}} << image << flagN << false;
        QTest::newRow("flash") << "flash" << none
                               << QStringLiteral("pg_id, type, left, top, width, height, src, layer, name, "
                                                 "locked_by, script, deactivated, ignore_move, hidden, "
                                                 "created_by, created_on, angle, href, home, ortog_move, "
                                                 "left_limit, right_limit, top_limit, bottom_limit, prop, sync_id")
                               << none << false;
        // deactivated is set to false first, since the full record's true would be stored as 1
        // anyway and couldn't show that the insert fixes the value. Script isn't in the list, so
        // the record's script must not be written.
        QTest::newRow("point")
            << "point" << QVariantMap{{QStringLiteral("deactivated"), false}}
            << QStringLiteral("pg_id, type, left, top, width, height, layer, name, pen_color, locked_by, "
                              "deactivated, ignore_move, hidden, created_by, created_on, ortog_move, "
                              "left_limit, right_limit, top_limit, bottom_limit, prop, sync_id")
            << QVariantMap{{QStringLiteral("width"), 0}, {QStringLiteral("height"), 0},
                           {QStringLiteral("deactivated"), 1}}
            << false;
        // The snap columns are not named for a line, so they must show the table's defaults:
        // snap_accept 2 and snap_revoke 1, not the record's 3 and 4.
        QTest::newRow("line") << "line" << none
                              << QStringLiteral("pg_id, type, left, top, width, height, layer, name, "
                                                "brush_color, pen_color, pen_width, pen_style, locked_by, "
                                                "script, deactivated, ignore_move, hidden, created_by, "
                                                "created_on, angle, href, measure, prop, sync_id")
                              << none << false;
        QTest::newRow("rect") << "rect" << none << rect << none << false;
        // Shared by svg and qr. Pen width and style are missing, so pen_width is expected to be
        // NULL and pen_style to be the default 1 in place of the record's 17 and 2.
        const QString svg = QStringLiteral(
            "pg_id, type, left, top, width, height, src, layer, expose_layer, name, brush_color, "
            "pen_color, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
            "angle, href, measure, im_id, prop, sync_id");
        QTest::newRow("svg") << "svg" << none << svg << none << false;
        QTest::newRow("qr") << "qr" << none << svg << none << false;
        // The list is copied before the name is removed, because remove() changes the string in
        // place. Without measure in the list, the column must show the default 0, although the
        // record says true.
        QTest::newRow("ellipse") << "ellipse" << none
                                 << QString(rect).remove(QStringLiteral("measure, ")) << none << false;
        // These are the media columns plus the four snap columns. Unlike an image, this type
        // stores prev_img as the record's path, with its backslash.
        QTest::newRow("audio") << "audio" << none
                               << QStringLiteral("pg_id, type, left, top, width, height, src, prev_img, "
                                                 "layer, name, locked_by, script, deactivated, ignore_move, "
                                                 "hidden, created_by, created_on, angle, href, home, "
                                                 "ortog_move, left_limit, right_limit, top_limit, "
                                                 "bottom_limit, snap_mark, snap_target, snap_accept, "
                                                 "snap_revoke, prop, sync_id")
                               << none << false;
        QTest::newRow("video") << "video" << none << media << none << false;
        QTest::newRow("video2") << "video2" << none << media << none << false;
        QTest::newRow("videoclip") << "videoclip" << none << media << none << false;
        QTest::newRow("extapp") << "extapp" << none << media << none << false;
        // The columns are the same as those of media, but src is kept: the row must hold
        // "media\sub\it's %2.png" unchanged. This src is content and not converted like a path.
        QTest::newRow("note") << "note" << none
                              << QStringLiteral("pg_id, type, left, top, width, height, src, layer, "
                                                "prev_img, name, locked_by, script, deactivated, "
                                                "ignore_move, hidden, created_by, created_on, angle, href, "
                                                "home, ortog_move, left_limit, right_limit, top_limit, "
                                                "bottom_limit, prop, sync_id")
                              << none << true;
        QTest::newRow("jump") << "jump" << none << media << none << true;
        QTest::newRow("script") << "script" << none << media << none << true;
        QTest::newRow("link") << "link" << none << media << none << true;
        // The text replacement adds album_id behind "home, ", which occurs once in the media list.
        // The search text must stay in that list in this form, or the derived list silently equals
        // media and the stored 7 is reported as a wrong value.
        QTest::newRow("album") << "album" << none
                               << QString(media).replace(QStringLiteral("home, "), QStringLiteral("home, album_id, "))
                               << none << true;
        QTest::newRow("zt") << "zt" << none
                            << QString(media).replace(QStringLiteral("height, "), QStringLiteral("height, region, "))
                            << none << false;
        QTest::newRow("web") << "web" << none
                             << QStringLiteral("pg_id, type, left, top, width, height, region, src, layer, "
                                               "locked_by, script, deactivated, ignore_move, hidden, "
                                               "created_by, created_on, angle, href, zoom, name, home, "
                                               "im_id, prop, sync_id")
                             << none << false;
        // Four record values are overruled here. The changes set deactivated and ignoreMove to
        // false and prevImg to "Y", so that the expected 1, 1 and "N" can't come from the record;
        // the angle goes from 45 to 0. Name, script and locked_by aren't written at all and must
        // be NULL.
        QTest::newRow("freehand")
            << "freehand"
            << QVariantMap{{QStringLiteral("deactivated"), false}, {QStringLiteral("ignoreMove"), false},
                           {QStringLiteral("prevImg"), QStringLiteral("Y")}}
            << QStringLiteral("pg_id, type, left, top, width, height, src, layer, prev_img, deactivated, "
                              "ignore_move, hidden, home, created_by, created_on, angle, prop, sync_id")
            << QVariantMap{{QStringLiteral("prev_img"), QStringLiteral("N")}, {QStringLiteral("deactivated"), 1},
                           {QStringLiteral("ignore_move"), 1}, {QStringLiteral("angle"), 0}}
            << false;
        // The angle is named in the statement but fixed at 0, though the record has 45. locked_by
        // isn't in the list, so even this locked record must leave it NULL.
        QTest::newRow("mathml") << "mathml" << none
                                << QStringLiteral("pg_id, type, left, top, width, height, src, layer, name, "
                                                  "deactivated, ignore_move, hidden, created_by, created_on, "
                                                  "angle, ortog_move, left_limit, right_limit, top_limit, "
                                                  "bottom_limit, prop, sync_id")
                                << QVariantMap{{QStringLiteral("angle"), 0}} << true;
        // Here the angle isn't written at all; the expected 0 comes from the table's default and
        // not from a fixed value.
        QTest::newRow("model3d") << "model3d" << none
                                 << QStringLiteral("pg_id, type, left, top, width, height, src, layer, name, "
                                                   "brush_color, locked_by, script, deactivated, ignore_move, "
                                                   "hidden, created_by, created_on, home, prop, sync_id")
                                 << none << false;
        QTest::newRow("timeline") << "timeline" << none << timeline << flagN << false;
        QTest::newRow("timeline, preview flag Y")
            << "timeline" << QVariantMap{{QStringLiteral("prevImg"), QStringLiteral("Y")}} << timeline << flagY << false;
        QTest::newRow("ocr") << "ocr" << none
                             << QStringLiteral("pg_id, type, left, top, width, height, src, layer, name, "
                                               "brush_color, pen_color, pen_width, pen_style, locked_by, "
                                               "script, deactivated, ignore_move, hidden, created_by, "
                                               "created_on, angle, href, prop, sync_id")
                             << none << true;
        // The whole box is stored as 0, so 11, 12, 130 and 140 from the record must all disappear,
        // while region and script are stored as given.
        QTest::newRow("poly") << "poly" << none << poly << noBox << false;
        QTest::newRow("polyline") << "polyline" << none << poly << noBox << false;
        // A curve's path is relative to its position, which its row keeps.
        QTest::newRow("curve")
            << "polyline" << QVariantMap{{QStringLiteral("script"), QStringLiteral("##PATH##10,0#20,10#30,0#")}}
            << poly << noExtent << false;
        // An arc keeps its position of 11, 12 and loses its extent, as the curve does.
        QTest::newRow("arc") << "arc" << none
                             << QStringLiteral("pg_id, type, left, top, width, height, region, layer, name, "
                                               "pen_color, pen_width, pen_style, locked_by, script, "
                                               "deactivated, ignore_move, hidden, created_by, created_on, "
                                               "angle, href, measure, prop, sync_id")
                             << noExtent << false;
        QTest::newRow("textfield") << "textfield" << none
                                   << QStringLiteral("pg_id, type, left, top, width, height, layer, name, "
                                                     "brush_color, pen_color, locked_by, deactivated, "
                                                     "ignore_move, hidden, created_by, created_on, angle, "
                                                     "keep_aspect_ratio, prop, sync_id")
                                   << none << false;
        QTest::newRow("singlechoice") << "singlechoice" << none
                                      << QStringLiteral("pg_id, type, left, top, width, height, layer, name, "
                                                        "brush_color, pen_color, locked_by, script, "
                                                        "deactivated, ignore_move, hidden, created_by, "
                                                        "created_on, angle, prop, sync_id")
                                      << none << false;
        QTest::newRow("game") << "game" << none
                              << QStringLiteral("pg_id, type, src, left, top, width, height, layer, name, "
                                                "locked_by, deactivated, ignore_move, hidden, created_by, "
                                                "created_on, angle, prop, sync_id")
                              << none << true;
        // The record's src2 is not empty, so "<p>ready</p>" must arrive as it is, with no new
        // layout. The case without it is in textWordPositionsForTheWidth.
        QTest::newRow("text with ready word positions")
            << "text" << none
            << QStringLiteral("pg_id, type, left, top, width, height, src, src2, layer, prev_img, name, "
                              "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
                              "angle, href, home, snap_mark, snap_target, snap_accept, snap_revoke, prop, "
                              "sync_id")
            << none << true;
    }

    // Every column but id is read back and compared, not only the written ones, so a value that
    // lands in a column the type should leave alone fails as well as a missing one.
    void rowOfEachType()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, changes);
        QFETCH(QString, columns);
        QFETCH(QVariantMap, fixedValues);
        QFETCH(bool, srcKept);

        FileItem record = fullRecord(type);
        applyChanges(record, changes);
        const int id = m_doc->insertItem(record, m_page);
        QVERIFY(id > 0);
        // One call must give exactly one row; init() has provided a document without items.
        QCOMPARE(rowCount(db()), 1);

        const QStringList written = columns.split(QStringLiteral(", "));
        const QSqlRecord row = readRow(db(), id);
        QVERIFY(!row.isEmpty());
        for (const QString &column : allColumns) {
            const QVariant stored = row.value(column);
            // The time of the insert isn't known to the test, so just its form is checked, for
            // example "2000-01-31 08:05:09". The check ignores the row list, which holds for every
            // type because each list names created_on.
            if (column == QLatin1String("created_on")) {
                QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                            .match(stored.toString()).hasMatch());
                continue;
            }
            // A new id can't be predicted either, so its make-up is checked. The record's own
            // syncId fails this unless it happened to start with the process prefix.
            if (column == QLatin1String("sync_id")) {
                QVERIFY(isFreshSyncId(stored.toString().toLatin1()));
                continue;
            }
            // The order of the branches decides: a column outside the list gets the table's
            // default whatever the record holds, then a fixed value wins over the record, and only
            // what is left comes from storedForm. For a point, zoom is expected NULL, width 0 and
            // left 11.
            QVariant expected;
            if (!written.contains(column))
                expected = tableDefault(column);
            else if (fixedValues.contains(column))
                expected = fixedValues.value(column);
            else
                expected = storedForm(record, column, m_page, srcKept);
            // NULL is checked apart from the text, since a NULL value also reads as an empty
            // string and would pass for an empty text. Otherwise both sides are compared as text,
            // so the integer type the database driver returns doesn't matter.
            if (expected.isNull())
                QVERIFY2(stored.isNull(), qPrintable(column + QStringLiteral(" = ") + stored.toString()));
            else
                QVERIFY2(!stored.isNull() && stored.toString() == expected.toString(),
                         qPrintable(column + QStringLiteral(": ") + stored.toString()
                                    + QStringLiteral(" instead of ") + expected.toString()));
        }
    }

    // A text item without ready word positions gets them laid out for its width
    // at the insert: every word in a positioned copy, the last word first.
    void textWordPositionsForTheWidth()
    {
        FileItem item = fullRecord(QStringLiteral("text"));
        item.src = QStringLiteral("<html><head></head><body><p>One two</p></body></html>");
        // The full record brings a ready src2, which would be stored as it is; clearing it makes
        // the insert lay the words out.
        item.src2.clear();
        item.width = 300;
        const int id = m_doc->insertItem(item, m_page);
        const QString src2 = readRow(db(), id, {QStringLiteral("src2")}).value(0).toString();
        // "two" is the second word and its copy must come first in the text, so its index has to
        // be the smaller one. Since second is at least 0, first > second also proves that the
        // first copy was found at all.
        const int second = src2.indexOf(QLatin1String("id=\"id2_copy\""));
        const int first = src2.indexOf(QLatin1String("id=\"id1_copy\""));
        QVERIFY2(second >= 0 && first > second, qPrintable(src2));
        // The closing quote makes this search miss "id1_copy", so it fails just for a word that
        // kept its plain id.
        QVERIFY(!src2.contains(QLatin1String("id=\"id1\"")));
        // The layout stored by the insert must be the same as the one the document gives on
        // request for the same width and source.
        QCOMPARE(src2, m_doc->htmlWithWordPositions(300, item.src));
        // Too narrow for both words on one line: the second word moves down.
        item.width = 40;
        const int narrow = m_doc->insertItem(item, m_page);
        QVERIFY(readRow(db(), narrow, {QStringLiteral("src2")}).value(0).toString() != src2);
    }

    // Limits at their no-limit values are NULL; 0 is a real limit. Empty texts
    // stay empty texts.
    void limitsAndEmptyTexts()
    {
        // A default record has its four limits at the no-limit values, which the first insert
        // relies on; the second sets all four to 0. A test for "no value" that took 0 for empty
        // would store NULL in both rows.
        FileItem item;
        item.type = QStringLiteral("image");
        const int unlimited = m_doc->insertItem(item, m_page);
        item.leftLimit = item.rightLimit = item.topLimit = item.bottomLimit = 0;
        const int atEdge = m_doc->insertItem(item, m_page);
        const QStringList limits = QStringLiteral("left_limit, right_limit, top_limit, bottom_limit")
                                       .split(QStringLiteral(", "));
        const QSqlRecord open = readRow(db(), unlimited, limits + QStringList{"href", "script", "prop", "name"});
        const QSqlRecord edge = readRow(db(), atEdge, limits);
        for (const QString &column : limits) {
            QVERIFY2(open.value(column).isNull(), qPrintable(column));
            QCOMPARE(edge.value(column).toString(), QStringLiteral("0"));
        }
        for (const char *column : {"href", "script", "prop", "name"}) {
            // Both checks are needed: QString compares a null and an empty string as equal, so the
            // comparison below alone would also accept NULL.
            QVERIFY2(!open.value(column).isNull(), column);
            QCOMPARE(open.value(column).toString(), QString());
        }
    }

    void refusedWritesNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("empty") << QString();
        QTest::newRow("other letter case") << QStringLiteral("Image");
        QTest::newRow("prefix of a type") << QStringLiteral("imag");
        QTest::newRow("type with more letters") << QStringLiteral("texts");
        QTest::newRow("four letters of video") << QStringLiteral("vide");
        QTest::newRow("unknown") << QStringLiteral("sprite");
    }

    // The type must match in full and in letter case. A refusal returns -1, which differs from the
    // 0 of a failed statement in openDocumentSteps, and it comes before the document is marked as
    // changed.
    void refusedWritesNothing()
    {
        QFETCH(QString, type);
        FileItem item = fullRecord(type);
        QCOMPARE(m_doc->insertItem(item, m_page), -1);
        QCOMPARE(rowCount(db()), 0);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        // Calls to the window may be waiting in the event queue, so they are delivered before the
        // list is looked at; otherwise a late call would go unnoticed.
        deliverQueued();
        QCOMPARE(m_host->calls, QStringList());
    }

    // With a connection the page must exist there; a page id below 1 is refused
    // before anything is asked of the file, even when a row of that id exists.
    void connectionPageChecks_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::newRow("0, with a page row of id 0") << 0;
        QTest::newRow("-1, with a page row of id -1") << -1;
        QTest::newRow("no such page") << 999;
    }

    void connectionPageChecks()
    {
        QFETCH(int, pageId);
        int page = -1;
        auto other = openOtherDocument(&page);
        // Rows with the ids 0 and -1 really exist here, so a lookup of the page would succeed. The
        // refusal of these two can then come only from the check of the number itself, while 999
        // fails for want of a row.
        QVERIFY(other->exec(QStringLiteral("insert into pages(id, doc_id, ord) values(0, 1, 5)")));
        QVERIFY(other->exec(QStringLiteral("insert into pages(id, doc_id, ord) values(-1, 1, 6)")));
        QSqlDatabase conn = other->db();
        QCOMPARE(m_doc->insertItem(fullRecord(QStringLiteral("rect")), pageId, &conn), -1);
        QCOMPARE(rowCount(conn), 0);
        // The same record with the valid page is accepted, which shows that the refusal above was
        // due to the page id and not to the record or the connection.
        QVERIFY(m_doc->insertItem(fullRecord(QStringLiteral("rect")), page, &conn) > 0);
    }

    // An unknown page of the open document gives way to the current page; with no
    // current page nothing is written at all.
    void unknownPageOfOpenDocument()
    {
        // The row must name the page it was really put on, not the id that was asked for: with
        // m_page 1, a request for page 101 is stored with pg_id 1.
        const int id = m_doc->insertItem(fullRecord(QStringLiteral("rect")), m_page + 100);
        QVERIFY(id > 0);
        QCOMPARE(readRow(db(), id, {QStringLiteral("pg_id")}).value(0).toInt(), m_page);

        // The path is taken now because the document that knows it is destroyed before the file is
        // opened again.
        const QString path = m_doc->fileName();
        QVERIFY(documentExec(QStringLiteral("delete from items")));
        QVERIFY(documentExec(QStringLiteral("delete from pages")));
        // The deletions are committed before the document is closed, so that the reopened file
        // really has no pages.
        QVERIFY(m_doc->commit());
        zt::setCurrentDocument(nullptr);
        // Closing comes first and separately: reset(new ...) builds the new object before it
        // destroys the old one, and two documents would have the same file open for a moment.
        m_doc.reset();
        m_doc.reset(new ScrivoFile(path, false));
        zt::setCurrentDocument(m_doc.get());
        QCOMPARE(m_doc->actPageId(), -1);
        // Calls caused by the reopening are delivered and dropped here, so that the empty list
        // expected at the end speaks of the two refused inserts alone.
        deliverQueued();
        m_host->calls.clear();

        // The id that was valid before the pages were deleted and an id of -1 must end the same
        // way, as there is no current page to fall back on. The album is used because its insert
        // would otherwise call the window directly.
        QCOMPARE(m_doc->insertItem(fullRecord(QStringLiteral("rect")), m_page), -1);
        QCOMPARE(m_doc->insertItem(fullRecord(QStringLiteral("album")), -1), -1);
        QCOMPARE(rowCount(db()), 0);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        deliverQueued();
        QCOMPARE(m_host->calls, QStringList());
    }

    void syncIds_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("kept") << QByteArray("AbCdEfGh12") << QStringLiteral("AbCdEfGh12");
        QTest::newRow("apostrophe and percent") << QByteArray("it's%2%1") << QStringLiteral("it's%2%1");
        // The length of 4 is passed because the constructor would otherwise stop at the zero byte
        // and hand over just "xy". The array thus really holds x, y, 0 and z, and the cut must
        // happen in the insert.
        QTest::newRow("cut at a zero byte") << QByteArray("xy\0z", 4) << QStringLiteral("xy");
    }

    void syncIds()
    {
        QFETCH(QByteArray, given);
        QFETCH(QString, stored);
        // The null connection means the open document, and the fourth argument is the id to store.
        // A given id is taken without the rules for new ones: "it's%2%1" has 8 bytes and no
        // process prefix.
        const int id = m_doc->insertItem(fullRecord(QStringLiteral("line")), m_page, nullptr, given);
        QCOMPARE(readRow(db(), id, {QStringLiteral("sync_id")}).value(0).toString(), stored);
    }

    void newSyncIdsDiffer()
    {
        // The same record is inserted twice, so a difference between the two ids can't come from
        // the input. It also has an id of its own, which must not be used for either row.
        const FileItem item = fullRecord(QStringLiteral("ellipse"));
        const int first = m_doc->insertItem(item, m_page);
        const int second = m_doc->insertItem(item, m_page);
        const QByteArray a = readRow(db(), first, {QStringLiteral("sync_id")}).value(0).toString().toLatin1();
        const QByteArray b = readRow(db(), second, {QStringLiteral("sync_id")}).value(0).toString().toLatin1();
        QVERIFY(isFreshSyncId(a));
        QVERIFY(isFreshSyncId(b));
        QVERIFY(a != b);
        QVERIFY(a != item.syncId);
    }

    void author_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("override");
        QTest::addColumn<QString>("createdBy");
        QTest::newRow("signed in") << "teacher" << QString() << "teacher";
        // This login name counts as no user, and the author is then stored as an empty text, the
        // same as for an empty login.
        QTest::newRow("nobody signed in") << "ANONYMOUS" << QString() << "";
        QTest::newRow("no login") << "" << QString() << "";
        QTest::newRow("written in another's name") << "teacher" << "pupil" << "pupil";
    }

    void author()
    {
        QFETCH(QString, login);
        QFETCH(QString, override);
        QFETCH(QString, createdBy);
        zt::setCurrentUser(zt::CurrentLogin{login, QString(), QString()});
        int id = -1;
        if (override.isEmpty()) {
            id = m_doc->insertItem(fullRecord(QStringLiteral("game")), m_page);
        } else {
            // The other name is in force while this scope object lives, so the insert has to stand
            // inside the block. Without an override no scope is made, and the login decides.
            ScrivoFile::CreatedByOverrideScope scope(m_doc.get(), override);
            id = m_doc->insertItem(fullRecord(QStringLiteral("game")), m_page);
        }
        const QVariant stored = readRow(db(), id, {QStringLiteral("created_by")}).value(0);
        // An unknown author is an empty text and not NULL, which the comparison below couldn't
        // tell apart.
        QVERIFY(!stored.isNull());
        QCOMPARE(stored.toString(), createdBy);
    }

    // The open document: the page and the document are marked changed before
    // the statement, then the type's own callbacks follow at once; the window
    // hears of the unsaved change afterwards, queued.
    void openDocumentSteps_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("direct");
        // Each type runs with and without a failing statement and expects the same direct calls in
        // both. The "%1" in the album row is filled with the returned id later, so the call reads
        // "itemAlbumChanged 0 7" when the statement fails.
        for (bool failing : {false, true}) {
            const char *tail = failing ? ", failing statement" : "";
            QTest::newRow(qPrintable(QStringLiteral("rect") + tail)) << "rect" << failing << "";
            QTest::newRow(qPrintable(QStringLiteral("jump") + tail)) << "jump" << failing << "categoriesChanged";
            QTest::newRow(qPrintable(QStringLiteral("album") + tail)) << "album" << failing << "itemAlbumChanged %1 7";
        }
    }

    void openDocumentSteps()
    {
        QFETCH(QString, type);
        QFETCH(bool, failing);
        QFETCH(QString, direct);
        // The trigger makes the database itself refuse the row, after insertItem has accepted the
        // type and the page. As a temporary trigger it belongs to the connection and isn't written
        // into the document file. The abort undoes the statement, so no row is left behind.
        if (failing)
            QVERIFY(documentExec(QStringLiteral("create temp trigger itemsRefuse before insert on items "
                                                "begin select raise(abort, 'refused'); end")));
        const int id = m_doc->insertItem(fullRecord(type), m_page);
        QCOMPARE(id > 0, !failing);
        // A statement that fails gives 0, whereas a refused type or page gives -1.
        if (failing)
            QCOMPARE(id, 0);
        QCOMPARE(rowCount(db()), failing ? 0 : 1);
        // These marks are expected even when the row wasn't written, because they are set before
        // the statement runs and are not taken back.
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QCOMPARE(m_doc->pageRecord(m_page)->previewState, 1);

        QStringList expected;
        // arg() is called only if there is a place for the id, since on a text without a marker it
        // does nothing but print a warning.
        if (!direct.isEmpty())
            expected << (direct.contains(QLatin1String("%1")) ? direct.arg(id) : direct);
        // A failed insert is reported to the window once.
        QStringList heard = m_host->log;
        // removeAll() gives the number of entries it took out, so one statement checks the count
        // and clears the report from the copy. The order of the remaining calls can then be
        // compared without regard to when the failure was reported.
        QCOMPARE(heard.removeAll(QStringLiteral("reportWriteFailure")), failing ? 1 : 0);
        // Before the queue is delivered, just the type's own calls may be there. If the unsaved
        // change were reported at once, its entry would already be in this list.
        QCOMPARE(heard, expected);
        deliverQueued();
        heard = m_host->log;
        heard.removeAll(QStringLiteral("reportWriteFailure"));
        // The queued call must come once and after the direct ones; the whole list is compared, so
        // a second report of the same change would fail too.
        QCOMPARE(heard, expected + QStringList{QStringLiteral("slot_unsavedChangeChanged")});
    }

    // Rows written into another document's file leave the open one as it was.
    void otherConnectionTouchesNothing_data()
    {
        QTest::addColumn<QString>("type");
        // jump and album are included because they call the window directly when inserted into the
        // open document. Here the same types must stay silent.
        for (const char *type : {"image", "rect", "jump", "album", "freehand"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }

    void otherConnectionTouchesNothing()
    {
        QFETCH(QString, type);
        int page = -1;
        auto other = openOtherDocument(&page);
        QSqlDatabase conn = other->db();
        // The insert goes through the open document object, but the page id belongs to the other
        // file and is looked up over the connection that is passed along.
        const int id = m_doc->insertItem(fullRecord(type), page, &conn);
        QVERIFY(id > 0);
        const QSqlRecord row = readRow(conn, id, {QStringLiteral("pg_id"), QStringLiteral("type"),
                                                  QStringLiteral("created_by")});
        QCOMPARE(row.value(0).toInt(), page);
        QCOMPARE(row.value(1).toString(), type);
        // The author is the signed-in user in the other file as well, and not the name in the
        // record.
        QCOMPARE(row.value(2).toString(), QStringLiteral("teacher"));
        // The row was found in the other file; now the open document must show no row, no unsaved
        // change, no preview mark and, after the queue is delivered, no call to the window.
        QCOMPARE(rowCount(db()), 0);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(m_doc->pageRecord(m_page)->previewState, 0);
        deliverQueued();
        QCOMPARE(m_host->calls, QStringList());
    }

    // The history of the open document takes the new row back out and brings it
    // again with its texts intact.
    void undoAndRedoOfAnInsert()
    {
        // A note keeps its src unchanged, so the apostrophe, the backslashes and the "%2" all have
        // to survive the way through the history.
        const int id = m_doc->insertItem(fullRecord(QStringLiteral("note")), m_page);
        QVERIFY(id > 0);
        m_doc->undoStep(false);
        QCOMPARE(rowCount(db()), 0);
        m_doc->redoStep();
        // The row is looked up by its first id, so the redo must bring it back under the same one.
        // With a new id the record would be empty and both comparisons would fail.
        const QSqlRecord row = readRow(db(), id, {QStringLiteral("name"), QStringLiteral("src")});
        QCOMPARE(row.value(0).toString(), QStringLiteral("Jméno 'x' %1"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("media\\sub\\it's %2.png"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code is included after it, where the full class is known.
ZT_TEST_MAIN(TestItemInserts)
#include "tst_iteminserts.moc"

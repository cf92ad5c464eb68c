#pragma once
// A document for the media tab and the slide show: six pages of 800 x 600 with
// pictures, sounds, videos, a 3D model and a jump, two chapters that start in
// the right half of pages 3 and 5, and the picture files beside it.

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QDir>
#include <QImage>
#include <QSqlQuery>
#include <QVariant>

namespace mediafixture {

struct Row {
    int ord;
    const char *type;
    const char *name;
    int left;
    const char *src;
    const char *prevImg;
    int albumId;
    const char *author;
};

// Per page in insertion order; names are unique so tests can list them.
inline const QList<Row> &rows()
{
    static const QList<Row> all = {
        {1, "video", "v1", 10, "video/v.mp4", "", 0, ""},
        {1, "image", "i1", 20, "images/big.png", "Y", 0, ""},
        {1, "audio", "a1", 30, "audio/a.mp3", "", 0, ""},
        {1, "image", "i2", 40, "images/small.png", "", 0, ""},
        {1, "model3d", "m1", 50, "models/m.obj", "", 0, ""},
        {1, "jump", "j1", 60, "6", "", 0, ""},
        {1, "timeline", "t1", 70, "images/small.png", "Y", 0, ""},
        {3, "image", "L3", 10, "images/small.png", "Y", 0, ""},
        {3, "image", "R3", 500, "images/small.png", "Y", 0, ""},
        {4, "image", "P4", 10, "images/small.png", "Y", 0, ""},
        {5, "image", "L5", 10, "images/small.png", "Y", 0, ""},
        {5, "image", "R5", 500, "images/small.png", "Y", 0, ""},
        {6, "image", "3#Lev", 10, "images\\CASE.png", "Y", 3, ""},
        {6, "image", "cizi", 20, "images/missing.png", "Y", 0, "jinak"},
    };
    return all;
}

inline QString build(const QString &folderName)
{
    const QString folder = zt::test::TestEnv::freshDir(folderName);
    const QString path = folder + QStringLiteral("/media.zt");
    QDir(folder).mkpath(QStringLiteral("images"));
    QImage big(1000, 500, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    big.save(folder + QStringLiteral("/images/big.png"));
    QImage small(100, 80, QImage::Format_RGB32);
    small.fill(Qt::red);
    small.save(folder + QStringLiteral("/images/small.png"));
    small.save(folder + QStringLiteral("/images/case.png"));
    zt::DocumentRecord record;
    record.name = QStringLiteral("Media");
    record.width = 800;
    record.height = 600;
    zt::ScrivoFile document(path, record);
    for (int i = 1; i < 6; ++i)
        document.insertPageAfter(i);
    {
        QSqlQuery q(document.connection());
        q.exec(QStringLiteral("delete from chapters"));
        q.exec(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) "
                              "values(1, NULL, 'Obsah', 0, 0, NULL)"));
        for (int ord : {3, 5}) {
            q.prepare(QStringLiteral("insert into chapters(parent_id, desc, show_in_panel, right_part, page_id) "
                                     "values(1, 'Kapitola', 1, 1, ?)"));
            q.addBindValue(document.pageIdByOrd(ord));
            q.exec();
        }
    }
    for (const Row &row : rows()) {
        QSqlQuery q(document.connection());
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                                 "name, album_id, created_by) values(?, ?, ?, 10, 100, 80, 65, ?, ?, ?, ?, ?)"));
        q.addBindValue(document.pageIdByOrd(row.ord));
        q.addBindValue(QString::fromLatin1(row.type));
        q.addBindValue(row.left);
        q.addBindValue(QString::fromLatin1(row.src));
        q.addBindValue(QString::fromLatin1(row.prevImg));
        q.addBindValue(QString::fromUtf8(row.name));
        q.addBindValue(row.albumId);
        q.addBindValue(QString::fromLatin1(row.author));
        q.exec();
    }
    document.commit();
    return path;
}

inline int itemId(const QString &name)
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("select id from items where name = ?"));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

} // namespace mediafixture

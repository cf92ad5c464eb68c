/*
 * Creates documents through ScrivoFile from a DocumentRecord filled beforehand, and commits them
 * at the end. The picture variant also writes PNG files and inserts the items rows through the
 * document's own connection before it commits.
 */
#include "support/emptydocument.h"

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>

namespace zt::test {

void writeEmptyDocument(const QString &path, const QString &name, const QSize &pageSize, int pages)
{
    zt::DocumentRecord record;
    record.name = name;
    if (pageSize.isValid()) {
        record.width = pageSize.width();
        record.height = pageSize.height();
    }
    zt::ScrivoFile document(path, record);
    // One page is there from the start, so only the others are added: for 3 pages it inserts after
    // page 1 and after page 2.
    for (int page = 1; page < pages; ++page)
        document.insertPageAfter(page);
    document.commit();
}

bool writePictureDocument(const QString &path, const QStringList &pictures)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    zt::DocumentRecord record;
    record.name = QStringLiteral("Titul");
    zt::ScrivoFile document(path, record);
    if (!document.isOpen())
        return false;
    QSqlQuery q(document.connection());
    int n = 0;
    for (const QString &picture : pictures) {
        const QString file = folder + QLatin1Char('/') + picture;
        QImage image(64, 48, QImage::Format_RGB32);
        // The red part follows the running number: 30, 60, 90, and for the ninth picture 270 % 256
        // = 14. The number is raised here even when the file exists, because the item's name uses
        // it too.
        image.fill(qRgb(30 * ++n % 256, 120, 40));
        if (!QFileInfo::exists(file)
            && (!QDir().mkpath(QFileInfo(file).absolutePath()) || !image.save(file, "PNG")))
            return false;
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name, "
                                 "created_by, created_on) values(?, 'image', 0, 0, 10, 10, 112, ?, ?, 'teacher', "
                                 "'2020-01-01 10:00:00')"));
        q.addBindValue(document.actPageId());
        q.addBindValue(picture);
        q.addBindValue(QStringLiteral("obrázek %1").arg(n));
        if (!q.exec())
            return false;
    }
    return document.commit();
}

} // namespace zt::test

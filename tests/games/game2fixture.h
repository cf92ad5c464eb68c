#pragma once
// The search game's tests: the window with a fresh document, pictures stored
// on its page with the marks a test wants, and the object picker answered with
// a chosen object.

#include "common/paths/documentpaths.h"
#include "dialogs/lists/showmedialist.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "gamefixture.h"
#include "scene/loading/pageloader.h"
#include "support/testenv.h"

#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QSqlQuery>
#include <memory>

namespace game2fixture {

// A picture file of the media folder and its row on the current page; the
// row's id, -1 when it was not stored.
inline int addPicture(QMainWindow *window, const QRect &place, int mark, const QColor &colour = Qt::red,
                      const QString &type = QStringLiteral("image"))
{
    static int files = 0;
    const QString relative = QStringLiteral("images/g2_%1.png").arg(++files);
    const QString path = zt::mediaBaseDir(false) + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(place.size(), QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(path))
        return -1;
    Q_UNUSED(window)
    zt::FileItem row = zt::FileItem::newRow(type, place, relative);
    row.snapMark = mark;
    zt::ScrivoFile *document = zt::currentDocument();
    const int id = document ? document->insertItem(row, document->actPageId()) : -1;
    // The page shown anew carries the new item.
    zt::showActPage();
    return id;
}

// A row of another page (the picker of another page's object).
inline int addForeignRow(int pageId)
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                             "values(?, 'image', 'images/elsewhere.png', 0, 0, 10, 10, 60)"));
    q.addBindValue(pageId);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

inline void setCreatedBy(int itemId, const QString &login)
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("update items set created_by = ? where id = ?"));
    q.addBindValue(login);
    q.addBindValue(itemId);
    QVERIFY(q.exec());
}

inline int storedMark(int itemId)
{
    return zt::ScrivoFile::selectItemsById(itemId).snapMark;
}

// Chooses the object with that id in the next picker (-1: cancels it); every
// message box after it is accepted and kept.
inline std::unique_ptr<zt::test::ModalAnswerer> pickObject(int itemId)
{
    auto answerer = std::make_unique<zt::test::ModalAnswerer>([itemId](QWidget *modal) {
        if (auto *picker = qobject_cast<zt::ShowMediaList *>(modal)) {
            picker->selectedId = itemId;
            if (itemId < 0)
                picker->reject();
            else
                picker->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            box->accept();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    });
    answerer->setRepeat(true);
    return answerer;
}

inline QString configText(const QString &items, const QString &type = QStringLiteral("find"),
                          const QString &rest = QString())
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game type=\"") + type
           + QStringLiteral("\">\n\n<items>\n") + items + QStringLiteral("</items>\n\n") + rest
           + QStringLiteral("</game>\n");
}

} // namespace game2fixture

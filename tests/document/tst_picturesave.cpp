// The save's picture work: pictures edited in the window are written at the
// commit. A picture of the current media base is written over its file, a
// picture whose files lie in the other base is copied under
// "images/user_images" with its row pointing there, and a picture that cannot
// be written stays pending, is named after the save and fails it.

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "config/currentlogin.h"
#include "document/scrivofile.h"
#include "support/recordinghost.h"
#include "support/testenv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

using namespace zt;
using zt::test::TestEnv;

namespace {

QByteArray picturesavePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage picturesavePlain(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The window's pending edits as a test sets them.
class PictureHost : public test::RecordingHost {
public:
    QList<PictureWork> work;
    QList<QList<int>> done;
    QList<PictureWork> pendingPictureWork(const QString &) override { return work; }
    void pictureWorkDone(const QList<int> &kept) override { done << kept; }
};

} // namespace

class TestPictureSave : public QObject {
    Q_OBJECT

    QString m_folder;

    int pictureRow(ScrivoFile &doc, const QString &src, bool home)
    {
        FileItem item;
        item.type = QStringLiteral("image");
        item.src = src;
        item.home = home;
        item.width = 40;
        item.height = 20;
        return doc.insertItem(item, doc.actPageId());
    }

    PictureWork edit(int id, const QString &src, bool home, const QImage &image)
    {
        PictureWork entry;
        entry.itemId = id;
        entry.item = FileItemCache(QStringLiteral("image"), src, QString(), QString(), home);
        entry.kind = PictureWork::Main;
        entry.png = picturesavePng(image);
        entry.width = image.width();
        entry.height = image.height();
        return entry;
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        prefs().load();
        prefs().autoSavePeriod = 0;
        setCurrentUser(CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_folder = TestEnv::freshDir(QStringLiteral("pictures"));
        QDir().mkpath(m_folder + QStringLiteral("/images"));
        setCurrentDocumentDir(m_folder, 0);
    }

    void cleanup()
    {
        setCurrentDocumentDir(QString(), 0);
    }

    void writtenIntoTheirFiles()
    {
        PictureHost host;
        ScrivoFile doc(m_folder + QStringLiteral("/title.zt"), DocumentRecord());
        setCurrentDocument(&doc);
        picturesavePlain(40, 20, qRgba(255, 0, 0, 255)).save(m_folder + QStringLiteral("/images/own.png"));
        const int own = pictureRow(doc, QStringLiteral("images/own.png"), false);
        // A picture of the home copy while the program works in the document folder.
        const int other = pictureRow(doc, QStringLiteral("images/other.png"), true);
        host.work = {edit(own, QStringLiteral("images/own.png"), false, picturesavePlain(40, 20, qRgba(0, 0, 255, 255))),
                     edit(other, QStringLiteral("images/other.png"), true,
                          picturesavePlain(30, 10, qRgba(0, 255, 0, 128)))};
        host.done.clear();
        QVERIFY(doc.commit());
        QCOMPARE(host.done, QList<QList<int>>({{}}));
        QCOMPARE(QImage(m_folder + QStringLiteral("/images/own.png")).pixel(3, 3), qRgba(0, 0, 255, 255));
        const FileItem copied = ScrivoFile::selectItemsById(other);
        QCOMPARE(copied.src, QStringLiteral("images/user_images/other.png"));
        QVERIFY(!copied.home);
        const QImage copy(m_folder + QStringLiteral("/images/user_images/other.png"));
        QCOMPARE(copy.size(), QSize(30, 10));
        QCOMPARE(copy.pixel(1, 1), qRgba(0, 255, 0, 128));
        QCOMPARE(ScrivoFile::selectItemsById(own).src, QStringLiteral("images/own.png"));

        // Another document's commit leaves the window's edits alone.
        ScrivoFile other2(TestEnv::freshDir(QStringLiteral("second")) + QStringLiteral("/b.zt"), DocumentRecord());
        setCurrentDocument(&doc);
        host.done.clear();
        QVERIFY(other2.commit());
        QVERIFY(host.done.isEmpty());
        setCurrentDocument(nullptr);
    }

    void unwritablePictureStaysPendingAndFailsTheSave()
    {
        PictureHost host;
        ScrivoFile doc(m_folder + QStringLiteral("/title.zt"), DocumentRecord());
        setCurrentDocument(&doc);
        const QString file = m_folder + QStringLiteral("/images/locked.png");
        picturesavePlain(40, 20, qRgba(255, 0, 0, 255)).save(file);
        const int id = pictureRow(doc, QStringLiteral("images/locked.png"), false);
        // A folder stands where the picture's file would be written.
        QFile::remove(file);
        QDir().mkpath(file);
        host.work = {edit(id, QStringLiteral("images/locked.png"), false, picturesavePlain(40, 20, 0xff0000ff))};
        host.done.clear();
        host.writeFailures.clear();
        QVERIFY(!doc.commit());
        QCOMPARE(host.done, QList<QList<int>>({{id}}));
        QCOMPARE(host.writeFailures.size(), 1);
        QVERIFY2(host.writeFailures.first().contains(QStringLiteral("locked.png")), qPrintable(host.writeFailures.first()));
        // The rest of the work was committed all the same.
        QCOMPARE(doc.unsavedChangeState(), 0);
        setCurrentDocument(nullptr);
    }
    // The file written is the one the picture was read from: a path stored
    // with "\" and other letters than the disk's names the file on disk. A
    // picture whose name is a link to a file outside the document is not
    // written through it: the file outside stays, and the save says so.
    void writtenWhereThePictureWasRead()
    {
        PictureHost host;
        ScrivoFile doc(m_folder + QStringLiteral("/title.zt"), DocumentRecord());
        setCurrentDocument(&doc);
        picturesavePlain(40, 20, qRgba(255, 0, 0, 255)).save(m_folder + QStringLiteral("/images/own.png"));
        const int own = pictureRow(doc, QStringLiteral("images\\Own.png"), false);
        const QString outside = TestEnv::freshDir(QStringLiteral("outside")) + QStringLiteral("/secret.png");
        picturesavePlain(40, 20, qRgba(255, 0, 0, 255)).save(outside);
        const QByteArray outsideBefore = [&outside] {
            QFile f(outside);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(QFile::link(outside, m_folder + QStringLiteral("/images/link.png")));
        const int linked = pictureRow(doc, QStringLiteral("images/link.png"), false);
        host.work = {edit(own, QStringLiteral("images\\Own.png"), false, picturesavePlain(40, 20, 0xff0000ff)),
                     edit(linked, QStringLiteral("images/link.png"), false, picturesavePlain(40, 20, 0xff00ff00))};
        host.done.clear();
        host.writeFailures.clear();
        QVERIFY(!doc.commit());
        QCOMPARE(QImage(m_folder + QStringLiteral("/images/own.png")).pixel(3, 3), qRgba(0, 0, 255, 255));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files).filter(QStringLiteral("Own")), QStringList());
        QFile after(outside);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), outsideBefore);
        QVERIFY(QFileInfo(m_folder + QStringLiteral("/images/link.png")).isSymLink());
        QCOMPARE(host.done, QList<QList<int>>({{linked}}));
        QCOMPARE(host.writeFailures.size(), 1);
        QVERIFY2(host.writeFailures.first().contains(QStringLiteral("link.png")), qPrintable(host.writeFailures.first()));
        setCurrentDocument(nullptr);
    }
};

ZT_TEST_MAIN(TestPictureSave)
#include "tst_picturesave.moc"

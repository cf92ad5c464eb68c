// Every writer into a document's folder keeps its files inside it: a document
// whose "images" (or "swf") folder is a link to a folder of the teacher's
// home gets nothing written there, the write fails (with a sentence naming
// the folder where the writer reports one), and the outside folder stays as it
// was. The same document with a real folder, or with a link that stays inside
// the document (images -> media/images), works as before. A folder that an
// operation names for its run is held the same way, and writes below no root
// are not touched by the rule.

#include "support/filetree.h"
#include "support/testenv.h"

#include "common/files/folders.h"
#include "common/files/newziparchive.h"
#include "common/files/savefile.h"
#include "common/files/writeconfinement.h"
#include "common/files/zipfiles.h"
#include "document/transfer/itemmediacopy.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <unzip.h>

using zt::test::TestEnv;

namespace {

// A zip archive holding one entry "images/x.png".
QString writeconfinementZip(const QString &folder)
{
    const QString source = folder + QStringLiteral("/x.png");
    zt::test::writeTreeFile(source, "from the archive");
    const QString path = folder + QStringLiteral("/import.zip");
    zt::NewZipArchive zip(path);
    QString error;
    if (!zip.open(&error) || !zt::addFileToZip(zip.handle(), source, QStringLiteral("images/x.png")).isNull()
        || !zip.finish(&error))
        return QString();
    return path;
}

} // namespace

class TestWriteConfinement : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { zt::setDocumentWriteRoots({}); }

    void writersStayInside_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("layout"); // real, link out, link inside
        QTest::addColumn<bool>("written");
        const QStringList writers = {QStringLiteral("copy file"),      QStringLiteral("make folder"),
                                     QStringLiteral("make path"),      QStringLiteral("save whole"),
                                     QStringLiteral("save file object"), QStringLiteral("save inside folder"),
                                     QStringLiteral("unzip"),          QStringLiteral("copy tree"),
                                     QStringLiteral("copy media file")};
        for (const QString &w : writers) {
            QTest::newRow(qPrintable(w + QStringLiteral(", real folder"))) << w << "real" << true;
            QTest::newRow(qPrintable(w + QStringLiteral(", link out"))) << w << "out" << false;
            QTest::newRow(qPrintable(w + QStringLiteral(", link inside"))) << w << "inside" << true;
        }
    }
    void writersStayInside()
    {
        QFETCH(QString, writer);
        QFETCH(QString, layout);
        QFETCH(bool, written);
        const QString root = TestEnv::freshDir(QStringLiteral("confinedwrites"));
        const QString doc = root + QStringLiteral("/titul");
        const QString keep = root + QStringLiteral("/keep");
        QVERIFY(zt::test::writeTreeFile(doc + QStringLiteral("/titul.zt"), "store"));
        QVERIFY(zt::test::writeTreeFile(keep + QStringLiteral("/mine.png"), "the teacher's own"));
        QVERIFY(zt::test::writeTreeFile(root + QStringLiteral("/src/x.png"), "new picture"));
        QVERIFY(zt::test::writeTreeFile(root + QStringLiteral("/src/exc/index.html"), "exercise"));
        if (layout == QLatin1String("real")) {
            QVERIFY(QDir().mkpath(doc + QStringLiteral("/images")));
        } else if (layout == QLatin1String("out")) {
            QVERIFY(QFile::link(keep, doc + QStringLiteral("/images")));
        } else {
            QVERIFY(QDir().mkpath(doc + QStringLiteral("/media/images")));
            QVERIFY(QFile::link(doc + QStringLiteral("/media/images"), doc + QStringLiteral("/images")));
        }
        const QStringList keepBefore = zt::test::treeSnapshot(keep);
        zt::setDocumentWriteRoots({doc});

        const QString target = doc + QStringLiteral("/images/x.png");
        QString error;
        bool ok = false;
        QString writtenFile = target; // what a successful write leaves
        if (writer == QLatin1String("copy file")) {
            ok = zt::copyFileGrantingAccess(root + QStringLiteral("/src/x.png"), target);
        } else if (writer == QLatin1String("make folder")) {
            ok = zt::makeDirGrantingAccess(doc + QStringLiteral("/images/sub"));
            writtenFile = doc + QStringLiteral("/images/sub");
        } else if (writer == QLatin1String("make path")) {
            ok = zt::makePathGrantingAccess(doc + QStringLiteral("/images/a/b"));
            writtenFile = doc + QStringLiteral("/images/a/b");
        } else if (writer == QLatin1String("save whole")) {
            ok = zt::saveFileWhole(target, "new picture", &error);
        } else if (writer == QLatin1String("save file object")) {
            QSaveFile file(target);
            ok = file.open(QIODevice::WriteOnly) && file.write("new picture") > 0 && zt::commitSaveFile(file, &error);
        } else if (writer == QLatin1String("save inside folder")) {
            // Also with the file's own folder given as its base, as some callers do.
            ok = zt::saveFileInsideFolder(doc + QStringLiteral("/images"), target, "new picture", &error);
        } else if (writer == QLatin1String("unzip")) {
            const QString zipPath = writeconfinementZip(root + QStringLiteral("/zip"));
            QVERIFY(!zipPath.isEmpty());
            unzFile archive = unzOpen64(QFile::encodeName(zipPath).constData());
            QVERIFY(archive);
            ok = zt::extractZipEntries(archive, QStringLiteral("images/"), doc + QStringLiteral("/images"), false, &error);
            unzClose(archive);
        } else if (writer == QLatin1String("copy tree")) {
            ok = zt::copyDirRecursive(root + QStringLiteral("/src/exc"), doc + QStringLiteral("/images/exc0001"), &error) == 0;
            writtenFile = doc + QStringLiteral("/images/exc0001/index.html");
        } else if (writer == QLatin1String("copy media file")) {
            QString path = QStringLiteral("x.png");
            error = zt::copyMediaFile(path, nullptr, root + QStringLiteral("/src/"), doc + QStringLiteral("/images/"));
            ok = error.isEmpty();
        }
        QCOMPARE(ok, written);
        QCOMPARE(QFileInfo::exists(writtenFile), written);
        if (!written) {
            // Nothing reached the teacher's folder, and no temporary stayed.
            QCOMPARE(zt::test::treeSnapshot(keep), keepBefore);
            if (!error.isEmpty() && writer != QLatin1String("unzip"))
                QVERIFY2(error.contains(QDir::toNativeSeparators(doc + QStringLiteral("/images"))), qPrintable(error));
        }
    }

    // A file of the same name in the outside folder is neither replaced nor removed.
    void outsideFileKept()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("outsidekept"));
        const QString doc = root + QStringLiteral("/titul");
        const QString keep = root + QStringLiteral("/keep");
        QVERIFY(zt::test::writeTreeFile(keep + QStringLiteral("/x.png"), "the teacher's own"));
        QVERIFY(zt::test::writeTreeFile(root + QStringLiteral("/src/images/x.png"), "stranger"));
        QVERIFY(QDir().mkpath(doc));
        QVERIFY(QFile::link(keep, doc + QStringLiteral("/images")));
        zt::setDocumentWriteRoots({doc});
        QString path = QStringLiteral("images/x.png");
        const QString error = zt::copyMediaFile(path, nullptr, root + QStringLiteral("/src/"), doc + QLatin1Char('/'));
        QVERIFY(!error.isEmpty());
        QCOMPARE(zt::test::readTreeFile(keep + QStringLiteral("/x.png")), QByteArray("the teacher's own"));
    }

    // The roots an operation names for its run, and writes below no root.
    void scopedRootsAndFreeWrites()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("scoped"));
        const QString title = root + QStringLiteral("/documents/titul");
        const QString keep = root + QStringLiteral("/keep");
        QVERIFY(QDir().mkpath(title));
        QVERIFY(QDir().mkpath(keep));
        QVERIFY(QFile::link(keep, title + QStringLiteral("/images")));
        const QString target = title + QStringLiteral("/images/x.png");
        // Below no root: the rule does not hold the write.
        QVERIFY(zt::isWriteConfined(target));
        {
            zt::ScopedWriteRoot scope(title);
            QVERIFY(!zt::isWriteConfined(target));
            QVERIFY(!zt::isFolderWriteConfined(title + QStringLiteral("/images")));
            QVERIFY(zt::isWriteConfined(title + QStringLiteral("/titul.zt")));
            QVERIFY(zt::isFolderWriteConfined(title));
        }
        QVERIFY(zt::isWriteConfined(target));
        // A document folder that is itself a link keeps its inside.
        QVERIFY(QFile::link(title, root + QStringLiteral("/alias")));
        zt::setDocumentWriteRoots({root + QStringLiteral("/alias")});
        QVERIFY(zt::isWriteConfined(root + QStringLiteral("/alias/titul.zt")));
        QVERIFY(!zt::isWriteConfined(root + QStringLiteral("/alias/images/x.png")));
    }
};

ZT_TEST_MAIN(TestWriteConfinement)
#include "tst_writeconfinement.moc"

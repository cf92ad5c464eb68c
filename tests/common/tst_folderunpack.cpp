// Unpacking an archive's entries into a folder as a whole: a missing target
// appears complete or not at all, whatever stops the unpacking (a refused
// name, a packing beyond the limit, an entry damaged after others were
// written); an existing target takes the new files and keeps the rest, and
// stays as it was when the unpacking fails. Nothing is left beside it.

#include "support/filetree.h"
#include "support/testenv.h"
#include "support/ziparchives.h"

#include "common/files/folderunpack.h"
#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

using namespace zt;
using namespace zt::test;

namespace {

using FolderunpackEntries = QList<QPair<QString, QByteArray>>;

QByteArray folderunpackNoise(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(seed);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(generator.generate() & 0xff);
    return bytes;
}


// Spoils the stored data of the archive's last entry (its header and its
// sizes stay), so that only reading it fails.
bool folderunpackSpoilLastEntry(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const int header = bytes.lastIndexOf(QByteArray("PK\x03\x04", 4));
    if (header < 0 || header + 30 > bytes.size())
        return false;
    const auto word = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    const int data = header + 30 + word(header + 26) + word(header + 28);
    for (int i = data + 16; i < data + 4096 && i < bytes.size(); ++i)
        bytes[i] = char(~bytes[i]);
    return file.seek(0) && file.write(bytes) == bytes.size();
}

} // namespace

class TestFolderUnpack : public QObject {
    Q_OBJECT

    QByteArray m_first = folderunpackNoise(200000, 1);
    QByteArray m_second = folderunpackNoise(200000, 2);

    // Unpacks the archive's "tessdata/" entries into <case>/program/tessdata.
    bool unpack(const QString &archivePath, const QString &target, QString *refusal)
    {
        unzFile archive = openZipArchive(archivePath);
        if (!archive)
            return false;
        const bool done = extractZipEntriesWhole(archive, QStringLiteral("tessdata/"), target, false, refusal);
        closeZipArchive(archive);
        return done;
    }

private slots:
    void init() { TestEnv::removeIni(); }
    void cleanupTestCase() { TestEnv::removeIni(); }

    void missingTargetAppearsWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("done");
        QTest::newRow("complete") << QString() << true;
        QTest::newRow("climbing name") << "climbing" << false;
        QTest::newRow("packed beyond the ratio") << "ratio" << false;
        QTest::newRow("second entry damaged") << "damaged" << false;
        QTest::newRow("nothing under the prefix") << "elsewhere" << true;
    }
    void missingTargetAppearsWholeOrNotAtAll()
    {
        QFETCH(QString, fault);
        QFETCH(bool, done);
        const QString base = TestEnv::freshDir(QStringLiteral("missing-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        const QString archivePath = base + QStringLiteral("/tessdata.zip");
        const QString program = base + QStringLiteral("/program");
        const QString target = program + QStringLiteral("/tessdata");
        FolderunpackEntries entries{{QStringLiteral("readme.txt"), "outside the prefix"},
                                    {QStringLiteral("tessdata/eng.traineddata"), m_first},
                                    {QStringLiteral("tessdata/configs/digits"), "tessedit_char_whitelist 0123456789"}};
        if (fault == QLatin1String("climbing"))
            entries.append({QStringLiteral("tessdata/../../x"), "outside"});
        else if (fault == QLatin1String("ratio"))
            entries.append({QStringLiteral("tessdata/zeros.traineddata"), QByteArray(5 << 20, '\0')});
        else if (fault == QLatin1String("damaged"))
            entries.append({QStringLiteral("tessdata/ces.traineddata"), m_second});
        else if (fault == QLatin1String("elsewhere"))
            entries = {{QStringLiteral("data/eng.traineddata"), m_first}};
        QVERIFY(zt::test::writeZipArchive(archivePath, entries));
        if (fault == QLatin1String("damaged"))
            QVERIFY(folderunpackSpoilLastEntry(archivePath));
        QVERIFY(QDir().mkpath(program));

        QString refusal;
        QCOMPARE(unpack(archivePath, target, &refusal), done);
        // Beside the target only what was there (and the target when done).
        QCOMPARE(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("program"), QStringLiteral("tessdata.zip")}));
        QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 done ? QStringList{QStringLiteral("tessdata")} : QStringList());
        if (!done) {
            QVERIFY(!QFileInfo::exists(base + QStringLiteral("/x")));
            if (fault != QLatin1String("damaged"))
                QVERIFY2(!refusal.isEmpty(), "the refusal is not told");
            return;
        }
        if (fault == QLatin1String("elsewhere")) {
            QCOMPARE(filesBelow(target), QStringList());
            return;
        }
        QCOMPARE(filesBelow(target),
                 (QStringList{QStringLiteral("configs/digits"), QStringLiteral("eng.traineddata")}));
        QCOMPARE(readTreeFile(target + QStringLiteral("/eng.traineddata")), m_first);
        // The folder follows the umask like any the program makes.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(int(st.st_mode & 0777), int(0777 & ~mask));
    }

    // A target that is there takes the archive's files, each whole, and keeps
    // its other files; a failed unpacking leaves it as it was. A subfolder
    // that is a link is never written through.
    void existingTarget()
    {
        const QString base = TestEnv::freshDir(QStringLiteral("existing"));
        const QString target = base + QStringLiteral("/tessdata");
        QVERIFY(writeTreeFile(target + QStringLiteral("/eng.traineddata"), "old"));
        QVERIFY(writeTreeFile(target + QStringLiteral("/ces.traineddata"), "kept"));
        const QString good = base + QStringLiteral("/good.zip");
        QVERIFY(zt::test::writeZipArchive(good, {{QStringLiteral("tessdata/eng.traineddata"), m_first},
                                           {QStringLiteral("tessdata/configs/digits"), "digits"}}));
        const QString damaged = base + QStringLiteral("/damaged.zip");
        QVERIFY(zt::test::writeZipArchive(damaged, {{QStringLiteral("tessdata/ces.traineddata"), m_first},
                                              {QStringLiteral("tessdata/eng.traineddata"), m_second}}));
        QVERIFY(folderunpackSpoilLastEntry(damaged));

        // The damage shows only after the first entry was written: the plain
        // unpacker leaves that entry behind.
        {
            const QString plain = TestEnv::freshDir(QStringLiteral("plain"));
            unzFile archive = openZipArchive(damaged);
            QVERIFY(archive);
            QVERIFY(!extractZipEntries(archive, QStringLiteral("tessdata/"), plain, false));
            closeZipArchive(archive);
            QCOMPARE(filesBelow(plain), QStringList{QStringLiteral("ces.traineddata")});
        }
        const QStringList before = treeSnapshot(target);
        QVERIFY(!unpack(damaged, target, nullptr));
        QCOMPARE(treeSnapshot(target), before);

        QVERIFY(unpack(good, target, nullptr));
        QCOMPARE(filesBelow(target), (QStringList{QStringLiteral("ces.traineddata"), QStringLiteral("configs/digits"),
                                                  QStringLiteral("eng.traineddata")}));
        QCOMPARE(readTreeFile(target + QStringLiteral("/eng.traineddata")), m_first);
        QCOMPARE(readTreeFile(target + QStringLiteral("/ces.traineddata")), QByteArray("kept"));

        // "configs" now a link to a folder outside: refused, nothing written there.
        const QString outside = TestEnv::freshDir(QStringLiteral("outside"));
        QVERIFY(QDir(target + QStringLiteral("/configs")).removeRecursively());
        QVERIFY(QFile::link(outside, target + QStringLiteral("/configs")));
        QVERIFY(!unpack(good, target, nullptr));
        QCOMPARE(filesBelow(outside), QStringList());
        QCOMPARE(QDir(base).entryList({QStringLiteral(".*unpack*")}, QDir::AllEntries | QDir::Hidden), QStringList());
    }
};

ZT_TEST_MAIN(TestFolderUnpack)
#include "tst_folderunpack.moc"

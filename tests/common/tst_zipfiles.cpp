#include "support/testenv.h"
#include "support/ziparchives.h"

#include "common/files/filecompare.h"
#include "common/files/newziparchive.h"
#include "common/files/temporaries.h"
#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <sys/resource.h>
#include <unistd.h>

using zt::test::TestEnv;

namespace {

using ZipEntry = zt::test::RawZipEntry;

bool writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    return zt::test::writeRawZipArchive(path, entries);
}

// Replaces the uncompressed size in the local and central headers of the one entry.
bool patchUncompressedSize(const QString &path, quint32 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    auto put32 = [&bytes, size](int at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((size >> (8 * i)) & 0xFF);
    };
    const int local = bytes.indexOf(QByteArray("PK\x03\x04", 4));
    const int central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    if (local < 0 || central < 0)
        return false;
    put32(local + 22);
    put32(central + 24);
    f.seek(0);
    return f.write(bytes) == bytes.size();
}

class Unzip {
public:
    explicit Unzip(const QString &path) : z(zt::openZipArchive(path)) {}
    ~Unzip()
    {
        zt::closeZipArchive(z);
    }
    operator unzFile() const { return z; }
    unzFile z;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QStringList treeOf(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Points the second entry's central record at the first entry's local data, as
// archives that unpack one block of data under many names do.
bool pointSecondEntryAtFirst(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    const QByteArray sig("PK\x01\x02", 4);
    const int first = bytes.indexOf(sig);
    const int second = first < 0 ? -1 : bytes.indexOf(sig, first + 4);
    if (second < 0)
        return false;
    for (int i = 0; i < 4; ++i)
        bytes[second + 42 + i] = bytes[first + 42 + i];
    f.seek(0);
    return f.write(bytes) == bytes.size();
}

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(gen.generate() & 0xFF);
    return b;
}

// zt.ini with the given keys while it lives, the built-in default afterwards.
class IniKeys {
public:
    explicit IniKeys(const QByteArray &keys) { TestEnv::writeIni("[ztcfg]\n" + keys); }
    ~IniKeys() { TestEnv::removeIni(); }
};

// A small file system of its own, so that a full disk is real.
class SmallMount {
public:
    SmallMount(const QString &dir, const QString &size) : m_dir(dir)
    {
        QDir().mkpath(dir);
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=") + size, QStringLiteral("tmpfs"), dir})
                    == 0;
    }
    ~SmallMount()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_dir});
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_dir;
    bool m_mounted = false;
};

QByteArray pattern(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

} // namespace

Q_DECLARE_METATYPE(QList<ZipEntry>)

class TestZipFiles : public QObject {
    Q_OBJECT

private slots:
    void namesRoundTrip()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-names"));
        const QStringList names{QStringLiteral("učebnice/Žluťoučký kůň.png"), QStringLiteral("€uro/ŘÍŠE.txt"),
                                QStringLiteral("plain.txt")};
        const QString zipPath = dir + QStringLiteral("/names.zip");
        zipFile z = zipOpen(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
        QVERIFY(z);
        for (int i = 0; i < names.size(); ++i) {
            const QString src = dir + QStringLiteral("/src%1").arg(i);
            writeFile(src, names.at(i).toUtf8());
            QCOMPARE(zt::addFileToZip(z, src, names.at(i)), QString());
        }
        QCOMPARE(zipClose(z, nullptr), ZIP_OK);

        Unzip u(zipPath);
        QVERIFY(u.z);
        QCOMPARE(unzGoToFirstFile(u), UNZ_OK);
        QStringList read;
        do {
            QString name;
            unz_file_info64 info{};
            QVERIFY(zt::currentZipEntryName(u, name, &info));
            QVERIFY(info.flag & zt::kZipUtf8NameFlag);
            read << name;
            int size = 0;
            char *data = zt::readCurrentZipEntry(u, size);
            QCOMPARE(QByteArray(data, size), name.toUtf8());
            delete[] data;
        } while (unzGoToNextFile(u) == UNZ_OK);
        QCOMPARE(read, names);

        // Extracted, the names are the same on disk.
        const QString out = dir + QStringLiteral("/out");
        QVERIFY(zt::extractZipEntries(u, QString(), out, false));
        QCOMPARE(readFile(out + QStringLiteral("/učebnice/Žluťoučký kůň.png")), names.at(0).toUtf8());
        QCOMPARE(readFile(out + QStringLiteral("/€uro/ŘÍŠE.txt")), names.at(1).toUtf8());
    }

    void unmarkedNamesAreCp852()
    {
        const QString zipPath = TestEnv::freshDir(QStringLiteral("zip-cp852")) + QStringLiteral("/old.zip");
        QVERIFY(writeZip(zipPath, {{QByteArray("\xA6lu\x9Cou\x9Fk\xEC k\x85\xE5.txt"), "x"},
                                   {QByteArray("\xC5\xBE.txt"), "y", true}}));
        Unzip u(zipPath);
        QString name;
        QVERIFY(zt::currentZipEntryName(u, name));
        QCOMPARE(name, QStringLiteral("Žluťoučký kůň.txt"));
        QCOMPARE(unzGoToNextFile(u), UNZ_OK);
        QVERIFY(zt::currentZipEntryName(u, name));
        QCOMPARE(name, QStringLiteral("ž.txt"));
    }

    void readWholeEntry()
    {
        const QString zipPath = TestEnv::freshDir(QStringLiteral("zip-read")) + QStringLiteral("/r.zip");
        const QByteArray big = pattern(3 << 20);
        QVERIFY(writeZip(zipPath, {{"empty", QByteArray()}, {"big", big}, {"stored", "abc", false, false, 0}}));
        Unzip u(zipPath);
        int size = 99;
        QVERIFY(!zt::readCurrentZipEntry(u, size));
        QCOMPARE(size, 0);
        QCOMPARE(unzGoToNextFile(u), UNZ_OK);
        char *data = zt::readCurrentZipEntry(u, size);
        QVERIFY(data);
        QCOMPARE(size, big.size());
        QVERIFY(QByteArray::fromRawData(data, size) == big);
        delete[] data;
        QCOMPARE(unzGoToNextFile(u), UNZ_OK);
        data = zt::readCurrentZipEntry(u, size);
        QCOMPARE(QByteArray(data, size), QByteArray("abc"));
        delete[] data;
    }

    void claimedSizeIsNotAllocatedWhole_data()
    {
        QTest::addColumn<quint32>("claimed");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("size");
        // Allowed by the settings, the claim is read as far as the data go.
        QTest::newRow("about a gigabyte, any ratio") << quint32(0x3F000000) << QByteArray("zipMaxRatio=1000000000\n")
                                                     << -1;
        QTest::newRow("about a gigabyte") << quint32(0x3F000000) << QByteArray() << -2;
        QTest::newRow("beyond the total") << quint32(0x20000000)
                                          << QByteArray("zipMaxRatio=1000000000\nzipMaxTotalMB=256\n") << -2;
        QTest::newRow("above the cap") << quint32(0x7FFFFFFF) << QByteArray("zipMaxRatio=1000000000\n") << -2;
        QTest::newRow("negative as 32 bits") << quint32(0x90000000) << QByteArray() << -2;
    }

    void claimedSizeIsNotAllocatedWhole()
    {
        QFETCH(quint32, claimed);
        QFETCH(QByteArray, ini);
        QFETCH(int, size);
        const IniKeys keys(ini);
        const QString zipPath = TestEnv::freshDir(QStringLiteral("zip-bomb")) + QStringLiteral("/b.zip");
        QVERIFY(writeZip(zipPath, {{"liar", pattern(5000)}}));
        QVERIFY(patchUncompressedSize(zipPath, claimed));
        Unzip u(zipPath);
        QVERIFY(u.z);

        // Limit the address space to what the process uses now plus 256 MiB: a
        // buffer of the claimed size cannot be had.
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_AS, &old), 0);
        QFile statm(QStringLiteral("/proc/self/statm"));
        QVERIFY(statm.open(QIODevice::ReadOnly));
        const rlim_t used = rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
        rlimit tight = old;
        tight.rlim_cur = used + (rlim_t(256) << 20);
        QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
        int got = 0;
        char *data = zt::readCurrentZipEntry(u, got);
        setrlimit(RLIMIT_AS, &old);
        QVERIFY(!data);
        QCOMPARE(got, size);
    }

    // A damaged entry: a changed byte shows in its checksum; data that end
    // before the stated size show by their length, as minizip checks no
    // checksum when the data stop early.
    void damagedEntryLeavesNoFile_data()
    {
        QTest::addColumn<bool>("endsEarly");
        QTest::newRow("changed byte") << false;
        QTest::newRow("data end early") << true;
    }

    void damagedEntryLeavesNoFile()
    {
        QFETCH(bool, endsEarly);
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-crc"));
        const QString zipPath = dir + QStringLiteral("/crc.zip");
        QByteArray payload = "MARKER-" + pattern(1000) + "-END";
        if (endsEarly) {
            QVERIFY(writeZip(zipPath, {{"p/damaged.bin", payload}}));
            QVERIFY(patchUncompressedSize(zipPath, quint32(payload.size() + 100)));
        } else {
            QVERIFY(writeZip(zipPath, {{"p/damaged.bin", payload, false, false, 0}}));
            QByteArray bytes = readFile(zipPath);
            const int at = bytes.indexOf("MARKER-");
            QVERIFY(at > 0);
            bytes[at + 500] = char(bytes[at + 500] ^ 0x5A);
            writeFile(zipPath, bytes);
        }

        Unzip u(zipPath);
        int size = 0;
        QVERIFY(!zt::readCurrentZipEntry(u, size));
        QCOMPARE(size, -1);
        QVERIFY(!zt::extractCurrentZipEntry(u, dir + QStringLiteral("/one.bin"), false));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/one.bin")));

        const QString out = dir + QStringLiteral("/out");
        QVERIFY(!zt::extractZipEntries(u, QStringLiteral("p/"), out, false));
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("/damaged.bin")));
        QCOMPARE(treeOf(out), QStringList());

        // An older file of that name stays as it was.
        writeFile(out + QStringLiteral("/damaged.bin"), "old");
        QVERIFY(!zt::extractZipEntries(u, QStringLiteral("p/"), out, false));
        QCOMPARE(readFile(out + QStringLiteral("/damaged.bin")), QByteArray("old"));
        QCOMPARE(treeOf(out), QStringList{QStringLiteral("damaged.bin")});
    }

    void countAndList()
    {
        const QString zipPath = TestEnv::freshDir(QStringLiteral("zip-list")) + QStringLiteral("/l.zip");
        QVERIFY(writeZip(zipPath, {{"tmpl2/", ""}, {"tmpl2/a/b.js", "b"}, {"other/x", "x"}, {"tmpl2x", "y"},
                                   {"tmpl2/c.css", "c"}}));
        Unzip u(zipPath);
        QCOMPARE(zt::countZipEntriesWithPrefix(u, QString()), 5);
        QCOMPARE(zt::countZipEntriesWithPrefix(u, QStringLiteral("tmpl2/")), 3);
        QCOMPARE(zt::countZipEntriesWithPrefix(u, QStringLiteral("none/")), 0);
        QStringList out{QStringLiteral("stale")};
        QVERIFY(zt::listZipEntriesWithPrefix(out, u, QStringLiteral("tmpl2/"), QStringLiteral("web/")));
        QCOMPARE(out, (QStringList{"web/", "web/a/b.js", "web/c.css"}));
    }

    void extractUnderPrefixOnly()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-extract"));
        const QString zipPath = dir + QStringLiteral("/e.zip");
        QVERIFY(writeZip(zipPath, {{"tmpl2/a/b.js", "b"}, {"other/x", "x"}, {"tmpl2/empty/", ""},
                                   {"tmpl2/win\\path.txt", "w"}}));
        const QString out = dir + QStringLiteral("/target");
        writeFile(out + QStringLiteral("/a/b.js"), "older");
        QFile::setPermissions(out + QStringLiteral("/a/b.js"), QFileDevice::ReadOwner);
        Unzip u(zipPath);
        QVERIFY(zt::extractZipEntries(u, QStringLiteral("tmpl2/"), out, false));
        QCOMPARE(treeOf(out), (QStringList{"a", "a/b.js", "empty", "win", "win/path.txt"}));
        QCOMPARE(readFile(out + QStringLiteral("/a/b.js")), QByteArray("b"));
        QCOMPARE(readFile(out + QStringLiteral("/win/path.txt")), QByteArray("w"));
    }

    void unsafeEntriesWriteNothingOutside_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("symlink");
        QTest::newRow("climbs up") << QByteArray("p/../evil.txt") << false;
        QTest::newRow("climbs up later") << QByteArray("p/a/../../evil.txt") << false;
        QTest::newRow("backslash climb") << QByteArray("p/..\\evil.txt") << false;
        QTest::newRow("absolute") << QByteArray("p//tmp/evil.txt") << false;
        QTest::newRow("drive letter") << QByteArray("p/C:/evil.txt") << false;
        QTest::newRow("unc") << QByteArray("p/\\\\server\\evil.txt") << false;
        QTest::newRow("symbolic link") << QByteArray("p/link") << true;
    }

    void unsafeEntriesWriteNothingOutside()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, symlink);
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-unsafe"));
        const QString zipPath = dir + QStringLiteral("/u.zip");
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/box/target")));
        ZipEntry bad{name, "../../outside.txt"};
        bad.symlink = symlink;
        QVERIFY(writeZip(zipPath, {{"p/first.txt", "1"}, bad, {"p/last.txt", "2"}}));

        {
            // Checked before writing: the entries before the bad one are not written either.
            Unzip u(zipPath);
            QString refusal;
            QVERIFY(!zt::extractZipEntries(u, QStringLiteral("p/"), dir + QStringLiteral("/box/target"), false,
                                           &refusal));
            QVERIFY2(refusal.contains(QString::fromLatin1(name)), qPrintable(refusal));
        }
        QCOMPARE(treeOf(dir + QStringLiteral("/box")), QStringList{QStringLiteral("target")});

        // The modal unzip reports the name and goes on.
        QDir(dir + QStringLiteral("/box/target")).removeRecursively();
        Unzip u(zipPath);
        QStringList refused;
        QList<int> steps;
        for (int r = 0; r == 0;)
            steps << (r = zt::extractNextZipEntry(refused, u, QStringLiteral("p/"),
                                                  dir + QStringLiteral("/box/target")));
        QCOMPARE(steps, (QList<int>{0, 0, 1}));
        QCOMPARE(refused, QStringList{QString::fromLatin1(name.mid(2))});
        QCOMPARE(treeOf(dir + QStringLiteral("/box")),
                 (QStringList{"target", "target/first.txt", "target/last.txt"}));
    }

    void boundedArchives_data()
    {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<bool>("overlap");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("named");
        // Whether the last entry is refused on its own too (written or read alone).
        QTest::addColumn<bool>("aloneRefused");
        const QByteArray zeros(4 << 20, '\0');
        const QList<ZipEntry> dense{{"p/a.txt", "a"}, {"p/zeros.bin", zeros}};
        QTest::newRow("densely packed entry") << dense << false << QByteArray()
                                              << QStringList{"p/zeros.bin", "200 : 1"} << true;
        QTest::newRow("ratio raised") << dense << false << QByteArray("zipMaxRatio=5000\n") << QStringList() << false;
        // Small entries of one repeated byte are common and harmless.
        QTest::newRow("small dense entry") << QList<ZipEntry>{{"p/z.bin", QByteArray(1 << 20, '\0')}} << false
                                           << QByteArray() << QStringList() << false;
        // Each entry small enough to be exempt, together far beyond the ratio.
        QList<ZipEntry> manySmall;
        for (int i = 0; i < 12; ++i)
            manySmall.append({QByteArray("p/z") + QByteArray::number(i), QByteArray(1 << 20, '\0')});
        QTest::newRow("many small dense entries") << manySmall << false << QByteArray()
                                                  << QStringList{"12 MB", "200 : 1"} << false;
        QTest::newRow("many small, ratio raised") << manySmall << false << QByteArray("zipMaxRatio=5000\n")
                                                  << QStringList() << false;
        // Dense entries beside incompressible ones: the archive as a whole is sound.
        QList<ZipEntry> mixed = manySmall.mid(0, 2);
        mixed.append({"p/random.bin", randomBytes(100000, 9)});
        QTest::newRow("dense beside random") << mixed << false << QByteArray() << QStringList() << false;
        const QList<ZipEntry> two{{"p/a.bin", randomBytes(600000, 1)}, {"p/b.bin", randomBytes(600000, 2)}};
        QTest::newRow("total beyond the limit") << two << false << QByteArray("zipMaxTotalMB=1\n")
                                                << QStringList{"p/b.bin", "1 MB"} << false;
        QTest::newRow("total within the limit") << two << false << QByteArray("zipMaxTotalMB=2\n") << QStringList() << false;
        QTest::newRow("overlapping entries")
            << QList<ZipEntry>{{"p/a.txt", "same bytes", false, false, 0}, {"p/b.txt", "same bytes", false, false, 0}}
            << true << QByteArray() << QStringList{"p/a.txt", "p/b.txt"} << false;
        QTest::newRow("settings that do not read") << dense << false << QByteArray("zipMaxRatio=-4\nzipMaxTotalMB=x\n")
                                                   << QStringList{"p/zeros.bin", "200 : 1"} << true;
    }

    void boundedArchives()
    {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(bool, overlap);
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, named);
        QFETCH(bool, aloneRefused);
        const IniKeys keys(ini);
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-bounded"));
        const QString zipPath = dir + QStringLiteral("/b.zip");
        QVERIFY(writeZip(zipPath, entries));
        if (overlap)
            QVERIFY(pointSecondEntryAtFirst(zipPath));
        const QString target = dir + QStringLiteral("/target");
        QVERIFY(QDir().mkpath(target));
        Unzip u(zipPath);
        QVERIFY(u.z);

        QString refusal = QStringLiteral("stale");
        const bool unpacked = zt::extractZipEntries(u, QStringLiteral("p/"), target, false, &refusal);
        QCOMPARE(unpacked, named.isEmpty());
        if (unpacked) {
            QCOMPARE(refusal, QStringLiteral("stale"));
            QCOMPARE(treeOf(target).size(), entries.size());
            QCOMPARE(readFile(target + QLatin1Char('/') + QString::fromLatin1(entries.last().name.mid(2))),
                     entries.last().data);
            return;
        }
        for (const QString &part : named)
            QVERIFY2(refusal.contains(part), qPrintable(refusal));
        QCOMPARE(treeOf(target), QStringList());
        QCOMPARE(zt::checkZipEntries(u, QStringLiteral("p/"), target), refusal);

        // The modal unzip refuses at its first step, before writing anything.
        QCOMPARE(unzGoToFirstFile(u), UNZ_OK);
        QStringList refusedNames;
        QString stepRefusal;
        QCOMPARE(zt::extractNextZipEntry(refusedNames, u, QStringLiteral("p/"), target, &stepRefusal), -1);
        QCOMPARE(stepRefusal, refusal);
        QCOMPARE(refusedNames, QStringList());
        QCOMPARE(treeOf(target), QStringList());

        // Nor is a dense entry written or read on its own.
        if (aloneRefused) {
            QCOMPARE(unzLocateFile(u, entries.last().name.constData(), 1), UNZ_OK);
            QVERIFY(!zt::extractCurrentZipEntry(u, target + QStringLiteral("/alone"), false));
            QVERIFY(!QFileInfo::exists(target + QStringLiteral("/alone")));
            int size = 0;
            QVERIFY(!zt::readCurrentZipEntry(u, size));
            QCOMPARE(size, -2);
        }
    }

    void freeSpaceIsCheckedFirst()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-space"));
        const QString zipPath = dir + QStringLiteral("/s.zip");
        QList<ZipEntry> entries{{"a.bin", randomBytes(400000, 3)}, {"b.bin", randomBytes(400000, 4)},
                                {"c.bin", randomBytes(400000, 5)}};
        QVERIFY(writeZip(zipPath, entries));
        const SmallMount disk(dir + QStringLiteral("/disk"), QStringLiteral("1m"));
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs needs root");
        const QString target = dir + QStringLiteral("/disk/target");
        {
            Unzip u(zipPath);
            QString refusal;
            QVERIFY(!zt::extractZipEntries(u, QString(), target, false, &refusal));
            QVERIFY2(refusal.contains(QStringLiteral("\"c.bin\"")), qPrintable(refusal));
            QVERIFY(!QFileInfo::exists(target));
            QStringList refused;
            QCOMPARE(unzGoToFirstFile(u), UNZ_OK);
            QCOMPARE(zt::extractNextZipEntry(refused, u, QString(), target), -1);
            QVERIFY(!QFileInfo::exists(target));
        }
        // What fits is unpacked.
        entries.removeLast();
        QVERIFY(writeZip(zipPath, entries));
        Unzip u(zipPath);
        QVERIFY(zt::extractZipEntries(u, QString(), target, false));
        QCOMPARE(treeOf(target), (QStringList{"a.bin", "b.bin"}));
    }

    void linkInTargetIsNotFollowed()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-link-target"));
        const QString zipPath = dir + QStringLiteral("/l.zip");
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/outside")));
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/target")));
        writeFile(dir + QStringLiteral("/outside/file.txt"), "outside");
        QVERIFY(QFile::link(dir + QStringLiteral("/outside"), dir + QStringLiteral("/target/sub")));
        QVERIFY(QFile::link(dir + QStringLiteral("/outside/file.txt"), dir + QStringLiteral("/target/file.txt")));

        QVERIFY(writeZip(zipPath, {{"file.txt", "replaced"}, {"sub/new.txt", "x"}}));
        Unzip u(zipPath);
        QVERIFY(!zt::extractZipEntries(u, QString(), dir + QStringLiteral("/target"), false));
        QCOMPARE(treeOf(dir + QStringLiteral("/outside")), QStringList{QStringLiteral("file.txt")});
        QCOMPARE(readFile(dir + QStringLiteral("/outside/file.txt")), QByteArray("outside"));
        // The link in the file's place was replaced by the entry itself.
        QVERIFY(!QFileInfo(dir + QStringLiteral("/target/file.txt")).isSymLink());
        QCOMPARE(readFile(dir + QStringLiteral("/target/file.txt")), QByteArray("replaced"));
    }

    // A write that fails part-way (here at the file size limit) leaves neither a
    // partial file nor a temporary: an older file of that name stays as it was,
    // and what the archive wrote before it stays too.
    void failedWriteLeavesNoPartialFile_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("tree");
        const QStringList before{"first.txt", "sub", "sub/big.bin"};
        QTest::newRow("whole archive") << QStringLiteral("whole") << before;
        QTest::newRow("modal steps") << QStringLiteral("steps") << before;
        QTest::newRow("one entry") << QStringLiteral("one") << QStringList{"sub", "sub/big.bin"};
    }

    void failedWriteLeavesNoPartialFile()
    {
        QFETCH(QString, way);
        QFETCH(QStringList, tree);
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-fail"));
        const QString zipPath = dir + QStringLiteral("/f.zip");
        const QByteArray first = pattern(5000);
        QVERIFY(writeZip(zipPath, {{"p/first.txt", first}, {"p/sub/big.bin", randomBytes(300000, 7)},
                                   {"p/last.txt", "last"}}));
        const QString target = dir + QStringLiteral("/target");
        writeFile(target + QStringLiteral("/sub/big.bin"), "old");
        Unzip u(zipPath);
        QVERIFY(u.z);
        {
            const zt::test::FileSizeLimit limit(100000);
            if (way == QLatin1String("whole")) {
                QVERIFY(!zt::extractZipEntries(u, QStringLiteral("p/"), target, false));
            } else if (way == QLatin1String("steps")) {
                QStringList refused;
                QList<int> steps;
                for (int r = 0; r == 0;)
                    steps << (r = zt::extractNextZipEntry(refused, u, QStringLiteral("p/"), target));
                QCOMPARE(steps, (QList<int>{0, -1}));
            } else {
                QCOMPARE(unzLocateFile(u, "p/sub/big.bin", 1), UNZ_OK);
                QVERIFY(!zt::extractCurrentZipEntry(u, target + QStringLiteral("/sub/big.bin"), false));
            }
        }
        QCOMPARE(treeOf(target), tree);
        QCOMPARE(readFile(target + QStringLiteral("/sub/big.bin")), QByteArray("old"));
        if (tree.contains(QStringLiteral("first.txt")))
            QCOMPARE(readFile(target + QStringLiteral("/first.txt")), first);
    }

    // Temporaries that a cut-off unpacking left behind (a power cut before the
    // files were moved into place) go with the next unpacking into their folder;
    // files that only look alike, and those of an unpacking still at work, stay.
    void leftoverTemporariesAreRemoved()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-leftovers"));
        const QString zipPath = dir + QStringLiteral("/l.zip");
        QVERIFY(writeZip(zipPath, {{"a.txt", "a"}, {"sub/b.txt", "b"}}));
        const QString target = dir + QStringLiteral("/target");
        writeFile(target + QStringLiteral("/.zt-unpack-0123456789ab"), "cut off");
        writeFile(target + QStringLiteral("/sub/.zt-unpack-ffffffffffff"), "cut off");
        // Left by an earlier run: written before this process started.
        for (const char *name : {"/.zt-unpack-0123456789ab", "/sub/.zt-unpack-ffffffffffff"}) {
            QFile cut(target + QLatin1String(name));
            QVERIFY(cut.open(QIODevice::ReadWrite));
            QVERIFY(cut.setFileTime(zt::processStartTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        // Another unpacking into this folder is still writing this one.
        writeFile(target + QStringLiteral("/.zt-unpack-aaaaaaaaaaaa"), "at work");
        writeFile(target + QStringLiteral("/.zt-unpack-notes.txt"), "mine");
        writeFile(target + QStringLiteral("/.zt-unpack-0123456789abc"), "mine too");
        Unzip u(zipPath);
        QVERIFY(zt::extractZipEntries(u, QString(), target, false));
        QCOMPARE(treeOf(target), (QStringList{".zt-unpack-0123456789abc", ".zt-unpack-aaaaaaaaaaaa",
                                              ".zt-unpack-notes.txt", "a.txt", "sub", "sub/b.txt"}));
        QCOMPARE(readFile(target + QStringLiteral("/sub/b.txt")), QByteArray("b"));
    }

    // An unpacking holds its temporaries open until they are in place; one of
    // more files than it holds at once moves them in parts and leaves none.
    void manyFilesAreUnpackedWhole()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-many"));
        QList<ZipEntry> entries;
        QStringList expected;
        for (int i = 0; i < 600; ++i) {
            const QByteArray name = QByteArray("f") + QByteArray::number(1000 + i);
            entries.append({name, name});
            expected << QString::fromLatin1(name);
        }
        const QString zipPath = dir + QStringLiteral("/m.zip");
        QVERIFY(writeZip(zipPath, entries));
        Unzip u(zipPath);
        const QString target = dir + QStringLiteral("/target");
        QVERIFY(zt::extractZipEntries(u, QString(), target, false));
        QCOMPARE(treeOf(target), expected);
        QCOMPARE(readFile(target + QStringLiteral("/f1599")), QByteArray("f1599"));
    }

    void modalUnzipRefusesForbiddenCharacters()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-step"));
        const QString zipPath = dir + QStringLiteral("/s.zip");
        QVERIFY(writeZip(zipPath, {{"other/x", "x"}, {"data/a?b.txt", "q"}, {"data/sub/", ""},
                                   {"data/sub/ok.txt", "ok"}, {"data/c:d", "c"}, {"zz", "z"}}));
        Unzip u(zipPath);
        QStringList refused;
        QList<int> steps;
        for (int r = 0; r == 0;)
            steps << (r = zt::extractNextZipEntry(refused, u, QStringLiteral("data/"), dir + QStringLiteral("/t")));
        QCOMPARE(steps, (QList<int>{0, 0, 0, 0, 1}));
        QCOMPARE(refused, (QStringList{"a?b.txt", "c:d"}));
        QCOMPARE(treeOf(dir + QStringLiteral("/t")), (QStringList{"sub", "sub/ok.txt"}));
    }

    void compareEntryWithFile_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("result");
        const QByteArray big = pattern(200000);
        QByteArray bigLast = big;
        bigLast[bigLast.size() - 1] = char(bigLast.at(bigLast.size() - 1) ^ 1);
        QByteArray bigFirst = big;
        bigFirst[100] = char(bigFirst.at(100) ^ 1);
        QTest::newRow("equal large") << big << big << 0;
        QTest::newRow("last byte differs") << big << bigLast << 1;
        QTest::newRow("early byte differs") << big << bigFirst << 1;
        QTest::newRow("size differs") << QByteArray("abc") << QByteArray("abcd") << 1;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << 0;
        QTest::newRow("exactly 16 KiB") << pattern(0x4000) << pattern(0x4000) << 0;
    }

    void compareEntryWithFile()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, file);
        QFETCH(int, result);
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-compare"));
        const QString zipPath = dir + QStringLiteral("/c.zip");
        QVERIFY(writeZip(zipPath, {{"e", entry}}));
        writeFile(dir + QStringLiteral("/f"), file);
        Unzip u(zipPath);
        QFile f(dir + QStringLiteral("/f"));
        QString error;
        QCOMPARE(zt::compareZipEntryWithDevice(&error, u, f), result);
        QVERIFY(error.isEmpty());
        QVERIFY(!f.isOpen());

        QFile missing(dir + QStringLiteral("/missing"));
        QCOMPARE(zt::compareZipEntryWithDevice(&error, u, missing), -1);
        QCOMPARE(error, QStringLiteral("Nepodařilo se otevřít pro čtení soubor %1/missing.").arg(dir));
    }

    // Archives with zip64 records, as streaming zippers write them even for
    // small files: sizes in the local headers' extra fields (Python's zipfile),
    // in the central directory's extra fields with a zip64 end record (zip -fz),
    // and in data descriptors after the data (a zipper writing to a pipe).
    void zip64Archives_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QByteArray>>("contents");
        const QByteArray second = QByteArray("second entry ").repeated(10);
        const QByteArray czech = QStringLiteral("druhý řádek ").repeated(40).toUtf8() + '\n';
        QTest::newRow("local extras") << QStringLiteral("local-extras.zip")
                                      << QStringList{"a.txt", "sub/b.txt"}
                                      << QList<QByteArray>{"hello zip64\n", second};
        QTest::newRow("central extras") << QStringLiteral("central-extras.zip")
                                        << QStringList{"", "sub/", "sub/b.txt", "a.txt"}
                                        << QList<QByteArray>{{}, {}, czech, "hello zip64\n"};
        QTest::newRow("data descriptors") << QStringLiteral("streamed-descriptors.zip")
                                          << QStringList{"a.txt", "sub/b.txt"}
                                          << QList<QByteArray>{"hello zip64\n", second};
        QTest::newRow("zip from a stream") << QStringLiteral("zip-stream.zip") << QStringList{"-"}
                                           << QList<QByteArray>{"hello zip64\n"};
        QTest::newRow("bsdtar") << QStringLiteral("bsdtar.zip") << QStringList{"a.txt", "sub/b.txt"}
                                << QList<QByteArray>{"hello zip64\n", second};
        // Central records with zip64 sizes in front of local headers holding
        // the true 32-bit sizes, which minizip itself refuses.
        for (const char *fixture : {"local-sizes", "local-plain", "offset-in-extra", "uncompressed-only"})
            QTest::newRow(fixture) << QStringLiteral("%1.zip").arg(QLatin1String(fixture))
                                   << QStringList{"a.txt", "sub/b.txt"} << QList<QByteArray>{"hello zip64\n", second};
    }

    void zip64Archives()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, names);
        QFETCH(QList<QByteArray>, contents);
        const QString dir = TestEnv::freshDir(QStringLiteral("zip64"));
        const QString zipPath = TestEnv::dataDir() + QStringLiteral("/zip64/") + fixture;
        const QString prefix = names == QStringList{"-"} ? QString() : QStringLiteral("p/");
        Unzip u(zipPath);
        QVERIFY(u.z);
        QCOMPARE(zt::countZipEntriesWithPrefix(u, prefix), names.size());
        QStringList listed;
        QVERIFY(zt::listZipEntriesWithPrefix(listed, u, prefix, QString()));
        QCOMPARE(listed, names);

        QCOMPARE(unzGoToFirstFile(u), UNZ_OK);
        for (int i = 0; i < names.size(); ++i) {
            unz_file_info64 info{};
            QString name;
            QVERIFY(zt::currentZipEntryName(u, name, &info));
            QCOMPARE(info.uncompressed_size, ZPOS64_T(contents.at(i).size()));
            int size = -5;
            char *data = zt::readCurrentZipEntry(u, size);
            QCOMPARE(QByteArray(data, qMax(size, 0)), contents.at(i));
            QCOMPARE(size, contents.at(i).size());
            delete[] data;
            if (!contents.at(i).isEmpty()) {
                writeFile(dir + QStringLiteral("/same"), contents.at(i));
                QFile same(dir + QStringLiteral("/same"));
                QString error;
                QCOMPARE(zt::compareZipEntryWithDevice(&error, u, same), 0);
            }
            QCOMPARE(unzGoToNextFile(u), i + 1 < names.size() ? UNZ_OK : UNZ_END_OF_LIST_OF_FILE);
        }

        const QString whole = dir + QStringLiteral("/whole");
        QCOMPARE(zt::checkZipEntries(u, prefix, whole), QString());
        QString refusal;
        QVERIFY2(zt::extractZipEntries(u, prefix, whole, false, &refusal), qPrintable(refusal));
        const QString steps = dir + QStringLiteral("/steps");
        QCOMPARE(unzGoToFirstFile(u), UNZ_OK);
        QStringList refused;
        int r = 0;
        while (r == 0)
            r = zt::extractNextZipEntry(refused, u, prefix, steps, &refusal);
        QVERIFY2(r == 1, qPrintable(refusal));
        QCOMPARE(refused, QStringList());
        for (const QString &target : {whole, steps}) {
            for (int i = 0; i < names.size(); ++i) {
                if (!names.at(i).isEmpty() && !names.at(i).endsWith(QLatin1Char('/')))
                    QCOMPARE(readFile(target + QLatin1Char('/') + names.at(i)), contents.at(i));
            }
        }
    }

    // A zip64 entry whose sizes sit in its extra field is held to the limits by
    // those sizes, and a damaged one is refused by its checksum.
    void zip64EntriesAreChecked()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("zip64-checked"));
        QByteArray bytes = readFile(TestEnv::dataDir() + QStringLiteral("/zip64/central-extras.zip"));
        const QString damaged = dir + QStringLiteral("/damaged.zip");
        {
            // The deflated text of p/sub/b.txt: flip a bit in the middle of its data.
            QByteArray copy = bytes;
            const int at = copy.indexOf("p/sub/b.txt");
            QVERIFY(at > 0);
            const int data = at + 11 + ((uchar(copy[at - 2]) | (uchar(copy[at - 1]) << 8))) + 10;
            copy[data] = char(copy[data] ^ 0x10);
            writeFile(damaged, copy);
        }
        Unzip u(damaged);
        QVERIFY(u.z);
        QCOMPARE(unzLocateFile(u, "p/sub/b.txt", 1), UNZ_OK);
        int size = 0;
        QVERIFY(!zt::readCurrentZipEntry(u, size));
        QCOMPARE(size, -1);
        QVERIFY(!zt::extractCurrentZipEntry(u, dir + QStringLiteral("/b.txt"), false));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/b.txt")));

        // So is one that the program reads past minizip: the deflated data of
        // p/a.txt behind a local header with its true sizes, a bit flipped.
        {
            QByteArray plain = readFile(TestEnv::dataDir() + QStringLiteral("/zip64/local-plain.zip"));
            QCOMPARE(plain.indexOf("p/a.txt"), 30);
            plain[38] = char(plain[38] ^ 0x10);
            writeFile(dir + QStringLiteral("/plain.zip"), plain);
            Unzip p(dir + QStringLiteral("/plain.zip"));
            QVERIFY(p.z);
            QCOMPARE(unzLocateFile(p, "p/a.txt", 1), UNZ_OK);
            QVERIFY(!zt::readCurrentZipEntry(p, size));
            QCOMPARE(size, -1);
            QVERIFY(!zt::extractCurrentZipEntry(p, dir + QStringLiteral("/a.txt"), false));
            QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/a.txt")));
        }

        // Its real size of 601 bytes counts against the total (1 MiB here): a
        // claimed size of 2 MiB in the zip64 field is refused.
        const int central = bytes.indexOf(QByteArray("PK\x01\x02", 4), bytes.indexOf("p/sub/b.txt") + 1);
        const int name = bytes.indexOf("p/sub/b.txt", central);
        const int extra = bytes.indexOf(QByteArray("\x01\x00\x08\x00", 4), name);
        QVERIFY(central > 0 && name > central && extra > name);
        const quint64 claimed = quint64(2) << 20;
        for (int i = 0; i < 8; ++i)
            bytes[extra + 4 + i] = char((claimed >> (8 * i)) & 0xFF);
        const QString big = dir + QStringLiteral("/big.zip");
        writeFile(big, bytes);
        const IniKeys keys("zipMaxTotalMB=1\n");
        Unzip b(big);
        QVERIFY(b.z);
        const QString refusal = zt::checkZipEntries(b, QStringLiteral("p/"), dir + QStringLiteral("/t"));
        QVERIFY2(refusal.contains(QStringLiteral("p/sub/b.txt")), qPrintable(refusal));
        QCOMPARE(unzLocateFile(b, "p/sub/b.txt", 1), UNZ_OK);
        QVERIFY(!zt::readCurrentZipEntry(b, size));
        QCOMPARE(size, -2);
    }

    void addFileSizesAndErrors_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one block exactly") << 262144;
        QTest::newRow("three blocks") << 600000;
    }

    void addFileSizesAndErrors()
    {
        QFETCH(int, size);
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-add"));
        const QByteArray data = pattern(size);
        writeFile(dir + QStringLiteral("/src"), data);
        const QString zipPath = dir + QStringLiteral("/a.zip");
        zipFile z = zipOpen(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
        QVERIFY(z);
        QCOMPARE(zt::addFileToZip(z, dir + QStringLiteral("/src"), QStringLiteral("d/e.bin")), QString());
        QCOMPARE(zt::addFileToZip(z, dir + QStringLiteral("/none"), QStringLiteral("x")),
                 QStringLiteral("Soubor \"%1/none\" se nepodařilo otevřít.").arg(dir));
        QCOMPARE(zipClose(z, nullptr), ZIP_OK);

        Unzip u(zipPath);
        QCOMPARE(zt::countZipEntriesWithPrefix(u, QString()), 1);
        QCOMPARE(unzGoToFirstFile(u), UNZ_OK);
        unz_file_info64 info{};
        QString name;
        QVERIFY(zt::currentZipEntryName(u, name, &info));
        QCOMPARE(name, QStringLiteral("d/e.bin"));
        QCOMPARE(info.compression_method, uLong(Z_DEFLATED));
        QCOMPARE(int(info.uncompressed_size), size);
        QVERIFY(zt::extractCurrentZipEntry(u, dir + QStringLiteral("/back"), false));
        QCOMPARE(readFile(dir + QStringLiteral("/back")), data);
    }

    // A new archive is written under a hidden temporary beside its target and
    // takes the name only when finished: discarded, or with the name taken
    // meanwhile by another file (which stays), nothing of it is left.
    void newArchiveTakesItsNameWhenFinished_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("finished") << "finish";
        QTest::newRow("discarded") << "discard";
        QTest::newRow("name taken meanwhile") << "taken";
    }
    void newArchiveTakesItsNameWhenFinished()
    {
        QFETCH(QString, end);
        const QString dir = TestEnv::freshDir(QStringLiteral("zip-new-") + end);
        writeFile(dir + QStringLiteral("/src"), pattern(5000));
        const QString target = dir + QStringLiteral("/lekce.zip");
        {
            zt::NewZipArchive archive(target);
            QString error;
            QVERIFY(archive.open(&error));
            const QString temporary = QFileInfo(archive.temporaryPath()).fileName();
            QVERIFY2(temporary.startsWith(QStringLiteral(".lekce.zip.")) && zt::isProgramTemporaryName(temporary),
                     qPrintable(temporary));
            QCOMPARE(zt::addFileToZip(archive.handle(), dir + QStringLiteral("/src"), QStringLiteral("a/src")), QString());
            QVERIFY(!QFileInfo::exists(target));
            if (end == QLatin1String("discard")) {
                archive.discard();
            } else {
                if (end == QLatin1String("taken"))
                    writeFile(target, "someone else's");
                QCOMPARE(archive.finish(&error), end == QLatin1String("finish"));
                QCOMPARE(error.isEmpty(), end == QLatin1String("finish"));
            }
        }
        QStringList expected;
        if (end != QLatin1String("discard"))
            expected << QStringLiteral("lekce.zip");
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), expected + QStringList{QStringLiteral("src")});
        if (end == QLatin1String("taken")) {
            QFile other(target);
            QVERIFY(other.open(QIODevice::ReadOnly));
            QCOMPARE(other.readAll(), QByteArray("someone else's"));
        } else if (end == QLatin1String("finish")) {
            Unzip u(target);
            QCOMPARE(zt::countZipEntriesWithPrefix(u, QString()), 1);
        }
    }
};

ZT_TEST_MAIN(TestZipFiles)
#include "tst_zipfiles.moc"

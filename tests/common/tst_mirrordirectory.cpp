/*
 * Runs the mirroring dialog and the MirrorUtils calls on real files in a folder of each test's
 * own, then compares the planned work, the returned string and what is on disk. An empty string
 * stands for success, "-" for a cancelled run or a declined question, and other text is the
 * message for the user. What ties one run to the next is the description file in a target folder,
 * from which a later plan tells which files need no copy. Trees are built with put() and
 * setTime(), mirrored through mirror() or a dialog of the test's own, and read back with read()
 * and infoLines().
 */
#include "support/testenv.h"

#include "common/files/mirrordirectory.h"
#include "config/prefs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QTextCodec>
#include <algorithm>

using zt::ProgressDialogMirrorDirectory;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Name of the description file, written in lower case. A source file whose name differs from it
// only in capitals counts as the same name, which the "named" row of secondRun relies on.
const QString kInfo = QStringLiteral(".source_files_size_modified");
// First line of a description. A file under that name that starts with other text is left alone,
// see foreignDescriptionFile.
const QByteArray kHeader = "This file describes the source files of this mirror.";

// Creates missing parent folders and replaces the whole content. Writing also moves the
// modification time to now, so a test that needs a certain time must call setTime() after put(). A
// failed QVERIFY leaves only this helper, not the calling test.
void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The marker for a file that cannot be opened keeps a missing file distinct from an empty one in a
// QCOMPARE.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void setTime(const QString &path, const QDateTime &time)
{
    // Append opens the file for writing without truncating it, so the content stays while the open
    // handle lets setFileTime() change the time.
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}

QList<QByteArray> infoLines(const QString &folder)
{
    // The newline that ends the last entry gives an empty last element in the split. It is
    // dropped, so a header with one entry counts as 2 lines. A missing description gives the
    // single line "<missing>".
    QList<QByteArray> lines = read(folder + QLatin1Char('/') + kInfo).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Result of one mirror() call: the work planned, and the string returned by the run. An empty
// error also results when there was nothing to run.
struct Run {
    qint64 total = -1;
    QString error;
};

// Plans the mirror and runs it when there is work.
Run mirror(const QString &source, const QString &target)
{
    // The callback presses nothing, so the progress dialog has to end by itself.
    ModalAnswerer guard([](QWidget *) {}, 20000);
    ProgressDialogMirrorDirectory dialog{QDir(source), QDir(target)};
    Run run;
    run.total = dialog.totalWork();
    // A plan with no work is never started. A test that expects a total of 0 therefore checks the
    // planning alone, and the empty error says nothing about a run.
    run.error = run.total == 0 ? QString() : dialog.runModal();
    return run;
}

} // namespace

// Qt Test calls the private slots as tests in the order of declaration. A slot ending in _data
// fills the table for the test of the same name, which then runs once per row.
class TestMirrorDirectory : public QObject {
    Q_OBJECT

private slots:
    // On Unix, Qt encodes file names with the codec of the locale. Fixing it to UTF-8 keeps the
    // accented names and the paths in the descriptions independent of the machine's settings.
    void initTestCase() { QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8")); }

    // A tree mirrored, changed by one step, planned again: the work left shows
    // which files are copied again.
    void secondRun_data()
    {
        // The step between the two runs, the work the second plan must show, and the content of
        // the target's a.txt at the end.
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QByteArray>("aAfter");
        QTest::newRow("unchanged") << "" << qint64(0) << QByteArray("aaaa");
        // The new size 5 plus 32768 gives 32773. The unchanged sub/b.txt adds nothing.
        QTest::newRow("size changed") << "size" << qint64(5 + 32768) << QByteArray("AAAAA");
        QTest::newRow("time changed") << "time" << qint64(4 + 32768) << QByteArray("AAAA");
        // A matching line in the description is not enough to skip a file: the target must exist
        // as well.
        QTest::newRow("target deleted by hand") << "delete target" << qint64(4 + 32768) << QByteArray("aaaa");
        // Mirroring does not delete: a target whose source has gone stays, and so does its line in
        // the description.
        QTest::newRow("source gone") << "delete source" << qint64(0) << QByteArray("aaaa");
        QTest::newRow("target edited after the copy") << "edit target" << qint64(0) << QByteArray("mine");
        // What the description says of the source decides, not the target's own
        // time: a changed source is copied over a target that is newer than it.
        QTest::newRow("source changed, target newer") << "time, target newer" << qint64(4 + 32768)
                                                      << QByteArray("AAAA");
        // No description can be kept in a folder that has such a source file, so both files of
        // that folder are planned again: 4 + 32768 + 3 + 32768 = 65543. The sub folder has a
        // description of its own and adds nothing.
        QTest::newRow("file named like the description") << "named" << qint64(4 + 32768 + 3 + 32768)
                                                         << QByteArray("aaaa");
    }
    void secondRun()
    {
        QFETCH(QString, change);
        QFETCH(qint64, total);
        QFETCH(QByteArray, aAfter);
        const QString dir = TestEnv::freshDir(QStringLiteral("mirror-second"));
        const QString from = dir + QStringLiteral("/from");
        const QString to = dir + QStringLiteral("/to");
        put(from + QStringLiteral("/a.txt"), "aaaa");
        put(from + QStringLiteral("/sub/b.txt"), "bb");
        // Three days back leaves room for a source time that changes by a minute and is still
        // older than a target touched now.
        const QDateTime past = QDateTime::currentDateTime().addDays(-3);
        setTime(from + QStringLiteral("/a.txt"), past);
        if (change == QLatin1String("named"))
            put(from + QStringLiteral("/.Source_Files_Size_Modified"), "xyz");
        const Run first = mirror(from, to);
        QCOMPARE(first.error, QString());
        QCOMPARE(read(to + QStringLiteral("/a.txt")), QByteArray("aaaa"));
        QCOMPARE(read(to + QStringLiteral("/sub/b.txt")), QByteArray("bb"));

        if (change == QLatin1String("size")) {
            put(from + QStringLiteral("/a.txt"), "AAAAA");
            // put() has just moved the time to now. Setting it back leaves the size as the only
            // difference.
            setTime(from + QStringLiteral("/a.txt"), past);
        } else if (change.startsWith(QLatin1String("time"))) {
            // Four bytes as before, so only the time can reveal the change. The descriptions hold
            // times in whole seconds, and a step of 60 seconds is visible there.
            put(from + QStringLiteral("/a.txt"), "AAAA");
            setTime(from + QStringLiteral("/a.txt"), past.addSecs(60));
            if (change.endsWith(QLatin1String("target newer")))
                setTime(to + QStringLiteral("/a.txt"), QDateTime::currentDateTime().addSecs(-5));
        } else if (change == QLatin1String("delete target")) {
            QVERIFY(QFile::remove(to + QStringLiteral("/a.txt")));
        } else if (change == QLatin1String("delete source")) {
            QVERIFY(QFile::remove(from + QStringLiteral("/a.txt")));
        } else if (change == QLatin1String("edit target")) {
            put(to + QStringLiteral("/a.txt"), "mine");
        }
        const Run second = mirror(from, to);
        // The plan is compared before the content: a total of 0 means that the second call copied
        // nothing.
        QCOMPARE(second.total, total);
        QCOMPARE(second.error, QString());
        QCOMPARE(read(to + QStringLiteral("/a.txt")), aAfter);
        QCOMPARE(read(to + QStringLiteral("/sub/b.txt")), QByteArray("bb"));

        // One line per file of the folder, the latest copy's; none where a
        // source file is named like the description.
        const QList<QByteArray> lines = infoLines(to);
        if (change == QLatin1String("named")) {
            QCOMPARE(read(to + QStringLiteral("/.Source_Files_Size_Modified")), QByteArray("xyz"));
            QVERIFY(!QFileInfo::exists(to + QLatin1Char('/') + kInfo));
            return;
        }
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), kHeader);
        const QFileInfo source(from + QStringLiteral("/a.txt"));
        // A deleted source can no longer be asked for its size and time, so the line expected is
        // the one the first run wrote: 4 bytes and the time set at the start. In the other cases
        // the line must describe the source as it is now.
        const QByteArray expected =
            change == QLatin1String("delete source")
                ? QByteArray("4;") + past.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1()
                : QByteArray::number(source.size()) + ';'
                      + source.lastModified().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
        // An entry is size;yyyyMMddhhmmss;path, with the full path of the source in the file
        // system's encoding, not the path of the target.
        QCOMPARE(lines.at(1), expected + ';' + QFile::encodeName(from + QStringLiteral("/a.txt")));
        // Each folder describes only its own files: here the header and the line for b.txt.
        QCOMPARE(infoLines(to + QStringLiteral("/sub")).size(), 2);
    }

    // The work of a plan: files count their size and 32,768, folders to make 32,768.
    void workUnits()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("mirror-work"));
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/empty")));
        {
            // Two levels of the target are missing, "made" and "here", yet the plan counts one
            // folder, 32768.
            ProgressDialogMirrorDirectory d{QDir(dir + QStringLiteral("/empty")), QDir(dir + QStringLiteral("/made/here"))};
            QCOMPARE(d.totalWork(), qint64(32768));
            ModalAnswerer guard([](QWidget *) {}, 5000);
            QCOMPARE(d.runModal(), QString());
        }
        QVERIFY(QFileInfo(dir + QStringLiteral("/made/here")).isDir());
        // Hidden entries are listed too, because the description's name starts with a dot: a
        // folder without files gets no description.
        QCOMPARE(QDir(dir + QStringLiteral("/made/here")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());

        put(dir + QStringLiteral("/two/a"), QByteArray(100, 'a'));
        put(dir + QStringLiteral("/two/b"), QByteArray(300, 'b'));
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/existing")));
        ProgressDialogMirrorDirectory d{QDir(dir + QStringLiteral("/two")), QDir(dir + QStringLiteral("/existing"))};
        // 100 + 300 bytes and 2 * 32768 for the files make 65936. The target folder exists and
        // adds nothing.
        QCOMPARE(d.totalWork(), qint64(65936));
    }

    // A description file of someone else is neither read nor changed: every
    // file of that folder is copied on every run.
    void foreignDescriptionFile()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("mirror-foreign"));
        put(dir + QStringLiteral("/from/a.txt"), "aaaa");
        // The second line imitates an entry with the size of a.txt, yet it must not count, since
        // the first line is not the header.
        put(dir + QStringLiteral("/to/") + kInfo, "my own notes\n4;x;y\n");
        // The second pass matters: with a description of its own the plan would now be 0, but here
        // it has to equal the first.
        for (int run = 0; run < 2; ++run) {
            const Run r = mirror(dir + QStringLiteral("/from"), dir + QStringLiteral("/to"));
            QCOMPARE(r.total, qint64(4 + 32768));
            QCOMPARE(r.error, QString());
        }
        QCOMPARE(read(dir + QStringLiteral("/to/") + kInfo), QByteArray("my own notes\n4;x;y\n"));
        QCOMPARE(read(dir + QStringLiteral("/to/a.txt")), QByteArray("aaaa"));
    }

    // Names outside ASCII are found again; a link to a parent folder is not
    // entered; a link in a target's place is replaced, not written through.
    void namesAndLinks()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("mirror-names"));
        const QString from = dir + QStringLiteral("/from");
        const QString to = dir + QStringLiteral("/to");
        put(from + QString::fromUtf8("/Příliš žluťoučký.txt"), "kůň");
        put(from + QStringLiteral("/deep/c.txt"), "c");
        // This link leads back to the root of the source, so entering it would make the walk
        // endless.
        QVERIFY(QFile::link(from, from + QStringLiteral("/deep/up")));
        put(dir + QStringLiteral("/outside.txt"), "outside");
        QVERIFY(QDir().mkpath(to + QStringLiteral("/deep")));
        // Opening this target for writing would follow the link and overwrite outside.txt. The
        // copy has to put a regular file in the link's place.
        QVERIFY(QFile::link(dir + QStringLiteral("/outside.txt"), to + QStringLiteral("/deep/c.txt")));
        QCOMPARE(mirror(from, to).error, QString());
        QCOMPARE(read(to + QString::fromUtf8("/Příliš žluťoučký.txt")), QByteArray("kůň"));
        QVERIFY(!QFileInfo::exists(to + QStringLiteral("/deep/up")));
        QVERIFY(!QFileInfo(to + QStringLiteral("/deep/c.txt")).isSymLink());
        QCOMPARE(read(to + QStringLiteral("/deep/c.txt")), QByteArray("c"));
        QCOMPARE(read(dir + QStringLiteral("/outside.txt")), QByteArray("outside"));
        // No work left proves that the accented name written to the description is matched again
        // when read back.
        QCOMPARE(mirror(from, to).total, qint64(0));
    }

    // Compacting keeps the lines of targets still in place; after the first
    // dropped line, at most 20 MiB of lines are kept and the rest is cut.
    void compactionLimit()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("mirror-compact"));
        const QString from = dir + QStringLiteral("/from");
        const QString to = dir + QStringLiteral("/to");
        put(from + QStringLiteral("/new.txt"), "n");
        // Only the targets exist for these names, not the sources. Compacting looks at the
        // targets, and "gone" gets none so that its line is the first to be dropped.
        for (const char *name : {"k0", "k1", "k2", "k3"})
            put(to + QLatin1Char('/') + QLatin1String(name), "k");
        // The size field itself is 11 MiB of digits, which makes one such line fit into the 20 MiB
        // while two, at 22 MiB, do not.
        const QByteArray big(11 * 1024 * 1024, '1');
        const auto line = [&](const QByteArray &size, const char *name) {
            return size + ";20200101000000;" + QFile::encodeName(from) + '/' + name;
        };
        const QByteArray info = kHeader + '\n' + line("1", "k0") + '\n' + line("1", "gone") + '\n' + line(big, "k1")
                                + '\n' + line(big, "k2") + '\n' + line("1", "k3") + '\n';
        put(to + QLatin1Char('/') + kInfo, info);
        QCOMPARE(mirror(from, to).error, QString());
        const QList<QByteArray> lines = infoLines(to);
        // Left are the header, k0, k1 and the new entry. The line of "gone" has no target, k2
        // would exceed the limit, and k3, though short, falls with the rest behind the cut.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(1), line("1", "k0"));
        QCOMPARE(lines.at(2), line(big, "k1"));
        QVERIFY(lines.at(3).endsWith("/new.txt"));
    }

    // Cancelled while a file is copied: "-", no part of that file remains, the
    // lines written so far hold, and the bar never reached its maximum.
    void cancelDuringACopy()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("mirror-cancel"));
        const QString from = dir + QStringLiteral("/from");
        const QString to = dir + QStringLiteral("/to");
        put(from + QStringLiteral("/a.txt"), "aaaa");
        put(from + QStringLiteral("/sub/b.bin"), QByteArray(3 << 20, 'b'));
        put(to + QStringLiteral("/sub/b.bin"), "old b");
        // The old target is given an age, so that it differs from the new source in time as well
        // as in size and content.
        setTime(to + QStringLiteral("/sub/b.bin"), QDateTime::currentDateTime().addDays(-10));
        int maximum = 0;
        {
            ModalAnswerer guard([](QWidget *) {}, 20000);
            ProgressDialogMirrorDirectory d{QDir(from), QDir(to)};
            QProgressBar *bar = d.findChild<QProgressBar *>();
            QVERIFY(bar);
            // Cancelling from the bar's own signal places it inside the copy: the label must name
            // b.bin and the bar must have passed 1000000000, half of its range.
            connect(bar, &QProgressBar::valueChanged, &d, [&](int value) {
                maximum = qMax(maximum, value);
                if (d.labelText().endsWith(QLatin1String("b.bin")) && value > 1000000000)
                    d.cancel();
            });
            QCOMPARE(d.runModal(), QStringLiteral("-"));
            QCOMPARE(guard.titles(), QStringList{QStringLiteral("Kopírování souborů")});
        }
        QVERIFY(maximum > 1000000000 && maximum < 2000000000);
        // The old content survives a cancelled copy, so the new bytes must not go straight into
        // the target file.
        QCOMPARE(read(to + QStringLiteral("/sub/b.bin")), QByteArray("old b"));
        // Hidden files are included to catch a leftover partial file as well. The description
        // comes first because its name starts with a dot.
        QCOMPARE(QDir(to).entryList(QDir::Files | QDir::Hidden), (QStringList{kInfo, QStringLiteral("a.txt")}));
        QCOMPARE(QDir(to + QStringLiteral("/sub")).entryList(QDir::Files), QStringList{QStringLiteral("b.bin")});
        QCOMPARE(infoLines(to).size(), 2);
        const Run again = mirror(from, to);
        // Only b.bin is planned: 3145728 + 32768 = 3178496. The line for a.txt, written before the
        // cancel, spares that file a second copy.
        QCOMPARE(again.total, qint64((3 << 20) + 32768));
        QCOMPARE(again.error, QString());
        QCOMPARE(read(to + QStringLiteral("/sub/b.bin")), QByteArray(3 << 20, 'b'));
        QCOMPARE(infoLines(to + QStringLiteral("/sub")).size(), 2);
    }

    // A finished run leaves the bar one below its maximum.
    void barStopsBelowItsMaximum()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("mirror-bar"));
        put(dir + QStringLiteral("/from/a.bin"), QByteArray(600000, 'a'));
        ModalAnswerer guard([](QWidget *) {}, 20000);
        ProgressDialogMirrorDirectory d{QDir(dir + QStringLiteral("/from")), QDir(dir + QStringLiteral("/to"))};
        QList<int> values;
        connect(d.findChild<QProgressBar *>(), &QProgressBar::valueChanged, &d, [&](int v) { values << v; });
        QCOMPARE(d.runModal(), QString());
        QVERIFY(!values.isEmpty());
        // The largest value seen is compared, not the last one, so a lower value reported at the
        // end would not matter.
        QCOMPARE(*std::max_element(values.begin(), values.end()), 1999999999);
    }

    // The messages, with the path in native separators.
    void failures()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("mirror-fail"));
        put(dir + QStringLiteral("/from/a.txt"), "a");
        // A plain file stands where a parent folder would be needed, so "file/sub" cannot be
        // created.
        put(dir + QStringLiteral("/file"), "x");
        QCOMPARE(mirror(dir + QStringLiteral("/from"), dir + QStringLiteral("/file/sub")).error,
                 QStringLiteral("Nepodařilo se vytvořit složku \"%1/file/sub\".").arg(dir));
        // A folder named a.txt takes the place of the target file, which makes that file
        // impossible to write.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/to/a.txt")));
        QCOMPARE(mirror(dir + QStringLiteral("/from"), dir + QStringLiteral("/to")).error,
                 QStringLiteral("Nelze zapsat soubor \"%1/to/a.txt\".").arg(dir));
        ModalAnswerer guard([](QWidget *) {}, 5000);
        ProgressDialogMirrorDirectory single(dir + QStringLiteral("/from/none.txt"), QDir(dir + QStringLiteral("/to")));
        // A missing source counts as size 0 plus 32768. Planning reports no error, and the message
        // comes from the run.
        QCOMPARE(single.totalWork(), qint64(32768));
        QCOMPARE(single.runModal(), QStringLiteral("Nelze číst soubor \"%1/from/none.txt\".").arg(dir));
        QCOMPARE(guard.titles(), QStringList{QStringLiteral("Kopírování souboru")});
    }

    // The owners' entry points: folders inside each other, a declined question,
    // one file copied once, with its question that can be silenced.
    void mirrorUtils()
    {
        using namespace zt::MirrorUtils;
        const QString dir = TestEnv::freshDir(QStringLiteral("mirror-utils"));
        put(dir + QStringLiteral("/from/a.txt"), "a");
        // Nesting is refused in both directions, each with its own message. No answerer is set up
        // here, so the calls must return without waiting for a click.
        QCOMPARE(mirrorFolder(QString(), QString(), dir + QStringLiteral("/from"), dir + QStringLiteral("/from/in")),
                 QStringLiteral("Cílová složka je umístěna pod zdrojovou.\nCílová:\n%1/from/in").arg(dir));
        QCOMPARE(mirrorFolder(QString(), QString(), dir + QStringLiteral("/from"), dir),
                 QStringLiteral("Zdrojová složka je umístěna pod cílovou.\nZdrojová:\n%1/from").arg(dir));
        {
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            QCOMPARE(mirrorFolder(QStringLiteral("Kopie"), QStringLiteral("Kopírovat?"), dir + QStringLiteral("/from"),
                                  dir + QStringLiteral("/to")),
                     QStringLiteral("-"));
            QCOMPARE(no.titles(), QStringList{QStringLiteral("Kopie")});
        }
        // Declining comes before any change on disk: not even the target folder is made.
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/to")));

        QCOMPARE(copyFileToFolder(QString(), QString(), dir + QStringLiteral("/from/a.txt"), dir + QStringLiteral("/from")),
                 QStringLiteral("Cílová složka je identická se zdrojovou.\nCílová = Zdrojová:\n%1/from").arg(dir));
        // The flag makes copyFileToFolder() ask first. It is set here so that the test does not
        // depend on its earlier state.
        zt::prefs().setFlag(zt::PrefCp2HomeMsg, true);
        {
            ModalAnswerer no([](QWidget *w) {
                // The box has to be ticked before the click, which closes the question. Ticking it
                // clears the flag even though the answer is No.
                for (QCheckBox *box : w->findChildren<QCheckBox *>())
                    box->setChecked(true);
                zt::test::clickButton(QMessageBox::No)(w);
            });
            QCOMPARE(copyFileToFolder(QStringLiteral("Kopie"), QStringLiteral("Kopírovat?"),
                                      dir + QStringLiteral("/from/a.txt"), dir + QStringLiteral("/home")),
                     QStringLiteral("-"));
            QCOMPARE(no.titles(), QStringList{QStringLiteral("Kopie")});
        }
        QVERIFY(!zt::prefs().flag(zt::PrefCp2HomeMsg));
        {
            // With the flag cleared, the same title and question no longer bring up a message box,
            // and only the progress dialog is seen.
            ModalAnswerer watch([](QWidget *) {}, 5000);
            QCOMPARE(copyFileToFolder(QStringLiteral("Kopie"), QStringLiteral("Kopírovat?"),
                                      dir + QStringLiteral("/from/a.txt"), dir + QStringLiteral("/home")),
                     QString());
            QCOMPARE(watch.titles(), QStringList{QStringLiteral("Kopírování souboru")});
        }
        QCOMPARE(read(dir + QStringLiteral("/home/a.txt")), QByteArray("a"));
        // The file is already in place and described, so the repeated call returns success without
        // opening a window.
        ModalAnswerer none([](QWidget *) {}, 300);
        QCOMPARE(copyFileToFolder(QString(), QString(), dir + QStringLiteral("/from/a.txt"), dir + QStringLiteral("/home")),
                 QString());
        QCOMPARE(none.titles(), QStringList());
    }
};

ZT_TEST_MAIN(TestMirrorDirectory)
#include "tst_mirrordirectory.moc"

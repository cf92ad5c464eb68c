/*
 * Puts a known zt.ini on disk, changes a key through IniFileEditor and compares the file byte for
 * byte, or checks that a refused or failed edit leaves it as it was. An edit takes two calls in a
 * fixed order: setValue gets the comment and the key and must return 0, then writeValue stores the
 * value. A ModalAnswerer lives around the calls, clicks OK on message boxes and counts them, so
 * that a test can demand a report or rule one out. The file on disk is the state the tests share,
 * and init removes it before each of them.
 */
#include "support/testenv.h"

#include "common/files/inifileeditor.h"
#include "config/iniconfig.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <csignal>
#include <sys/resource.h>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// The editor changes single keys of "../zt.ini" as text: the rest of the file
// stays as it was, line ends are written as CR LF.
class TestIniFileEditor : public QObject {
    Q_OBJECT

    static QByteArray readIni()
    {
        // Read without the Text flag, so that CR LF stays visible to the comparison. A missing
        // file gives a text that no expected content equals, not the empty array of an empty file.
        QFile f(TestEnv::iniPath());
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }

    // One whole edit: setValue then writeValue, neither may ask anything.
    static bool edit(const QString &comment, const QString &key, const QString &value)
    {
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        zt::IniFileEditor e;
        // Both calls pass false for silent, so a problem would raise a box; the answerer closes it
        // and its counters turn the edit into a failure.
        if (e.setValue(comment, key, false) != 0)
            return false;
        bool ok = e.writeValue(value, false);
        return ok && answerer.answered() == 0 && answerer.unexpected() == 0;
    }

    // Makes every write to a regular file beyond `bytes` fail, until destroyed.
    struct FileSizeLimit {
        rlimit old {};
        explicit FileSizeLimit(rlim_t bytes)
        {
            // Past the limit the system sends SIGXFSZ, whose default action ends the process. With
            // the signal ignored, the write fails with an error instead, which is what the editor
            // has to cope with.
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit lim = old;
            // Just the soft limit is lowered: the destructor may raise it again up to the hard
            // one, while a lowered hard limit could not be raised without privileges.
            lim.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &lim);
        }
        ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
    };

    static QStringList leftoverFiles()
    {
        // Hidden files count too, as a temporary file may have a name that starts with a dot.
        QStringList names = QDir(TestEnv::root()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("zt.ini"));
        return names;
    }

private slots:
    // QtTest calls this before every test function and every data row, so no row sees the file of
    // the one before.
    void init() { TestEnv::removeIni(); }

    void changesKeyInPlace_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        const QByteArray base = "[ztcfg]\r\n; comment\r\ncalc=calc\r\n;debug=0\r\nlang=en_US\r\n";
        QTest::newRow("middle line") << base << QStringLiteral("calc") << QStringLiteral("kcalc")
                                     << QByteArray("[ztcfg]\r\n; comment\r\ncalc=kcalc\r\n;debug=0\r\nlang=en_US\r\n");
        QTest::newRow("last line") << base << QStringLiteral("lang") << QStringLiteral("cs_CZ")
                                   << QByteArray("[ztcfg]\r\n; comment\r\ncalc=calc\r\n;debug=0\r\nlang=cs_CZ\r\n");
        QTest::newRow("empty value filled") << QByteArray("[ztcfg]\r\nadmin=\r\nx=1\r\n") << QStringLiteral("admin") << QStringLiteral("a:b")
                                            << QByteArray("[ztcfg]\r\nadmin=a:b\r\nx=1\r\n");
        // An empty value keeps the key and its "="; the line is not removed.
        QTest::newRow("cleared") << base << QStringLiteral("calc") << QStringLiteral("")
                                 << QByteArray("[ztcfg]\r\n; comment\r\ncalc=\r\n;debug=0\r\nlang=en_US\r\n");
        // A commented line is not the key: the first active line changes.
        QTest::newRow("comment left alone") << QByteArray("[ztcfg]\r\n;debug=0\r\ndebug=0\r\n") << QStringLiteral("debug") << QStringLiteral("1")
                                            << QByteArray("[ztcfg]\r\n;debug=0\r\ndebug=1\r\n");
        // Every line end becomes CR LF, also on lines the edit does not touch.
        QTest::newRow("LF file written with CR LF") << QByteArray("[ztcfg]\ncalc=calc\nx=1\n") << QStringLiteral("calc") << QStringLiteral("c")
                                                    << QByteArray("[ztcfg]\r\ncalc=c\r\nx=1\r\n");
        // In an ini file QSettings takes a backslash as the start of an escape, so a single one
        // would not read back.
        QTest::newRow("backslash doubled") << base << QStringLiteral("calc") << QStringLiteral("C:\\utils\\calc.exe")
                                           << QByteArray("[ztcfg]\r\n; comment\r\ncalc=C:\\\\utils\\\\calc.exe\r\n"
                                                         ";debug=0\r\nlang=en_US\r\n");
        // The value is stored as UTF-8. The literal is split after \x8d because the "e" that
        // follows would count as another hex digit.
        QTest::newRow("czech value") << base << QStringLiteral("lang") << QString::fromUtf8("čeština")
                                     << QByteArray("[ztcfg]\r\n; comment\r\ncalc=calc\r\n;debug=0\r\nlang=\xc4\x8d"
                                                   "e\xc5\xa1tina\r\n");
    }

    void changesKeyInPlace()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        TestEnv::writeIni(before);
        // The comment is meant for keys that get added; here the key exists, so its text must not
        // turn up in the file.
        QVERIFY(edit(QStringLiteral("unused comment"), key, value));
        QCOMPARE(readIni(), after);
    }

    void appendsMissingKey_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        // One CR LF goes in front of what is added. After a finished last line it makes a blank
        // line, as here; in the next row, where the file ends with "calc=calc" alone, it just ends
        // that line.
        QTest::newRow("with comment") << QByteArray("[ztcfg]\r\ncalc=calc\r\n") << QStringLiteral("admin account") << QStringLiteral("admin")
                                      << QByteArray("[ztcfg]\r\ncalc=calc\r\n\r\n; admin account\r\nadmin=a:b\r\n");
        QTest::newRow("without comment") << QByteArray("[ztcfg]\r\ncalc=calc") << QStringLiteral("") << QStringLiteral("admin")
                                         << QByteArray("[ztcfg]\r\ncalc=calc\r\nadmin=a:b\r\n");
        // Keys match exactly: another letter case, blanks around "=" or a pattern
        // character standing for any letter do not hit the line.
        QTest::newRow("letter case") << QByteArray("[ztcfg]\r\nAdmin=x\r\n") << QStringLiteral("") << QStringLiteral("admin")
                                     << QByteArray("[ztcfg]\r\nAdmin=x\r\n\r\nadmin=a:b\r\n");
        QTest::newRow("blanks around =") << QByteArray("[ztcfg]\r\nadmin = x\r\n") << QStringLiteral("") << QStringLiteral("admin")
                                         << QByteArray("[ztcfg]\r\nadmin = x\r\n\r\nadmin=a:b\r\n");
        QTest::newRow("key escaped") << QByteArray("[ztcfg]\r\nadminXb=x\r\n") << QStringLiteral("") << QStringLiteral("admin.b")
                                     << QByteArray("[ztcfg]\r\nadminXb=x\r\n\r\nadmin.b=a:b\r\n");
        QTest::newRow("longer key") << QByteArray("[ztcfg]\r\nadmin_login=x\r\n") << QStringLiteral("") << QStringLiteral("admin")
                                    << QByteArray("[ztcfg]\r\nadmin_login=x\r\n\r\nadmin=a:b\r\n");
        // A key on the first line, or on a last line without a line break, is
        // not found either: it is added once more, and readers take the later line.
        QTest::newRow("last line, no line break") << QByteArray("[ztcfg]\r\ncalc=calc\r\nadmin=old:1") << QStringLiteral("")
                                                  << QStringLiteral("admin")
                                                  << QByteArray("[ztcfg]\r\ncalc=calc\r\nadmin=old:1\r\nadmin=a:b\r\n");
        QTest::newRow("first line") << QByteArray("admin=old:1\r\n[ztcfg]\r\ncalc=calc\r\n") << QStringLiteral("")
                                    << QStringLiteral("admin")
                                    << QByteArray("admin=old:1\r\n[ztcfg]\r\ncalc=calc\r\n\r\nadmin=a:b\r\n");
    }

    void appendsMissingKey()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, comment);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        TestEnv::writeIni(before);
        QVERIFY(edit(comment, key, QStringLiteral("a:b")));
        QCOMPARE(readIni(), after);
        // Reading back through iniValue shows that the added line counts, also where an older
        // "admin=old:1" stands above it.
        QCOMPARE(zt::iniValue(key), QStringLiteral("a:b"));
    }

    // What the editor writes, QSettings reads back as the value given.
    void valueReadsBack_data()
    {
        QTest::addColumn<QString>("value");
        // Four backslashes in the value, eight in the file, four again when read.
        QTest::newRow("backslashes") << QStringLiteral("\\\\server\\share\\zt");
        QTest::newRow("czech") << QString::fromUtf8("Ústí nad Labem");
        QTest::newRow("colon") << QStringLiteral("jan@skola.cz:0A1B2C");
    }

    void valueReadsBack()
    {
        QFETCH(QString, value);
        TestEnv::writeIni("[ztcfg]\r\ncalc=calc\r\nsuppressNetConfig=0\r\nlang=en_US\r\n");
        // The replaced file keeps the access rights of the old one.
        const QFileDevice::Permissions rights = QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(TestEnv::iniPath(), rights));
        QVERIFY(edit(QString(), QStringLiteral("suppressNetConfig"), value));
        // On Unix, permissions() also reports the rights of the current user as ReadUser and
        // WriteUser. They were not in the set given, so they are masked out.
        QCOMPARE(QFile::permissions(TestEnv::iniPath()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), rights);
        QCOMPARE(zt::iniValue(QStringLiteral("suppressNetConfig")), value);
        QCOMPARE(zt::iniValue(QStringLiteral("lang")), QStringLiteral("en_US"));
        // A second edit of the same key finds the line it wrote.
        QVERIFY(edit(QString(), QStringLiteral("suppressNetConfig"), QStringLiteral("1")));
        QCOMPARE(readIni(), QByteArray("[ztcfg]\r\ncalc=calc\r\nsuppressNetConfig=1\r\nlang=en_US\r\n"));
    }

    // Only a prepared editor writes: after a failed setValue the file stays as it is.
    void writeWithoutPreparedText()
    {
        const QByteArray before = "[ztcfg]\r\ncalc=calc\r\n";
        TestEnv::writeIni(before);
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        zt::IniFileEditor e;
        // No setValue came before, so there is no text to write and the call has to return false.
        QVERIFY(!e.writeValue(QStringLiteral("x"), true));
        QCOMPARE(readIni(), before);
    }

    void missingFileIsReportedEvenWhenSilent_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("silent") << true;
        QTest::newRow("not silent") << false;
    }

    void missingFileIsReportedEvenWhenSilent()
    {
        QFETCH(bool, silent);
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        zt::IniFileEditor e;
        // The results tell three cases apart: 0 means ready for writeValue, 1 failed and shown in
        // a box, -1 failed without a box. A missing file gives 1 for both values of silent.
        QCOMPARE(int(e.setValue(QString(), QStringLiteral("x"), silent)), 1);
        QCOMPARE(answerer.titles(), QStringList{QString::fromUtf8("Otevření souboru zt.ini")});
        QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Soubor ../zt.ini neexistuje.")});
        QVERIFY(!QFile::exists(TestEnv::iniPath()));
    }

    void unopenableFile()
    {
        // A folder in the file's place exists but cannot be opened, also for root.
        QVERIFY(QDir().mkpath(TestEnv::iniPath()));
        {
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            zt::IniFileEditor e;
            QCOMPARE(int(e.setValue(QString(), QStringLiteral("x"), true)), -1);
            // Runs the event loop for a moment, so that a box that opens late would still be
            // counted.
            QTest::qWait(50);
            QCOMPARE(answerer.answered() + answerer.unexpected(), 0);
        }
        {
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            zt::IniFileEditor e;
            QCOMPARE(int(e.setValue(QString(), QStringLiteral("x"), false)), 1);
            QCOMPARE(answerer.titles(), QStringList{QString::fromUtf8("Otevření souboru zt.ini")});
            // Only the beginning is compared, since the error text after it depends on the system.
            // If no box came, value(0) gives an empty string instead of reaching past the end of
            // the list.
            QVERIFY(answerer.texts().value(0).startsWith(
                QString::fromUtf8("Soubor ../zt.ini se nepodařilo otevřít. Chyba:\n")));
        }
        QVERIFY(QDir().rmdir(TestEnv::iniPath()));
    }

    void lineBreakInValueRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("silent");
        // Written as it is, this value would add a line "admin=evil:1", a key of its own.
        QTest::newRow("LF, silent") << QStringLiteral("a\nadmin=evil:1") << true;
        QTest::newRow("CR, silent") << QStringLiteral("a\rb") << true;
        QTest::newRow("CR LF, reported") << QStringLiteral("a\r\nb") << false;
    }

    void lineBreakInValueRefused()
    {
        QFETCH(QString, value);
        QFETCH(bool, silent);
        const QByteArray before = "[ztcfg]\r\ncalc=calc\r\n";
        TestEnv::writeIni(before);
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        zt::IniFileEditor e;
        // setValue gets just the key, so it succeeds; the value is first seen by writeValue, which
        // has to refuse it and close the file.
        QCOMPARE(int(e.setValue(QString(), QStringLiteral("calc"), silent)), 0);
        QVERIFY(!e.writeValue(value, silent));
        QVERIFY(!e.isOpen());
        QTest::qWait(50);
        QCOMPARE(answerer.answered(), silent ? 0 : 1);
        if (!silent)
            QCOMPARE(answerer.titles(), QStringList{QString::fromUtf8("Zápis do souboru zt.ini")});
        QCOMPARE(readIni(), before);
    }

    void failedWriteKeepsOldFile_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("silent") << true;
        QTest::newRow("reported") << false;
    }

    void failedWriteKeepsOldFile()
    {
        QFETCH(bool, silent);
        QByteArray before = "[ztcfg]\r\ncalc=calc\r\n";
        // The first two lines take 20 bytes, then come ten lines of 40 and thirty of 41: 1650
        // bytes, far beyond the 256 allowed below, so the new text cannot be written whole.
        for (int i = 0; i < 40; ++i)
            before += "; line " + QByteArray::number(i) + " of comments that must survive\r\n";
        TestEnv::writeIni(before);
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        zt::IniFileEditor e;
        QCOMPARE(int(e.setValue(QString(), QStringLiteral("calc"), silent)), 0);
        bool written;
        {
            // The limit covers the whole process, so it lasts for this one call and is gone before
            // the test logs or reads anything.
            FileSizeLimit limit(256);
            written = e.writeValue(QStringLiteral("kcalc"), silent);
        }
        QVERIFY(!written);
        QVERIFY(!e.isOpen());
        QTest::qWait(50);
        QCOMPARE(answerer.answered(), silent ? 0 : 1);
        if (!silent) {
            QCOMPARE(answerer.titles(), QStringList{QString::fromUtf8("Zápis do souboru zt.ini")});
            QVERIFY(answerer.texts().value(0).startsWith(QString::fromUtf8("Chyba při zápisu do souboru zt.ini:\n")));
        }
        QCOMPARE(readIni(), before);
        // A failed write must not leave a temporary file beside the old one.
        QCOMPARE(leftoverFiles(), QStringList());
    }
};

ZT_TEST_MAIN(TestIniFileEditor)
#include "tst_inifileeditor.moc"

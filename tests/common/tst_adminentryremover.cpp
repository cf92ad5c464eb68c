#include "support/testenv.h"

#include <QDateTime>
#include <QFile>

#include "common/accounts/adminentryremover.h"
#include "platform/elevation.h"

#include <QFile>
#include <QAbstractButton>
#include <QMessageBox>

#include <csignal>
#include <sys/resource.h>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// The administrator check and the removal of the administrator entries from a
// configuration file.
class TestAdminEntryRemover : public QObject {
    Q_OBJECT

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
    }

    struct FileSizeLimit {
        rlimit old {};
        explicit FileSizeLimit(rlim_t bytes)
        {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit lim = old;
            lim.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &lim);
        }
        ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
    };

    // What one message box showed: title, text, buttons; then presses `press`.
    struct BoxRecord {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    static ModalAnswerer::Answer recordAndPress(QList<BoxRecord> *boxes, QMessageBox::StandardButton press)
    {
        return [boxes, press](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                modal->close();
                return;
            }
            boxes->append({box->windowTitle(), box->text(), box->standardButtons()});
            QAbstractButton *b = box->button(boxes->size() == 1 ? press : QMessageBox::Ok);
            if (b)
                b->click();
            else
                box->reject();
        };
    }

private slots:
    void cleanup() { zt::setElevationOverrideForTest(-1); }

    void findsEntries_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<int>("cutPos");
        QTest::addColumn<bool>("withLoginName");

        QTest::newRow("blanks and letter case")
            << QByteArray("[ztcfg]\r\nadmin \t= \tJan@Skola.CZ:ABC\r\nx=1\r\n") << QStringLiteral("jan@skola.cz")
            << true << QByteArray("[ztcfg]\r\n\r\nx=1\r\n") << 9 << false;
        QTest::newRow("with admin_login after")
            << QByteArray("[ztcfg]\nadmin=jan:ABC\nadmin_login = Jan\nx=1\n") << QStringLiteral("jan")
            << true << QByteArray("[ztcfg]\n\n\nx=1\n") << 8 << true;
        QTest::newRow("admin_login before")
            << QByteArray("[ztcfg]\r\nADMIN_LOGIN=Jan\r\nadmin=jan:ABC\r\n") << QStringLiteral("jan")
            << true << QByteArray("[ztcfg]\r\n\r\n\r\n") << 9 << true;
        QTest::newRow("last line without line break")
            << QByteArray("[ztcfg]\r\nx=1\r\nadmin=jan:ABC") << QStringLiteral("jan")
            << true << QByteArray("[ztcfg]\r\nx=1\r\n") << 14 << false;
        QTest::newRow("czech letters, other case")
            << QByteArray("[ztcfg]\nadmin=\xc5\xa0\xc3\xa1rka:X\n") << QString::fromUtf8("šÁrka")
            << true << QByteArray("[ztcfg]\n\n") << 8 << false;
        QTest::newRow("skips the other login first")
            << QByteArray("[ztcfg]\nadmin=eva:1\nadmin=jan:2\n") << QStringLiteral("jan")
            << true << QByteArray("[ztcfg]\nadmin=eva:1\n\n") << 20 << false;
        QTest::newRow("first line of the file")
            << QByteArray("admin=jan:ABC\r\n[ztcfg]\r\n") << QStringLiteral("jan") << false << QByteArray() << 0 << false;
        QTest::newRow("other login")
            << QByteArray("[ztcfg]\r\nadmin=jana:ABC\r\n") << QStringLiteral("jan") << false << QByteArray() << 0 << false;
        QTest::newRow("login without colon")
            << QByteArray("[ztcfg]\r\nadmin=jan\r\n") << QStringLiteral("jan") << false << QByteArray() << 0 << false;
        QTest::newRow("commented")
            << QByteArray("[ztcfg]\r\n;admin=jan:ABC\r\n") << QStringLiteral("jan") << false << QByteArray() << 0 << false;
        QTest::newRow("indented")
            << QByteArray("[ztcfg]\r\n  admin=jan:ABC\r\n") << QStringLiteral("jan") << false << QByteArray() << 0 << false;
        QTest::newRow("only admin_login")
            << QByteArray("[ztcfg]\r\nadmin_login=jan:ABC\r\n") << QStringLiteral("jan") << false << QByteArray() << 0
            << false;
    }

    void findsEntries()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, login);
        QFETCH(bool, open);
        QFETCH(QByteArray, result);
        QFETCH(int, cutPos);
        QFETCH(bool, withLoginName);
        const QString path = TestEnv::freshDir(QStringLiteral("find")) + QStringLiteral("/zt.ini");
        writeFile(path, content);

        zt::AdminEntryRemover r(path, login);
        QCOMPARE(r.isOpen(), open);
        if (open) {
            QCOMPARE(r.newContent(), result);
            QCOMPARE(r.firstChangedByte(), cutPos);
            QCOMPARE(r.removesLoginName(), withLoginName);
            QVERIFY(r.removeEntries(nullptr));
            QVERIFY(!r.isOpen());
            QCOMPARE(readFile(path), result);
            // Nothing before the first changed byte differs.
            QCOMPARE(readFile(path).left(cutPos), content.left(cutPos));
        } else {
            QVERIFY(!r.removeEntries(nullptr));
            QCOMPARE(readFile(path), content);
        }
    }

    void refusesLargeAndMissingFiles()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("large"));
        QByteArray content = "[ztcfg]\nadmin=jan:ABC\n";
        content += QByteArray(int(zt::AdminEntryRemover::maxFileSize) + 1 - content.size(), ';');
        writeFile(dir + QStringLiteral("/zt.ini"), content);
        {
            zt::AdminEntryRemover r(dir + QStringLiteral("/zt.ini"), QStringLiteral("jan"));
            QVERIFY(!r.isOpen());
        }
        QCOMPARE(readFile(dir + QStringLiteral("/zt.ini")).size(), content.size());

        // Exactly at the limit the file is still handled.
        content.chop(1);
        writeFile(dir + QStringLiteral("/zt.ini"), content);
        zt::AdminEntryRemover atLimit(dir + QStringLiteral("/zt.ini"), QStringLiteral("jan"));
        QVERIFY(atLimit.isOpen());

        zt::AdminEntryRemover missing(dir + QStringLiteral("/none.ini"), QStringLiteral("jan"));
        QVERIFY(!missing.isOpen());
    }

    void failedWriteKeepsFile()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("fail")) + QStringLiteral("/zt.ini");
        QByteArray content = "[ztcfg]\nadmin=jan:ABC\n" + QByteArray(600, ';') + "\n";
        writeFile(path, content);
        zt::AdminEntryRemover r(path, QStringLiteral("jan"));
        QVERIFY(r.isOpen());
        QList<BoxRecord> boxes;
        ModalAnswerer answerer(recordAndPress(&boxes, QMessageBox::Ok));
        bool ok;
        {
            FileSizeLimit limit(100);
            ok = r.removeEntries(nullptr);
        }
        QVERIFY(!ok);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0).title, QStringLiteral("Chyba"));
        QCOMPARE(boxes.at(0).text, QString::fromUtf8("Při zápisu do souboru %1 došlo k chybě.").arg(path));
        QCOMPARE(readFile(path), content);
    }

    void reportsNotAdministrator_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<int>("elevated");
        QTest::addColumn<int>("press");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("doneText");
        QTest::addColumn<QByteArray>("iniAfter");

        const QByteArray withName = "[ztcfg]\r\ncalc=calc\r\nadmin=Jan@Skola.cz:ABC\r\nadmin_login=Jan\r\n";
        const QByteArray withoutName = "[ztcfg]\r\nadmin=jan@skola.cz:ABC\r\ncalc=calc\r\n";
        const QString notAdminIni = QString::fromUtf8("V konfiguračním souboru zt.ini uvedený admin není administrátor.<br><br>");
        const int ok = QMessageBox::Ok;
        const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;

        QTest::newRow("other user, elevated")
            << withName << QStringLiteral("eva@skola.cz") << QString::fromUtf8("Eva Malá") << 1 << ok
            << QString::fromUtf8("Uživatel Eva Malá není administrátor.") << ok << QString() << withName;
        QTest::newRow("other user without display name")
            << withName << QStringLiteral("eva@skola.cz") << QString() << 0 << ok
            << QString::fromUtf8("Uživatel eva@skola.cz není administrátor.") << ok << QString() << withName;
        QTest::newRow("zt.ini admin, not elevated")
            << withName << QStringLiteral("jan@skola.cz") << QStringLiteral("Jan") << 0 << ok
            << notAdminIni + QString::fromUtf8("<a href=\"%1\">Spusťte aplikaci jako správce</a> a akci zopakujte.")
                                 .arg(zt::runAsAdministratorHelpUrl())
            << ok << QString() << withName;
        QTest::newRow("zt.ini admin, elevated, removed with name")
            << withName << QStringLiteral("JAN@skola.cz") << QStringLiteral("Jan") << 1 << ok
            << notAdminIni + QString::fromUtf8("Z konfiguračního souboru zt.ini budou odstraněny záznamy "
                                               "admin=Jan@Skola.cz:... a admin_login=...")
            << okCancel
            << QString::fromUtf8("Záznamy admin=Jan@Skola.cz:... a admin_login=... byly z konfiguračního souboru "
                                 "zt.ini odstraněny.\n\nSpusťte, prosím, aplikaci znovu.")
            << QByteArray("[ztcfg]\r\ncalc=calc\r\n\r\n\r\n");
        QTest::newRow("zt.ini admin, elevated, removed")
            << withoutName << QStringLiteral("jan@skola.cz") << QString() << 1 << ok
            << notAdminIni + QString::fromUtf8("Z konfiguračního souboru zt.ini bude odstraněn záznam "
                                               "admin=jan@skola.cz:...")
            << okCancel
            << QString::fromUtf8("Záznam admin=jan@skola.cz:... byl z konfiguračního souboru zt.ini odstraněn."
                                 "\n\nSpusťte, prosím, aplikaci znovu.")
            << QByteArray("[ztcfg]\r\n\r\ncalc=calc\r\n");
        QTest::newRow("zt.ini admin, elevated, cancelled")
            << withoutName << QStringLiteral("jan@skola.cz") << QString() << 1 << int(QMessageBox::Cancel)
            << notAdminIni + QString::fromUtf8("Z konfiguračního souboru zt.ini bude odstraněn záznam "
                                               "admin=jan@skola.cz:...")
            << okCancel << QString() << withoutName;
        // QSettings finds an indented entry, the byte editor does not.
        QTest::newRow("zt.ini admin, elevated, not removable")
            << QByteArray("[ztcfg]\r\n  admin=jan:ABC\r\n") << QStringLiteral("jan") << QString() << 1 << ok
            << notAdminIni + QString::fromUtf8("Odstraňte z konfiguračního souboru zt.ini záznam admin=jan:... "
                                               "a spusťte aplikaci znovu.")
            << ok << QString() << QByteArray("[ztcfg]\r\n  admin=jan:ABC\r\n");
        QTest::newRow("admin without password is no match")
            << QByteArray("[ztcfg]\r\nadmin=jan\r\n") << QStringLiteral("jan") << QString() << 1 << ok
            << QString::fromUtf8("Uživatel jan není administrátor.") << ok << QString()
            << QByteArray("[ztcfg]\r\nadmin=jan\r\n");
    }

    void reportsNotAdministrator()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, login);
        QFETCH(QString, displayName);
        QFETCH(int, elevated);
        QFETCH(int, press);
        QFETCH(QString, text);
        QFETCH(int, buttons);
        QFETCH(QString, doneText);
        QFETCH(QByteArray, iniAfter);
        TestEnv::writeIni(ini);
        zt::setElevationOverrideForTest(elevated);

        QList<BoxRecord> boxes;
        ModalAnswerer answerer(recordAndPress(&boxes, QMessageBox::StandardButton(press)));
        answerer.setRepeat(true);
        zt::reportNotAdministrator(nullptr, login, displayName);

        QVERIFY(boxes.size() >= 1);
        QCOMPARE(boxes.at(0).title, QStringLiteral("Neplatný admin"));
        QCOMPARE(boxes.at(0).text, text);
        QCOMPARE(int(boxes.at(0).buttons), buttons);
        if (doneText.isEmpty()) {
            QCOMPARE(boxes.size(), 1);
        } else {
            QCOMPARE(boxes.size(), 2);
            QCOMPARE(boxes.at(1).title, QString::fromUtf8("Konfigurační soubor změněn"));
            QCOMPARE(boxes.at(1).text, doneText);
        }
        QCOMPARE(readFile(TestEnv::iniPath()), iniAfter);
    }
};

ZT_TEST_MAIN(TestAdminEntryRemover)
#include "tst_adminentryremover.moc"

// The table of zt.ini's keys against the code and the default zt.ini: every
// key a source of the program reads (by its name, or through one of the
// readers that take a name) is in the table, every key of the table stands
// in resources/ini/zt.ini with its default on a commented line, the switches
// zt.ini may give have the defaults the preferences use, and the default file
// parses and gives the same values as the built-in configuration.

#include "support/testenv.h"

#include "config/iniconfig.h"
#include "config/inikeys.h"
#include "config/prefs.h"
#include "config/proxysettings.h"
#include "common/files/zipfiles.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>

using zt::test::TestEnv;

namespace {

QString inikeysSourceDir()
{
    return qEnvironmentVariable("ZT_SOURCE_DIR");
}

QByteArray inikeysRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's sources (not the tests', not a build's).
QStringList inikeysSources()
{
    const QString root = inikeysSourceDir();
    QStringList files;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString top = path.mid(root.size() + 1).section(QLatin1Char('/'), 0, 0);
        if (top == QLatin1String("tests") || top.startsWith(QLatin1String("build")) || top.startsWith(QLatin1Char('.')))
            continue;
        files << path;
    }
    return files;
}

// The files whose readers take a key through a variable: the readers below
// give their keys by name at their callers.
const QStringList inikeysIndirectReaders = {
    QStringLiteral("config/iniconfig.cpp"),      QStringLiteral("config/inikeys.cpp"),
    QStringLiteral("config/prefs.cpp"),          QStringLiteral("config/proxysettings.cpp"),
    QStringLiteral("update/updateaddresses.cpp"), QStringLiteral("common/paths/documentpaths.cpp"),
    QStringLiteral("common/files/zipfiles.cpp"),
};

} // namespace

class TestIniKeys : public QObject {
    Q_OBJECT

    QSet<QString> tableKeys() const
    {
        QSet<QString> keys;
        for (const zt::IniKey &entry : zt::iniKeys())
            keys << QString::fromLatin1(entry.key);
        return keys;
    }

    // The keys of zt.ini the code reads: by name, through the readers that
    // take a name, the proxy password's key and the switches of the preferences.
    QMap<QString, QString> keysReadByTheCode(QStringList *unnamed) const
    {
        static const QRegularExpression named(QStringLiteral(
            "\\b(?:iniValue|iniValueOrDefault|iniDefault|iniDefaultInt|readTextPreference|resolveEnvFolder|"
            "iniconfigBoundedInt)\\(\\s*(?:QStringLiteral|QLatin1String)\\(\"([A-Za-z0-9_]+)\"\\)"
            "|\\biniStoreValue\\([^,;]+,\\s*QStringLiteral\\(\"([A-Za-z0-9_]+)\"\\)"
            "|\\b(?:updateaddressesHost|zipfilesIniNumber|prefsUserThenIniInt)\\(\"([A-Za-z0-9_]+)\""));
        static const QRegularExpression anyRead(QStringLiteral("\\b(iniValue|iniValueOrDefault|iniStoreValue)\\("));
        QMap<QString, QString> keys; // key -> the first file reading it
        const QString root = inikeysSourceDir();
        for (const QString &path : inikeysSources()) {
            const QString rel = path.mid(root.size() + 1);
            const QString text = QString::fromUtf8(inikeysRead(path));
            QRegularExpressionMatchIterator it = named.globalMatch(text);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const QString key = !m.captured(1).isEmpty() ? m.captured(1)
                                    : !m.captured(2).isEmpty() ? m.captured(2) : m.captured(3);
                if (!keys.contains(key))
                    keys.insert(key, rel);
            }
            // A read whose key is no literal: only the readers listed above.
            if (!inikeysIndirectReaders.contains(rel) && !rel.endsWith(QLatin1String(".h"))) {
                QRegularExpressionMatchIterator reads = anyRead.globalMatch(text);
                while (reads.hasNext()) {
                    const QRegularExpressionMatch m = reads.next();
                    const QString call = text.mid(m.capturedStart(), 120);
                    if (!named.match(call).hasMatch() || named.match(call).capturedStart() != 0)
                        *unnamed << rel + QStringLiteral(": ") + call.section(QLatin1Char('\n'), 0, 0);
                }
            }
        }
        keys.insert(zt::proxyPasswordKey(), QStringLiteral("config/proxysettings.cpp"));
        zt::Prefs &prefs = zt::prefs();
        for (int n = 0; n < zt::PrefFlagCount; ++n)
            if (prefs.flagLocked.test(n) || prefs.flagFromIni.test(n))
                for (const QString &name : prefs.flagKeys[n].split(QLatin1Char(',')))
                    keys.insert(name, QStringLiteral("config/prefs.cpp"));
        return keys;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!inikeysSourceDir().isEmpty(), "ZT_SOURCE_DIR is not set");
        TestEnv::removeIni();
        zt::prefs().load();
    }

    void everyKeyTheCodeReadsIsInTheTable()
    {
        QStringList unnamed;
        const QMap<QString, QString> read = keysReadByTheCode(&unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("keys read through a variable (name them, or list "
                                                             "the reader in this test):\n")
                                               + unnamed.join(QLatin1Char('\n'))));
        // The scan finds what it should: a few keys read in different ways.
        for (const char *known : {"serviceHost", "zipMaxRatio", "updateHost", "homeEnvVar", "autoSavePeriod",
                                  "proxyPasswd", "tabletOpt", "proxyHost", "scriptRunTime"})
            QVERIFY2(read.contains(QLatin1String(known)), known);
        const QSet<QString> table = tableKeys();
        QStringList missing;
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            if (!table.contains(it.key()))
                missing << it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("read but not in config/inikeys.cpp: ")
                                               + missing.join(QStringLiteral(", "))));
        QCOMPARE(table.size(), zt::iniKeys().size());
    }

    void theDefaultIniListsEveryKeyWithItsDefault()
    {
        const QString text =
            QString::fromUtf8(inikeysRead(inikeysSourceDir() + QStringLiteral("/resources/ini/zt.ini")));
        QVERIFY(!text.isEmpty());
        const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r?\\n")));
        QStringList wrong;
        for (const zt::IniKey &entry : zt::iniKeys()) {
            const QString key = QString::fromLatin1(entry.key);
            const QString expected = QLatin1Char(';') + key + QLatin1Char('=')
                                     + (entry.secret ? QString() : QString::fromUtf8(entry.defaultValue));
            // The first block of the file gives examples of some keys; the
            // line that counts is the one with its meaning on the line above.
            int at = lines.indexOf(expected);
            if (at < 0) {
                wrong << key + QStringLiteral(": no line \"") + expected + QLatin1Char('"');
                continue;
            }
            const auto meaningAbove = [&](int line) {
                return line > 0 && lines.at(line - 1).startsWith(QStringLiteral("; "))
                       && lines.at(line - 1).contains(QString::fromUtf8(entry.meaning));
            };
            while (at >= 0 && !meaningAbove(at))
                at = lines.indexOf(expected, at + 1);
            if (at < 0)
                wrong << key + QStringLiteral(": no meaning above its line");
            QVERIFY2(QString::fromUtf8(entry.meaning).size() < 110, entry.key);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The default text opens with the installer's lines, each on its line
    // (line 3 names this platform's calculator), every line ending in CR LF.
    void theDefaultIniOpensWithTheInstallersLines_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        const QList<QPair<int, const char *>> rows = {
            {1, "[ztcfg]"}, {2, ";mswin utils configuration"}, {3, "calc=galculator"},
            {7, "clock=utils/cas/cas.bat"}, {8, ""}, {9, ";linux utils configuration"}, {14, ";clock=xclock"},
            {16, "; enable QML dialogs"}, {17, ";enableQML=1"}, {19, "; search page"},
            {22, "; FAQ page"}, {25, "; navig. panel styles"}, {26, "npBtnBgCol=#6CB538"},
            {31, "; proxy with basic authentication default setup"}, {36, ";proxyPasswd=xx"},
            {52, ";debugFile=debug.log"}, {58, ";suppressNetConfig=1"}, {82, ";cacheEnvVar=X:/video_cache"},
            {85, ";lang=en_US"}, {86, ""}, {87, ""}, {88, "; LDAP - attribute contains user login to ZT, default \"mail\""},
            {95, ";ldapUsersFilter=\"(&(objectclass=user)(objectcategory=person))\""},
            {98, ";ldapHost=127.0.0.1"}, {102, ""}, {103, ""},
            {104, "; admin account (record below is inserted by setup)"},
            {105, ";admin=login_email:encrypted_password"}};
        for (const auto &row : rows)
            QTest::newRow(qPrintable(QString::number(row.first))) << row.first << QString::fromLatin1(row.second);
    }

    void theDefaultIniOpensWithTheInstallersLines()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        const QByteArray file = inikeysRead(inikeysSourceDir() + QStringLiteral("/resources/ini/zt.ini"));
        QVERIFY(file.endsWith("\r\n"));
        QCOMPARE(file.count("\r\n"), file.count('\n'));
        const QList<QByteArray> lines = file.split('\n');
        QVERIFY(lines.size() > line);
        QCOMPARE(QString::fromLatin1(lines.at(line - 1)), text + QLatin1Char('\r'));
    }

    // The switches zt.ini may give, and the limits, default as their readers do.
    void theTableHoldsTheReadersDefaults()
    {
        zt::Prefs &prefs = zt::prefs();
        for (int n = 0; n < zt::PrefFlagCount; ++n) {
            if (!prefs.flagLocked.test(n) && !prefs.flagFromIni.test(n))
                continue;
            const QString key = prefs.flagKeys[n].section(QLatin1Char(','), 0, 0);
            QCOMPARE(zt::iniDefault(key), prefs.flagDefaults.test(n) ? QStringLiteral("1") : QStringLiteral("0"));
        }
        const zt::ZipLimits limits;
        QCOMPARE(limits.maxTotalBytes, qint64(4096) << 20);
        QCOMPARE(limits.maxRatio, qint64(200));
        QCOMPARE(zt::iniDefault(QStringLiteral("noSuchKey")), QString());
    }

    void theDefaultIniParsesAndGivesTheBuiltInValues()
    {
        const QByteArray file = inikeysRead(inikeysSourceDir() + QStringLiteral("/resources/ini/zt.ini"));
        TestEnv::writeIni(file);
        {
            QSettings ini(TestEnv::iniPath(), QSettings::IniFormat);
            zt::prepareIniStore(ini);
            QCOMPARE(ini.status(), QSettings::NoError);
        }
        QMap<QString, QString> fromFile;
        for (const zt::IniKey &entry : zt::iniKeys())
            fromFile.insert(QLatin1String(entry.key), zt::iniValueOrDefault(QLatin1String(entry.key)));
        const QString site = zt::productWebSite();
        const QString faq = zt::faqPageUrl();
        zt::resetIniCachesForTest();
        const int runTime = zt::scriptRunTimeMs();
        TestEnv::removeIni();
        zt::resetIniCachesForTest();
        for (const zt::IniKey &entry : zt::iniKeys())
            QCOMPARE(zt::iniValueOrDefault(QLatin1String(entry.key)), fromFile.value(QLatin1String(entry.key)));
        QCOMPARE(zt::productWebSite(), site);
        QCOMPARE(zt::faqPageUrl(), faq);
        QCOMPARE(zt::scriptRunTimeMs(), runTime);
        // And the commented lines are the defaults: a zt.ini with none of them
        // gives the same values.
        TestEnv::writeIni("[ztcfg]\r\ncalc=galculator\r\nvkeyb=utils/osk/osk.bat\r\n"
                          "search=https://www.harbek.cz/quorvane/hledani\r\n"
                          "faq=https://www.harbek.cz/quorvane/podpora\r\nnpBtnBgCol=#6CB538\r\n"
                          "ruller=utils/pravitko/pravitko.exe\r\ndice=utils/kostka/kostka.exe\r\n"
                          "clock=utils/cas/cas.bat\r\n");
        zt::resetIniCachesForTest();
        for (const zt::IniKey &entry : zt::iniKeys())
            QCOMPARE(zt::iniValueOrDefault(QLatin1String(entry.key)), fromFile.value(QLatin1String(entry.key)));
        QCOMPARE(zt::productWebSite(), zt::iniDefault(QStringLiteral("webSite")));
        QCOMPARE(zt::scriptRunTimeMs(), 5000);
        TestEnv::removeIni();
    }
};

ZT_TEST_MAIN(TestIniKeys)
#include "tst_inikeys.moc"

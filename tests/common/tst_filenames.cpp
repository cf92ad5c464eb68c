#include "support/testenv.h"

#include "common/files/filenames.h"
#include "common/paths/cancelfilesfiledownload.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

class TestFileNames : public QObject {
    Q_OBJECT

    static void touch(const QString &path, const QByteArray &bytes = "x")
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void cp852Decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("O double acute") << QByteArray("\x8A") << QStringLiteral("Ő");
        QTest::newRow("a acute") << QByteArray("\xA0") << QStringLiteral("á");
        QTest::newRow("czech word") << QByteArray("\xA6lu\x9Cou\x9A") << QStringLiteral("ŽluťouÜ");
        QTest::newRow("ascii") << QByteArray("a/b.txt") << QStringLiteral("a/b.txt");
        QTest::newRow("box and nbsp") << QByteArray("\xC4\xFF") << QStringLiteral("\u2500\u00A0");
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void cp852Decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(zt::fromCp852(bytes.constData()), text);
    }

    void cp852Encoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("O double acute") << QStringLiteral("Ő") << QByteArray("\x8A", 2);
        QTest::newRow("euro") << QStringLiteral("€") << QByteArray("_", 2);
        QTest::newRow("czech") << QStringLiteral("kůň ř") << QByteArray("k\x85\xE5 \xFD", 6);
        QTest::newRow("empty") << QString() << QByteArray("", 1);
    }

    void cp852Encoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QByteArray got = zt::toCp852(text);
        QCOMPARE(got, bytes);
        QCOMPARE(got.at(got.size() - 1), '\0');
    }

    void cp852RoundTripsEveryByte()
    {
        QByteArray all;
        for (int b = 1; b < 256; ++b)
            all.append(char(b));
        const QString text = zt::fromCp852(all.constData());
        QCOMPARE(text.size(), 255);
        QCOMPARE(zt::toCp852(text), all + QByteArray(1, '\0'));
    }

    void pngName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("png");
        QTest::newRow("jpeg") << "a.jpeg" << "a.png";
        QTest::newRow("Gif") << "b.Gif" << "b.png";
        QTest::newRow("PNG stays") << "c.PNG" << "c.PNG";
        QTest::newRow("tif appended") << "d.tif" << "d.tif.png";
        QTest::newRow("no suffix") << "e" << "e.png";
        QTest::newRow("bmp in folder") << "/x/y.BMP" << "/x/y.png";
        QTest::newRow("jpg") << "f.jpg" << "f.png";
    }

    void pngName()
    {
        QFETCH(QString, path);
        QFETCH(QString, png);
        QCOMPARE(zt::pngFileName(path), png);
    }

    void numberedName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("next");
        QTest::newRow("plain") << "C:/d/x.png" << "C:/d/x-0000.png";
        QTest::newRow("first number") << "C:/d/x-0000.png" << "C:/d/x-0001.png";
        QTest::newRow("last number") << "C:/d/x-9999.png" << "C:/d/x-9999-0000.png";
        QTest::newRow("two digits") << "C:/d/ab-12.png" << "C:/d/ab-12-0000.png";
        QTest::newRow("no suffix") << "/d/notes" << "/d/notes-0000";
        QTest::newRow("no suffix numbered") << "/d/notes-0041" << "/d/notes-0042";
        QTest::newRow("five characters") << "/d/-0001.png" << "/d/-0001-0000.png";
        QTest::newRow("carry") << "/d/p-0099.jpg" << "/d/p-0100.jpg";
        QTest::newRow("two dots") << "/d/a.tar.gz" << "/d/a.tar-0000.gz";
    }

    void numberedName()
    {
        QFETCH(QString, path);
        QFETCH(QString, next);
        QCOMPARE(zt::nextNumberedFileName(path), next);
    }

    void uniquePathSkipsTakenNames_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unique");
        QTest::newRow("free plain name still numbered") << QStringList() << "x.png" << "x-0000.png";
        QTest::newRow("0000 and 0001 taken") << QStringList{"x-0000.png", "x-0001.png"} << "x.png"
                                             << "x-0002.png";
        QTest::newRow("from a numbered name") << QStringList{"x-0004.png"} << "x-0003.png" << "x-0005.png";
        QTest::newRow("folder takes the name") << QStringList{"dir:x-0000"} << "x" << "x-0001";
        QTest::newRow("after the last number") << QStringList() << "x-9999.png" << "x-9999-0000.png";
    }

    void uniquePathSkipsTakenNames()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, name);
        QFETCH(QString, unique);
        const QString dir = TestEnv::freshDir(QStringLiteral("unique"));
        for (const QString &t : taken) {
            if (t.startsWith(QLatin1String("dir:")))
                QVERIFY(QDir(dir).mkdir(t.mid(4)));
            else
                touch(dir + QLatin1Char('/') + t);
        }
        QCOMPARE(zt::uniqueFilePath(dir + QLatin1Char('/') + name), dir + QLatin1Char('/') + unique);
    }

    void danglingLinkCountsAsTaken()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("unique-link"));
        QVERIFY(QFile::link(dir + QStringLiteral("/nowhere"), dir + QStringLiteral("/x-0000.png")));
        QCOMPARE(zt::uniqueFilePath(dir + QStringLiteral("/x.png")), dir + QStringLiteral("/x-0001.png"));
    }

    void platformSeparators()
    {
        QCOMPARE(zt::toPlatformSeparators(QStringLiteral("images\\user_images\\a.png")),
                 QStringLiteral("images/user_images/a.png"));
    }

    void removesReadOnlyFile()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("forced"));
        const QString path = dir + QStringLiteral("/ro.txt");
        touch(path);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QFile f(path);
        QVERIFY(zt::removeFileForced(f));
        QVERIFY(!QFile::exists(path));
    }

    void failedRemovalRestoresPermissions()
    {
        // A folder that holds something cannot be removed as a file; the retry must
        // not leave it with write permission alone.
        const QString dir = TestEnv::freshDir(QStringLiteral("forced-fail"));
        const QString busy = dir + QStringLiteral("/busy");
        QVERIFY(QDir().mkpath(busy + QStringLiteral("/inner")));
        const QFileDevice::Permissions before = QFile::permissions(busy);
        QFile f(busy);
        QVERIFY(!zt::removeFileForced(f));
        QCOMPARE(QFile::permissions(busy), before);

        // Nothing below a regular file can be reached.
        touch(dir + QStringLiteral("/plain"));
        QFile below(dir + QStringLiteral("/plain/inner"));
        QVERIFY(!zt::removeFileForced(below));
    }

    void askAndDeleteMissingFileAsksNothing()
    {
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok), 500);
        QVERIFY(zt::askAndDeleteFile(TestEnv::freshDir(QStringLiteral("ask-none")) + QStringLiteral("/no.txt"),
                                     nullptr));
        QCOMPARE(answerer.answered(), 0);
    }

    void askAndDeleteFollowsTheAnswer_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("result");
        QTest::newRow("ok deletes") << int(QMessageBox::Ok) << true;
        QTest::newRow("cancel keeps") << int(QMessageBox::Cancel) << false;
    }

    void askAndDeleteFollowsTheAnswer()
    {
        QFETCH(int, button);
        QFETCH(bool, result);
        const QString path = TestEnv::freshDir(QStringLiteral("ask")) + QStringLiteral("/doc.files");
        touch(path);
        QStringList stopped;
        zt::setFilesFileDownloadStopper([&stopped](const QString &p) { stopped << p; });
        ModalAnswerer answerer(zt::test::clickButton(button));
        QCOMPARE(zt::askAndDeleteFile(path, nullptr), result);
        zt::setFilesFileDownloadStopper(nullptr);
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Smazání souboru")});
        QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Soubor \"%1\" bude smazán.").arg(path)});
        QCOMPARE(QFile::exists(path), !result);
        QCOMPARE(stopped, result ? QStringList{path} : QStringList());
    }

    void askAndDeleteReportsFailure()
    {
        // An existing name that cannot be removed: a folder that holds something.
        const QString dir = TestEnv::freshDir(QStringLiteral("ask-fail"));
        const QString path = dir + QStringLiteral("/busy");
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inner")));
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        answerer.setRepeat(true);
        QVERIFY(!zt::askAndDeleteFile(path, nullptr));
        QCOMPARE(answerer.titles(), (QStringList{QStringLiteral("Smazání souboru"), QStringLiteral("Smazání souboru")}));
        QCOMPARE(answerer.texts().value(1), QStringLiteral("Soubor \"%1\" se nepodařilo smazat.").arg(path));
        QVERIFY(QFileInfo::exists(path + QStringLiteral("/inner")));
    }
};

ZT_TEST_MAIN(TestFileNames)
#include "tst_filenames.moc"

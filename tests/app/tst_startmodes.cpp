// The command line of zt3: the mode from the first argument, the option pairs of
// a normal start and the words of updater mode.

#include "app/startmodes.h"
#include "support/testenv.h"

#include <QApplication>

using zt::StartArguments;

// QtTest keeps column values in QVariant, so the enum has to be a known metatype before addColumn
// and QFETCH are instantiated with it below. The macro has to stand at global scope.
Q_DECLARE_METATYPE(zt::StartMode)

class TestStartModes : public QObject {
    Q_OBJECT

    static QList<QByteArray> argv(const QStringList &words)
    {
        // The program name takes index 0, as in a real argv, so the first entry of words lands
        // where the parser looks for the mode.
        QList<QByteArray> list{QByteArrayLiteral("zt3")};
        for (const QString &word : words)
            list << word.toUtf8();
        return list;
    }

private slots:
    void tokenIsThirtyTwoLettersAndDigits()
    {
        const QByteArray token = zt::updaterModeToken();
        QCOMPARE(token.size(), 32);
        // isLetterOrNumber also accepts accented Latin letters, so the second condition holds the
        // token to plain ASCII. The token is passed on the command line and compared there as
        // text.
        for (char c : token)
            QVERIFY2(QChar(c).isLetterOrNumber() && uchar(c) < 128, token.constData());
    }

    // Each row streams its values in the order of the columns. The plain "" literals are stored as
    // QString, which is what the document and page columns expect.
    void modes_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<zt::StartMode>("mode");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("fullScreen");

        const QString token = QString::fromLatin1(zt::updaterModeToken());
        QTest::newRow("no argument") << QStringList() << zt::StartNormal << "" << "" << false;
        QTest::newRow("unknown first word") << QStringList{"hello"} << zt::StartNormal << "" << "" << false;
        QTest::newRow("mode word in another case")
            << QStringList{"-Updated"} << zt::StartNormal << "" << "" << false;
        // The token has to match as a whole word; a longer word that starts with it falls back to
        // a normal start.
        QTest::newRow("token with a tail is no token")
            << QStringList{token + "x"} << zt::StartNormal << "" << "" << false;
        QTest::newRow("-updated ignores the rest")
            << QStringList{"-updated", "-d", "doc.zt"} << zt::StartUpdated << "" << "" << false;
        QTest::newRow("-updatedBySetup") << QStringList{"-updatedBySetup", "-d", "doc.zt"}
                                         << zt::StartUpdatedBySetup << "" << "" << false;
        // Unlike the two mode words above, this one goes on to read the option pairs, so doc.zt
        // arrives as the document.
        QTest::newRow("-updatedBySetup_Run reads the pairs")
            << QStringList{"-updatedBySetup_Run", "-d", "doc.zt"} << zt::StartNormalAfterSetupUpdate << "doc.zt"
            << "" << false;
        QTest::newRow("token") << QStringList{token} << zt::StartUpdater << "" << "" << false;
        QTest::newRow("document and page")
            << QStringList{"-d", "doc.zt", "-p", "3"} << zt::StartNormal << "doc.zt" << "3" << false;
        // A word that is no option is passed over alone, not together with its successor. After x
        // the parser stands on -d and still takes doc.zt.
        QTest::newRow("unknown word before a pair is skipped")
            << QStringList{"x", "-d", "doc.zt"} << zt::StartNormal << "doc.zt" << "" << false;
        QTest::newRow("-d as the last argument is ignored")
            << QStringList{"-p", "2", "-d"} << zt::StartNormal << "" << "2" << false;
        // -d takes the next word unseen, so the document is "-p". The 7 is then left without an
        // option and is skipped, which is why the page stays empty.
        QTest::newRow("a value is taken even when it looks like an option")
            << QStringList{"-d", "-p", "7"} << zt::StartNormal << "-p" << "" << false;
        QTest::newRow("a later repetition wins")
            << QStringList{"-d", "a.zt", "-d", "b.zt"} << zt::StartNormal << "b.zt" << "" << false;
        QTest::newRow("screen mode f is full screen")
            << QStringList{"-s", "f"} << zt::StartNormal << "" << "" << true;
        // The screen mode is compared exactly and with case: F and full both count as not asked
        // for.
        QTest::newRow("screen mode F is maximised")
            << QStringList{"-s", "F"} << zt::StartNormal << "" << "" << false;
        QTest::newRow("screen mode full is maximised")
            << QStringList{"-s", "full"} << zt::StartNormal << "" << "" << false;
    }

    void modes()
    {
        QFETCH(QStringList, words);
        QFETCH(zt::StartMode, mode);
        QFETCH(QString, document);
        QFETCH(QString, page);
        QFETCH(bool, fullScreen);
        const StartArguments a = zt::parseStartArguments(argv(words));
        QCOMPARE(a.mode, mode);
        QCOMPARE(a.documentPath, document);
        QCOMPARE(a.pageText, page);
        QCOMPARE(a.fullScreenAsked(), fullScreen);
    }

    // These values have no column in modes(). The expectations show them coming through unchanged,
    // with upper and lower case kept in AbC9.
    void otherPairs()
    {
        const StartArguments a = zt::parseStartArguments(
            argv({"-ps", "AbC9", "-r", "segkey", "-server", "srvkey", "-s", "f"}));
        QCOMPARE(a.handOverText, QStringLiteral("AbC9"));
        QCOMPARE(a.handOverKey, QStringLiteral("segkey"));
        QCOMPARE(a.serverKey, QStringLiteral("srvkey"));
        QCOMPARE(a.screenMode, QStringLiteral("f"));
    }

    void updaterWords_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("ignorePref");
        QTest::addColumn<bool>("createService");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("none") << QStringList() << false << false << false;
        QTest::newRow("both") << QStringList{"ignorePref", "createService"} << true << true << false;
        QTest::newRow("both reversed") << QStringList{"createService", "ignorePref"} << true << true << false;
        // The two rows with bogus fit a reading from the last word to the first that stops at an
        // unknown one. Here bogus is met first, so createService is not reached and stays false;
        // in the next row createService is read before bogus ends the loop, so it is true.
        QTest::newRow("unknown word ends it")
            << QStringList{"createService", "bogus"} << false << false << true;
        QTest::newRow("unknown word before a known one")
            << QStringList{"bogus", "createService"} << false << true << true;
    }

    void updaterWords()
    {
        QFETCH(QStringList, words);
        QFETCH(bool, ignorePref);
        QFETCH(bool, createService);
        QFETCH(bool, unknown);
        // The token goes in front of the row's words, since only the first argument selects
        // updater mode.
        QStringList all{QString::fromLatin1(zt::updaterModeToken())};
        all += words;
        const StartArguments a = zt::parseStartArguments(argv(all));
        QCOMPARE(a.mode, zt::StartUpdater);
        QCOMPARE(a.unknownUpdaterWord, unknown);
        // With an unknown word ignorePref is not compared. createService is, because its value
        // shows how far the parser came before it stopped.
        if (!unknown) {
            QCOMPARE(a.ignorePref, ignorePref);
            QCOMPARE(a.createService, createService);
        } else {
            QCOMPARE(a.createService, createService);
        }
        // Updater mode reads no option pairs.
        QVERIFY(a.documentPath.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
ZT_TEST_MAIN(TestStartModes)
#include "tst_startmodes.moc"

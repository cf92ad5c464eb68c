// Choosing the file of an external-application item: a file of the document's
// "ext" folder is named by its place there without a question; one from
// elsewhere is copied into "ext/user_ext" under a safe, unique name, or named by
// its own path when the copy is declined; cancelling either dialog copies
// nothing; the file dialog opens where the last pick lay.

#include "common/paths/documentpaths.h"
#include "dialogs/extappfile.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

using zt::ExtAppFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// How the confirmation is answered.
enum ExtappfileConfirm { ConfirmCopy, ConfirmNoCopy, ConfirmCancel };

QByteArray extappfileRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void extappfileWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestExtAppFile : public QObject {
    Q_OBJECT

    QString document;
    QString outside;
    // What the dialogs showed: the file dialog's folder, the confirmation's path.
    QStringList folders;
    QStringList shownPaths;

    // Picks the file (empty: cancels the file dialog) and answers the confirmation.
    QString choose(const QString &file, ExtappfileConfirm confirm, int *dialogs = nullptr)
    {
        ModalAnswerer answers([&](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                folders << files->directory().absolutePath();
                QCOMPARE(files->windowTitle(), QStringLiteral("Zvol soubor"));
                if (file.isEmpty())
                    files->reject();
                else
                    zt::test::chooseFile(files, file);
                return;
            }
            if (auto *dialog = qobject_cast<ExtAppFile *>(modal)) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Soubor spouštěný externí aplikací"));
                shownPaths << dialog->findChild<QLabel *>(QStringLiteral("path"))->text();
                auto *copy = dialog->findChild<QCheckBox *>(QStringLiteral("cbCopy"));
                QVERIFY(copy->isChecked());
                copy->setChecked(confirm == ConfirmCopy);
                dialog->findChild<QPushButton *>(confirm == ConfirmCancel ? QStringLiteral("butCancel")
                                                                          : QStringLiteral("butOK"))
                    ->click();
            }
        });
        answers.setRepeat(true);
        const QString result = ExtAppFile::chooseFile(nullptr);
        if (dialogs)
            *dialogs = answers.answered();
        return result;
    }

private slots:
    void init()
    {
        zt::resetDocumentPathsForTest();
        document = TestEnv::freshDir(QStringLiteral("doc"));
        outside = TestEnv::freshDir(QStringLiteral("elsewhere"));
        zt::setCurrentDocumentDir(document, 0);
        folders.clear();
        shownPaths.clear();
    }

    // A file of the ext folder, in a subfolder too, is named at once.
    void fileInsideTheExtFolderNeedsNoQuestion_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("ext folder") << QStringLiteral("rozvrh.pdf");
        QTest::newRow("subfolder") << QStringLiteral("tabulky/body.ods");
    }
    void fileInsideTheExtFolderNeedsNoQuestion()
    {
        QFETCH(QString, place);
        const QString file = document + QStringLiteral("/ext/") + place;
        extappfileWrite(file, "obsah");
        int dialogs = 0;
        QCOMPARE(choose(file, ConfirmCopy, &dialogs), QStringLiteral("ext/") + place);
        QCOMPARE(dialogs, 1);
        QVERIFY(!QDir(document + QStringLiteral("/ext/user_ext")).exists());
    }

    // From elsewhere: copied under a safe name, a taken name numbered; declined,
    // the path as picked; cancelled, nothing.
    void fileFromElsewhere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("confirm");
        QTest::addColumn<bool>("nameTaken");
        QTest::addColumn<QString>("expected"); // "@" stands for the picked path
        QTest::newRow("copied") << QStringLiteral("plan.pdf") << int(ConfirmCopy) << false
                                << QStringLiteral("ext/user_ext/plan.pdf");
        QTest::newRow("copied under a safe name") << QStringLiteral("Úkoly na týden.pdf") << int(ConfirmCopy) << false
                                                  << QStringLiteral("ext/user_ext/Ukoly_na_tyden.pdf");
        QTest::newRow("name taken") << QStringLiteral("plan.pdf") << int(ConfirmCopy) << true
                                    << QStringLiteral("ext/user_ext/plan-0000.pdf");
        QTest::newRow("not copied") << QStringLiteral("plan.pdf") << int(ConfirmNoCopy) << false << QStringLiteral("@");
        QTest::newRow("cancelled") << QStringLiteral("plan.pdf") << int(ConfirmCancel) << false << QString();
    }
    void fileFromElsewhere()
    {
        QFETCH(QString, name);
        QFETCH(int, confirm);
        QFETCH(bool, nameTaken);
        QFETCH(QString, expected);
        const QString file = outside + QLatin1Char('/') + name;
        extappfileWrite(file, "nový obsah");
        if (nameTaken)
            extappfileWrite(document + QStringLiteral("/ext/user_ext/plan.pdf"), "jiný soubor");
        const QString result = choose(file, ExtappfileConfirm(confirm));
        QCOMPARE(shownPaths, QStringList{QDir::toNativeSeparators(file)});
        QCOMPARE(result, expected == QLatin1String("@") ? file : expected);
        const QStringList inUserExt = QDir(document + QStringLiteral("/ext/user_ext")).entryList(QDir::Files);
        if (expected.startsWith(QLatin1String("ext/"))) {
            QCOMPARE(extappfileRead(document + QLatin1Char('/') + result), QByteArray("nový obsah"));
            QCOMPARE(inUserExt.size(), nameTaken ? 2 : 1);
        } else {
            QCOMPARE(inUserExt.size(), nameTaken ? 1 : 0);
        }
        if (nameTaken)
            QCOMPARE(extappfileRead(document + QStringLiteral("/ext/user_ext/plan.pdf")), QByteArray("jiný soubor"));
    }

    void cancelledFileDialogGivesNothing()
    {
        int dialogs = 0;
        QCOMPARE(choose(QString(), ConfirmCopy, &dialogs), QString());
        QCOMPARE(dialogs, 1);
        QVERIFY(!QDir(document + QStringLiteral("/ext")).exists());
    }

    // The first dialog opens in the document's ext folder, the next where the
    // last pick lay.
    void fileDialogOpensWhereTheLastPickLay()
    {
        QVERIFY(QDir().mkpath(document + QStringLiteral("/ext")));
        const QString file = outside + QStringLiteral("/sub/a.txt");
        extappfileWrite(file, "a");
        QCOMPARE(choose(file, ConfirmCancel), QString());
        QCOMPARE(choose(QString(), ConfirmCopy), QString());
        QCOMPARE(folders, (QStringList{QDir(document + QStringLiteral("/ext")).absolutePath(),
                                       QDir(outside + QStringLiteral("/sub")).absolutePath()}));
        QCOMPARE(zt::lastExtAppDir(), QDir(outside + QStringLiteral("/sub")).absolutePath());
    }

    // A neighbour folder whose name begins like the ext folder is elsewhere.
    void neighbourOfTheExtFolderIsElsewhere()
    {
        const QString file = document + QStringLiteral("/ext2/b.txt");
        extappfileWrite(file, "b");
        QCOMPARE(choose(file, ConfirmCopy), QStringLiteral("ext/user_ext/b.txt"));
    }
};

ZT_TEST_MAIN(TestExtAppFile)
#include "tst_extappfile.moc"

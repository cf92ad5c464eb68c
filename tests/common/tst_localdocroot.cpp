/*
 * Drives chooseLocalDocumentRoot through its dialogs on small directory trees built for the
 * purpose. FolderAnswers makes the callback that ModalAnswerer runs on the windows: it picks the
 * prepared folders in turn, dismisses warnings and records where the folder dialogs started. The
 * tests then compare the returned path and the sequence of windows. A folder is accepted when it
 * is named exactly "documents" and an executable zt lies beside it; otherwise a warning appears
 * and the question is asked again.
 */
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/paths/localdocroot.h"

#include <QFile>
#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

void makeFile(const QString &path, bool executable)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // Permissions are set explicitly, so the outcome does not depend on the umask. The executable
    // bits are what the tests vary.
    QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        perms |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(file.setPermissions(perms));
}

// Answers the folder dialogs with the given folders in turn (cancelling when none
// is left) and every warning with OK; remembers where each folder dialog started.
struct FolderAnswers {
    QStringList folders;
    QStringList startFolders;
    QStringList dialogTitles;

    // The callback holds a pointer to this object, so a FolderAnswers must outlive the
    // ModalAnswerer using it. The tests declare it first, which destroys it last.
    ModalAnswerer::Answer answer()
    {
        return [this](QWidget *modal) {
            // QFileDialog and QMessageBox both derive from QDialog, so the general branch has to
            // come last.
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                startFolders << QDir::cleanPath(dialog->directory().absolutePath());
                dialogTitles << dialog->windowTitle();
                if (folders.isEmpty()) {
                    dialog->reject();
                    return;
                }
                dialog->setDirectory(folders.takeFirst());
                // QFileDialog::accept is protected; called through QDialog, the override is still
                // reached by virtual dispatch.
                static_cast<QDialog *>(dialog)->accept(); // runs the file dialog's own checks
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                box->button(QMessageBox::Ok)->click();
            } else if (auto *other = qobject_cast<QDialog *>(modal)) {
                other->reject();
            }
        };
    }
};

} // namespace

class TestLocalDocRoot : public QObject {
    Q_OBJECT

    QString dataDocuments;

private slots:
    // QtTest runs this before each test function, so the expected start folder is known and no
    // earlier data is left in it.
    void init()
    {
        const QString data = TestEnv::freshDir("data");
        zt::setDataRoot(data);
        dataDocuments = data + "/documents";
        QVERIFY(QDir().mkpath(dataDocuments));
    }

    void cancelGivesNothing()
    {
        // With no folders prepared, the first folder dialog is cancelled, which must end the loop
        // with an empty path and no warning.
        FolderAnswers answers;
        ModalAnswerer answerer(answers.answer());
        answerer.setRepeat(true);
        QCOMPARE(zt::chooseLocalDocumentRoot(nullptr), QString());
        QCOMPARE(answers.dialogTitles, QStringList{QString::fromUtf8("Lokální obraz dokumentů")});
        QCOMPARE(answers.startFolders, QStringList{QDir::cleanPath(dataDocuments)});
        QCOMPARE(answerer.leftOpen(), 0);
    }

    void asksUntilSuitable()
    {
        // A folder named in another case; "documents" beside a zt that cannot be
        // run; "documents" beside an executable named in upper case.
        const QString wrongCase = TestEnv::freshDir("mirror1") + "/Documents";
        const QString noProgram = TestEnv::freshDir("mirror2");
        const QString good = TestEnv::freshDir("mirror3");
        QVERIFY(QDir().mkpath(wrongCase));
        QVERIFY(QDir().mkpath(noProgram + "/documents"));
        QVERIFY(QDir().mkpath(good + "/documents"));
        makeFile(noProgram + "/zt", false);
        // An executable whose name merely starts with "zt" must not make up for the zt that cannot
        // be run.
        makeFile(noProgram + "/zt3", true);
        makeFile(good + "/ZT.EXE", true);

        FolderAnswers answers;
        answers.folders = QStringList{wrongCase, noProgram + "/documents", good + "/documents"};
        ModalAnswerer answerer(answers.answer());
        answerer.setRepeat(true);
        const QString chosen = zt::chooseLocalDocumentRoot(nullptr);

        QCOMPARE(QDir::cleanPath(chosen), QDir::cleanPath(good + "/documents"));
        // Each attempt starts where the previous one chose.
        QCOMPARE(answers.startFolders,
                 (QStringList{QDir::cleanPath(dataDocuments), wrongCase, noProgram + "/documents"}));
        const QStringList titles = answerer.titles();
        // Five windows: folder, wrong name, folder, missing program, folder. The warnings are
        // therefore at indexes 1 and 3.
        QCOMPARE(titles.size(), 5);
        QCOMPARE(titles.at(1), QStringLiteral("Nesprávný název"));
        QCOMPARE(answerer.texts().at(1), QStringLiteral("Složka se musí jmenovat \"documents\"."));
        QCOMPARE(titles.at(3), QStringLiteral("Chybí zt"));
        QCOMPARE(answerer.texts().at(3), QStringLiteral("Ve složce %1 není přítomen spustitelný soubor zt.")
                                             .arg(QDir::toNativeSeparators(noProgram)));
        QCOMPARE(answerer.leftOpen(), 0);
    }

    // A mirror of this program's tree: "documents" beside its start script
    // "zt" (and the launcher, which alone does not make a root).
    void acceptsMirrorWithStartScript()
    {
        const QString root = TestEnv::freshDir("mirror4");
        QVERIFY(QDir().mkpath(root + "/documents"));
        makeFile(root + "/launcher", true);
        {
            // The launcher alone is turned down with a warning. The next folder dialog finds the
            // list empty and is cancelled, so the result is empty. The block ends this answerer
            // before the second run starts.
            FolderAnswers answers;
            answers.folders = QStringList{root + "/documents"};
            ModalAnswerer answerer(answers.answer());
            answerer.setRepeat(true);
            QVERIFY(zt::chooseLocalDocumentRoot(nullptr).isEmpty());
            QCOMPARE(answerer.titles().value(1), QStringLiteral("Chybí zt"));
        }
        makeFile(root + "/zt", true);
        FolderAnswers answers;
        answers.folders = QStringList{root + "/documents"};
        ModalAnswerer answerer(answers.answer());
        QCOMPARE(QDir::cleanPath(zt::chooseLocalDocumentRoot(nullptr)), QDir::cleanPath(root + "/documents"));
        // One answered window means the folder was taken at once, without a warning.
        QCOMPARE(answerer.answered(), 1);
    }
};

ZT_TEST_MAIN(TestLocalDocRoot)
#include "tst_localdocroot.moc"

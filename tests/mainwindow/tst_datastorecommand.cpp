/*
 * Triggers the data store command of a fresh main window by its slot name and checks that the data
 * root stays where it was. The command blocks in modal windows, so an answerer is created before
 * the slot is invoked and does its work from inside that call. The cases force the elevation state
 * first, since the outcome depends on it. The root folder and the window are built anew for each
 * case, and the titles and texts of the answered windows show which way the command went.
 */
#include "support/smallfiles.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include "common/paths/documentpaths.h"
#include "net/media/netutils.h"
#include "platform/elevation.h"

#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// "Datové úložiště..." asks for administrator rights first, and a folder that
// cannot take the store keeps the dialog open with nothing moved.
class TestDataStoreCommand : public QObject {
    Q_OBJECT

    QString root;
    std::unique_ptr<QMainWindow> window;

private slots:
    // The root is set and filled before the window is made, so the window starts on this store.
    // The small T.zt is the witness that nothing was moved.
    void init()
    {
        root = TestEnv::freshDir(QStringLiteral("store"));
        zt::setDataRoot(root);
        zt::test::writeSmallFile(root + QStringLiteral("/documents/T/T.zt"), "db");
        window = zt::test::makeWindow();
    }
    void cleanup()
    {
        window.reset();
        // The override outlives the window and the test object's cases, so the 0 or 1 forced by a
        // case is replaced here.
        zt::setElevationOverrideForTest(-1);
    }

    void notElevatedChangesNothing()
    {
        zt::setElevationOverrideForTest(0);
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZTData_triggered"));
        QCOMPARE(answer.titles(), QStringList(QStringLiteral("Spustit jako správce")));
        QVERIFY(answer.texts().value(0).contains(QStringLiteral("spusťte aplikaci jako správce")));
        QCOMPARE(zt::dataRoot(), root);
    }

    // Files being fetched would land in the store that moves: one download or
    // more refuse the command with nothing moved.
    void refusedWhileFilesDownload()
    {
        zt::setElevationOverrideForTest(1);
        zt::NetUtils *net = zt::test::netUtils(window.get());
        QVERIFY(net);
        // Held starts keep the requested files pending, so the number of downloads cannot drop
        // while the command is tried.
        net->setStartsHeld(true);
        const QString title = root + QStringLiteral("/documents/T");
        QStringList texts;
        for (const QString &file : {QStringLiteral("images/a/1.png"), QStringLiteral("images/a/2.png")}) {
            // Each pass adds one file: the first leaves one pending and gets the singular message,
            // the second leaves two and gets the plural. The call returns 1 both times, so its
            // result is not the number pending.
            QCOMPARE(net->startDocFileDownload(QStringLiteral("T/") + file, title, false, file, true, false,
                                               zt::itemRequestPriority, 0, nullptr, nullptr, 0, 0, nullptr, nullptr,
                                               false),
                     1);
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZTData_triggered"));
            QCOMPARE(answer.titles(), QStringList(QStringLiteral("Akci nelze nyní provést")));
            texts << answer.texts().value(0);
        }
        QCOMPARE(texts, (QStringList{QStringLiteral("Tuto akci nelze provést, protože se stahuje soubor."),
                                     QStringLiteral("Tuto akci nelze provést, protože se stahují soubory.")}));
        QCOMPARE(zt::dataRoot(), root);
        // The held requests are cancelled before cleanup() destroys the window they belong to.
        net->cancelFolderDownloads(title);
    }

    void unusableFoldersKeepTheDialogOpen()
    {
        zt::setElevationOverrideForTest(1);
        const QString full = TestEnv::freshDir(QStringLiteral("full"));
        zt::test::writeSmallFile(full + QStringLiteral("/.hidden"), "");
        QStringList seen;
        int round = 0;
        // The callback sees three modal windows in turn: the dialog, the message about the folder,
        // and the dialog again. It captures locals by reference, which works because they were
        // declared before the answerer and so outlive it.
        ModalAnswerer answer(
            [&](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    seen << box->windowTitle();
                    box->button(QMessageBox::Ok)->click();
                    return;
                }
                if (modal->objectName() != QLatin1String("ZTDataDialog"))
                    return;
                auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
                auto *ok = modal->findChild<QPushButton *>(QStringLiteral("butOK"));
                // Round 0 checks the initial state and enters the unusable folder; the next round
                // can come only if the dialog stayed open. A failing check returns from this
                // callback alone, before OK is queued.
                if (round++ == 0) {
                    seen << modal->windowTitle();
                    QVERIFY(modal->findChild<QRadioButton *>(QStringLiteral("rb3"))->isChecked());
                    QVERIFY(modal->findChild<QPushButton *>(QStringLiteral("butSelect"))->isEnabled());
                    QCOMPARE(edit->text(), QDir::toNativeSeparators(root));
                    // A folder that holds a hidden file: the message, and the dialog stays.
                    edit->setText(full);
                } else {
                    seen << QStringLiteral("still open");
                    // The current root: nothing to do, the dialog closes.
                    edit->setText(root);
                }
                // A direct click could open the message box inside this callback, which has to
                // return before it can be called for that box.
                QTimer::singleShot(0, ok, &QPushButton::click);
            },
            5000);
        // Without repeating, the answerer would not go on to the message and the second round of
        // the dialog.
        answer.setRepeat(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZTData_triggered"));
        QCOMPARE(seen, (QStringList{QStringLiteral("Umístění dat"), QStringLiteral("Adresář není prázdný"),
                                    QStringLiteral("still open")}));
        QCOMPARE(zt::dataRoot(), root);
        QCOMPARE(zt::test::readSmallFile(root + QStringLiteral("/documents/T/T.zt")), QByteArray("db"));
        // The hidden file is listed explicitly, so the result proves both that it is still there
        // and that nothing was added beside it.
        QCOMPARE(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList(QStringLiteral(".hidden")));
    }
};

ZT_TEST_MAIN(TestDataStoreCommand)
#include "tst_datastorecommand.moc"

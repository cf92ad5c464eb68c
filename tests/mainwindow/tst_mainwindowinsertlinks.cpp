// The window's link commands on a real document: an external file taken into
// the document's ext folder (the home copy's in home-folder mode) and a linked
// document edited in its dialog, each a 32 x 32 icon at the view centre with
// the values every new item gets; cancelled dialogs store nothing; publishing
// reaches the same linked-document insertion through the document host.

#include "common/paths/documentpaths.h"
#include "common/dialogs/modaldialogs.h"
#include "common/dialogs/radiobuttonsdialog.h"
#include "dialogs/extappfile.h"
#include "dialogs/ztitemedit.h"
#include "document/documenthost.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/action/extappitem.h"
#include "scene/items/action/ztitem.h"
#include "scene/scrivoscene.h"
#include "support/currentitemrows.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::currentItemRows;
using zt::test::TestEnv;

// Drives a real main window and checks what an insertion leaves in the item table and, for
// successful ones, in the page's scene. Dialogs are answered by a ModalAnswerer set up before the
// command starts, because the command blocks while its dialog runs. A fresh window is made for
// each case, but the tests open the document themselves, as one of them prepares another document
// first. The successful cases share one check of the row's place, size and default values, then
// compare source, flags and region on their own.
class TestMainWindowInsertLinks : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    QString folder;

    // Needs the window that init() made. A failed QVERIFY here returns only from this helper, so
    // the calling test still runs its next line.
    void openDocument()
    {
        folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/odkazy.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Odkazy"), QSize(1600, 1200));
        // A non-const copy, so that path stays as it was whatever the call does with its argument.
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        QVERIFY(zt::test::pageScene(window.get()));
    }

    // The row's place, size and the values every new icon gets.
    void checkIconRow(const QVariantMap &row)
    {
        // The centre is read now, not at insertion, so the view must not scroll or resize in
        // between. Half of the 32 pixel icon is taken off: a centre of (800, 600) gives left 784
        // and top 584, and int() drops any fraction.
        const QPointF centre = zt::test::panels(window.get()).viewCenterInScene();
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), int(centre.x() - 16));
        QCOMPARE(row.value(QStringLiteral("top")).toInt(), int(centre.y() - 16));
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), 32);
        QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
        QCOMPARE(row.value(QStringLiteral("snap_accept")).toString(), QStringLiteral("2"));
        QCOMPARE(row.value(QStringLiteral("snap_revoke")).toString(), QStringLiteral("1"));
        // Tested for null because toInt() would turn both a null and a stored 0 into 0.
        QVERIFY(row.value(QStringLiteral("left_limit")).isNull());
        QCOMPARE(row.value(QStringLiteral("pg_id")).toInt(), zt::currentDocument()->actPageId());
    }

    // Counts the page's graphics items of class T or derived from it. T cannot be deduced and has
    // to be named in the call.
    template <typename T> int sceneItems()
    {
        int n = 0;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (dynamic_cast<T *>(item))
                ++n;
        return n;
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        // Comes before the window is made, so that the new window does not start from values an
        // earlier case left.
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    // QTest runs this after each data row, failed ones included, so no window outlives its case.
    void cleanup() { window.reset(); }

    // Copied into the ext folder of the document, or of its home copy in
    // home-folder mode, whose flag the row then carries.
    void externalFileIcon_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("document folder") << 0;
        QTest::newRow("home-folder mode") << 1;
    }
    void externalFileIcon()
    {
        QFETCH(int, mode);
        openDocument();
        // Has to follow openDocument(): the directory passed back is the opened document's own,
        // and only the mode changes.
        if (mode != 0)
            zt::setCurrentDocumentDir(zt::currentDocumentDir(), mode);
        // The name carries an accent and a space to exercise the renaming: "plán hodin.pdf" is
        // expected to arrive as "plan_hodin.pdf".
        const QString file = TestEnv::freshDir(QStringLiteral("elsewhere")) + QStringLiteral("/plán hodin.pdf");
        {
            // The inner scope closes the file, so its content is on disk before the command reads
            // it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF");
        }
        ModalAnswerer answers([&](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal))
                zt::test::chooseFile(files, file);
            else if (auto *confirm = qobject_cast<zt::ExtAppFile *>(modal))
                confirm->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        });
        // Two dialogs come one after the other, the file choice and the confirmation, so the
        // answerer must go on after the first.
        answers.setRepeat(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsExtApp_triggered"));
        const QList<QVariantMap> rows = currentItemRows(QStringLiteral("type = 'extapp'"));
        QCOMPARE(rows.size(), 1);
        checkIconRow(rows.first());
        QCOMPARE(rows.first().value(QStringLiteral("src")).toString(), QStringLiteral("ext/user_ext/plan_hodin.pdf"));
        // The flag and the folder must agree: mode 1 expects home 1 and the copy under
        // mediaBaseDir(true), mode 0 expects home 0 and mediaBaseDir(false).
        QCOMPARE(rows.first().value(QStringLiteral("home")).toInt(), mode != 0 ? 1 : 0);
        QVERIFY(QFile::exists(zt::mediaBaseDir(mode != 0) + QStringLiteral("ext/user_ext/plan_hodin.pdf")));
        QCOMPARE(sceneItems<zt::ExtAppItem>(), 1);
    }

    void cancelledExternalFileStoresNothing()
    {
        openDocument();
        ModalAnswerer answers([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        QCOMPARE(zt::test::inserts(window.get()).insertExtAppItem(nullptr), nullptr);
        // Proves that a dialog did appear, so the null result comes from the cancel and not from
        // an earlier exit.
        QCOMPARE(answers.answered(), 1);
        QVERIFY(currentItemRows(QStringLiteral("type = 'extapp'")).isEmpty());
    }

    // The choice offers the published page disabled; the link dialog starts with
    // an empty source and "open in place" checked.
    void documentLinkFromItsDialogs_data()
    {
        // The check box state decides the stored region: checked gives "OpenReplace:1", unchecked
        // an empty text.
        QTest::addColumn<bool>("keepOpenReplace");
        QTest::addColumn<QString>("region");
        QTest::newRow("open in place") << true << "OpenReplace:1";
        QTest::newRow("open beside") << false << "";
    }
    void documentLinkFromItsDialogs()
    {
        QFETCH(bool, keepOpenReplace);
        QFETCH(QString, region);
        // The link names a document that is there: OK checks its target.
        const QString target = zt::resolveDocumentsPath(QStringLiteral("documents/jinde/cil.zt"));
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        zt::test::writeEmptyDocument(target, QStringLiteral("Cíl"));
        openDocument();
        QStringList seen;
        // A check that fails in this lambda returns before the click, which leaves that dialog
        // unanswered by this call.
        ModalAnswerer answers([&](QWidget *modal) {
            seen << modal->windowTitle();
            if (auto *choice = qobject_cast<zt::RadioButtonsDialog *>(modal)) {
                const QList<QRadioButton *> options = choice->findChildren<QRadioButton *>();
                QCOMPARE(options.size(), 2);
                QCOMPARE(options.at(0)->text(), QStringLiteral("Zadat .zt soubor a stránku"));
                QVERIFY(options.at(0)->isChecked() && options.at(0)->isEnabled());
                QCOMPARE(options.at(1)->text(), QStringLiteral(".zt soubor s aktuální vypublikovanou stránkou"));
                QVERIFY(!options.at(1)->isEnabled());
                choice->findChild<QPushButton *>(QStringLiteral("butContinue"))->click();
            } else if (auto *edit = qobject_cast<zt::ZTItemEdit *>(modal)) {
                // Run like every modal dialog: on the stack of open windows.
                QVERIFY(zt::OpenWindowStack.contains(edit));
                auto *src = edit->findChild<QLineEdit *>(QStringLiteral("src"));
                QCOMPARE(src->text(), QString());
                auto *inPlace = edit->findChild<QCheckBox *>(QStringLiteral("cbOpenReplace"));
                QVERIFY(inPlace->isChecked());
                inPlace->setChecked(keepOpenReplace);
                src->setText(QStringLiteral("documents/jinde/cil.zt"));
                // Clicks the real button instead of calling accept(), so that the dialog's own
                // handling of OK takes part in the test.
                edit->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            }
        });
        answers.setRepeat(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsZTLink_triggered"));
        // The titles were collected as the dialogs appeared, so this fixes their order and that
        // neither came twice.
        QCOMPARE(seen, (QStringList{QStringLiteral("Vložit odkaz na ZT soubor"), QStringLiteral("Odkaz na soubor ZT")}));
        const QList<QVariantMap> rows = currentItemRows(QStringLiteral("type = 'zt'"));
        QCOMPARE(rows.size(), 1);
        checkIconRow(rows.first());
        QCOMPARE(rows.first().value(QStringLiteral("src")).toString(), QStringLiteral("documents/jinde/cil.zt"));
        QCOMPARE(rows.first().value(QStringLiteral("region")).toString(), region);
        QCOMPARE(sceneItems<zt::ZTItem>(), 1);
    }

    // Cancelling the choice or the link dialog stores nothing.
    void cancelledDocumentLinkStoresNothing_data()
    {
        // Number of the dialog to cancel, counted from 1.
        QTest::addColumn<int>("cancelAt");
        QTest::newRow("choice") << 1;
        QTest::newRow("link dialog") << 2;
    }
    void cancelledDocumentLinkStoresNothing()
    {
        QFETCH(int, cancelAt);
        openDocument();
        int n = 0;
        ModalAnswerer answers([&](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            // With cancelAt 2 the choice is accepted at n = 1, with its preselected option, and
            // the link dialog is rejected at n = 2. With cancelAt 1 the choice is rejected at
            // once.
            if (++n == cancelAt)
                dialog->reject();
            else
                dialog->accept();
        });
        answers.setRepeat(true);
        // True is expected although the user cancels: the result tells that the slot was invoked,
        // not that an item was inserted.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsZTLink_triggered"));
        // No further dialog may open after the cancelled one.
        QCOMPARE(answers.answered(), cancelAt);
        QVERIFY(currentItemRows(QStringLiteral("type = 'zt'")).isEmpty());
        QCOMPARE(sceneItems<zt::ZTItem>(), 0);
    }

    // The store's page publishing adds its link through the host.
    void publishedPageLinkThroughTheHost()
    {
        openDocument();
        zt::DocumentHost *host = zt::documentHost();
        QVERIFY(host);
        // No answerer is set up, as this path is expected to run without dialogs. The test creates
        // no file at the target, and the link must be stored all the same.
        const int id = host->insertZTLinkItem(QStringLiteral("documents/vydano/kopie.zt#3"),
                                              QStringLiteral("OpenPageSyncId:abc|OpenReplace:1"));
        QVERIFY(id > 0);
        const QList<QVariantMap> rows = currentItemRows(QStringLiteral("type = 'zt'"));
        QCOMPARE(rows.size(), 1);
        // The returned number must be the id of the stored row, not just a sign of success.
        QCOMPARE(rows.first().value(QStringLiteral("id")).toInt(), id);
        QCOMPARE(rows.first().value(QStringLiteral("src")).toString(), QStringLiteral("documents/vydano/kopie.zt#3"));
        // Both entries, joined by "|", have to arrive unchanged and in the same order.
        QCOMPARE(rows.first().value(QStringLiteral("region")).toString(), QStringLiteral("OpenPageSyncId:abc|OpenReplace:1"));
        checkIconRow(rows.first());
        QCOMPARE(sceneItems<zt::ZTItem>(), 1);
    }
};

// The moc file is included after it because the Q_OBJECT class is defined in this .cpp and not in
// a header.
ZT_TEST_MAIN(TestMainWindowInsertLinks)
#include "tst_mainwindowinsertlinks.moc"

// The window's animated insertions on a real document: a GIF from its file
// dialog with the play settings chosen in "Nastavení Gifu" (fitted to the page,
// centred, the settings as the row's zoom text), what a cancelled, unreadable
// or capitalised file leaves behind, the animated jump with each kind of
// target, and jumps collected into a photo album.

#include "common/paths/documentpaths.h"
#include "common/files/progressdialogcopyfile.h"
#include "dialogs/animgifcreatedialog.h"
#include "dialogs/jumpdialog.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/action/jumpitem.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/media/animgifitem.h"
#include "scene/scrivoscene.h"
#include "support/currentitemrows.h"
#include "support/testenv.h"
#include "support/testwindow.h"
#include "support/tinygif.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QMovie>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::currentItemCount;
using zt::test::currentItemRow;
using zt::test::TestEnv;

namespace {

// How the test answers the dialogs of one insertion.
struct InsertanimTestAnswers {
    QString file;            // the file dialog's choice
    // Combo box indices except for the count, which goes into the spin box as it is. {2, 3, 1, 1}
    // ends up as the zoom text "3:click:1", {1, 0, 2, 0} as "X:script:0". A list that doesn't have
    // exactly four values cancels the dialog.
    QList<int> gif;          // repeat, count, start, click; empty cancels
    int jumpChoice = 0;      // 0 "číslo", 1 "dle historie", 2 "předchozí", -1 cancels
    int jumpEntry = 0;       // the list entry with "číslo"
    // Filled by the answerer in the order the dialogs appear, so a test can compare the whole
    // sequence and notice a missing or an extra dialog.
    QStringList asked;       // the dialogs met, by title
};

// The answerer keeps the bare pointer, so the answers have to outlive it. The tests declare the
// answers first and the answerer after them, and destruction in reverse order then ends the
// answerer first.
std::unique_ptr<ModalAnswerer> insertanimTestAnswerer(InsertanimTestAnswers *answers)
{
    auto answerer = std::make_unique<ModalAnswerer>([answers](QWidget *modal) {
        // The copy's progress closes by itself.
        if (qobject_cast<zt::ProgressDialogCopyFile *>(modal))
            return;
        // Noted before the dialog is told apart, so even a dialog no branch below knows leaves its
        // title. The copy's progress has already returned and never shows up in the list.
        answers->asked << modal->windowTitle();
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            zt::test::chooseFile(files, answers->file);
            return;
        }
        if (auto *gif = qobject_cast<zt::AnimGifCreateDialog *>(modal)) {
            if (answers->gif.size() != 4) {
                gif->reject();
                return;
            }
            // Index 2 is the entry that goes with a count, so the count is entered while it is
            // selected. The entry the test wants is set last and is the one that stays: {1, 0, 2,
            // 0} passes through 2 and ends on 1.
            gif->form()->cbRepeat->setCurrentIndex(2);
            gif->form()->spinBoxRepeat->setValue(answers->gif.at(1));
            gif->form()->cbRepeat->setCurrentIndex(answers->gif.at(0));
            gif->form()->cbPlay->setCurrentIndex(answers->gif.at(2));
            gif->form()->cbClick->setCurrentIndex(answers->gif.at(3));
            gif->accept();
            return;
        }
        if (auto *jump = qobject_cast<zt::JumpDialog *>(modal)) {
            if (answers->jumpChoice < 0) {
                jump->reject();
                return;
            }
            // In the order of jumpChoice, which indexes the array directly. Negative values have
            // already returned above, so 0 to 2 are the values allowed here.
            QRadioButton *choice[] = {jump->form()->rbJmpPgOrd, jump->form()->rbJmpHistPg, jump->form()->rbJmpPrevPg};
            choice[answers->jumpChoice]->click();
            // Set after the click and for each of the three choices. The index counts from zero,
            // so entry 2 is the third page of the list.
            jump->form()->comboBoxPgOrd->setCurrentIndex(answers->jumpEntry);
            jump->accept();
            return;
        }
        // What is left is treated as a message box and closed with OK. The "Chyba" message of a
        // refused album ends here, with its title already noted.
        zt::test::clickButton(QMessageBox::Ok)(modal);
    });
    // One insertion can open several dialogs, as the GIF does with the file choice and then the
    // settings, so the answerer has to go on after its first answer.
    answerer->setRepeat(true);
    return answerer;
}

} // namespace

// Each test gets a new window from init(), opens its own document, triggers the action by its slot
// name and then compares two things: the stored item row and the items in the scene.
class TestMainWindowInsertAnim : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // The folder of the document last opened, set by openDocument(). Tests look under it for the
    // copied pictures.
    QString folder;

    // A document of 1600 x 1200 pages: four pages, the third of category 3,
    // with jump rows (src) on the first page.
    void openDocument(const QStringList &jumps = {})
    {
        folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/animace.zt");
        {
            // The inner block ends the query and the document object before the window opens the
            // same file; the commit comes last inside it, so the window finds the finished rows.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Animace");
            record.width = 1600;
            record.height = 1200;
            zt::ScrivoFile document(path, record);
            QDir().mkpath(folder + QStringLiteral("/images"));
            QSqlQuery q(document.connection());
            // Starts at 2 because a first page is there without being inserted here. Only the page
            // with ord 3 gets category 3, the others get 0, which is what the album tests rely on.
            for (int ord = 2; ord <= 4; ++ord)
                QVERIFY2(q.exec(QStringLiteral("insert into pages(doc_id, ord, cat_id) values(1, %1, %2)")
                                    .arg(ord)
                                    .arg(ord == 3 ? 3 : 0)),
                         qPrintable(q.lastError().text()));
            for (const QString &src : jumps) {
                // The rows share one place and size and differ only in src, so tests tell them
                // apart by src and select them from code, not by position.
                q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                         "values((select min(id) from pages), 'jump', ?, 10, 10, 32, 32, 112)"));
                q.addBindValue(src);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
            document.commit();
        }
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        // sceneItems() uses the page scene without a null check, so it has to exist before a test
        // goes on.
        QVERIFY(zt::test::pageScene(window.get()));
    }

    QString writeGif(const QString &name, int width, int height)
    {
        // A folder apart from the document's, so a file found under images/user_images can only be
        // there because the insertion copied it.
        const QString path = TestEnv::freshDir(QStringLiteral("gifs")) + QLatin1Char('/') + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        // Two frames of different colour make it a real animation. The file is closed when the
        // function returns, so the whole content is on disk before the dialog picks it.
        file.write(zt::test::tinyGif({Qt::red, Qt::blue}, width, height, 10, true));
        return path;
    }

    template <typename T> QList<T *> sceneItems()
    {
        // Graphics items are not QObjects by themselves, hence dynamic_cast. The scene keeps
        // ownership, and the list shows only this moment, so ask again after the page has been
        // reloaded.
        QList<T *> found;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *typed = dynamic_cast<T *>(item))
                found << typed;
        return found;
    }

private slots:
    // Runs once before the first init(), so the override is in place for each window made here.
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        // Comes before the window is made, so start values changed by an earlier test don't reach
        // the new one.
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    // Qt Test calls this after a failed test too, so the window is gone before the next init()
    // resets the start values.
    void cleanup() { window.reset(); }

    // A GIF wider than the page: fitted, centred on the view, its settings as
    // the zoom text, shown as an animated picture.
    void gifTakesTheChosenSettings()
    {
        openDocument();
        // Twice as wide as the 1600 page, so it is halved: 3200 x 600 becomes 1600 x 300. The
        // height would have fitted anyway.
        const QString gif = writeGif(QStringLiteral("tanec.gif"), 3200, 600);
        InsertanimTestAnswers answers;
        answers.file = gif;
        answers.gif = {2, 3, 1, 1};
        const auto answerer = insertanimTestAnswerer(&answers);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsAnimGif_triggered"));
        // Read after the insertion, so the position checks hold only while inserting doesn't move
        // the view.
        const QPointF centre = zt::test::panels(window.get()).viewCenterInScene();
        QCOMPARE(answers.asked, (QStringList{"Zvol obrázek", "Nastavení Gifu"}));
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'image'"));
        QCOMPARE(row.value(QStringLiteral("src")).toString(), QStringLiteral("images/user_images/tanec.gif"));
        QCOMPARE(row.value(QStringLiteral("zoom")).toString(), QStringLiteral("3:click:1"));
        QCOMPARE(row.value(QStringLiteral("prev_img")).toString(), QStringLiteral("N"));
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 1600);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), 300);
        // Half of the fitted size is taken off the centre, 800 across and 150 down, and the result
        // is rounded, unlike the jump's position, which is cut off.
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), qRound(centre.x() - 800));
        QCOMPARE(row.value(QStringLiteral("top")).toInt(), qRound(centre.y() - 150));
        QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
        QCOMPARE(row.value(QStringLiteral("snap_accept")).toString(), QStringLiteral("2"));
        QCOMPARE(row.value(QStringLiteral("snap_revoke")).toString(), QStringLiteral("1"));
        QVERIFY(QFile::exists(folder + QStringLiteral("/images/user_images/tanec.gif")));
        // The folder the user picked from is remembered, not the one the copy went to.
        QCOMPARE(zt::lastImageFolder(), QFileInfo(gif).absolutePath());
        const QList<zt::AnimGifItem *> shown = sceneItems<zt::AnimGifItem>();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->id, row.value(QStringLiteral("id")).toInt());
        // The three values read back the zoom text "3:click:1": start mode 1 is "click", the last
        // field is the click setting and the first is the count.
        QCOMPARE(shown.first()->startMode(), 1);
        QCOMPARE(shown.first()->clickToggles(), 1);
        QCOMPARE(shown.first()->repeatCount(), 3);
        QVERIFY(shown.first()->movie()->isValid());
    }

    // Nothing is stored when the settings are cancelled or the file is no
    // animation; the copy in the document's folder stays.
    void refusedGifsStoreNothing_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("settings cancelled") << true << QStringList{"Zvol obrázek", "Nastavení Gifu"};
        QTest::newRow("not a picture") << false << QStringList{"Zvol obrázek"};
    }
    void refusedGifsStoreNothing()
    {
        QFETCH(bool, readable);
        QFETCH(QStringList, asked);
        openDocument();
        QString gif = writeGif(QStringLiteral("pohyb.gif"), 40, 30);
        if (!readable) {
            // The name still ends in .gif, so only the content can cause the refusal. The block
            // closes the file, which writes the text out before the insertion reads it.
            QFile file(gif);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("no picture here");
        }
        // The gif list stays empty, which makes the answerer cancel the settings. With the
        // unreadable file that dialog isn't reached at all.
        InsertanimTestAnswers answers;
        answers.file = gif;
        const auto answerer = insertanimTestAnswerer(&answers);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsAnimGif_triggered"));
        QCOMPARE(answers.asked, asked);
        // The condition "1" is true for any row, so this counts items of every type.
        QCOMPARE(currentItemCount(QStringLiteral("1")), 0);
        QVERIFY(sceneItems<zt::AnimGifItem>().isEmpty());
        QVERIFY(QFile::exists(folder + QStringLiteral("/images/user_images/pohyb.gif")));
    }

    // The store and the page loader know an animation by a source ending in
    // "gif": a capitalised name is stored as ".gif", so the settings survive
    // and the picture moves again after the page is loaded anew.
    void capitalisedGifKeepsItsSettings()
    {
        openDocument();
        InsertanimTestAnswers answers;
        answers.file = writeGif(QStringLiteral("SKOK.GIF"), 40, 30);
        answers.gif = {1, 0, 2, 0};
        const auto answerer = insertanimTestAnswerer(&answers);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsAnimGif_triggered"));
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'image'"));
        QCOMPARE(row.value(QStringLiteral("src")).toString(), QStringLiteral("images/user_images/SKOK.gif"));
        QCOMPARE(row.value(QStringLiteral("zoom")).toString(), QStringLiteral("X:script:0"));
        QVERIFY(QFile::exists(folder + QStringLiteral("/images/user_images/SKOK.gif")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/images/user_images/SKOK.GIF")));
        // Builds the items anew from the stored row, so the modes below come from the zoom text
        // and not from the dialog: "X" gives end mode 1, "script" start mode 2.
        zt::test::showCurrentPage(window.get());
        const QList<zt::AnimGifItem *> shown = sceneItems<zt::AnimGifItem>();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->endMode(), 1);
        QCOMPARE(shown.first()->startMode(), 2);
    }

    void jumpStoresItsTarget_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("src");
        QTest::newRow("third page of the list") << 0 << 2 << "3";
        QTest::newRow("back in the history") << 1 << 0 << "-999";
        QTest::newRow("previous page") << 2 << 0 << "-1";
        // The empty source marks the case in which nothing may be stored; the test branches on it.
        QTest::newRow("cancelled") << -1 << 0 << QString();
    }
    void jumpStoresItsTarget()
    {
        QFETCH(int, choice);
        QFETCH(int, entry);
        QFETCH(QString, src);
        openDocument();
        InsertanimTestAnswers answers;
        answers.jumpChoice = choice;
        answers.jumpEntry = entry;
        const auto answerer = insertanimTestAnswerer(&answers);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsAnimJump_triggered"));
        const QPointF centre = zt::test::panels(window.get()).viewCenterInScene();
        QCOMPARE(answers.asked, QStringList{QStringLiteral("Quorvane - Skok")});
        if (src.isEmpty()) {
            QCOMPARE(currentItemCount(QStringLiteral("1")), 0);
            QVERIFY(sceneItems<zt::JumpItem>().isEmpty());
            return;
        }
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'jump'"));
        QCOMPARE(row.value(QStringLiteral("src")).toString(), src);
        QCOMPARE(row.value(QStringLiteral("prev_img")).toString(), QStringLiteral(":/general/resources/images/anim.png"));
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), 32);
        // Half of the 32 pixel icon is taken off and the fraction dropped: a centre at 500.6 gives
        // 484, where rounding would give 485.
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), int(centre.x() - 16));
        QCOMPARE(row.value(QStringLiteral("top")).toInt(), int(centre.y() - 16));
        QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
        const QList<zt::JumpItem *> shown = sceneItems<zt::JumpItem>();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->id, row.value(QStringLiteral("id")).toInt());
    }

    // Only a jump to a page of category 3 joins an album; jumps to other
    // pages, back in the history or to the previous page stay out, deselected.
    void albumTakesOnlyJumpsToCategoryThreePages()
    {
        // One jump of each kind: to the category 3 page, to a page of category 0, to the previous
        // page and back in the history.
        openDocument({QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("-1"), QStringLiteral("-999")});
        const QList<zt::JumpItem *> jumps = sceneItems<zt::JumpItem>();
        QCOMPARE(jumps.size(), 4);
        for (zt::JumpItem *jump : jumps)
            jump->setSelected(true);
        InsertanimTestAnswers answers;
        const auto answerer = insertanimTestAnswerer(&answers);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionCreateAlbum_triggered"));
        // Leaving out the unsuitable jumps opens no dialog as long as one suitable jump remains.
        QVERIFY(answers.asked.isEmpty());
        // A missing row or an empty value converts to 0, so the check below catches both.
        const int albumId = currentItemRow(QStringLiteral("type = 'album'")).value(QStringLiteral("album_id")).toInt();
        QVERIFY(albumId > 0);
        QCOMPARE(currentItemRow(QStringLiteral("album_id = %1 and type = 'jump'").arg(albumId))
                     .value(QStringLiteral("src"))
                     .toString(),
                 QStringLiteral("3"));
        // The album's own row carries the number too, so one album and one jump make 2. Had all
        // four jumps joined, it would be 5.
        QCOMPARE(currentItemCount(QStringLiteral("album_id = %1").arg(albumId)), 2);
        // The items are fetched again instead of reusing the earlier list, so the check doesn't
        // depend on the old pointers surviving the album's creation.
        for (zt::JumpItem *jump : sceneItems<zt::JumpItem>())
            QCOMPARE(jump->isSelected(), jump->src == QLatin1String("3"));
    }

    void albumOfJumpsToOtherPagesIsRefused()
    {
        // Neither target is a category 3 page, so no jump is left for an album.
        openDocument({QStringLiteral("2"), QStringLiteral("-1")});
        for (zt::JumpItem *jump : sceneItems<zt::JumpItem>())
            jump->setSelected(true);
        InsertanimTestAnswers answers;
        const auto answerer = insertanimTestAnswerer(&answers);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionCreateAlbum_triggered"));
        QCOMPARE(answers.asked, QStringList{QStringLiteral("Chyba")});
        QCOMPARE(currentItemCount(QStringLiteral("type = 'album'")), 0);
        for (zt::JumpItem *jump : sceneItems<zt::JumpItem>())
            QVERIFY(!jump->isSelected());
    }
};

// The class with Q_OBJECT lives in this source file, so the moc output has to be included here,
// after the full class definition.
ZT_TEST_MAIN(TestMainWindowInsertAnim)
#include "tst_mainwindowinsertanim.moc"

// The window's Generate commands on a real document: the solution switch is
// all or nothing when the store refuses its hidden button, "Drop pole" is one
// dialog that keeps its rows from one use to the next, and "Výběr z obrázků"
// makes a picture question of the selected pictures.

#include "dialogs/itemprop.h"
#include "document/scrivofile.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/choice/singlechoiceimageitem.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"
#include "scripting/generators/dropfield.h"
#include "support/currentitemrows.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QSqlQuery>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// init() builds a window on a newly written empty document and cleanup() destroys it, so no test
// sees another's items. A test triggers a command by its slot name while a ModalAnswerer waits for
// the dialogs that would otherwise block the slot. Results are checked both in the stored rows and
// in the page scene, because a command can get one right and the other wrong.
class TestMainWindowGenerate : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // Counts from the scene, not the database, so a button left on the page without its row still
    // shows up. The cast gives null for graphics items of other classes, which are skipped.
    int sceneScriptItems()
    {
        int n = 0;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item))
                n += stored->type == QLatin1String("script") ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        // Reset before the window is built, so it starts without what an earlier test set.
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/generovat.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Generovat"), QSize(1600, 1200));
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        // A failure in init() makes Qt Test skip the test function, so the tests can use
        // pageScene() without a null check.
        QVERIFY(zt::test::pageScene(window.get()));
    }

    // The assignment in init() builds the new window before it drops the old one. Resetting here
    // ensures that two windows never exist side by side.
    void cleanup() { window.reset(); }

    void solutionSwitchIsAllOrNothing()
    {
        // The store refuses the hidden button: the show button goes again.
        QSqlQuery q(zt::currentDocument()->connection());
        // A temporary trigger belongs to the connection that made it, so it is created on the
        // document's own connection and does not enter the file. It refuses only rows with hidden
        // = 1, so the visible button still goes in. SQLite's abort undoes just the failing
        // statement, which leaves the removal of the first button to the command.
        QVERIFY(q.exec(QStringLiteral("create temp trigger refuse_hidden before insert on items when new.hidden = 1 "
                                      "begin select raise(abort, 'refused'); end")));
        ModalAnswerer answerer([](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->accept();
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionGenSolSwitch_triggered"));
        QCOMPARE(answerer.answered(), 1);
        // The first count shows that the visible button's row was taken back, the second that its
        // page item went too.
        QCOMPARE(zt::test::currentItemCount(QStringLiteral("type = 'script'")), 0);
        QCOMPARE(sceneScriptItems(), 0);

        // Without this the second half would be refused in the same way.
        QVERIFY(q.exec(QStringLiteral("drop trigger refuse_hidden")));
        int show = -1, hide = -1;
        QVERIFY(zt::test::insertSolutionSwitch(window.get(), &show, &hide));
        const QVariantMap shown = zt::test::currentItemRow(QStringLiteral("id = %1").arg(show));
        const QVariantMap hidden = zt::test::currentItemRow(QStringLiteral("id = %1").arg(hide));
        // Each script names both ids, so both rows must exist before either text can be completed.
        // With show = 5 and hide = 6 this button runs q.show(6) and q.hide(5): it reveals its
        // partner and hides itself. The partner's script does the reverse.
        QCOMPARE(shown.value(QStringLiteral("src")).toString(),
                 QStringLiteral("q.hideFreeHand();\nq.show(%1);\nq.hide(%2);\nq.showAnswers();\n").arg(hide).arg(show));
        QCOMPARE(hidden.value(QStringLiteral("src")).toString(),
                 QStringLiteral("q.showFreeHand();\nq.show(%1);\nq.hide(%2);\nq.hideAnswers();\n").arg(show).arg(hide));
        QCOMPARE(hidden.value(QStringLiteral("hidden")).toInt(), 1);
        QCOMPARE(sceneScriptItems(), 2);
        // The hidden button has a page item as well, which the count of 2 includes; it is only
        // invisible.
        QVERIFY(zt::test::findItem(window.get(), show)->graphicsItem()->isVisible());
        QVERIFY(!zt::test::findItem(window.get(), hide)->graphicsItem()->isVisible());
    }

    void dropFieldKeepsItsRows()
    {
        QList<QWidget *> seen;
        QStringList typed;
        const auto answer = [&seen, &typed](QWidget *modal) {
            auto *dialog = qobject_cast<zt::DropField *>(modal);
            // Another kind of modal is not recorded, so the size check on seen fails.
            if (!dialog)
                return;
            seen.append(dialog);
            typed.append(dialog->rowId(0)->text());
            // Set after the old text is read and before the dialog is cancelled, so the second use
            // shows that even a cancelled edit is kept.
            dialog->rowId(0)->setText(QStringLiteral("7"));
            dialog->reject();
        };
        for (int use = 0; use < 2; ++use) {
            ModalAnswerer answerer(answer);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionGenDropField_triggered"));
            QCOMPARE(answerer.leftOpen(), 0);
        }
        QCOMPARE(seen.size(), 2);
        // Equal pointers mean that the second use showed the same dialog object, not a new one
        // filled with the old values.
        QCOMPARE(seen.at(0), seen.at(1));
        // The first use reads an empty field and types 7; the second reads that 7.
        QCOMPARE(typed, (QStringList{QString(), QStringLiteral("7")}));
    }

    // With two pictures selected the dialog opens on the command's defaults;
    // the second picture marked correct gives one row on layer 112 whose
    // settings text lists both, and the question is on the page at once.
    // With none selected the user is told and nothing is written.
    void pictureChoiceFromSelectedPictures()
    {
        QSqlQuery q(zt::currentDocument()->connection());
        const QString folder = QFileInfo(zt::currentDocument()->fileName()).absolutePath();
        // The pictures are saved beside the document because src holds a bare file name.
        for (const char *name : {"a.png", "b.png"}) {
            QImage picture(50, 50, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            QVERIFY(picture.save(folder + QLatin1Char('/') + QLatin1String(name)));
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                     "values(?, 'image', ?, 10, 10, 50, 50, 65)"));
            q.addBindValue(zt::currentDocument()->actPageId());
            q.addBindValue(QLatin1String(name));
            QVERIFY(q.exec());
        }
        // Shown again from the stored rows.
        zt::currentDocument()->commit();
        // Rows written by SQL bypass the scene, so the page has to be rebuilt before there are
        // items to select.
        QVERIFY(zt::test::invokeSlot(window.get(), "slot_resetActPage"));
        const auto pictureQuestions = [this] {
            int n = 0;
            for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
                n += dynamic_cast<zt::SingleChoiceImageItem *>(item) ? 1 : 0;
            return n;
        };
        int images = 0;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items()) {
            // The class also carries other kinds of item, such as scripts, so the type is checked
            // as well.
            if (auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item);
                stored && stored->type == QLatin1String("image")) {
                item->setSelected(true);
                ++images;
            }
        }
        QCOMPARE(images, 2);

        QStringList offered;
        {
            ModalAnswerer answerer([&offered](QWidget *modal) {
                auto *dialog = qobject_cast<zt::ItemProp *>(modal);
                if (!dialog)
                    return;
                offered = dialog->getSCIIImages();
                // A failed check in here returns from the lambda alone and leaves the dialog
                // unaccepted.
                QCOMPARE(dialog->getSCIIRollout(), 0);
                QVERIFY(dialog->isSCIIMark());
                QCOMPARE(dialog->getSCIIMarkOKColor(), QColor(0, 255, 0));
                QCOMPARE(dialog->getSCIIMarkWrongColor(), QColor(255, 0, 0));
                QCOMPARE(dialog->getSCIIScriptOK(), 0);
                QCOMPARE(dialog->getSCIIScriptWrong(), 0);
                QCOMPARE(dialog->getSCIICorrectIndex(), 0);
                QCOMPARE(dialog->getLayer(), 112);
                // The order of the offered pictures is not fixed, so the index is looked up by
                // name.
                dialog->setSCIICorrectIndex(offered.indexOf(QStringLiteral("b.png")));
                dialog->accept();
            });
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionGenSingleChoiceImageItem_triggered"));
            QCOMPARE(answerer.answered(), 1);
        }
        // Sorted in a copy, because the stored text below follows the order in which the dialog
        // offered them.
        QStringList sorted = offered;
        sorted.sort();
        QCOMPARE(sorted, (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")}));
        const QList<QVariantMap> rows = zt::test::currentItemRows(QStringLiteral("type = 'singlechoice'"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("layer")).toInt(), 112);
        const QString listed = offered.first() == QLatin1String("a.png") ? QStringLiteral("a.png:N#b.png:Y#")
                                                                         : QStringLiteral("b.png:Y#a.png:N#");
        // The tail repeats the dialog's defaults: rollout 0 is written as right, the two colours
        // as 00ff00,ff0000 and the two scripts as 0,0. With a.png offered first the text begins
        // ##IMAGES##a.png:N#b.png:Y#rollout:right#.
        QCOMPARE(rows.first().value(QStringLiteral("script")).toString(),
                 QStringLiteral("##IMAGES##") + listed
                     + QStringLiteral("rollout:right#markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#"));
        QCOMPARE(pictureQuestions(), 1);

        zt::test::pageScene(window.get())->clearSelection();
        {
            ModalAnswerer answerer([](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->accept();
                else if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->accept();
            });
            // This run meets two modals in a row, and the message about the missing pictures is
            // the second.
            answerer.setRepeat(true);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionGenSingleChoiceImageItem_triggered"));
            QCOMPARE(answerer.answered(), 2);
            QCOMPARE(answerer.titles().last(), QStringLiteral("Nevybrány obrázky"));
            QCOMPARE(answerer.texts().last(), QStringLiteral("Nebyly vybrány žádné obrázky."));
        }
        // Still the one question from the first half, in the store and on the page.
        QCOMPARE(zt::test::currentItemCount(QStringLiteral("type = 'singlechoice'")), 1);
        QCOMPARE(pictureQuestions(), 1);
    }
};

ZT_TEST_MAIN(TestMainWindowGenerate)
#include "tst_mainwindowgenerate.moc"

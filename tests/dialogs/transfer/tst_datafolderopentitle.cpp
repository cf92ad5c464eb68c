// The rescue of an earlier program version's copy of a title when the title is
// opened: the places that are never checked, the silent deletion of a copy
// without user layers, "Odložit" that leaves everything as it was, and the
// import of a user's item that then removes the copy's folder.

#include "support/filetree.h"
#include "support/smalldisk.h"
#include "support/testenv.h"

#include "document/scrivofilefixture.h"

#include "dialogs/transfer/datafolderopentitle.h"
#include "common/widgets/progressdialogbreakable.h"
#include "dialogs/transfer/exportzt.h"
#include "document/scrivofile.h"
#include "platform/elevation.h"
#include "platform/username.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <memory>

using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// Records the windows that are shown, however briefly: their titles, and
// which were the unbreakable progress of a merge.
class ShownWindows : public QObject {
public:
    // One entry for each Show event, in the order of showing, so a window shown twice appears
    // twice.
    QStringList titles;
    // The part of titles whose widget casts to ProgressDialogUnbreakable. Comparing both lists
    // tells a plain window called "Import" from the progress of that name.
    QStringList unbreakable;
    // A filter on the application object sees the events of other objects before they do, so the
    // windows need not be known beforehand. The application must exist by then.
    ShownWindows() { qApp->installEventFilter(this); }
    // Recording ends with the object's scope, so windows shown later are not added.
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Events also arrive for objects that are no widgets. The cast then gives null, which the
        // next condition tests before it touches the widget.
        auto *widget = qobject_cast<QWidget *>(watched);
        // Child widgets get a Show event of their own when their window opens; isWindow() keeps
        // them out of the lists.
        if (event->type() == QEvent::Show && widget && widget->isWindow()) {
            // The title is read at the moment of showing, so a title set later would not be seen
            // here.
            titles << widget->windowTitle();
            if (qobject_cast<zt::ProgressDialogUnbreakable *>(widget))
                unbreakable << widget->windowTitle();
        }
        // False passes the event on. True would swallow the Show event and change the behaviour
        // under test.
        return false;
    }
};

// Tests build a title and its earlier copy with makeTitle(), call checkDataFolderOpenTitle() and
// answer the dialogs from a ModalAnswerer callback. The outcome is then read from three places:
// the texts shown, the rows of the open title, and whether the copy's folder still exists.
class TestDataFolderOpenTitle : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    // The parent of the title's folder, handed to the check as the data documents folder.
    QString m_dataDocuments;
    // Kept for cleanup(), which finds the copy's folder by this name. It is empty until the first
    // makeTitle().
    QString m_titleName;
    // The path of the copy's titul.zt. Its folder holds the copy's media as well, so tests of
    // deletion look at the folder and not just at this file.
    QString m_earlier;

    // The title "<data documents>/<name>/titul.zt" and its earlier copy, in
    // which the statements ran.
    // With a small disk, the title's folder lies on it.
    void makeTitle(const QString &name, const QStringList &statements, const QStringList &titleStatements = {},
                   zt::test::SmallDisk *disk = nullptr)
    {
        // Stored before the first step that can fail, so that cleanup() can remove the copy's
        // folder even after an early return from here.
        m_titleName = name;
        m_dataDocuments = TestEnv::freshDir(QStringLiteral("rescue-data"));
        const QString folder = m_dataDocuments + QLatin1Char('/') + name;
        QVERIFY(QDir().mkpath(folder));
        // The disk is mounted before the document is created, because a mount over the folder
        // would hide files already in it.
        if (disk) {
            // A non-empty answer is the reason why no disk could be mounted, and the test is then
            // skipped rather than failed. QSKIP and QVERIFY return from makeTitle() alone; the
            // calling test runs on unless it looks for itself.
            const QString refused = zt::test::mountSmallDisk(folder, "size=2m", *disk);
            if (!refused.isEmpty())
                QSKIP(qPrintable(refused));
        }
        // Settings are cleared and read again so that nothing from an earlier test stays. The save
        // period is set after load(), which could otherwise put another value over it.
        zt::test::TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new zt::ScrivoFile(folder + QStringLiteral("/titul.zt"), zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        // The pages get the login that the tests also write as the author of the document, so the
        // shared pages do not look like a user's own pages.
        QVERIFY(scrivofilefixture::documentExec(QStringLiteral("update pages set created_by = 'teacher'")));
        // These statements run before the save and the copy, so their rows end up in both files.
        // The ones in "statements" reach the copy alone.
        for (const QString &sql : titleStatements)
            QVERIFY(scrivofilefixture::documentExec(sql));
        // The copy is taken from the file on disk, so whatever is not saved by now would be
        // missing from it.
        QVERIFY(m_doc->save());
        // The earlier place lies beside the application's folder:
        // "<application>/../documents/<name>". The copy belongs to the title by having the same
        // folder name.
        const QString earlierFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../documents/") + name;
        // A run that was broken off may have left the folder behind, and QFile::copy() refuses to
        // write over an existing file.
        QDir(earlierFolder).removeRecursively();
        QVERIFY(QDir().mkpath(earlierFolder));
        m_earlier = earlierFolder + QStringLiteral("/titul.zt");
        QVERIFY(QFile::copy(m_doc->fileName(), m_earlier));
        // A named connection of its own keeps these statements out of the open title, which the
        // default connection serves.
        OtherConnection copy(m_earlier, QStringLiteral("rescue-setup"));
        for (const QString &sql : statements)
            QVERIFY(copy.exec(sql));
    }

    // An item of "pupil" on the first page, which the title and the copy share. Tests count the
    // name 'rescued' in the title to see whether the import took place.
    static QString pupilItem()
    {
        return QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, "
                              "created_on) values((select id from pages where ord = 1), 'rect', 1, 2, 3, 4, 112, "
                              "'rescued', 'pupil', '2020-01-01 10:00:00')");
    }

    // A page of the publisher that the title lacks, with a pupil's item on it.
    static QStringList otherVersionPage()
    {
        // The order matters: the second statement finds its page by ord 50, which the first one
        // has just inserted. The name 'backedup' marks a row that may turn up in a backup but not
        // in the title.
        return {QStringLiteral("insert into pages(ord, doc_id, created_by, created_on, sync_id) values(50, 1, 'teacher', "
                               "'2021-02-02 00:00:00', 'other-version')"),
                QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, "
                               "created_on) values((select id from pages where ord = 50), 'rect', 1, 2, 3, 4, 112, "
                               "'backedup', 'pupil', '2020-01-01 10:00:00')")};
    }

    // The rescue dialog's first showing presses first; later ones postpone.
    // Other dialogs (the progress of the import) are left to end by themselves.
    static void pressRescueButton(QWidget *modal, int &shown, const QString &first)
    {
        // The cast tells the rescue dialog from other modal windows, which get no click and do not
        // count as a showing.
        if (!qobject_cast<zt::DataFolderOpenTitle *>(modal))
            return;
        // The counter goes up with each showing and ends as a result: 1 means that the first
        // button closed the dialog for good, 2 that it came back and was postponed. The click is
        // queued because it may open further dialogs, which the answerer can serve once this call
        // has returned.
        if (auto *button = modal->findChild<QPushButton *>(shown++ ? QStringLiteral("butCancel") : first))
            QTimer::singleShot(0, button, &QPushButton::click);
    }

private slots:
    // Tests start as not elevated whatever rights the test process has. The row "elevated"
    // switches this to 1 for itself.
    void init() { zt::setElevationOverrideForTest(0); }
    // Qt Test runs this after a failed or skipped test too, so state shared with the next test is
    // put back here and not at the end of the tests.
    void cleanup()
    {
        zt::setElevationOverrideForTest(-1);
        // The chooser set by pagesFromAnotherVersion() captures that test's local variables by
        // reference, so it must not outlive the test.
        zt::setExportTargetChooser(nullptr);
        // With an empty name the path would be the whole "documents" folder, and
        // removeRecursively() would take every title in it.
        if (!m_titleName.isEmpty())
            QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../documents/") + m_titleName)
                .removeRecursively();
        // The current document is a plain pointer to the object that m_doc owns, so it is cleared
        // before the object is destroyed.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    // Each row breaks one condition of the check and leaves the rest in order, so a question in a
    // row points to that condition.
    void placesThatAreNeverChecked_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("elevated") << QStringLiteral("elevated");
        QTest::newRow("deeper than one title folder") << QStringLiteral("deeper");
        QTest::newRow("outside the data documents folder") << QStringLiteral("outside");
        QTest::newRow("the data documents folder is the earlier one") << QStringLiteral("itself");
    }
    void placesThatAreNeverChecked()
    {
        QFETCH(QString, place);
        const bool elevated = place == QLatin1String("elevated");
        // The copy holds a pupil's item, so it would give reason to ask. Silence therefore comes
        // from the place and not from an empty copy.
        makeTitle(QStringLiteral("TitulA"), {pupilItem()});
        zt::setElevationOverrideForTest(elevated ? 1 : 0);
        QString titlePath = m_doc->fileName();
        QString dataDocuments = m_dataDocuments;
        if (place == QLatin1String("deeper")) {
            // The title is "X/TitulA/titul.zt" and X is normally the data documents folder. With
            // the parent of X in its place the title lies two folders deep instead of one.
            dataDocuments = QFileInfo(m_dataDocuments).absolutePath();
        } else if (place == QLatin1String("outside")) {
            // A fresh folder that does not contain the title at all.
            dataDocuments = TestEnv::freshDir(QStringLiteral("rescue-elsewhere"));
        } else if (place == QLatin1String("itself")) {
            // The title opened from the earlier folder, which is the data documents folder.
            titlePath = m_earlier;
            // The title lies exactly one folder below this one, so the depth is right and what
            // remains is that both places are the same.
            dataDocuments = QCoreApplication::applicationDirPath() + QStringLiteral("/../documents");
        }
        // A dialog that should not come is closed, so a wrong question shows up in the count below
        // instead of blocking the test.
        ModalAnswerer answer([](QWidget *modal) { modal->close(); }, 500);
        // The last argument, when true, forbids questions. A place that is not checked gives true
        // with either value.
        QVERIFY(zt::checkDataFolderOpenTitle(titlePath, dataDocuments, false));
        QVERIFY(zt::checkDataFolderOpenTitle(titlePath, dataDocuments, true));
        QCOMPARE(answer.answered(), 0);
        // Not checking also means not deleting: the copy with the pupil's item is still there.
        QVERIFY(QFile::exists(m_earlier));
        // With questions forbidden the existing copy answers false, unless elevated.
        QCOMPARE(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, true), elevated);
    }

    void aCopyWithoutUserLayersGoesSilently_data()
    {
        QTest::addColumn<bool>("sameUserData");
        QTest::newRow("only the author's rows") << false;
        // Here the pupil's item is written before the save, so the title and the copy hold the
        // same row and the copy has nothing to rescue.
        QTest::newRow("the pupil's item also in the title") << true;
    }
    // Two copies without anything to rescue: one with no other user's rows, the other with rows
    // that the title has already. Both must go without a dialog.
    void aCopyWithoutUserLayersGoesSilently()
    {
        QFETCH(bool, sameUserData);
        // Makes 'teacher' the author of the document, so that the teacher's rows do not count as a
        // user layer.
        const QString author = QStringLiteral("update documents set created_by = 'teacher'");
        if (sameUserData)
            makeTitle(QStringLiteral("TitulB"), {}, {author, pupilItem()});
        else
            makeTitle(QStringLiteral("TitulB"), {author});
        ModalAnswerer answer([](QWidget *modal) { modal->close(); }, 500);
        QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));
        QCOMPARE(answer.answered(), 0);
        // The title's whole folder is gone from the earlier place, not just the database in it.
        QVERIFY(!QFileInfo::exists(QFileInfo(m_earlier).absolutePath()));
    }

    // The same copy is offered twice. The first round postpones and must change nothing, which is
    // what lets the second round find the copy and import it.
    void postponeThenImport()
    {
        makeTitle(QStringLiteral("TitulC"), {QStringLiteral("update documents set created_by = 'teacher'"),
                                            pupilItem()});
        // The text is taken inside the callback, while the dialog is certain to exist, and is
        // compared after the call.
        QString label;
        {
            // The block ends this answerer before the next one is made, so that two of them do not
            // answer the same dialog.
            ModalAnswerer answer([&](QWidget *modal) {
                label = modal->findChild<QLabel *>(QStringLiteral("label_2"))->text();
                // This click can be direct, because postponing opens no further dialog.
                modal->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
            });
            QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Záchrana dat")});
        }
        // The label names the owners of the layers found. The teacher is not among them, being the
        // document's author.
        QVERIFY(label.contains(QStringLiteral("(uživatelské vrstvy: pupil).")));
        QVERIFY(QFile::exists(m_earlier));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'rescued'")).toInt(), 0);

        QStringList shown;
        ModalAnswerer answer([&](QWidget *modal) {
            // No message is expected during the import. One that comes is noted and closed, and
            // the empty list below then fails with its text.
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                shown << box->text();
                box->close();
            } else if (auto *button = modal->findChild<QPushButton *>(QStringLiteral("butImport"))) {
                // After the answer returns, so that the import's own dialogs are answered too.
                QTimer::singleShot(0, button, &QPushButton::click);
            }
        });
        // Several modal windows come in this round, so the answerer has to go on after its first
        // answer.
        answer.setRepeat(true);
        // Installed after the first round, so the list holds the windows of the second round
        // alone.
        ShownWindows windows;
        QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));
        QCOMPARE(shown, QStringList());
        // The import ran under the unbreakable progress "Import".
        QCOMPARE(windows.titles, (QStringList{QStringLiteral("Záchrana dat"), QStringLiteral("Import")}));
        QCOMPARE(windows.unbreakable, QStringList{QStringLiteral("Import")});
        // The imported item keeps its owner, although the teacher is the one logged in.
        QCOMPARE(documentValue(QStringLiteral("select created_by from items where name = 'rescued'")).toString(),
                 QStringLiteral("pupil"));
        // The import also saves the title. That has to be so, since the copy, the other place with
        // these rows, is deleted.
        QVERIFY(!m_doc->hasUnsavedChanges());
        QVERIFY(!QFileInfo::exists(QFileInfo(m_earlier).absolutePath()));
        // Only the title's own folder is removed; the common parent, where other titles may lie,
        // stays.
        QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/../documents")));
    }

    // A copy that is no database: the offer to delete it, and its confirmation.
    void notADatabase_data()
    {
        // confirmYes matters only after a Yes to the offer. In the row "declined" the second
        // question does not come.
        QTest::addColumn<bool>("offerYes");
        QTest::addColumn<bool>("confirmYes");
        QTest::newRow("deleted") << true << true;
        QTest::newRow("not confirmed") << true << false;
        QTest::newRow("declined") << false << false;
    }
    void notADatabase()
    {
        QFETCH(bool, offerYes);
        QFETCH(bool, confirmYes);
        makeTitle(QStringLiteral("TitulE"), {});
        {
            // The block closes the file, and so writes it out, before the check reads it. An
            // SQLite file begins with a fixed header, which 4096 times 'x' does not have, so
            // opening it as a database fails.
            QFile garbage(m_earlier);
            QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
            garbage.write(QByteArray(4096, 'x'));
        }
        QStringList texts;
        ModalAnswerer answer([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // In the lambda a failed QVERIFY marks the test as failed but returns from the lambda
            // alone.
            QVERIFY(box);
            texts << box->windowTitle() + QLatin1Char(':') + box->text();
            // The text has been added already, so size 1 means the offer and size 2 its
            // confirmation.
            const bool yes = texts.size() == 1 ? offerYes : confirmYes;
            QTimer::singleShot(0, box->button(yes ? QMessageBox::Yes : QMessageBox::No), &QAbstractButton::click);
        });
        answer.setRepeat(true);
        // The check answers true in all three rows, also when the unreadable copy stays in its
        // place.
        QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));
        // The messages show the folder with the separators of the platform, so the expected text
        // is built the same way.
        const QString folder = QDir::toNativeSeparators(QFileInfo(m_earlier).absolutePath());
        QCOMPARE(texts.size(), offerYes ? 2 : 1);
        // The user name stands between the two compared ends and depends on the machine, so the
        // middle of the text is left out.
        QVERIFY(texts.at(0).startsWith(QStringLiteral("Varování:Pod Vaším uživatelským účtem Windows \"")));
        QVERIFY(texts.at(0).endsWith(
            QStringLiteral("\", který se nepodařilo otevřít jako databázi. Chcete složku \"%1\" smazat?").arg(folder)));
        if (offerYes)
            QCOMPARE(texts.at(1), QStringLiteral("Smazat úpravy:Opravdu si přejete složku \"%1\" smazat?").arg(folder));
        // Yes and Yes gives !(true && true), so the folder must be gone. Yes and No, or a No at
        // once, gives true, and it must still exist.
        QCOMPARE(QFileInfo::exists(QFileInfo(m_earlier).absolutePath()), !(offerYes && confirmYes));
    }

    // " Smazat úpravy " asks first; only Yes closes the dialog and removes the copy.
    void deleteButton_data()
    {
        QTest::addColumn<bool>("confirmYes");
        QTest::newRow("confirmed") << true;
        QTest::newRow("not confirmed") << false;
    }
    void deleteButton()
    {
        QFETCH(bool, confirmYes);
        makeTitle(QStringLiteral("TitulF"), {QStringLiteral("update documents set created_by = 'teacher'"),
                                            pupilItem()});
        // Counts the showings of the rescue dialog. A refused confirmation brings it back, and
        // pressRescueButton() then postpones.
        int rescueShown = 0;
        QStringList titles;
        ModalAnswerer answer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                titles << box->windowTitle();
                QTimer::singleShot(0, box->button(confirmYes ? QMessageBox::Yes : QMessageBox::No),
                                   &QAbstractButton::click);
            } else {
                pressRescueButton(modal, rescueShown, QStringLiteral("butDel"));
            }
        });
        answer.setRepeat(true);
        QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));
        // One question in both rows: after a No the second showing presses butCancel, which asks
        // nothing.
        QCOMPARE(titles, QStringList{QStringLiteral("Smazat úpravy")});
        QCOMPARE(rescueShown, confirmYes ? 1 : 2);
        QCOMPARE(QFileInfo::exists(QFileInfo(m_earlier).absolutePath()), !confirmYes);
        // Deleting must not import on the way, so the title has no such item in either row.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'rescued'")).toInt(), 0);
    }

    // The question for anonymous data, with and without other users.
    void anonymousData_data()
    {
        // "confirm" is the button for any message box other than the question about anonymous
        // data, with 0 where none is expected. An empty anonymousAuthor means that the anonymous
        // item must not reach the title.
        QTest::addColumn<bool>("withPupil");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("confirm");
        QTest::addColumn<QString>("anonymousAuthor");
        QTest::addColumn<bool>("imported");
        // Built at run time, since the name offered contains the user name of the account that
        // runs the test.
        const QString under = QStringLiteral("Anonymous-") + zt::windowsUserName();
        QTest::newRow("only anonymous, under a name") << false << QStringLiteral("Naimportovat pod ") + under << 0
                                                      << under << true;
        QTest::newRow("only anonymous, storno") << false << QStringLiteral("Storno") << 0 << QString() << false;
        // Deleting drops the anonymous item alone: the pupil's item is still imported, so
        // "imported" is true while the anonymous author is empty.
        QTest::newRow("deleted") << true << QStringLiteral("Smazat") << int(QMessageBox::Yes) << QString() << true;
        QTest::newRow("deletion not confirmed") << true << QStringLiteral("Smazat") << int(QMessageBox::No)
                                                << QString() << false;
    }
    void anonymousData()
    {
        QFETCH(bool, withPupil);
        QFETCH(QString, choice);
        QFETCH(int, confirm);
        QFETCH(QString, anonymousAuthor);
        QFETCH(bool, imported);
        QStringList statements{
            QStringLiteral("update documents set created_by = 'teacher'"),
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, "
                           "created_on) values((select id from pages where ord = 1), 'rect', 5, 6, 7, 8, 112, "
                           "'anon', 'Anonymous', '2020-01-01 10:00:00')")};
        // With a second owner in the copy there is something left to import without the anonymous
        // data, and this is when the button "Smazat" appears.
        if (withPupil)
            statements << pupilItem();
        makeTitle(QStringLiteral("TitulG"), statements);
        int rescueShown = 0;
        QString layers;
        QStringList buttons;
        ModalAnswerer answer([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (box && box->windowTitle() == QStringLiteral("Anonymní data")) {
                // All texts are recorded in a loop of their own, so the list is complete before
                // the chosen button is looked up.
                for (QAbstractButton *button : box->buttons())
                    buttons << button->text();
                for (QAbstractButton *button : box->buttons())
                    if (button->text() == choice)
                        QTimer::singleShot(0, button, &QAbstractButton::click);
            } else if (box) {
                // The value 0 is QMessageBox::NoButton, for which button() gives null. The box is
                // then closed instead of clicked.
                QAbstractButton *button = box->button(QMessageBox::StandardButton(confirm));
                // The button or the box is the timer's context object, so the lambda is dropped if
                // that object is destroyed before the timer fires.
                QTimer::singleShot(0, button ? static_cast<QWidget *>(button) : box, [button, box]() {
                    if (button)
                        button->click();
                    else
                        box->close();
                });
            } else {
                // The layers are read at the first showing alone; a dialog that comes back does
                // not replace them.
                if (layers.isEmpty())
                    layers = modal->findChild<QLabel *>(QStringLiteral("label_2"))->text();
                pressRescueButton(modal, rescueShown, QStringLiteral("butImport"));
            }
        });
        answer.setRepeat(true);
        QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));
        // The layers in key order, the anonymous one first.
        QVERIFY2(layers.endsWith(withPupil ? QStringLiteral("(uživatelské vrstvy: Anonymous, pupil).")
                                           : QStringLiteral("(uživatelské vrstvy: Anonymous).")),
                 qPrintable(layers));
        // Deleting is offered just when the pupil's data are there too. With anonymous data alone
        // the choice is a name or "Storno".
        QCOMPARE(buttons.contains(QStringLiteral("Smazat")), withPupil);
        QCOMPARE(buttons.first(), QStringLiteral("Naimportovat pod Anonymous-") + zt::windowsUserName());
        QCOMPARE(buttons.last(), QStringLiteral("Storno"));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'anon'")).toInt(),
                 anonymousAuthor.isEmpty() ? 0 : 1);
        // The item arrives under the name offered on the button and no longer as plain
        // "Anonymous".
        if (!anonymousAuthor.isEmpty())
            QCOMPARE(documentValue(QStringLiteral("select created_by from items where name = 'anon'")).toString(),
                     anonymousAuthor);
        // In the row "deleted" this is true && true, so 1, while the anonymous count above is 0.
        // In "deletion not confirmed" both are 0.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'rescued'")).toInt(),
                 withPupil && imported ? 1 : 0);
        // The copy is removed after an import and kept after "Storno" or an unconfirmed deletion,
        // when its data exist nowhere else.
        QCOMPARE(QFile::exists(m_earlier), !imported);
    }

    // A merge that fails leaves the title as it was, says so, and keeps the
    // dialog and the copy.
    void failedImportRollsBack()
    {
        // The pupil's item and picture on the shared page are written before
        // the item on the pupil's own page is refused.
        makeTitle(QStringLiteral("TitulH"),
                  {QStringLiteral("update documents set created_by = 'teacher'"), pupilItem(),
                   QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name, "
                                  "created_by, created_on) values((select id from pages where ord = 1), 'image', 1, 2, "
                                  "3, 4, 112, 'images/p.png', 'picture', 'pupil', '2020-01-01 10:00:00')"),
                   QStringLiteral("insert into pages(ord, doc_id, created_by, created_on, sync_id) values(3, 1, "
                                  "'pupil', '2020-01-02 00:00:00', 'pupils-page')"),
                   QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, "
                                  "created_on) values((select id from pages where ord = 3), 'rect', 1, 2, 3, 4, 112, "
                                  "'refused', 'pupil', '2020-01-02 00:00:00')")});
        // The picture needs a real file beside the copy. The import then has something to copy
        // into the title's folder, and the roll-back something to remove.
        QVERIFY(zt::test::writeTreeFile(QFileInfo(m_earlier).absolutePath() + QStringLiteral("/images/p.png"), "p"));
        // The trigger is made after makeTitle(), so it exists in the title and not in the copy. It
        // refuses one row by its name and lets the earlier ones in, which leaves the merge half
        // done at the moment of failure.
        QVERIFY(scrivofilefixture::documentExec(
            QStringLiteral("create trigger refuse before insert on items when new.name = 'refused' "
                           "begin select raise(abort, 'refused'); end")));
        // Saved so that a roll-back to the saved state keeps the trigger, and so that the check
        // for unsaved changes below speaks of the import alone.
        QVERIFY(m_doc->save());
        int rescueShown = 0;
        QStringList titles;
        ModalAnswerer answer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                titles << box->windowTitle() + QLatin1Char(':') + box->text();
                QTimer::singleShot(0, box, &QWidget::close);
            } else {
                pressRescueButton(modal, rescueShown, QStringLiteral("butImport"));
            }
        });
        answer.setRepeat(true);
        QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));
        // The document's own notice of the refused write comes first; the
        // import then shows the engine's caption and message.
        QVERIFY(!titles.isEmpty());
        QCOMPARE(titles.last(), QStringLiteral("Chyba při importu stránky:Nepodařilo se vytvořit položku."));
        // The first showing pressed butImport. After the failure the dialog came back, and the
        // second showing postponed.
        QCOMPARE(rescueShown, 2);
        // Rolled back: what was written before the refusal is gone, with the picture copied for it.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name in ('rescued', 'picture')")).toInt(),
                 0);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pages where sync_id = 'pupils-page'")).toInt(), 0);
        // A database roll-back does not touch files, so the copied picture is checked separately.
        QVERIFY(!QFileInfo::exists(QFileInfo(m_doc->fileName()).absolutePath() + QStringLiteral("/images/p.png")));
        QVERIFY(!m_doc->hasUnsavedChanges());
        // The copy still holds the only instance of the pupil's work after a failed import.
        QVERIFY(QFile::exists(m_earlier));
    }

    // A title that cannot be saved before the import is not imported into:
    // the roll-back after the import would take its unsaved work with it.
    void unsavableTitleKeepsItsUnsavedWork()
    {
        zt::test::SmallDisk disk;
        makeTitle(QStringLiteral("TitulS"), {QStringLiteral("update documents set created_by = 'teacher'"),
                                            pupilItem()},
                  {}, &disk);
        // A skip or a failed check inside makeTitle() ends that helper only, so the test has to
        // stop here by itself.
        if (QTest::currentTestFailed() || disk.path.isEmpty())
            return;
        // The script is random and long: 300000 bytes become 600000 characters in hex. The change
        // stays unsaved, and saving it needs room that the filled disk no longer has.
        QVERIFY(scrivofilefixture::documentExec(
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, "
                           "created_on, script) values((select id from pages where ord = 1), 'rect', 1, 2, 3, 4, "
                           "112, 'unsaved', 'teacher', '2020-03-01 10:00:00', hex(randomblob(300000)))")));
        const QString folder = QFileInfo(m_doc->fileName()).absolutePath();
        // The disk is filled after the insert, so the save fails and not the preparation of the
        // test.
        zt::test::fillDisk(folder + QStringLiteral("/filler"));
        int rescueShown = 0;
        QStringList texts;
        {
            ModalAnswerer answer([&](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    texts << box->windowTitle() + QLatin1Char(':') + box->text();
                    QTimer::singleShot(0, box, &QWidget::close);
                } else {
                    pressRescueButton(modal, rescueShown, QStringLiteral("butImport"));
                }
            });
            answer.setRepeat(true);
            zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false);
        }
        // The message is searched for among all the texts, because other messages may come along
        // with the failed save.
        QVERIFY2(texts.contains(QStringLiteral("Chyba:Titul se před importem nepodařilo uložit. Import se neprovedl, "
                                               "neuložené změny zůstávají v titulu.")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // The teacher's unsaved item is still in the open title, and the next line shows that the
        // import did not begin.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'unsaved'")).toInt(), 1);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'rescued'")).toInt(), 0);
        QVERIFY(QFile::exists(m_earlier));
        // With the filler gone the same document must save, which shows that the failed attempt
        // left it in working order.
        QVERIFY(QFile::remove(folder + QStringLiteral("/filler")));
        QVERIFY(m_doc->save());
        // The title is closed first, so the connection below reads what has really reached the
        // file and not the state of the open document.
        zt::setCurrentDocument(nullptr);
        const QString path = m_doc->fileName();
        m_doc.reset();
        OtherConnection saved(path, QStringLiteral("rescue-saved"));
        QCOMPARE(saved.value(QStringLiteral("select count(*) from items where name = 'unsaved'")).toInt(), 1);
    }

    void pagesFromAnotherVersion_data()
    {
        QTest::addColumn<bool>("older");
        // "backup" answers the question about the pages and "confirm" the box after it. The 0
        // stands where no button is to be chosen: after Cancel no box follows, and after Yes the
        // closing message is simply closed.
        QTest::addColumn<int>("backup");
        QTest::addColumn<int>("confirm");
        QTest::addColumn<bool>("imported");
        QTest::newRow("older title, not backed up, deleted") << true << int(QMessageBox::No) << int(QMessageBox::Yes)
                                                             << true;
        QTest::newRow("not backed up, kept") << false << int(QMessageBox::No) << int(QMessageBox::No) << false;
        QTest::newRow("cancel") << false << int(QMessageBox::Cancel) << 0 << false;
        QTest::newRow("backed up") << false << int(QMessageBox::Yes) << 0 << true;
    }
    void pagesFromAnotherVersion()
    {
        QFETCH(bool, older);
        QFETCH(int, backup);
        QFETCH(int, confirm);
        QFETCH(bool, imported);
        // The copy has a pupil's item on a shared page and another on a page the title lacks. The
        // first can be imported; the second can only be backed up or given up.
        QStringList statements{QStringLiteral("update documents set created_by = 'teacher'"), pupilItem()};
        statements << otherVersionPage();
        // A date far ahead makes the copy newer than the title, so the messages speak of an older
        // title ("starší") instead of the common version.
        if (older)
            statements << QStringLiteral("update documents set updated_on = '2999-01-01 00:00:00'");
        makeTitle(QStringLiteral("TitulD"), statements);

        // The chosen name ends in .zt although a .zip is proposed, so the backup is a plain
        // database that can be opened directly below.
        const QString backupFile = TestEnv::freshDir(QStringLiteral("rescue-backup")) + QStringLiteral("/zaloha.zt");
        // The backup's file is chosen through the export's seam, never by a dialog.
        QStringList proposed;
        // Records the caption and the proposed name without its folder, which depends on the
        // machine, and gives back the fixed target.
        zt::setExportTargetChooser([&](QWidget *, const QString &caption, const QString &name, const QString &) {
            proposed << caption + QLatin1Char(':') + QFileInfo(name).fileName();
            return backupFile;
        });
        int rescueShown = 0;
        QStringList texts;
        ModalAnswerer answer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                texts << box->windowTitle() + QLatin1Char(':') + box->text();
                // The title of the box decides which of the two answers belongs to it, so the
                // order of the boxes is not assumed here.
                const bool first = box->windowTitle() == QStringLiteral("Stránky z jiné verze");
                if (QAbstractButton *button = box->button(QMessageBox::StandardButton(first ? backup : confirm)))
                    QTimer::singleShot(0, button, &QAbstractButton::click);
                else
                    QTimer::singleShot(0, box, &QWidget::close);
            } else {
                pressRescueButton(modal, rescueShown, QStringLiteral("butImport"));
            }
        });
        answer.setRepeat(true);
        QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));

        // Checked first, since texts.at(0) below would be out of range on an empty list.
        QVERIFY2(!texts.isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.at(0).startsWith(QStringLiteral("Stránky z jiné verze:Nalezeny položky na stranách, které ve ")
                                       + (older ? QStringLiteral("starší") : QStringLiteral("společné"))),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // The hint at synchronising the title appears only when the title is the older side.
        QCOMPARE(texts.at(0).contains(QStringLiteral("Uživatel - Synchronizace do titulu")), older);
        // Cancel ends after the question itself. Yes is followed by the message about the export,
        // and No by the question about deleting.
        QVERIFY2(texts.size() == (backup == QMessageBox::Cancel ? 1 : 2), qPrintable(texts.join(QLatin1Char('|'))));
        if (backup == QMessageBox::Yes)
            QCOMPARE(texts.at(1), QStringLiteral("Hotovo:Export proběhl úspěšně."));
        if (backup == QMessageBox::No)
            QCOMPARE(texts.at(1), QStringLiteral("Smazat úpravy:Opravdu si přejete smazat data na stranách,\nkteré ve ")
                                      + (older ? QStringLiteral("starší") : QStringLiteral("společné"))
                                      + QStringLiteral(" verzi titulu neexistují?"));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'rescued'")).toInt(),
                 imported ? 1 : 0);
        // The other version's page never comes into the title.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'backedup'")).toInt(), 0);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pages where sync_id = 'other-version'")).toInt(),
                 0);
        // The copy goes after a backup or a confirmed deletion. After Cancel, or a No to both
        // questions, it stays with all its rows.
        QCOMPARE(QFile::exists(m_earlier), !imported);
        QCOMPARE(QFile::exists(backupFile), backup == QMessageBox::Yes);
        // The export proposes the earlier copy's name.
        QCOMPARE(proposed, backup == QMessageBox::Yes
                               ? QStringList{QStringLiteral("Zvolte výstupní soubor ZT nebo archiv ZIP:titul.zip")}
                               : QStringList());
        // The backup must hold the very row that the import leaves out, because the copy has been
        // deleted by now.
        if (backup == QMessageBox::Yes) {
            OtherConnection saved(backupFile, QStringLiteral("rescue-backup"));
            QCOMPARE(saved.value(QStringLiteral("select count(*) from items where name = 'backedup'")).toInt(), 1);
        }
    }
};

QTEST_MAIN(TestDataFolderOpenTitle)
#include "tst_datafolderopentitle.moc"

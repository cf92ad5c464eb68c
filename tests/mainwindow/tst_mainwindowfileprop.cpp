// The file-properties command and "Nový..." on real files: the dialog shows the
// documents row and the preferences (a preference of another user disabled),
// OK writes only the preferences that changed and rewrites the row (not for a
// document of another owner), and a new document takes the dialog's values with
// only the preferences that differ from their defaults.

#include "config/currentlogin.h"
#include "dialogs/document/filepref.h"
#include "dialogs/document/fileprop.h"
#include "document/scrivofile.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <functional>
#include <memory>

using zt::FilePref;
using zt::FileProp;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Writes a small document to disk and returns its path, so that a test can open it through the
// window like any other file. The record is fixed at 1024 x 768 with start page -10. The extra
// callback gets a query on the document's own connection and runs before the commit, so the rows
// it inserts or updates are part of the file the window later reads.
QString filepropTestFile(const QString &folderName, const std::function<void(QSqlQuery &)> &extra = {})
{
    // Every test passes a folder name of its own, so the same file name titul.zt does not collide
    // between tests.
    const QString path = TestEnv::freshDir(folderName) + QStringLiteral("/titul.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Titul");
    record.width = 1024;
    record.height = 768;
    // The start page is deliberately not a plain positive number: the tests expect -10 back after
    // an accepted dialog, in the saved file and in a new document made from this one.
    record.startPage = -10;
    {
        // The inner block ends the query first and then the document, in reverse order of
        // declaration, so this handle on the file is gone before the caller gets the path.
        ScrivoFile document(path, record);
        QSqlQuery q(document.connection());
        if (extra)
            extra(q);
        document.commit();
    }
    return path;
}

// Reads the preferences through the document's own connection, so rows the window has written but
// not yet saved are seen as well. Each key maps to a pair of value and author, and a missing
// author becomes an empty text. The map sorts its keys, which makes both whole-map comparisons and
// the order of keys() stable.
QMap<QString, QStringList> filepropTestPreferences(ScrivoFile *document)
{
    QMap<QString, QStringList> rows;
    QSqlQuery q(document->connection());
    q.exec(QStringLiteral("select key, val, ifnull(created_by, '') from preferences"));
    while (q.next())
        rows.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
    return rows;
}

// Answers the properties dialog with the step, its preferences dialog with
// prefStep (when given, through "Předvolby"), file dialogs with the path and
// message boxes with Ok; an empty path cancels.
std::unique_ptr<ModalAnswerer> filepropTestAnswer(std::function<bool(FileProp *)> step,
                                                  std::function<void(FilePref *)> prefStep = {},
                                                  const QString &file = QString(), QStringList *messages = nullptr)
{
    // The callbacks and the path are copied into the lambda, but messages is kept as a plain
    // pointer, so the caller's list has to live longer than the answerer. The tests declare the
    // list outside the block that holds the answerer.
    auto answerer = std::make_unique<ModalAnswerer>([step, prefStep, file, messages](QWidget *modal) {
        if (auto *dialog = qobject_cast<FileProp *>(modal)) {
            // Seen again while its preferences or its end are on their way.
            if (dialog->property("answered").toBool())
                return;
            // The mark is set before anything is clicked or closed, since the same dialog can be
            // offered to this lambda again in the meantime. It sits on the dialog object itself,
            // so the next properties dialog starts without it.
            dialog->setProperty("answered", true);
            // With a prefStep the properties step does not run here but only after the preferences
            // were answered. The click is queued to the event loop so that this handler returns
            // first, instead of opening a second dialog from inside the answer to the first.
            if (prefStep)
                QTimer::singleShot(0, dialog->form()->butSettings, &QPushButton::click);
            else if (step(dialog))
                dialog->accept();
            else
                dialog->reject();
            return;
        }
        // The prefStep has to end the preferences dialog itself, which the tests do by clicking
        // its OK button. The properties dialog is then found as the parent of the preferences
        // dialog and gets its own answer.
        if (auto *pref = qobject_cast<FilePref *>(modal)) {
            prefStep(pref);
            auto *owner = qobject_cast<FileProp *>(pref->parentWidget());
            // Queued so that the properties dialog is ended after the preferences handler has
            // returned. With owner as the context object, Qt drops the call if that dialog is
            // destroyed before the timer fires.
            QTimer::singleShot(0, owner, [owner, step]() {
                if (step(owner))
                    owner->accept();
                else
                    owner->reject();
            });
            return;
        }
        // An empty or null path rejects the file dialog, which is how a test plays a user who
        // backs out after accepting the properties.
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            if (file.isEmpty())
                files->reject();
            else
                zt::test::chooseFile(files, file);
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (messages)
                *messages << box->text();
            // button() returns null when the box has no Ok button, for example one with only Yes
            // and No, and such a box is rejected.
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
        }
    });
    // One command can bring up several dialogs in a row, such as properties, preferences, file
    // choice and a message, so the answerer has to stay active after the first.
    answerer->setRepeat(true);
    return answerer;
}

} // namespace

// Qt Test calls init and cleanup around each test, so each one gets its own window and the same
// signed-in user. Documents are reached as raw pointers through zt::currentDocument(). A test that
// deletes one itself has to clear that pointer too.
class TestMainWindowFileProp : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // Opens the file through the window and returns the document that became current, or null when
    // opening failed. Callers check the result before they use it.
    ScrivoFile *open(const QString &path)
    {
        QString p = path;
        return zt::test::openFile(window.get(), p) ? zt::currentDocument() : nullptr;
    }

private slots:
    void initTestCase()
    {
        zt::setElevationOverrideForTest(0);
    }

    void init()
    {
        // The start values are kept outside the window and would carry over from the previous
        // test, so they are reset before the new window is built.
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
        // Signed in after the window has started without anybody.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("ucitel"), QString(), QString()});
    }

    void cleanup()
    {
        // The window goes first, while the user is still signed in, and only then is the login
        // emptied. Qt Test runs this after a failed test too, so neither leaks into the next one.
        window.reset();
        zt::setCurrentUser(zt::CurrentLogin{});
    }

    // The dialog shows the row and the preferences; OK without a change
    // writes no preference and keeps the row.
    void showsAndKeeps()
    {
        // One preference belongs to "jiny" and one to the signed-in "ucitel", so the dialog has to
        // treat them differently. The documents row is given to "ucitel" as well, which lets OK
        // reach the row without an ownership refusal.
        const QString path = filepropTestFile(QStringLiteral("keep"), [](QSqlQuery &q) {
            q.exec(QStringLiteral("insert into preferences(key, val, created_by) values('showPanels', '0', 'jiny')"));
            q.exec(QStringLiteral("insert into preferences(key, val, created_by) values('ImageMapFontPixelSize', "
                                  "'45', 'ucitel')"));
            q.exec(QStringLiteral("update documents set bgcol1 = '#ff102030', created_by = 'ucitel', "
                                  "created_on = '2025-03-04 05:06:07'"));
        });
        ScrivoFile *document = open(path);
        QVERIFY(document);
        // Both snapshots are taken before the dialog opens, as the state that an OK without
        // changes has to leave behind.
        const zt::DocumentRecord before = document->document();
        const auto preferencesBefore = filepropTestPreferences(document);
        QStringList seen;
        {
            auto answer = filepropTestAnswer(
                [&seen](FileProp *dialog) {
                    seen << dialog->name() << QString::number(dialog->startPage())
                         << dialog->form()->docResolution->currentText()
                         << dialog->form()->labelPublished->text() << dialog->form()->labelUpdated->text()
                         << dialog->form()->selBgCol1->styleSheet();
                    return true;
                },
                [&seen](FilePref *pref) {
                    seen << QString::number(pref->form()->cbDontShowPanels->isChecked())
                         << QString::number(pref->form()->cbDontShowPanels->isEnabled())
                         << QString::number(pref->form()->cbBasicTools->isEnabled())
                         << QString::number(pref->form()->sbImageMapFontPixelSize->value());
                    pref->form()->butOK->click();
                });
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFileProp_triggered"));
        }
        // The preferences are answered first, so their four values lead the list. The stored
        // showPanels '0' gives a checked "don't show" box (1) that is disabled (0) because "jiny"
        // owns it, while the basic tools box without a row is enabled (1) and the size reads 45.
        // The properties follow, where #ff102030 appears as #102030 without its alpha part.
        QCOMPARE(seen, QStringList({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                                    QStringLiteral("45"), QStringLiteral("Titul"), QStringLiteral("-10"),
                                    QStringLiteral("Jiné"), QStringLiteral("ucitel, 2025-03-04 05:06:07"),
                                    QStringLiteral("Zatím neaktualizován"), QStringLiteral("background: #102030")}));
        // Values and authors are compared together, so an added row, a rewritten value or a
        // changed owner would each fail here.
        QCOMPARE(filepropTestPreferences(document), preferencesBefore);
        const zt::DocumentRecord after = document->document();
        QCOMPARE(after.name, before.name);
        QCOMPARE(after.startPage, -10);
        QCOMPARE(after.bgcol1, before.bgcol1);
        QCOMPARE(after.createdOn, before.createdOn);
    }

    // The changes go into the row and the preferences: a changed box writes
    // its value, the size back to 30 writes "30", an unchanged box nothing;
    // " Nastavit na dnes " stamps updated_on. Cancel writes nothing.
    void writesChanges()
    {
        const QString path = filepropTestFile(QStringLiteral("change"), [](QSqlQuery &q) {
            q.exec(QStringLiteral("insert into preferences(key, val, created_by) values('ImageMapFontPixelSize', "
                                  "'45', 'ucitel')"));
        });
        ScrivoFile *document = open(path);
        QVERIFY(document);
        {
            // The cancelled round comes first and changes only the name, so the check after it
            // still has to find "Titul". Without a prefStep the preferences dialog is not opened
            // at all.
            auto answer = filepropTestAnswer([](FileProp *dialog) {
                dialog->setName(QStringLiteral("Zrušeno"));
                return false;
            });
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFileProp_triggered"));
        }
        QCOMPARE(document->document().name, QStringLiteral("Titul"));

        {
            auto answer = filepropTestAnswer(
                [](FileProp *dialog) {
                    dialog->form()->docName->setText(QStringLiteral("Nový název"));
                    dialog->form()->docWidth->setValue(1100);
                    // Nine spaces, as many characters as one colour such as #ffaabbcc, stand
                    // before the colour. The text has to reach the file untrimmed, which the query
                    // on the saved file checks.
                    dialog->setBgColors(QString(9, QLatin1Char(' ')) + QStringLiteral("#ffaabbcc"));
                    dialog->form()->butUpdatedToday->click();
                    return true;
                },
                [](FilePref *pref) {
                    // This box has no stored row yet, so checking it has to create one, while the
                    // size on the next line changes an existing row from 45 to 30.
                    pref->form()->cbBasicTools->setChecked(true);
                    pref->form()->sbImageMapFontPixelSize->setValue(30);
                    pref->form()->butOK->click();
                });
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFileProp_triggered"));
        }
        const auto preferences = filepropTestPreferences(document);
        // The document records no author, so the new row has no owner.
        QCOMPARE(preferences.value(QStringLiteral("basicTools")), QStringList({QStringLiteral("1"), QString()}));
        QCOMPARE(preferences.value(QStringLiteral("ImageMapFontPixelSize")).value(0), QStringLiteral("30"));
        // Neither of these two boxes was touched, so accepting the dialog must not store even
        // their current values.
        QVERIFY(!preferences.contains(QStringLiteral("showPanels")));
        QVERIFY(!preferences.contains(QStringLiteral("fullscreen")));
        // The document is saved and deleted so that the file can be read on its own. The current
        // document is then cleared, because the window would otherwise be left with a pointer to a
        // deleted object.
        document->save();
        delete document;
        zt::setCurrentDocument(nullptr);

        // A separate named connection reads the file directly, which proves the changes are on
        // disk and not just in the document object.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fileproprow"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        {
            // The query lives in its own block because Qt wants no query or handle left on a
            // connection when it is removed. Resetting db further down drops the last handle for
            // the same reason.
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select name, width, height, bgcol1, start_page, updated_on from documents")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("Nový název"));
            QCOMPARE(q.value(1).toInt(), 1100);
            QCOMPARE(q.value(2).toInt(), 768);
            QCOMPARE(q.value(3).toString(), QString(9, QLatin1Char(' ')) + QStringLiteral("#ffaabbcc"));
            QCOMPARE(q.value(4).toInt(), -10);
            // Only the date is compared, and against the UTC date, so neither the time the test
            // takes nor the local time zone matters.
            QCOMPARE(QDateTime::fromString(q.value(5).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).date(),
                     QDateTime::currentDateTimeUtc().date());
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fileproprow"));
    }

    // A document of another owner keeps its row; the store says why.
    void otherOwner()
    {
        // The signed-in user is "ucitel", so this single change makes the document somebody
        // else's.
        const QString path = filepropTestFile(QStringLiteral("owner"), [](QSqlQuery &q) {
            q.exec(QStringLiteral("update documents set created_by = 'jiny'"));
        });
        ScrivoFile *document = open(path);
        QVERIFY(document);
        QStringList messages;
        {
            auto answer = filepropTestAnswer(
                [](FileProp *dialog) {
                    dialog->setName(QStringLiteral("Cizí"));
                    return true;
                },
                {}, QString(), &messages);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFileProp_triggered"));
        }
        // The whole list is compared, so the refusal has to appear exactly once and no other
        // message may come with it. The slot itself still runs to its end.
        QCOMPARE(messages, QStringList{QStringLiteral("Dokument vlastní jiný uživatel, změny nebudou uloženy.")});
        QCOMPARE(document->document().name, QStringLiteral("Titul"));
    }

    // "Nový...": the dialog starts from the open document without its update
    // button; a cancelled dialog or file dialog makes nothing; otherwise the new
    // document has the dialog's values and only the preferences that differ
    // from the defaults.
    void newDocument()
    {
        // These rows carry no author, unlike those of the first test, and the preferences step
        // below relies on that when it expects the fullscreen box to be enabled.
        const QString path = filepropTestFile(QStringLiteral("old"), [](QSqlQuery &q) {
            q.exec(QStringLiteral("insert into preferences(key, val) values('fullscreen', '1')"));
            q.exec(QStringLiteral("insert into preferences(key, val) values('ImageMapFontPixelSize', '45')"));
        });
        ScrivoFile *old = open(path);
        QVERIFY(old);
        {
            auto answer = filepropTestAnswer([](FileProp *) { return false; });
            QVERIFY(!zt::test::newDocument(window.get()));
        }
        const QString target = TestEnv::freshDir(QStringLiteral("new")) + QStringLiteral("/novy.zt");
        {
            // The properties are accepted this time, but the null path makes the answerer reject
            // the file dialog that follows.
            auto answer = filepropTestAnswer([](FileProp *) { return true; }, {}, QString());
            QVERIFY(!zt::test::newDocument(window.get()));
        }
        // After both cancelled rounds the old document has to be the current one still, with no
        // file at the target.
        QCOMPARE(zt::currentDocument(), old);
        QVERIFY(!QFileInfo::exists(target));

        // The properties step returns a bool, so it cannot use QVERIFY, which leaves a function
        // with a plain return. It stores what it saw in these variables for checks after the
        // command.
        bool updateButtonHidden = false;
        int width = 0;
        {
            auto answer = filepropTestAnswer(
                [&](FileProp *dialog) {
                    updateButtonHidden = dialog->form()->butUpdatedToday->isHidden();
                    width = dialog->width();
                    dialog->setName(QStringLiteral("Nový sešit"));
                    dialog->form()->docDblPg->setChecked(true);
                    return true;
                },
                [](FilePref *pref) {
                    // QVERIFY may stand here because the preferences step returns nothing. On
                    // failure it leaves only this lambda, before the OK click.
                    QVERIFY(pref->form()->cbFullscreen->isChecked());
                    QVERIFY(pref->form()->cbFullscreen->isEnabled());
                    // Three outcomes are set up: fullscreen goes from 1 back to its default and
                    // must leave no row, "don't show panels" must store showPanels as 0, and the
                    // size goes from 45 to 30.
                    pref->form()->cbFullscreen->setChecked(false);
                    pref->form()->cbDontShowPanels->setChecked(true);
                    pref->form()->sbImageMapFontPixelSize->setValue(30);
                    pref->form()->butOK->click();
                },
                target);
            QVERIFY(zt::test::newDocument(window.get()));
        }
        QVERIFY(updateButtonHidden);
        // The dialog started from the open document, so it offers that document's width of 1024.
        QCOMPARE(width, 1024);
        ScrivoFile *created = zt::currentDocument();
        // The old document is gone; the new one may live at its address.
        QVERIFY(created);
        QCOMPARE(created->fileName(), target);
        QCOMPARE(created->document().name, QStringLiteral("Nový sešit"));
        QCOMPARE(created->document().width, 1024);
        QCOMPARE(created->document().startPage, -10);
        QVERIFY(created->document().dblPg);
        // The old size was not 30, so the new one is stored even at 30.
        const auto preferences = filepropTestPreferences(created);
        // The keys come sorted with capitals before small letters, so ImageMapFontPixelSize
        // precedes showPanels. The missing fullscreen key shows that the old document's rows are
        // not simply copied.
        QCOMPARE(preferences.keys(), QStringList({QStringLiteral("ImageMapFontPixelSize"), QStringLiteral("showPanels")}));
        QCOMPARE(preferences.value(QStringLiteral("showPanels")).value(0), QStringLiteral("0"));
        QCOMPARE(preferences.value(QStringLiteral("ImageMapFontPixelSize")).value(0), QStringLiteral("30"));
    }
};

// The moc include has to follow because the Q_OBJECT class is defined in this source file and not
// in a header.
ZT_TEST_MAIN(TestMainWindowFileProp)
#include "tst_mainwindowfileprop.moc"

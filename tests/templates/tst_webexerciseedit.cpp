// Which exercises "Upravit cvičení..." edits, and with which configurator: the
// template pages that have one here, and older Flash pages ("swfplay.html")
// by the player they embed.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "document/records/fileitem.h"
#include "config/currentlogin.h"
#include "document/scrivofile.h"
#include "templates/edit/webexerciseedit.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QtTest/QtTest>
#include <memory>

using zt::test::TestEnv;

// The first tests ask whether a page can be edited and which dialog is built for it. The later
// ones run the whole edit on a document with an inserted item and answer the modal dialog from a
// callback. Those set the current user and the current document, which are shared by the whole
// program, and clear both at the end so that the next row starts without them.
class TestWebExerciseEdit : public QObject {
    Q_OBJECT

private slots:
    // An empty flashPage means that no page is written to disk. The expected answer is in the last
    // column.
    void editable_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("flashPage");
        QTest::addColumn<bool>("editable");
        // The template rows have no file behind them, so the answer must come from the page's
        // name.
        QTest::newRow("containers") << QStringLiteral("tmpl8.html") << QByteArray() << true;
        QTest::newRow("uncover") << QStringLiteral("tmpl13.html") << QByteArray() << true;
        QTest::newRow("secret-word quiz") << QStringLiteral("tmpl14.html") << QByteArray() << true;
        QTest::newRow("counting") << QStringLiteral("tmpl21.html") << QByteArray() << true;
        QTest::newRow("path planning") << QStringLiteral("tmpl22.html") << QByteArray() << true;
        QTest::newRow("blinking text") << QStringLiteral("tmpl23.html") << QByteArray() << true;
        QTest::newRow("template without a configurator") << QStringLiteral("tmpl16.html") << QByteArray() << false;
        // All Flash exercises share this page name, so the player has to be found in the page's
        // content. The rows use both endings of the tag, with and without the slash.
        QTest::newRow("flash containers") << QStringLiteral("swfplay.html")
                                          << QByteArray("<embed src=\"tmpl8.swf\" />") << true;
        QTest::newRow("flash uncover") << QStringLiteral("swfplay.html") << QByteArray("<embed src=\"tmpl13.swf\">")
                                       << true;
        // A template's player, but one without a configurator, so a name of the form "tmplN.swf"
        // alone must not be enough.
        QTest::newRow("flash of template 18") << QStringLiteral("swfplay.html")
                                              << QByteArray("<embed src=\"tmpl18.swf\">") << false;
        QTest::newRow("flash clip") << QStringLiteral("swfplay.html") << QByteArray("<embed src=\"clip.swf\">") << false;
    }

    void editable()
    {
        QFETCH(QString, page);
        QFETCH(QByteArray, flashPage);
        QFETCH(bool, editable);
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        QVERIFY(QDir().mkpath(document + QStringLiteral("/swf/user_swf/exc0001")));
        // Just src is filled in: whether an exercise can be edited is decided without an id or a
        // type.
        zt::FileItem row;
        row.src = QStringLiteral("swf/user_swf/exc0001/") + page;
        if (!flashPage.isEmpty()) {
            QFile file(document + QLatin1Char('/') + row.src);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(flashPage);
        }
        zt::TemplateExerciseEditor editor;
        QCOMPARE(editor.canEditExercise(row), editable);
    }

    void containersConfigurator()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        // The parent is nullptr, so the caller owns the dialog and the unique_ptr deletes it. The
        // test writes no settings file, and the dialog must be built without one.
        std::unique_ptr<QDialog> dialog(zt::TemplateExerciseEditor::configuratorFor(
            QStringLiteral("tmpl8.html"), false, QStringLiteral("swf/user_swf/exc0001"), nullptr));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor cvičení s kontejnery"));
    }

    void blinkingTextConfigurator()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        std::unique_ptr<QDialog> dialog(zt::TemplateExerciseEditor::configuratorFor(
            QStringLiteral("tmpl23.html"), false, QStringLiteral("swf/user_swf/exc0001"), nullptr));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor blikajícího textu"));
    }

    // An older Flash exercise opens the configurator of the player its page
    // embeds, told apart in a fixed order: "tmpl21.swf" holds no "tmpl2.".
    void flashExerciseOpensItsPlayersConfigurator_data()
    {
        // The embed column holds the bare file name, which the test puts into a whole page. The
        // class name is compared as Qt's meta-object reports it, namespace included.
        QTest::addColumn<QByteArray>("embed");
        QTest::addColumn<QString>("dialogClass");
        QTest::newRow("counting") << QByteArray("tmpl21.swf") << QStringLiteral("zt::Tmpl21Dialog");
        QTest::newRow("gaps") << QByteArray("tmpl2.swf") << QStringLiteral("zt::Tmpl2Dialog");
        QTest::newRow("pairs") << QByteArray("tmpl7.swf") << QStringLiteral("zt::Tmpl7Dialog");
        // Two players can share a configurator: number 24 opens the dialog of number 11.
        QTest::newRow("quiz 24") << QByteArray("tmpl24.swf") << QStringLiteral("zt::Tmpl11Dialog");
        QTest::newRow("containers") << QByteArray("tmpl8.swf") << QStringLiteral("zt::Tmpl8Dialog");
    }

    void flashExerciseOpensItsPlayersConfigurator()
    {
        QFETCH(QByteArray, embed);
        QFETCH(QString, dialogClass);
        // The same name stands in the row's createdBy below, so the exercise belongs to the user
        // who edits it.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        const QString folder = TestEnv::freshDir(QStringLiteral("flash"));
        // The test keeps ownership; setCurrentDocument() is handed the bare pointer and has to be
        // cleared before the document is deleted.
        std::unique_ptr<zt::ScrivoFile> document(
            new zt::ScrivoFile(folder + QStringLiteral("/a.zt"), zt::DocumentRecord()));
        zt::setCurrentDocument(document.get());
        // The folder is appended without a slash, so the base directory has to end with one.
        const QString exercise = zt::mediaBaseDir(false) + QStringLiteral("swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(exercise));
        QFile page(exercise + QStringLiteral("/swfplay.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><embed src=\"" + embed + "\" width=\"400\"></body></html>");
        // Closing flushes the buffered text. The editor reads the page while this QFile is still
        // in scope, and could otherwise find it empty.
        page.close();
        zt::FileItem row;
        row.type = QStringLiteral("web");
        row.src = QStringLiteral("swf/user_swf/exc0001/swfplay.html");
        row.createdBy = QStringLiteral("teacher");
        row.width = 400;
        row.height = 300;
        row.id = document->insertItem(row, document->actPageId());
        QVERIFY(row.id > 0);
        // The row is read back so that the editor gets it as the document stores it, not as it was
        // put together here.
        row = zt::ScrivoFile::selectItemsById(row.id);
        QStringList classes;
        {
            // The class name is noted before the dialog is closed, while the object surely exists.
            // The list is captured by reference and read after the answerer is gone.
            zt::test::ModalAnswerer answer([&classes](QWidget *modal) {
                classes << QLatin1String(modal->metaObject()->className());
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    QTimer::singleShot(0, dialog, &QDialog::reject);
            });
            zt::TemplateExerciseEditor editor;
            QVERIFY(editor.canEditExercise(row));
            editor.editWebExercise(row, nullptr);
        }
        // The first modal window decides. Others may follow, and the failure message lists them
        // all. The check for an empty list comes first, because first() must not be called on one.
        QVERIFY2(!classes.isEmpty() && classes.first() == dialogClass, qPrintable(classes.join(QLatin1Char(' '))));
        // The order matters: the document stops being current, pending events run while it still
        // exists, and then it is deleted.
        zt::setCurrentDocument(nullptr);
        QCoreApplication::processEvents();
        document.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // A blinking-text exercise left with "OK" keeps its proportions and counts
    // as a change of the document; left without it (Escape, "Zrušit", the
    // window's close button all reject), the saved document stays unchanged.
    void blinkingTextKeepsItsProportions_data()
    {
        // The flag chooses how the dialog is left and is also the expected value of both results,
        // the kept proportions and the unsaved change.
        QTest::addColumn<bool>("accepted");
        QTest::newRow("left without OK") << false;
        QTest::newRow("OK") << true;
    }

    void blinkingTextKeepsItsProportions()
    {
        QFETCH(bool, accepted);
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        const QString folder = TestEnv::freshDir(QStringLiteral("aspect"));
        std::unique_ptr<zt::ScrivoFile> document(
            new zt::ScrivoFile(folder + QStringLiteral("/a.zt"), zt::DocumentRecord()));
        zt::setCurrentDocument(document.get());
        QVERIFY(QDir().mkpath(zt::mediaBaseDir(false) + QStringLiteral("swf/user_swf/exc0001")));
        zt::FileItem row;
        row.type = QStringLiteral("web");
        row.src = QStringLiteral("swf/user_swf/exc0001/tmpl23.html");
        row.createdBy = QStringLiteral("teacher");
        row.width = 300;
        row.height = 200;
        row.id = document->insertItem(row, document->actPageId());
        QVERIFY(row.id > 0);
        row = zt::ScrivoFile::selectItemsById(row.id);
        // The starting value must be false, or finding true after "OK" would prove nothing.
        QVERIFY(!row.keepAspectRatio);
        // Inserting the item is itself a change. Saving clears it, so an unsaved change found
        // later can only come from the edit.
        QVERIFY(document->save());
        QVERIFY(!document->hasUnsavedChanges());
        QStringList titles;
        {
            // The titles are collected by reference, while the flag is copied, as it does not
            // change.
            zt::test::ModalAnswerer answer([&titles, accepted](QWidget *modal) {
                titles << modal->windowTitle();
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    QTimer::singleShot(0, dialog, accepted ? &QDialog::accept : &QDialog::reject);
            });
            zt::TemplateExerciseEditor editor;
            editor.editWebExercise(row, nullptr);
        }
        // Exactly one dialog in both cases: leaving without "OK" brings up no question.
        QCOMPARE(titles, QStringList{QStringLiteral("Konfigurátor blikajícího textu")});
        // Read again from the document, since row is a copy made before the edit and would still
        // hold the old value.
        QCOMPARE(zt::ScrivoFile::selectItemsById(row.id).keepAspectRatio, accepted);
        QCOMPARE(document->hasUnsavedChanges(), accepted);
        // As above, the current document is cleared and pending events are run before the object
        // is deleted.
        zt::setCurrentDocument(nullptr);
        QCoreApplication::processEvents();
        document.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }
};

ZT_TEST_MAIN(TestWebExerciseEdit)
#include "tst_webexerciseedit.moc"

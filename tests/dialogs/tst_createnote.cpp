// The server note dialog "Nový odkaz na serveru": its form, the texts of the
// service's result codes, the title path the request names, the preview
// picture that must lie in the document's media folder (the next choice opens
// in the folder of the last), and OK on a page the document does not know,
// which sends nothing. The request itself and
// the codes as the window shows them are tested in the program
// (tst_servernoteprogram).

#include "dialogs/notes/createnote.h"
#include "common/paths/documentpaths.h"
#include "support/messageboxrecorder.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QtTest>

using namespace zt;

// Tests the dialog through its form widgets and its static functions, without a server. Each slot
// that needs a dialog builds its own, so no field text carries over from one to the next. The
// document folder and the remembered picture folder live outside the dialog: the picture slot sets
// both before its first choice and empties the document folder at the end, because the slot for
// the unknown page relies on no document being open. Qt Test runs the slots in the order they are
// declared.
class TestCreateNote : public QObject {
    Q_OBJECT

private slots:
    void form()
    {
        CreateNote dialog(10, 20);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nový odkaz na serveru"));
        QCOMPARE(dialog.size(), QSize(600, 160));
        Ui_CreateNote *ui = dialog.form();
        QCOMPARE(ui->label_3->text(), QStringLiteral("Název:"));
        QCOMPARE(ui->label->text(), QStringLiteral("Odkaz:"));
        QCOMPARE(ui->label_2->text(), QStringLiteral("Obrázek:"));
        QCOMPARE(ui->butSelect->text(), QStringLiteral("Vybrat"));
        QCOMPARE(ui->butOK->text(), QStringLiteral("OK"));
        QCOMPARE(ui->butCancel->text(), QStringLiteral("Zrušit"));
        QVERIFY(ui->butOK->isDefault());
        // Finds the widgets by object name, which the compiler cannot check; passing the name as
        // the message makes a failure say which one is missing.
        for (const char *name : {"leName", "leSrc", "leImg", "butSelect", "butOK", "butCancel"})
            QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);
        // "Zrušit" closes it.
        dialog.show();
        // A dialog that was never shown is not visible either, so without this wait the check
        // after the click would prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ui->butCancel->click();
        QVERIFY(!dialog.isVisible());
    }

    void resultCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("-1") << -1 << QStringLiteral("Volání serveru skončilo neznámou chybou.");
        QTest::newRow("-2") << -2
                            << QStringLiteral("Volání serveru skončilo chybou při zavírání databázového spojení.");
        QTest::newRow("-3") << -3 << QStringLiteral("Uživatel je neznámý nebo má jiné heslo.");
        QTest::newRow("-4") << -4
                            << QStringLiteral("Volání serveru skončilo chybou protože není nastaven povinný parametr.");
        QTest::newRow("-5") << -5 << QStringLiteral("Volání serveru skončilo chybou protože parametr má neplatný formát.");
        QTest::newRow("-6") << -6 << QStringLiteral("Volání serveru skončilo chybou při vkládání záznamu.");
        // The one row whose text repeats the number itself, so it also covers the code being
        // written into the message.
        QTest::newRow("-7") << -7 << QStringLiteral("Volání serveru skončilo chybou -7.");
    }
    void resultCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(CreateNote::resultCodeText(code), text);
    }

    void titlePathIsFolderAndFile()
    {
        // The last folder and the file name remain, whatever stands above them: in the second path
        // both documents and m are dropped.
        QCOMPARE(CreateNote::titlePathOf(QStringLiteral("/data/documents/ulohy/ulohy.zt")),
                 QStringLiteral("ulohy/ulohy.zt"));
        QCOMPARE(CreateNote::titlePathOf(QStringLiteral("/home/u/Harbek/Quorvane/documents/m/a/b.zt")),
                 QStringLiteral("a/b.zt"));
    }

    void pictureInsideTheMediaOnly()
    {
        const QString folder = test::TestEnv::freshDir(QStringLiteral("titul"));
        const QString outside = test::TestEnv::freshDir(QStringLiteral("jinde")) + QStringLiteral("/cizi.png");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images/kapitola")));
        // Both files really exist, so the second can only be refused for where it lies. Their
        // content is three letters and no real picture, so an accepted path does not depend on the
        // file being readable as an image.
        for (const QString &path : {folder + QStringLiteral("/images/kapitola/nahled.png"), outside}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("png");
        }
        setCurrentDocumentDir(folder, 0);
        // The remembered folder outlasts any one dialog; emptied here, it lets the first choice
        // start in the document's images folder.
        CreateNote::setRememberedFolder(QString());
        CreateNote dialog(0, 0);
        QStringList opened;
        const auto choose = [&](const QString &path) {
            // Has to be in place before the click below, since the file dialog opens while that
            // click is still being handled.
            test::ModalAnswerer answers([&](QWidget *modal) {
                auto *files = qobject_cast<QFileDialog *>(modal);
                if (!files)
                    return;
                QCOMPARE(files->windowTitle(), QStringLiteral("Zvol náhledový obrázek"));
                // Read before the choice is made, so the list holds the folder each dialog opened
                // in, not the one the choice led to.
                opened << files->directory().absolutePath();
                test::chooseFile(files, path);
            });
            dialog.form()->butSelect->click();
        };

        choose(folder + QStringLiteral("/images/kapitola/nahled.png"));
        QCOMPARE(dialog.form()->leImg->text(), QStringLiteral("images/kapitola/nahled.png"));
        {
            test::MessageBoxRecorder boxes;
            choose(outside);
            QCOMPARE(boxes.titles, QStringList{QStringLiteral("Relativní cesta")});
            QCOMPARE(boxes.texts,
                     QStringList{QStringLiteral("Obrázek musí být pod %1").arg(QDir::toNativeSeparators(folder + "/"))});
        }
        // The refused choice leaves the path of the earlier one in the field.
        QCOMPARE(dialog.form()->leImg->text(), QStringLiteral("images/kapitola/nahled.png"));
        // The pictures folder first, then the folder of the picture chosen.
        QCOMPARE(opened, (QStringList{folder + QStringLiteral("/images"), folder + QStringLiteral("/images/kapitola")}));
        setCurrentDocumentDir(QString(), 0);
    }

    void unknownPageSendsNothing()
    {
        // No document open: the current page is unknown.
        CreateNote dialog(10, 20);
        dialog.form()->leSrc->setText(QStringLiteral("https://example.org"));
        int created = 0;
        connect(&dialog, &CreateNote::noteCreated, this, [&created] { ++created; });
        test::MessageBoxRecorder boxes;
        dialog.form()->butOK->click();
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba")});
        // The page is -1 and neither the 10 nor the 20 given to the constructor: the message names
        // the page looked up when OK is pressed, and without a document there is none.
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Stránka mající id = -1 nebyla nalezena.")});
        QCOMPARE(created, 0);
        // The fields stay for another try.
        QCOMPARE(dialog.form()->leSrc->text(), QStringLiteral("https://example.org"));
    }
};

// Since Q_OBJECT stands in a .cpp file, the moc output is included below, after the class it
// belongs to.
ZT_TEST_MAIN(TestCreateNote)
#include "tst_createnote.moc"

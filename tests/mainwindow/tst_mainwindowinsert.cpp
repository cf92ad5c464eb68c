// The window's insert commands on a real document: joining pictures (and every
// refusal leaving the page as it was), the media tab following an inserted
// picture, a duplicate, a paste, a delete and its undo, a web page that takes
// only web addresses, links that refuse other schemes, an album made of a
// selected picture, and "Odkrývačka..." and "Křížovka..." choosing the wizard
// or the configurator on a new, numbered exercise folder (or reporting the
// folder it cannot make).
#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/previews/media/preview.h"
#include "mainwindow/previews/media/previewdata.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/media/imageitem.h"
#include "scene/scrivoscene.h"
#include "support/currentitemrows.h"
#include "support/testenv.h"
#include "support/testwindow.h"
#include "templates/uncover/tmpl13dialog.h"
#include "templates/uncover/tmpl13wizard.h"
#include "templates/pairs/tmpl7dialog.h"
#include "templates/pairs/tmpl7wizard.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QFileDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QSqlError>
#include <QScopeGuard>
#include <QSqlQuery>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::currentItemCount;
using zt::test::currentItemRow;
using zt::test::TestEnv;

namespace {

// Answers text questions with the text and message boxes with the button.
std::unique_ptr<ModalAnswerer> insertTestAnswer(const QString &text, int button = QMessageBox::Yes)
{
    // The text and button are captured by value because the answerer is returned and outlives this
    // call. File and input dialogs are recognised first; whatever remains is treated as a box with
    // buttons.
    auto answerer = std::make_unique<ModalAnswerer>([text, button](QWidget *modal) {
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            zt::test::chooseFile(files, text);
            return;
        }
        if (auto *input = qobject_cast<QInputDialog *>(modal)) {
            input->setTextValue(text);
            QMetaObject::invokeMethod(input, "accept");
            return;
        }
        zt::test::clickButton(button)(modal);
    });
    // One command can show several modals. A refused web address, for example, brings the input
    // dialog and then a message, and both need an answer.
    answerer->setRepeat(true);
    return answerer;
}

} // namespace

// Unlike the window, the document is not made in init(): each test writes its own file, closes it
// and then opens it in the window. Most tests use openWithPictures() for that, while the exercise
// tests write theirs directly. A command is then triggered by slot name under an answerer, and the
// rows, the page items and the files in the document's folder are compared with what is expected.
class TestMainWindowInsert : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // The src values in the rows are relative to this folder, so the tests join the two to reach a
    // file.
    QString folder;

    // A document of 1600 x 1200 pages whose first page holds the pictures:
    // (layer, left, top, region, author).
    void openWithPictures(const QList<std::tuple<int, int, int, QString, QString>> &pictures)
    {
        folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/vlozeni.zt");
        {
            // The inner block closes this document before the window opens the same path.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Vložení");
            record.width = 1600;
            record.height = 1200;
            zt::ScrivoFile document(path, record);
            QDir().mkpath(folder + QStringLiteral("/images"));
            int n = 0;
            for (const auto &p : pictures) {
                // n is raised here, so the first picture is p0.png while the colour below already
                // uses 1.
                const QString name = QStringLiteral("images/p%1.png").arg(n++);
                QImage image(100, 50, QImage::Format_RGB32);
                // The red part runs 40, 80, 120 and so on, which makes the pictures differ. It
                // stays within 255 for up to six pictures.
                image.fill(QColor(40 * n, 100, 200));
                QVERIFY(image.save(folder + QLatin1Char('/') + name));
                QSqlQuery q(document.connection());
                // The page is found as the lowest id in pages, so no id has to be known here.
                q.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, height, layer, "
                                         "region, created_by) values((select min(id) from pages), 'image', ?, 'N', ?, "
                                         "?, 100, 50, ?, ?, ?)"));
                q.addBindValue(name);
                // The binds follow the column order, not the tuple's: left, top, then layer. For
                // {55, 10, 300} this stores left 10, top 300 and layer 55.
                q.addBindValue(std::get<1>(p));
                q.addBindValue(std::get<2>(p));
                q.addBindValue(std::get<0>(p));
                // A null QString is stored as NULL, so a picture given QString() has neither
                // region nor author.
                q.addBindValue(std::get<3>(p));
                q.addBindValue(std::get<4>(p));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
            document.commit();
        }
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        QVERIFY(zt::test::pageScene(window.get()));
    }

    QList<zt::ImageItem *> pictures()
    {
        // Collected anew at each call, because a command may delete or replace page items. A list
        // kept across a command could hold dangling pointers.
        QList<zt::ImageItem *> found;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items(Qt::AscendingOrder))
            if (auto *image = dynamic_cast<zt::ImageItem *>(item))
                found << image;
        return found;
    }

    void selectAll()
    {
        // Only pictures are added to the selection; whatever else is selected stays so.
        for (zt::ImageItem *item : pictures())
            item->setSelected(true);
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        // Done before the window is created, so that it starts from the reset values.
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    // Runs after a failed test too, and removes the old window before init() builds the next one.
    void cleanup() { window.reset(); }

    void joinKeepsTheHighestLayerAndReplacesTheOriginals()
    {
        // The highest layer is given to the second picture, so neither taking the first picture's
        // layer nor the last one's would pass.
        openWithPictures({{55, 10, 10, QString(), QString()},
                          {75, 200, 10, QString(), QString()},
                          {60, 10, 300, QString(), QString()}});
        QCOMPARE(pictures().size(), 3);
        // The media tab is open, for all pictures, and lists the three.
        zt::PreviewDock::showMedia(window.get());
        zt::MediaPreview *media = zt::PreviewDock::instance()->mediaPreview();
        QVERIFY(media);
        media->findChild<QCheckBox *>(QStringLiteral("cbJustUnderSymb"))->setChecked(false);
        zt::PreviewDock::refreshMedia(false);
        QCOMPARE(media->items().size(), 3);
        selectAll();
        // No question is expected here. The answerer is present so that an unexpected one is
        // closed and counted, not left blocking the slot.
        const auto answers = insertTestAnswer(QString());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionJoinImages_triggered"));
        // It lists the joined picture alone, without a change of its scope.
        QStringList listed;
        for (const zt::MediaPreviewData *entry : media->items())
            listed << entry->src;
        QCOMPARE(listed, QStringList{QStringLiteral("images/user_images/j3i.png")});
        // The dock is reached through a static instance and not through the window member, so it
        // is removed here before the next test makes another window.
        zt::PreviewDock::deleteInstance();
        QCOMPARE(currentItemCount(QStringLiteral("type = 'image'")), 1);
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'image'"));
        QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 75);
        QCOMPARE(row.value(QStringLiteral("src")).toString(), QStringLiteral("images/user_images/j3i.png"));
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), 10);
        QCOMPARE(row.value(QStringLiteral("top")).toInt(), 10);
        // The joined picture covers the box around all three. The right edge is 200 + 100 = 300
        // and the bottom 300 + 50 = 350, so from (10, 10) it measures 290 x 340.
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 290);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), 340);
        // The file has the same size as the item, so the pictures were joined at their own scale.
        QCOMPARE(QImage(folder + QStringLiteral("/images/user_images/j3i.png")).size(), QSize(290, 340));
        QCOMPARE(pictures().size(), 1);
        QVERIFY(pictures().first()->isSelected());
        QCOMPARE(answers->answered(), 0);
    }

    // The media tab follows the commands that add or take pictures on the
    // page: an inserted picture, a duplicate, a paste, a delete and its undo
    // each show at once in its list.
    void mediaTabFollowsDuplicatePasteDeleteAndUndo()
    {
        openWithPictures({{60, 10, 10, QString(), QString()}});
        const bool confirm = zt::prefs().flag(zt::PrefConfirmDelete);
        // With confirmation off, the delete below runs without a question, for which no answerer
        // is waiting at that point.
        zt::prefs().setFlag(zt::PrefConfirmDelete, false);
        // A failed check returns from the test at once, so the restoring is left to a guard. It
        // also deletes the dock before cleanup() destroys the window.
        const auto restore = qScopeGuard([confirm] {
            zt::prefs().setFlag(zt::PrefConfirmDelete, confirm);
            zt::PreviewDock::deleteInstance();
        });
        zt::PreviewDock::showMedia(window.get());
        zt::MediaPreview *media = zt::PreviewDock::instance()->mediaPreview();
        QVERIFY(media);
        media->findChild<QCheckBox *>(QStringLiteral("cbJustUnderSymb"))->setChecked(false);
        zt::PreviewDock::refreshMedia(false);
        // Reads the tab's list afresh at each call. The ids are sorted so that comparisons do not
        // depend on the order of the list.
        const auto listed = [media]() {
            QList<int> ids;
            for (const zt::MediaPreviewData *entry : media->items())
                ids << entry->id;
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        const QList<int> original = listed();
        QCOMPARE(original.size(), 1);

        const QString file = TestEnv::freshDir(QStringLiteral("file")) + QStringLiteral("/novy.png");
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(file));
        {
            // The inner block ends the answerer with this command, so the later ones run without
            // it.
            const auto answers = insertTestAnswer(file);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsImg_triggered"));
        }
        QCOMPARE(pictures().size(), 2);
        QCOMPARE(listed().size(), 2);

        // Only the first picture stays selected, so the duplicate must add exactly one, from 2 to
        // 3. A selection left over from the insert could add more.
        for (zt::ImageItem *item : pictures())
            item->setSelected(item->id == original.first());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDuplicate_triggered"));
        QCOMPARE(pictures().size(), 3);
        QCOMPARE(listed().size(), 3);

        // Selected again because the duplicate may have changed the selection; the paste should
        // likewise add one picture.
        for (zt::ImageItem *item : pictures())
            item->setSelected(item->id == original.first());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionCopy_triggered"));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPaste_triggered"));
        QCOMPARE(pictures().size(), 4);
        const QList<int> four = listed();
        QCOMPARE(four.size(), 4);

        // The ids are sorted, so last() is the highest. If they were 1, 2, 3 and 4, the delete
        // takes 4 and leaves 1, 2 and 3, which is what mid(0, 3) gives.
        for (zt::ImageItem *item : pictures())
            item->setSelected(item->id == four.last());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDelete_2_triggered"));
        QCOMPARE(pictures().size(), 3);
        QCOMPARE(listed(), four.mid(0, 3));

        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        QCOMPARE(pictures().size(), 4);
        // The whole id lists are compared, so the undo has to bring the picture back under its old
        // id, not as a new row.
        QCOMPARE(listed(), four);
    }

    // Refusals change nothing: no file, every row and page item still there.
    void joinRefusals_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("title");
        // The region and author go to the second picture only. The row without an author must fail
        // because of its region, and the other because of its author.
        QTest::newRow("exercise image map") << QStringLiteral("ImageMap:1;0,0;10,0;10,10") << QString()
                                            << QStringLiteral("Neimplementováno");
        QTest::newRow("another user's picture") << QString() << QStringLiteral("jiny") << QStringLiteral("Nelze sloučit");
    }
    void joinRefusals()
    {
        QFETCH(QString, region);
        QFETCH(QString, author);
        QFETCH(QString, title);
        // The first picture could be joined, so this also shows that one unsuitable picture is
        // enough to refuse the whole selection.
        openWithPictures({{55, 10, 10, QString(), QString()}, {75, 200, 10, region, author}});
        selectAll();
        const auto answers = insertTestAnswer(QString(), QMessageBox::Ok);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionJoinImages_triggered"));
        // Comparing the full list also proves that the refusal is one message, not several.
        QCOMPARE(answers->titles(), QStringList{title});
        QCOMPARE(currentItemCount(QStringLiteral("type = 'image'")), 2);
        QCOMPARE(pictures().size(), 2);
        // The folder may have been created, but no joined picture may be left in it.
        QVERIFY(!QDir(folder + QStringLiteral("/images/user_images")).exists()
                || QDir(folder + QStringLiteral("/images/user_images")).isEmpty());
    }

    void webPageTakesOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        // The address contains an ampersand and double quotes, the characters that need care when
        // it is written into a script inside HTML.
        QTest::newRow("https") << QStringLiteral("https://example.org/a?b=1&c=\"2\"") << true;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    }
    void webPageTakesOnlyWebAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        openWithPictures({});
        // The typed text answers the input dialog; the Ok button is for the message that follows a
        // refused address.
        const auto answers = insertTestAnswer(typed, QMessageBox::Ok);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsWebPage_triggered"));
        QCOMPARE(currentItemCount(QStringLiteral("type = 'web'")), stored ? 1 : 0);
        const QDir swf(folder + QStringLiteral("/swf/user_swf"));
        if (!stored) {
            // As with a refused join, an empty folder is accepted but a page file is not.
            QVERIFY(!swf.exists() || swf.isEmpty());
            // The input dialog comes first and the refusal second. The empty text takes the same
            // path, so confirming an empty field is reported and not passed over in silence.
            QCOMPARE(answers->titles(), QStringList() << QStringLiteral("Webový Odkaz") << QStringLiteral("Neplatná adresa"));
            return;
        }
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'web'"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(src.startsWith(QStringLiteral("swf/user_swf/exc")), qPrintable(src));
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 300);
        QFile page(folder + QLatin1Char('/') + src);
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        // The address stands in the script as one string, its quotes escaped.
        QVERIFY2(html.contains(QStringLiteral("replace(\"https://example.org/a?b=1\\u0026c=%222%22\")")), qPrintable(html));
    }

    void linkRefusesOtherSchemes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("stored");
        QTest::newRow("bare host") << QStringLiteral("example.org/a b") << int(QMessageBox::Ok)
                                   << QStringLiteral("http://example.org/a%20b");
        QTest::newRow("script refused") << QStringLiteral("javascript:alert(1)") << int(QMessageBox::Ok) << QString();
        // A file address is neither taken nor refused outright: it depends on the answer, so this
        // row and the next differ only in the button.
        QTest::newRow("file confirmed") << QStringLiteral("file:///tmp/a.pdf") << int(QMessageBox::Yes)
                                        << QStringLiteral("file:///tmp/a.pdf");
        QTest::newRow("file declined") << QStringLiteral("file:///tmp/a.pdf") << int(QMessageBox::No) << QString();
    }
    void linkRefusesOtherSchemes()
    {
        QFETCH(QString, typed);
        QFETCH(int, button);
        QFETCH(QString, stored);
        openWithPictures({});
        const auto answers = insertTestAnswer(typed, button);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsWebLink_triggered"));
        // An empty expected address stands for a refusal, after which no link row may exist.
        QCOMPARE(currentItemCount(QStringLiteral("type = 'link'")), stored.isEmpty() ? 0 : 1);
        if (!stored.isEmpty()) {
            const QVariantMap row = currentItemRow(QStringLiteral("type = 'link'"));
            QCOMPARE(row.value(QStringLiteral("src")).toString(), stored);
            QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
            QCOMPARE(row.value(QStringLiteral("width")).toInt(), 32);
        }
    }

    // A hidden script item for other commands: a row, no page item.
    void hiddenScriptItemHasNoPageItem()
    {
        openWithPictures({});
        // The scene may hold items of its own even on an empty page, so the count is compared with
        // this one and not with zero.
        const int before = zt::test::pageScene(window.get())->items().size();
        const int id = zt::test::insertScriptItem(window.get(), QStringLiteral("q.hide(1);"), false);
        QVERIFY(id > 0);
        // The whole row is matched in one condition. The script text contains no single quote, so
        // it can stand inside the SQL as it is.
        QCOMPARE(currentItemCount(QStringLiteral("id = %1 and type = 'script' and hidden = 1 and src = 'q.hide(1);'").arg(id)), 1);
        QCOMPARE(zt::test::pageScene(window.get())->items().size(), before);
    }

    // Picture strips: long strips within the pixel limit keep their height.
    // The album row comes first; the picture then leaves the page, hidden.
    // A picture file whose header gives a size but whose data does not decode
    // inserts nothing and shows nothing (no display question, no message),
    // whether the display question is asked or not.
    void undecodablePictureInsertsNothingAndSaysNothing_data()
    {
        QTest::addColumn<bool>("askDisplay");
        QTest::newRow("display question on") << true;
        QTest::newRow("display question off") << false;
    }
    void undecodablePictureInsertsNothingAndSaysNothing()
    {
        QFETCH(bool, askDisplay);
        // Kept so that the user preference can be put back after the command.
        const bool askedBefore = zt::prefs().flag(zt::PrefInsImgDialog);
        zt::prefs().setFlag(zt::PrefInsImgDialog, askDisplay);
        openWithPictures({});
        QImage good(64, 48, QImage::Format_RGB32);
        good.fill(Qt::darkCyan);
        QByteArray png;
        {
            QBuffer buffer(&png);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(good.save(&buffer, "PNG"));
        }
        const QString damaged = TestEnv::freshDir(QStringLiteral("src")) + QStringLiteral("/cut.png");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A PNG begins with its header, so the first half still gives the size while the picture
        // data breaks off.
        file.write(png.left(png.size() / 2));
        file.close();
        // Checks the damaged file itself: if the size could not be read, the test would exercise a
        // different refusal from the one intended.
        QVERIFY(QImageReader(damaged).size().isValid());
        const auto answers = insertTestAnswer(QString(), QMessageBox::Ok);
        // Called directly, without the menu command and its file dialog, so any modal that appears
        // comes from the insertion itself.
        const bool inserted = zt::test::inserts(window.get()).insertImageFileAtCenter(window.get(), 0, damaged);
        // Put back before the checks below, because a failed one leaves the test at once.
        zt::prefs().setFlag(zt::PrefInsImgDialog, askedBefore);
        QVERIFY(!inserted);
        // An empty list means that neither the display question nor an error message appeared,
        // whatever the preference says.
        QCOMPARE(answers->titles(), QStringList());
        QCOMPARE(currentItemCount(QStringLiteral("type = 'image'")), 0);
    }

    void albumTakesTheSelectedPicture()
    {
        // Both pictures are selected below, but the second has another author, so only the first
        // may go into the album.
        openWithPictures({{55, 10, 10, QString(), QString()}, {55, 200, 10, QString(), QStringLiteral("jiny")}});
        selectAll();
        const auto answers = insertTestAnswer(QString(), QMessageBox::Ok);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionCreateAlbum_triggered"));
        const QVariantMap album = currentItemRow(QStringLiteral("type = 'album'"));
        QVERIFY(album.value(QStringLiteral("album_id")).toInt() > 0);
        // The picture's row is kept, marked hidden and tied to the album by the same album_id as
        // the album row.
        QCOMPARE(currentItemCount(QStringLiteral("type = 'image' and hidden = 1 and album_id = %1")
                                     .arg(album.value(QStringLiteral("album_id")).toInt())),
                 1);
        // The other user's picture stays, deselected.
        QCOMPARE(currentItemCount(QStringLiteral("type = 'image' and coalesce(hidden, 0) = 0")), 1);
        // The hidden picture has lost its page item, so the one found here belongs to the other
        // author.
        QCOMPARE(pictures().size(), 1);
        QVERIFY(!pictures().first()->isSelected());
    }

    // "Odkrývačka..." and "Křížovka...": the configurator or the wizard as
    // "newIC" asks, on the next free exercise folder, which goes again when the
    // dialog is cancelled; a folder that cannot be made is reported and nothing
    // opens.
    void templateExerciseInsertion_data()
    {
        // "existing" is the src of a link already in the document, "made" the folder expected for
        // the new exercise, and "command" the slot to run. "made" is empty when no folder can be
        // made.
        QTest::addColumn<int>("newIC");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("made");
        QTest::addColumn<QByteArray>("command");
        const QByteArray uncover("on_actionInsTmpl13Cfg_triggered");
        QTest::newRow("configurator") << 0 << QString() << false << "zt::Tmpl13Dialog" << "exc0001" << uncover;
        QTest::newRow("wizard") << 1 << QString() << false << "zt::Tmpl13Wizard" << "exc0001" << uncover;
        // Only 0 opens the configurator; -1 leads to the wizard, just as 1 does.
        QTest::newRow("not chosen") << -1 << QString() << false << "zt::Tmpl13Wizard" << "exc0001" << uncover;
        // Numbering continues after the highest folder in use: with exc0007 present the next is
        // exc0008, although exc0001 is free.
        QTest::newRow("after exc0007") << 0 << "swf/user_swf/exc0007/tmpl13.html" << false << "zt::Tmpl13Dialog"
                                       << "exc0008" << uncover;
        QTest::newRow("folder cannot be made") << 1 << QString() << true << "QMessageBox" << QString() << uncover;
        // "Křížovka..." the same way.
        const QByteArray crossword("on_actionInsTmpl12Cfg_triggered");
        QTest::newRow("crossword configurator") << 0 << QString() << false << "zt::Tmpl12Dialog" << "exc0001"
                                                << crossword;
        QTest::newRow("crossword wizard") << 1 << QString() << false << "zt::Tmpl12Wizard" << "exc0001" << crossword;
        QTest::newRow("crossword after exc0007") << 0 << "swf/user_swf/exc0007/tmpl12.html" << false
                                                 << "zt::Tmpl12Dialog" << "exc0008" << crossword;
        // "Kvíz s tajenkou..." the same way.
        const QByteArray secretQuiz("on_actionInsTmpl14Cfg_triggered");
        QTest::newRow("secret-word quiz configurator") << 0 << QString() << false << "zt::Tmpl14Dialog" << "exc0001"
                                                       << secretQuiz;
        QTest::newRow("secret-word quiz wizard") << 1 << QString() << false << "zt::Tmpl14Wizard" << "exc0001"
                                                 << secretQuiz;
    }

    // The command is run with a modal that is always cancelled. What happens while the dialog is
    // open is noted inside the answerer, because the new folder is gone again by the time the slot
    // returns.
    void templateExerciseInsertion()
    {
        QFETCH(int, newIC);
        QFETCH(QString, existing);
        QFETCH(bool, blocked);
        QFETCH(QString, opened);
        QFETCH(QString, made);
        QFETCH(QByteArray, command);
        folder = TestEnv::freshDir(QStringLiteral("odkryvacka"));
        const QString path = folder + QStringLiteral("/odkryvacka.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Odkrývačka");
            zt::ScrivoFile document(path, record);
            if (!existing.isEmpty()) {
                // A link, which the page shows without loading the exercise.
                const zt::FileItem link =
                    zt::FileItem::newRow(QStringLiteral("link"), QRect(0, 0, 32, 32), existing);
                // The row makes the number 7 known to the document; the folder itself is created
                // further down.
                QVERIFY(document.insertItem(link, document.actPageId()) > 0);
            }
            document.commit();
        }
        // The section drops the file name: swf/user_swf/exc0007/tmpl13.html gives
        // swf/user_swf/exc0007. Only the folder is made, not the file.
        if (!existing.isEmpty())
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + existing.section(QLatin1Char('/'), 0, -2)));
        if (blocked) {
            // A file where the exercises' folder should be.
            QFile file(folder + QStringLiteral("/swf"));
            // Opening for writing creates the file. A directory cannot be made beneath a plain
            // file, so creating the exercise folder must fail.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        const int before = zt::prefs().newIC;
        // The guard is set up before the preference changes, so the old value returns even if a
        // later check fails.
        const auto restore = qScopeGuard([before] { zt::prefs().newIC = before; });
        zt::prefs().newIC = newIC;

        const QString exercises = folder + QStringLiteral("/swf/user_swf/");
        QStringList seen;
        bool folderThere = false;
        // The lambda captures by reference, so seen and folderThere are declared before the
        // answerer and outlive it.
        ModalAnswerer answerer([&](QWidget *modal) {
            // Compared by class name, namespace included, so one test can cover dialogs whose
            // headers are not included here.
            seen << QString::fromLatin1(modal->metaObject()->className());
            if (!made.isEmpty())
                folderThere = QFileInfo(exercises + made).isDir();
            // Queued, so the dialog is cancelled from its own event loop after this answer has
            // returned.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        QVERIFY(QMetaObject::invokeMethod(window.get(), command.constData()));
        // The list must match exactly, so a second dialog after the first would fail here too.
        QCOMPARE(seen, QStringList{opened});
        QCOMPARE(answerer.answered(), 1);
        if (blocked) {
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba")});
            // Nothing is numbered yet in this case, so the folder named in the message is exc0001.
            // The path is built with native separators, as the message shows it.
            QCOMPARE(answerer.texts(),
                     QStringList{QStringLiteral("Nepodařilo se vytvořit složku\n%1")
                                     .arg(QDir::toNativeSeparators(zt::mediaBaseDir(false)
                                                                   + QStringLiteral("swf/user_swf/exc0001")))});
        } else {
            QVERIFY2(folderThere, qPrintable(made));
            // Cancelled: the new folder is taken away again, the other one stays.
            QVERIFY(!QFileInfo::exists(exercises + made));
            // Cancelling may remove only the folder this command made, not a neighbour that was
            // there before.
            if (!existing.isEmpty())
                QVERIFY(QFileInfo::exists(exercises + QStringLiteral("exc0007")));
        }
        // The condition is true for every row, so this counts whatever the document holds:
        // nothing, or just the link written at the start.
        QCOMPARE(currentItemCount(QStringLiteral("1 = 1")), existing.isEmpty() ? 0 : 1);
    }

    // "Pexeso...": the pairs game's configurator or wizard as "newIC" asks, on
    // a new exercise folder that goes again when it is cancelled.
    void pairsGameInsertion_data()
    {
        QTest::addColumn<int>("newIC");
        QTest::addColumn<QString>("opened");
        QTest::newRow("configurator") << 0 << "zt::Tmpl7Dialog";
        QTest::newRow("wizard") << 1 << "zt::Tmpl7Wizard";
    }

    // Works like the test above, but on an empty document only, so the folder is exc0001 each time
    // and its path can be fixed in advance.
    void pairsGameInsertion()
    {
        QFETCH(int, newIC);
        QFETCH(QString, opened);
        folder = TestEnv::freshDir(QStringLiteral("pexeso"));
        const QString path = folder + QStringLiteral("/pexeso.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Pexeso");
            // Written and closed in its own block, so that the window opens a finished file.
            zt::ScrivoFile document(path, record);
            document.commit();
        }
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        const int before = zt::prefs().newIC;
        const auto restore = qScopeGuard([before] { zt::prefs().newIC = before; });
        zt::prefs().newIC = newIC;
        const QString made = folder + QStringLiteral("/swf/user_swf/exc0001");
        QStringList seen;
        bool folderThere = false;
        ModalAnswerer answerer([&](QWidget *modal) {
            seen << QString::fromLatin1(modal->metaObject()->className());
            // Noted while the dialog is open. The check after the slot can only show that the
            // folder is gone, which would also hold if it had never been made.
            folderThere = QFileInfo(made).isDir();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsTmpl7Cfg_triggered"));
        QCOMPARE(seen, QStringList{opened});
        QVERIFY(folderThere);
        QVERIFY(!QFileInfo::exists(made));
        // No row of any type may remain, so the cancelled exercise left nothing in the document
        // either.
        QCOMPARE(currentItemCount(QStringLiteral("1 = 1")), 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
ZT_TEST_MAIN(TestMainWindowInsert)
#include "tst_mainwindowinsert.moc"

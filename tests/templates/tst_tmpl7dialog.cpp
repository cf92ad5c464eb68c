// "Konfigurátor pexesa" and its card table: a new exercise's values and the
// file Ok writes, the grids and the centre picture, a failed write and a file
// that did not read, the card thumbnails, adding, editing and removing pairs
// through the buttons and the menu, and "Nastavit všem".

#include "support/testenv.h"

#include "common/dialogs/helppagehook.h"
#include "common/webviews/loopbackserver.h"
#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "templates/frame/configchooser.h"
#include "templates/pairs/tmpl7card.h"
#include "templates/pairs/tmpl7cardtable.h"
#include "templates/pairs/tmpl7dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QScrollBar>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The path tmpl7dialogChooser returns next. It keeps its value until it is assigned again, so a
// test that clicks several choose buttons sets it before each click.
QString tmpl7dialogAnswer;

// Ignores the arguments and returns at once, so that a choose button works without a file dialog
// on the screen that nobody would answer.
QString tmpl7dialogChooser(QWidget *, const QString &, const QString &, const QString &)
{
    return tmpl7dialogAnswer;
}

// Reads raw bytes, not text mode, so that a '\r' in the file reaches the checks. A file that
// cannot be opened gives an empty array.
QByteArray tmpl7dialogRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Answers the card editor: types the text (when given) and confirms or cancels.
ModalAnswerer::Answer tmpl7dialogCard(const QString &text, bool confirm)
{
    // The text and the flag are captured by value because the lambda runs later, when a modal
    // window is up and this function has long returned.
    return [text, confirm](QWidget *modal) {
        // A modal window of another type gives null here and is left untouched by this answer.
        auto *card = qobject_cast<zt::Tmpl7Card *>(modal);
        if (!card)
            return;
        // Tests for null, not for empty: QString() leaves the field as the editor filled it, while
        // an empty string that is not null would clear it.
        if (!text.isNull())
            card->findChild<QLineEdit *>(QStringLiteral("text"))->setText(text);
        if (confirm)
            card->accept();
        else
            card->reject();
    };
}

// QColor made from a QRgb takes the colour as opaque, so the results compare directly with
// QColor(Qt::white) and the like.
QColor tmpl7dialogPixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

// The tests drive the real widgets, found by object name, and look at the outcome in the written
// file, in configXml() or in the table's values. Modal windows run inside the call that opens
// them, so a ModalAnswerer has to exist before the click that brings one up. The thumbnail and
// card editor tests do without the dialog and use tmpl7CardImage() and Tmpl7Card directly. Global
// hooks replace the file chooser, the help page and, for one test, the preview.
class TestTmpl7Dialog : public QObject {
    Q_OBJECT

    QString m_document;
    // The exercise's folder inside m_document, made anew by init(). It has to match the relative
    // path that newDialog() passes, or the tests would look for the file in the wrong place.
    QString m_folder;
    // The help pages asked for in the running test: filled by the handler from initTestCase() and
    // emptied by init().
    QStringList m_help;

    // The file the dialog reads when it is built and writes on Ok or "Náhled". With no file there,
    // the dialog opens with the values of a new exercise.
    QString config() const { return m_folder + QStringLiteral("/tmpl7_sample.xml"); }

    // Looks for the child at any depth, by type and object name. T may be a base class:
    // part<QWidget> finds fields and buttons alike. A wrong name or type stops at the assertion in
    // a debug build.
    template <typename T>
    T *part(QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

    // A press on the cell, as the user makes it.
    void press(zt::Tmpl7CardTable *table, int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        // visualRect() gives viewport coordinates, so the events go to the viewport and not to the
        // view itself. The cell has to be scrolled into view, otherwise its centre lies outside
        // the viewport.
        QTableView *view = table->view();
        const QPoint at = view->visualRect(view->model()->index(row, column)).center();
        QTest::mousePress(view->viewport(), button, {}, at);
        QTest::mouseRelease(view->viewport(), button, {}, at);
    }

    // Chooses the cell, then opens its editor with a double click, types the text and confirms. A
    // failed QCOMPARE here returns from this helper only: the test is marked as failed, but the
    // caller runs on.
    void editCard(zt::Tmpl7CardTable *table, int row, int column, const QString &text)
    {
        press(table, row, column);
        // Made before the double click, because that call does not return until the editor has
        // closed.
        ModalAnswerer answer(tmpl7dialogCard(text, true));
        QTableView *view = table->view();
        // Worked out again after the press, so the double click still meets the cell if the press
        // made the view scroll.
        const QPoint at = view->visualRect(view->model()->index(row, column)).center();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        // One title in the list means that the double click opened the card editor once and no
        // other window.
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Kartička pexesa")});
    }

    // One string for each pair, in table order, as left text, bar, right text: "A|" is a pair with
    // text on the left card alone, "|" a pair with no text. The tests compare whole lists, which
    // checks order and count together.
    QStringList texts(zt::Tmpl7CardTable *table) const
    {
        QStringList all;
        for (const zt::Tmpl7PairValues &pair : table->pairValues())
            all << pair.left.text + QLatin1Char('|') + pair.right.text;
        return all;
    }

    // The caller owns the dialog, which gets no parent here. init() has to have set the document
    // folder first, as the path given is relative to it. A test may call this again to open what
    // an earlier dialog saved.
    zt::Tmpl7Dialog *newDialog()
    {
        return new zt::Tmpl7Dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl7.html"));
    }

private slots:
    // Runs once, before all the tests. Both hooks are global and stay for the whole run, and the
    // help handler captures this, which lives as long as the tests do.
    void initTestCase()
    {
        zt::setHelpPageHandler([this](const QString &page) { m_help << page; });
        zt::setConfigFileChooserForTest(tmpl7dialogChooser);
    }

    // Runs before each test. The fresh folder keeps a file saved by one test from being read by
    // the next one's dialog.
    void init()
    {
        m_document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(m_document, 0);
        m_folder = m_document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
        m_help.clear();
        // previewAndTabletMode() leaves this flag on, and a dialog opened by a later test would
        // then have its preview button disabled.
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    void newExerciseAndOk()
    {
        std::unique_ptr<zt::Tmpl7Dialog> dialog(newDialog());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor pexesa"));
        QCOMPARE(part<QLineEdit>(*dialog, "revImg")->text(), QStringLiteral("pexeso.png"));
        QCOMPARE(part<QComboBox>(*dialog, "defaultCount")->currentText(), QStringLiteral("2 x 2"));
        // The configurator offers nine grids, while the wizard's list, checked in its own test,
        // has seven.
        QCOMPARE(part<QComboBox>(*dialog, "defaultCount")->count(), 9);
        QCOMPARE(part<QLabel>(*dialog, "lbDelay")->text(), QStringLiteral("1s"));
        QCOMPARE(part<QLineEdit>(*dialog, "help")->text(),
                 QStringLiteral("Otáčejte dvojice karet (pexes), které k sobě patří."));
        // A swatch shows its colour through its style sheet. Names and colours are matched by
        // index, so both lists need the same order and length.
        const QStringList swatches{"selBgCol", "selRevCol", "selHdrCol", "selTodoCol"};
        const QStringList colours{"#ffffff", "#ffffff", "#000000", "#000000"};
        for (int i = 0; i < swatches.size(); ++i)
            QCOMPARE(part<QPushButton>(*dialog, qPrintable(swatches[i]))->styleSheet(),
                     QStringLiteral("background: ") + colours[i]);
        // Nothing is chosen in the empty table, so there is nothing to delete, and the 2 x 2 grid
        // has no centre picture.
        QVERIFY(!part<QPushButton>(*dialog, "selFixedCol")->isEnabled());
        QVERIFY(!part<QPushButton>(*dialog, "delButton")->isEnabled());
        QVERIFY(!part<QLineEdit>(*dialog, "fixedImg")->isEnabled());

        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        QCOMPARE(m_help, QStringList{QStringLiteral("pages/instmpl7cfg.html")});
        // Setting the slider's value sends its signal at once, so the label already reads "3s" on
        // the next check. The same 3 is looked for in the file as delay="3".
        part<QSlider>(*dialog, "slDelay")->setValue(3);
        QCOMPARE(part<QLabel>(*dialog, "lbDelay")->text(), QStringLiteral("3s"));
        // click() runs the connected code before it returns, so the result and the file can be
        // checked straight away.
        part<QPushButton>(*dialog, "saveButton")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const QByteArray text = tmpl7dialogRead(config());
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"));
        QVERIFY(!text.contains('\r'));
        QVERIFY(text.contains("<pairs background=\"pexeso.png\" color=\"#ffffff\""));
        QVERIFY(text.contains("delay=\"3\""));
        // The file holds exactly what configXml() builds from the widgets, in UTF-8, with nothing
        // added on the way to the disk.
        QCOMPARE(text, dialog->configXml().toUtf8());
    }

    // "Náhled" writes the file and shows the player page of the folder from
    // the local server; in tablet mode it is disabled.
    void previewAndTabletMode()
    {
        // Both hooks below write into these lists by reference, so they are taken off again before
        // the lists go out of scope.
        QList<QUrl> shown;
        QStringList asked;
        zt::ConfigDialogFrame::setPreviewShowerForTest([&shown](const QUrl &url, QWidget *) { shown << url; });
        // Notes what the dialog asked for and returns an address that is never opened, because the
        // preview hook just records it. One string, "0 tmpl7 swf/...", then checks all three
        // arguments at once.
        zt::setLocalServerUrlProvider([&asked](int mode, const QString &kind, const QString &path) {
            asked << QString::number(mode) + QLatin1Char(' ') + kind + QLatin1Char(' ') + path;
            return QStringLiteral("http://127.0.0.1:1/0tmpl7/d.zt/") + path;
        });
        {
            // The block destroys this dialog before the hooks are removed, so it never runs
            // without them.
            std::unique_ptr<zt::Tmpl7Dialog> dialog(newDialog());
            part<QPushButton>(*dialog, "prevButton")->click();
            // Ok was not pressed: the preview button alone wrote the file.
            QVERIFY(QFile::exists(config()));
            QCOMPARE(asked, QStringList{QStringLiteral("0 tmpl7 swf/user_swf/exc0001/tmpl7.html")});
            QCOMPARE(shown.size(), 1);
        }
        zt::ConfigDialogFrame::setPreviewShowerForTest(nullptr);
        zt::setLocalServerUrlProvider(nullptr);
        // Set before the second dialog is built, because the button's state is checked right after
        // construction.
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        std::unique_ptr<zt::Tmpl7Dialog> tablet(newDialog());
        QVERIFY(!part<QPushButton>(*tablet, "prevButton")->isEnabled());
        QVERIFY(!part<QPushButton>(*tablet, "selFixedCol")->isEnabled());
    }

    void gridsEnableTheCentrePicture()
    {
        std::unique_ptr<zt::Tmpl7Dialog> dialog(newDialog());
        auto *grid = part<QComboBox>(*dialog, "defaultCount");
        // Picks the entry by its text, so the test does not depend on the order of the grids in
        // the list.
        grid->setCurrentText(QStringLiteral("4 x 4"));
        for (const char *name : {"fixedImg", "selFixedImg", "clearFixedImg"})
            QVERIFY(part<QWidget>(*dialog, name)->isEnabled());
        part<QLineEdit>(*dialog, "fixedImg")->setText(QStringLiteral("mid.png"));
        QVERIFY(dialog->configXml().contains(QStringLiteral("fixed_image=\"mid.png\"")));
        grid->setCurrentText(QStringLiteral("4 x 3"));
        for (const char *name : {"fixedImg", "selFixedImg", "clearFixedImg"})
            QVERIFY(!part<QWidget>(*dialog, name)->isEnabled());
        // Leaving the grid disables the field but keeps the name typed in it, while configXml()
        // leaves the attribute out. The typed text alone therefore does not tell what will be
        // saved.
        QCOMPARE(part<QLineEdit>(*dialog, "fixedImg")->text(), QStringLiteral("mid.png"));
        QVERIFY(!dialog->configXml().contains(QStringLiteral("fixed_image")));
        // The first number of the entry is vcount and the second hcount: "4 x 3" gives 4 and 3.
        QVERIFY(dialog->configXml().contains(QStringLiteral("<option vcount=\"4\" hcount=\"3\" def=\"true\" />")));
    }

    void failedWriteKeepsTheDialogOpen()
    {
        std::unique_ptr<zt::Tmpl7Dialog> dialog(newDialog());
        dialog->show();
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        {
            // The configuration is far longer than the limit, so the write fails partway. The
            // block lifts the limit before the checks that follow.
            zt::test::FileSizeLimit limit(16);
            part<QPushButton>(*dialog, "saveButton")->click();
        }
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        // Only the beginning is compared, as the reason after the line break comes from the
        // failure itself.
        QVERIFY2(answer.texts().value(0).startsWith(QStringLiteral("Nemohu zapsat soubor ") + config() + ":\n"),
                 qPrintable(answer.texts().value(0)));
        QVERIFY(dialog->isVisible());
        // Rejected is also the result of a dialog that has not been closed yet, so this shows that
        // Ok did not accept. That the dialog is still open is the check before it.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // The part written before the failure must not stay behind, or the next opening would read
        // a broken configuration.
        QVERIFY(!QFile::exists(config()));
    }

    void fileThatDidNotReadIsWrittenOverOnlyWhenAsked()
    {
        QFile earlier(config());
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("<template><workspace><header>Kept</header></workspace></template>\n");
        earlier.close();
        // Declared outside the block because the dialog has to outlive the answerer that serves
        // the messages shown while it is built.
        std::unique_ptr<zt::Tmpl7Dialog> dialog;
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            // Two messages come one after the other, and both need an answer.
            answer.setRepeat(true);
            dialog.reset(newDialog());
            QCOMPARE(answer.texts(), (QStringList{QStringLiteral("Nenalezen tag todo."), QStringLiteral("Nenalezen tag help.")}));
            QCOMPARE(answer.titles().value(0), QStringLiteral("Chyba"));
        }
        // The heading was taken although the reading reported errors, so saving over the file
        // later does not lose it.
        QCOMPARE(part<QLineEdit>(*dialog, "hdrText")->text(), QStringLiteral("Kept"));
        dialog->show();
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            part<QPushButton>(*dialog, "saveButton")->click();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Konfigurátor pexesa")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
        }
        QVERIFY(dialog->isVisible());
        // After No the file still begins with the test's own text, which has no XML declaration in
        // front.
        QVERIFY(tmpl7dialogRead(config()).startsWith("<template><workspace>"));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            part<QPushButton>(*dialog, "saveButton")->click();
        }
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(tmpl7dialogRead(config()).contains(">Kept</header>"));
    }

    void thumbnailsDrawPictureAndText()
    {
        const QString images = m_document + QStringLiteral("/images");
        QVERIFY(QDir().mkpath(images));
        // Twice as wide as high, so that fitting into the square face leaves bands above and
        // below: 640 x 320 becomes 320 x 160, and (320 - 160) / 2 = 80 puts it in rows 80 to 239.
        QImage wide(640, 320, QImage::Format_RGB32);
        wide.fill(Qt::red);
        QVERIFY(wide.save(images + QStringLiteral("/wide.png")));
        zt::Tmpl7CardValues card;
        // Relative to the exercise's folder: three steps up from swf/user_swf/exc0001 lead to the
        // document's folder.
        card.picture = QStringLiteral("../../../images/wide.png");
        const QImage face = zt::tmpl7CardImage(card, m_folder, QDir(m_document));
        QCOMPARE(face.size(), QSize(320, 320));
        // Rows 79 and 240 are the last white ones on either side of the picture, rows 80 and 239
        // its first and last. A shift of one pixel makes one of these checks fail.
        QCOMPARE(tmpl7dialogPixel(face, 160, 79), QColor(Qt::white));
        QCOMPARE(tmpl7dialogPixel(face, 160, 80), QColor(Qt::red));
        QCOMPARE(tmpl7dialogPixel(face, 0, 239), QColor(Qt::red));
        QCOMPARE(tmpl7dialogPixel(face, 160, 240), QColor(Qt::white));

        // Outside the document's folder the picture is not read.
        const QString outside = TestEnv::freshDir(QStringLiteral("outside"));
        QVERIFY(wide.save(outside + QStringLiteral("/wide.png")));
        // The picture inside the document was also given with "..", so it is the place the path
        // leads to that decides, not its form.
        card.picture = QDir(m_folder).relativeFilePath(outside + QStringLiteral("/wide.png"));
        QVERIFY(card.picture.startsWith(QStringLiteral("..")));
        card.backgroundColor = Qt::black;
        card.text = QStringLiteral("pes");
        card.textColor = Qt::black;
        const QImage plain = zt::tmpl7CardImage(card, m_folder, QDir(m_document));
        // This point lies in the rows where the picture was drawn before; black shows that the
        // background alone is there.
        QCOMPARE(tmpl7dialogPixel(plain, 160, 100), QColor(Qt::black));
        // The text's band: white at alpha 127 over the black face, the full width.
        const QColor band = tmpl7dialogPixel(plain, 2, 318);
        // 255 * 127 / 255 = 127 in each channel. One step either way is allowed for rounding in
        // the painting.
        QVERIFY2(qAbs(band.red() - 127) <= 1 && band.red() == band.blue(), qPrintable(band.name()));
        QCOMPARE(tmpl7dialogPixel(plain, 317, 318), band);
    }

    // A card edited far down the table leaves the table where the teacher
    // scrolled it: the edited row stays in view.
    void editedRowStaysInView()
    {
        std::unique_ptr<zt::Tmpl7Dialog> dialog(newDialog());
        // Too low for twelve rows of thumbnails, so the table has to scroll.
        dialog->resize(700, 600);
        dialog->show();
        // The view needs its real size before its scroll range means anything.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        zt::Tmpl7CardTable *table = dialog->cardTable();
        auto *add = part<QPushButton>(*dialog, "addButton");
        for (int i = 0; i < 12; ++i)
            add->click();
        QTableView *view = table->view();
        view->scrollToBottom();
        QApplication::processEvents();
        const int scrolled = view->verticalScrollBar()->value();
        // Without this, a table that did not scroll at all would pass the later comparison as 0
        // against 0.
        QVERIFY(scrolled > 0);
        editCard(table, 11, 1, QStringLiteral("z"));
        QApplication::processEvents();
        QCOMPARE(view->verticalScrollBar()->value(), scrolled);
        QVERIFY(view->viewport()->rect().intersects(view->visualRect(view->model()->index(11, 1))));
        QCOMPARE(texts(table).value(11), QStringLiteral("|z"));
    }

    void pairsAreAddedEditedAndRemoved()
    {
        std::unique_ptr<zt::Tmpl7Dialog> dialog(newDialog());
        // High enough to show three rows at once, since press() needs its cell to be in view.
        dialog->resize(700, 1000);
        dialog->show();
        zt::Tmpl7CardTable *table = dialog->cardTable();
        auto *add = part<QPushButton>(*dialog, "addButton");
        // A new pair goes to the top. "C" is typed in row 0 and moves to row 1 with the next add;
        // "b" goes to the right card of the new row 0; the third add moves both down and "A" takes
        // row 0. The result is "A|", "|b", "C|".
        add->click();
        editCard(table, 0, 0, QStringLiteral("C"));
        add->click();
        editCard(table, 0, 1, QStringLiteral("b"));
        add->click();
        editCard(table, 0, 0, QStringLiteral("A"));
        QCOMPARE(texts(table), (QStringList{"A|", "|b", "C|"}));
        // Every cell shows its thumbnail, no larger than 100 x 100.
        QTableView *view = table->view();
        for (int row = 0; row < 3; ++row) {
            auto *label = qobject_cast<QLabel *>(view->indexWidget(view->model()->index(row, 1)));
            QVERIFY(label);
            QCOMPARE(label->maximumSize(), QSize(100, 100));
            QCOMPARE(label->pixmap()->size(), QSize(100, 100));
        }

        // A cancelled editor keeps the card.
        press(table, 0, 1);
        {
            // The text is typed before Cancel, so the check below shows that the typed form was
            // thrown away.
            ModalAnswerer answer(tmpl7dialogCard(QStringLiteral("x"), false));
            part<QAction>(*dialog, "actionEnterCard")->trigger();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(texts(table).value(0), QStringLiteral("A|"));

        // Removing the last of three pairs, first refused, then confirmed.
        press(table, 2, 0);
        auto *remove = part<QPushButton>(*dialog, "delButton");
        QVERIFY(remove->isEnabled());
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            remove->click();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Odebrání páru")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Opravdu odebrat?")});
        }
        QCOMPARE(table->pairCount(), 3);
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            // The menu's action takes the same path as the button, so the removal is confirmed
            // through it this time.
            part<QAction>(*dialog, "actionDeleteRow")->trigger();
        }
        QCOMPARE(texts(table), (QStringList{"A|", "|b"}));
        // After the removal no pair is chosen, so a second click cannot take away another one.
        QVERIFY(!remove->isEnabled());
        // Widgets given to deleteLater() live until this event is delivered. Without it the counts
        // below could still include the removed row's labels and cards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(view->model()->rowCount(), 2);
        // Two rows of two cards: four thumbnails, and four cards below.
        QCOMPARE(view->findChildren<QLabel *>(QStringLiteral("thumbnail")).size(), 4);
        QCOMPARE(dialog->findChildren<zt::Tmpl7Card *>().size(), 4);
        // The freed row is gone: the editor on it does nothing.
        QVERIFY(!view->indexWidget(view->model()->index(2, 0)));

        // A press below the rows chooses nothing.
        QVERIFY(view->viewport()->height() > 210);
        // Two rows of thumbnails take about 200 pixels, so in a viewport higher than 210 a point
        // just above its lower edge lies under the last row.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 2));
        QCOMPARE(table->currentRow(), -1);
        QVERIFY(!remove->isEnabled());
        {
            ModalAnswerer answer(tmpl7dialogCard(QStringLiteral("x"), true));
            part<QAction>(*dialog, "actionEnterCard")->trigger();
            // With no current row the action opens no editor, so the answerer is never used.
            QCOMPARE(answer.answered(), 0);
        }

        part<QPushButton>(*dialog, "saveButton")->click();
        const QByteArray text = tmpl7dialogRead(config());
        // The saved order is the table's order from top to bottom, not the order of adding: "b"
        // was typed before "A".
        QVERIFY(text.indexOf(">A</item>") < text.indexOf(">b</item>"));
        // Opened again, the table holds the pairs in file order.
        std::unique_ptr<zt::Tmpl7Dialog> again(newDialog());
        QCOMPARE(texts(again->cardTable()), (QStringList{"A|", "|b"}));
    }

    // The card editor: the stored values shown, files taken into the document
    // (a large picture as a copy of at most 320 x 320), its own help page,
    // Cancel keeping the card and OK taking the form.
    void cardEditorTakesFilesIntoTheDocument()
    {
        const QString outside = TestEnv::freshDir(QStringLiteral("chosen"));
        QImage big(640, 480, QImage::Format_RGB32);
        big.fill(Qt::blue);
        QVERIFY(big.save(outside + QStringLiteral("/velky.png")));
        // The test looks at whether these files arrive in the exercise's folder, not at what they
        // hold, so four bytes of text will do.
        for (const char *name : {"/pes.mp3", "/otoc.swf"}) {
            QFile file(outside + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("data");
        }
        zt::Tmpl7Card card(QDir(m_folder), nullptr);
        QCOMPARE(card.windowTitle(), QStringLiteral("Kartička pexesa"));
        // Set before show(), because showing the card fills the form from its values.
        card.values.text = QStringLiteral("stored");
        card.show();
        QCOMPARE(part<QLineEdit>(card, "text")->text(), QStringLiteral("stored"));
        QTest::keyClick(&card, Qt::Key_F1);
        QCOMPARE(m_help, QStringList{QStringLiteral("pages/instmpl7cfg.html#inp")});
        tmpl7dialogAnswer = outside + QStringLiteral("/velky.png");
        part<QPushButton>(card, "selPicture")->click();
        tmpl7dialogAnswer = outside + QStringLiteral("/pes.mp3");
        part<QPushButton>(card, "selSound")->click();
        tmpl7dialogAnswer = outside + QStringLiteral("/otoc.swf");
        part<QPushButton>(card, "selAnim")->click();
        // The fields hold paths relative to the exercise's folder, which is why m_folder is put in
        // front of them below.
        const QString picture = part<QLineEdit>(card, "picFileName")->text();
        const QString sound = part<QLineEdit>(card, "soundFileName")->text();
        const QString animation = part<QLineEdit>(card, "animFileName")->text();
        const QImage copy(m_folder + QLatin1Char('/') + picture);
        QVERIFY2(!copy.isNull(), qPrintable(picture));
        // 640 x 480 halved to fit into 320 x 320 keeps its proportions: 320 x 240.
        QCOMPARE(copy.size(), QSize(320, 240));
        QVERIFY2(QFile::exists(m_folder + QLatin1Char('/') + sound), qPrintable(sound));
        QVERIFY2(QFile::exists(m_folder + QLatin1Char('/') + animation), qPrintable(animation));
        // The folder of the last choice is remembered, here for the kind "swf", and it is the
        // folder chosen from, not the one copied to.
        QCOMPARE(zt::dialogFolder(QStringLiteral("swf")), outside);
        card.reject();
        QVERIFY(card.values.picture.isEmpty());

        // Showing the card a second time fills the form from the values again, so the picture
        // chosen before Cancel is gone from it.
        card.show();
        QVERIFY(part<QLineEdit>(card, "picFileName")->text().isEmpty());
        tmpl7dialogAnswer = outside + QStringLiteral("/velky.png");
        part<QPushButton>(card, "selPicture")->click();
        part<QPushButton>(card, "clearSound")->click();
        card.accept();
        card.applyEdits();
        // Choosing the same file again gives the same name as the first time.
        QCOMPARE(card.values.picture, picture);
        QCOMPARE(card.values.text, QStringLiteral("stored"));
        QVERIFY(card.values.sound.isEmpty());
        // No font or colour was chosen. Filling the form and changing other fields does not count
        // as such a change.
        QVERIFY(!card.fontChanged() && !card.textColorChanged() && !card.backgroundColorChanged());
    }

    void setForAllCopiesOnlyWhatWasChosen()
    {
        std::unique_ptr<zt::Tmpl7Dialog> dialog(newDialog());
        dialog->show();
        zt::Tmpl7CardTable *table = dialog->cardTable();
        auto *all = part<QPushButton>(*dialog, "editAllButton");
        {
            // No pairs: nothing to change, and the editor's card goes away.
            ModalAnswerer answer(tmpl7dialogCard(QStringLiteral("T"), true));
            all->click();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(table->pairCount(), 0);
        part<QPushButton>(*dialog, "addButton")->click();
        part<QPushButton>(*dialog, "addButton")->click();
        editCard(table, 1, 0, QStringLiteral("L"));
        // Taken after editCard(), straight from row 1. The picture and the background are set on
        // the values themselves, without the editor, to have something that "Nastavit všem" could
        // wrongly overwrite.
        zt::Tmpl7Card *card = table->pairs()[1].left;
        card->values.picture = QStringLiteral("p.png");
        card->values.backgroundColor = Qt::yellow;
        // A copy of the values, not the cards, so it keeps the old state for the comparison
        // afterwards.
        const QList<zt::Tmpl7PairValues> before = table->pairValues();
        {
            ModalAnswerer answer(tmpl7dialogCard(QStringLiteral("T"), false));
            all->click();
        }
        QCOMPARE(texts(table), (QStringList{"|", "L|"}));
        {
            ModalAnswerer answer(tmpl7dialogCard(QStringLiteral("T"), true));
            all->click();
        }
        // The typed text goes to both cards of both pairs, also over the "L" that was there.
        QCOMPARE(texts(table), (QStringList{"T|T", "T|T"}));
        const QList<zt::Tmpl7PairValues> after = table->pairValues();
        // The editor for all cards opened without a picture and none was chosen, so the card's own
        // picture is not cleared.
        QCOMPARE(after[1].left.picture, QStringLiteral("p.png"));
        QCOMPARE(after[1].left.backgroundColor, QColor(Qt::yellow));
        QCOMPARE(after[0].right.font, before[0].right.font);
        QCOMPARE(after[0].right.textColor, before[0].right.textColor);
        // Two pairs make four cards. The extra card that served as the editor for all is no longer
        // among the dialog's children.
        QCOMPARE(dialog->findChildren<zt::Tmpl7Card *>().size(), 4);
    }
};

// Creates the QApplication that widgets need and runs the private slots in the order they are
// declared.
QTEST_MAIN(TestTmpl7Dialog)
#include "tst_tmpl7dialog.moc"

// The item property dialog: its sections start hidden and show as their calls
// say, the snap, jump, script-id, zoom and single-choice sections are set and
// read back, proportional sizing and the reference point, and the source and
// preview rows with their choosers and the OK check.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "dialogs/itemprop.h"
#include "dialogs/sciiimagesdialog.h"
#include "dialogs/widgets/refpoint.h"
#include "document/scrivofile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTableView>
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <memory>

using zt::ItemProp;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Qt Test's QVERIFY returns from the function it stands in, so a failed save here marks the test
// as failed but the calling test still runs on to its next line.
void itempropWriteImage(const QString &path, const QSize &size)
{
    // QImage::save creates no folders, so the parent folder has to exist before the file is
    // written. The format comes from the suffix in any letter case, which lets "Velky.PNG" be
    // saved as well.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path));
}

// The dialog reports bad input through the palette's Text role, so the tests read the colour from
// there and not from a style sheet.
QColor itempropTextColour(QWidget *w)
{
    return w->palette().color(QPalette::Text);
}

// Presses the reference point selector at a point of its face.
void itempropPickPoint(ItemProp &dialog, int x, int y)
{
    // The position is in the selector's own coordinates, on a face whose icon is 50 by 50: (45,
    // 45) lands in the bottom right cell and (25, 25) in the centre. A press without a release is
    // enough to choose the point.
    QTest::mousePress(dialog.refPointSelector(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

} // namespace

// Qt Test runs each private slot as a test between init() and cleanup(), apart from the slots
// ending in _data, which fill the row table for the slot of the same name. The tests build their
// own dialogs on the stack and share just the document folder and, for jump targets, an open
// document.
class TestItemProp : public QObject {
    Q_OBJECT

    QString document;
    // Set by jumpTarget() alone and null in the other tests. It is also registered as the current
    // document, so it may be destroyed only after that registration is withdrawn.
    std::unique_ptr<ScrivoFile> m_doc;

private slots:
    void init()
    {
        // The paths are kept outside this class and would carry over from the previous test, so
        // they are reset before the fresh folder is made current.
        zt::resetDocumentPathsForTest();
        document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
    }
    void cleanup()
    {
        // The current document is a raw pointer to what m_doc owns. Clearing it first means
        // nothing can reach the document through it while reset() destroys it.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
    }

    // Every optional section starts hidden; "Akce:" shows for every type; the
    // empty filter offers every file.
    void sectionsStartHidden()
    {
        ItemProp dialog(7, QStringLiteral("images"), nullptr, QString());
        // isVisible() is false for any widget whose window is not shown. Without show() the loop
        // over hidden fields would pass whatever the dialog had done.
        dialog.show();
        auto *f = dialog.form();
        QCOMPARE(f->id->value(), 7);
        // The list type is spelled out because the fields are of different widget classes, and a
        // plain braced list could not deduce a common type.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 f->name, f->prevImg, f->src, f->butFolder, f->desc, f->rbJmpPgOrd, f->scriptId, f->butPenColor,
                 f->butBgColor, f->butBgColorReset, f->penWidth, f->zoomPercent, f->cbVertScrollbar, f->poster,
                 f->cbResizeProp, f->cbKeepAspectRatio, f->snapMark, f->snapTarget, f->snapAccept,
                 f->comboBoxRepeatMode, f->comboBoxGifStart, f->comboBoxSCIIRollout, f->checkBoxSCIIMark,
                 f->spinBoxSCIIScriptOK, f->labelContent})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(f->cbNoFill->isVisible());
        QVERIFY(f->label_5->isVisible());
        QVERIFY(f->left->isVisible() && f->layer->isVisible() && f->angle->isVisible());
        // The height is visible but locked from the start; tests that edit it call enableHeight()
        // first.
        QVERIFY(!f->height->isEnabled());
        QVERIFY(!f->keybButton->isVisible());
        // The reference point selector stands beside width and height.
        QVERIFY(dialog.refPointSelector()->isVisible());
        QVERIFY(!dialog.refPointSelector()->icon().pixmap(50, 50).isNull());
        // The selector and the width field may have different parents, so both are mapped to
        // dialog coordinates before being compared. The selector must begin at or beyond the right
        // edge of the width field and reach at least down to its top.
        const QRect selector(dialog.refPointSelector()->mapTo(&dialog, QPoint(0, 0)), QSize(50, 50));
        QVERIFY(selector.left() >= f->width->mapTo(&dialog, QPoint(f->width->width(), 0)).x());
        QVERIFY(selector.bottom() >= f->width->mapTo(&dialog, QPoint(0, 0)).y());
        QCOMPARE(dialog.chooserFilter(), QStringLiteral("Soubory (*.*)"));
        dialog.hideAngle();
        QVERIFY(!f->angle->isVisible());
        dialog.setBgColorVisible(true, true);
        QVERIFY(f->butBgColor->isVisible() && f->butBgColorReset->isVisible() && !f->butPenColor->isVisible());
        // The same colour button serves two purposes: with a pen width its label speaks of the
        // outline colour, without one of the text colour. The label has to change back when the
        // pen width is hidden again.
        dialog.setPenWidthVisible(true);
        QCOMPARE(f->labelPenColor->text(), QStringLiteral("Barva obrysu:"));
        dialog.setPenWidthVisible(false);
        QCOMPARE(f->labelPenColor->text(), QStringLiteral("Barva textu:"));
    }

    void snapRows()
    {
        ItemProp dialog(1, QString(), nullptr, QString());
        dialog.show();
        auto *f = dialog.form();
        // An action is passed as text, a kind with an optional script id after a colon: "3:17" is
        // kind 3 with script 17, while "2" is kind 2 with no script.
        dialog.setSnapProps(2, 1, QStringLiteral("3:17"), QStringLiteral("2"));
        QVERIFY(f->snapMark->isVisible() && f->snapTarget->isVisible() && f->snapRevokeScriptId->isVisible());
        QCOMPARE(f->snapAccept->currentText(), QStringLiteral("Skrýt"));
        QCOMPARE(f->snapAcceptScriptId->text(), QStringLiteral("17"));
        QCOMPARE(f->snapRevoke->currentText(), QStringLiteral("Zarovnat"));
        QVERIFY(f->snapRevokeScriptId->text().isEmpty());
        // The six variables are left without a value on purpose of the getter's contract:
        // getSnapProps() has to write each of them. The order is mark, target, accept kind, revoke
        // kind, accept script, revoke script, and a missing script reads back as -1.
        int mark, target, ak, rk, as, rs;
        dialog.getSnapProps(&mark, &target, &ak, &rk, &as, &rs);
        QCOMPARE(QList<int>({mark, target, ak, rk, as, rs}), QList<int>({2, 1, 3, 2, 17, -1}));

        ItemProp plain(1, QString(), nullptr, QString());
        plain.show();
        // With mark and target both 0 just the mark field is shown. An empty action and one that
        // is no number, "x", both read back as kind 0.
        plain.setSnapProps(0, 0, QString(), QStringLiteral("x"));
        QVERIFY(plain.form()->snapMark->isVisible());
        QVERIFY(!plain.form()->snapTarget->isVisible() && !plain.form()->snapAccept->isVisible());
        plain.getSnapProps(&mark, &target, &ak, &rk, &as, &rs);
        QCOMPARE(ak, 0);
        QCOMPARE(rk, 0);
        // Raising the mark in the field itself, after the dialog is filled, must reveal the target
        // and action rows at once, so their visibility follows the field's change signal and not
        // just setSnapProps().
        plain.form()->snapMark->setValue(1);
        QVERIFY(plain.form()->snapTarget->isVisible() && plain.form()->snapRevoke->isVisible());
    }

    // Rejected text and an empty field both give the value 0, so the red colour is what tells them
    // apart. Zero and negative numbers count as rejected: "-5" turns red and reads 0, while "12"
    // keeps the normal colour and reads 12.
    void scriptId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::addColumn<int>("value");
        QTest::newRow("abc") << "abc" << true << 0;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("negative") << "-5" << true << 0;
        QTest::newRow("12") << "12" << false << 12;
        QTest::newRow("empty") << "" << false << 0;
    }
    void scriptId()
    {
        QFETCH(QString, text);
        ItemProp dialog(1, QString(), nullptr, QString());
        dialog.setScriptIdVisible(true);
        // The normal colour depends on the platform's palette, so it is taken from the field
        // before any text can change it.
        const QColor normal = itempropTextColour(dialog.form()->scriptId);
        // Zero stands for no script and is shown as an empty field, which also means the keys
        // typed next are not added to an old number.
        dialog.setScriptId(0);
        QVERIFY(dialog.form()->scriptId->text().isEmpty());
        dialog.form()->scriptId->setFocus();
        QTest::keyClicks(dialog.form()->scriptId, text);
        // An empty string sends no key presses, so the field would not emit textEdited by itself.
        // The signal is sent by hand to run the same check on the empty text.
        if (text.isEmpty())
            emit dialog.form()->scriptId->textEdited(text);
        QFETCH(bool, red);
        QCOMPARE(itempropTextColour(dialog.form()->scriptId), red ? QColor(Qt::red) : normal);
        QTEST(dialog.getScriptId(), "value");
    }

    void colours()
    {
        ItemProp dialog(1, QString(), nullptr, QString());
        // An invalid colour means that none is set. The button is painted white for it, but
        // bgColor() must still return the invalid colour and not white.
        dialog.setBgColor(QColor());
        QVERIFY(!dialog.bgColor().isValid());
        QCOMPARE(dialog.form()->butBgColor->styleSheet(), QStringLiteral("background: white"));
        dialog.setPenColor(QColor(0x12, 0x34, 0xAB));
        QCOMPARE(dialog.form()->butPenColor->styleSheet(), QStringLiteral("background: #1234ab"));
    }

    // Visible pages in page order, a hidden target appended, an ord naming no
    // page clears the buttons and comes back unchanged.
    void jumpTarget()
    {
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("jump")) + QStringLiteral("/skok.zt"),
                                   zt::DocumentRecord()));
        // The document is made current before the dialogs are built, as they get no document
        // passed in and have to find the pages through the current one.
        zt::setCurrentDocument(m_doc.get());
        QSqlQuery q(m_doc->connection());
        QVERIFY(q.exec(QStringLiteral("insert into pages(doc_id, ord, hidden) values(1, 2, 1)")));
        const int hidden = q.lastInsertId().toInt();
        QVERIFY(q.exec(QStringLiteral("insert into pages(doc_id, ord, hidden) values(1, 3, 0)")));
        // The rows were inserted by plain SQL behind the document's back, so its page cache has to
        // be reloaded before pageOrd() and pageNumberLabel() can know them.
        m_doc->reloadPageCache();

        ItemProp none(1, QString(), nullptr, QString());
        // A dialog that was never given a jump target answers with -8, a value distinct from the
        // page orders and from the other codes used below.
        QCOMPARE(none.getJumpTarget(), -8);

        ItemProp dialog(1, QString(), nullptr, QString());
        auto *f = dialog.form();
        // An entry put in by the caller beforehand must survive: setJumpTarget() adds the pages
        // after it and does not clear the list.
        f->comboBoxPgOrd->addItem(QStringLiteral("předem"));
        dialog.setJumpTarget(m_doc->pageOrd(hidden));
        // The four entries are the caller's own, two visible pages and the hidden target. One
        // visible page is inserted above, so the other comes with the new document. The hidden
        // page has order 2 but stands last, after the visible page of order 3.
        QCOMPARE(f->comboBoxPgOrd->count(), 4);
        QCOMPARE(f->comboBoxPgOrd->itemText(0), QStringLiteral("předem"));
        QCOMPARE(f->comboBoxPgOrd->itemText(3), m_doc->pageNumberLabel(hidden));
        QVERIFY(f->rbJmpPgOrd->isChecked() && f->comboBoxPgOrd->isEnabled());
        QCOMPARE(dialog.getJumpTarget(), m_doc->pageOrd(hidden));

        ItemProp missing(1, QString(), nullptr, QString());
        // No page has order 77, so no button can represent it. The dialog leaves the three buttons
        // unchecked and keeps the number, so accepting the dialog without touching this section
        // does not lose the target.
        missing.setJumpTarget(77);
        QVERIFY(!missing.form()->rbJmpHistPg->isChecked() && !missing.form()->rbJmpPrevPg->isChecked()
                && !missing.form()->rbJmpPgOrd->isChecked());
        QCOMPARE(missing.getJumpTarget(), 77);
        // "číslo" chosen without a page entry is -1.
        missing.form()->rbJmpPgOrd->setChecked(true);
        missing.form()->comboBoxPgOrd->setCurrentIndex(-1);
        QCOMPARE(missing.getJumpTarget(), -1);

        ItemProp history(1, QString(), nullptr, QString());
        // -999 is the code behind the history button. The page list is locked for it, since a page
        // can be picked only for a jump by page number.
        history.setJumpTarget(-999);
        QCOMPARE(history.getJumpTarget(), -999);
        QVERIFY(!history.form()->comboBoxPgOrd->isEnabled());
        // Choosing the previous page also gives -1, the same value as a page number chosen without
        // an entry, so the result alone does not tell these two states apart.
        history.form()->rbJmpPrevPg->setChecked(true);
        QCOMPARE(history.getJumpTarget(), -1);
    }

    // Aspect 400 x 300: the height follows with halves away from zero.
    void proportionalSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("200") << 200 << 150;
        QTest::newRow("201 (150.75)") << 201 << 151;
        QTest::newRow("202 (151.5)") << 202 << 152;
    }
    // The fields are filled before enableResizeProp() hands over the 400 to 300 ratio and ticks
    // the box, so the setters do not disturb each other. From then on a width of 201 gives 201 *
    // 300 / 400 = 150.75, which rounds to 151.
    void proportionalSize()
    {
        QFETCH(int, width);
        ItemProp dialog(1, QString(), nullptr, QString());
        dialog.setWidth(400);
        dialog.setHeight(300);
        dialog.enableHeight();
        dialog.enableResizeProp(400, 300, true);
        QVERIFY(dialog.form()->cbResizeProp->isChecked());
        dialog.form()->width->setValue(width);
        QTEST(dialog.getHeight(), "height");
        dialog.form()->cbResizeProp->setChecked(false);
        // With the box unticked the height must stay as it was, so the same column is expected
        // again. Were the ratio still applied, a width of 100 would give 75.
        dialog.form()->width->setValue(100);
        QTEST(dialog.getHeight(), "height");
    }

    // The chosen point keeps its place; the caller's own setters move nothing.
    void referencePoint()
    {
        ItemProp dialog(1, QString(), nullptr, QString());
        dialog.show();
        dialog.enableHeight();
        dialog.setLeft(10);
        dialog.setTop(10);
        dialog.setWidth(100);
        dialog.setHeight(60);
        QCOMPARE(dialog.getLeft(), 10);
        itempropPickPoint(dialog, 45, 45); // bottom right
        QCOMPARE(dialog.refPoint(), 8);
        // Setting the field directly acts like an edit by the user, unlike dialog.setWidth(). The
        // right edge stays at 10 + 100 = 110, so a width of 80 moves left to 30.
        dialog.form()->width->setValue(80);
        QCOMPARE(dialog.getLeft(), 30);
        // The bottom edge stays at 10 + 60 = 70, so a height of 40 moves top to 30.
        dialog.form()->height->setValue(40);
        QCOMPARE(dialog.getTop(), 30);
        itempropPickPoint(dialog, 25, 25); // centre
        // The caller's setter leaves left at 30 even with the centre chosen, and makes the width
        // odd for the next step.
        dialog.setWidth(101);
        QCOMPARE(dialog.getLeft(), 30);
        // Narrowing from 101 to 50 about the centre shifts left by half of 51. The exact place
        // would be 55.5 and the dialog gives 55. The height did not change, so top stays at 30.
        dialog.form()->width->setValue(50);
        QCOMPARE(dialog.getLeft(), 55);
        QCOMPARE(dialog.getTop(), 30);
    }

    // A missing or unreadable preview gives a square aspect taken from a
    // picture: the next width makes the item square, and re-ticking
    // "Proporcionálně" does not take the current size instead.
    void unknownPreviewSquareAspect_data()
    {
        // The rows are three ways of having no usable picture: a path to nothing, no path, and an
        // existing file with a picture's suffix but plain text inside.
        QTest::addColumn<QString>("preview");
        QTest::newRow("missing file") << QStringLiteral("images/chybi.png");
        QTest::newRow("empty") << QString();
        QTest::newRow("no picture") << QStringLiteral("images/text.png");
    }
    void unknownPreviewSquareAspect()
    {
        QFETCH(QString, preview);
        // QFile does not create folders either, so the folder is made before the file is opened.
        // Closing the file writes its text out before the dialog tries to read it.
        QDir().mkpath(document + QStringLiteral("/images"));
        QFile notPicture(document + QStringLiteral("/images/text.png"));
        QVERIFY(notPicture.open(QIODevice::WriteOnly));
        notPicture.write("no picture here");
        notPicture.close();
        ItemProp dialog(1, QString(), nullptr, QString());
        dialog.enableHeight();
        dialog.setWidth(200);
        dialog.setHeight(100);
        // The preview is set after the size of 200 by 100, so a ratio taken from the fields would
        // be 2:1. The expected 120 by 120 shows that the square ratio wins; 2:1 would give a
        // height of 60.
        dialog.setPrevImg(false, preview, QString());
        // This dialog is never shown, so isVisible() would be false for all its fields.
        // isVisibleTo() asks whether the field would appear if the dialog did.
        QVERIFY(dialog.form()->cbResizeProp->isVisibleTo(&dialog));
        QVERIFY(dialog.form()->prevImg->isVisibleTo(&dialog));
        dialog.form()->width->setValue(120);
        QCOMPARE(dialog.getHeight(), 120);
        // Unticking frees the height, so the item becomes 120 by 60. After re-ticking, a width of
        // 90 still has to give 90; a ratio taken from the current size would give 45.
        dialog.form()->cbResizeProp->setChecked(false);
        dialog.form()->height->setValue(60);
        dialog.form()->cbResizeProp->setChecked(true);
        dialog.form()->width->setValue(90);
        QCOMPARE(dialog.getHeight(), 90);
    }

    // The zoom text is a ratio with optional flags, "&v" and "&h", for the scrollbars. An empty
    // text means 1:1. A text without a colon leaves the three number fields empty, yet its flags
    // are still read.
    void zoomShown_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QString>("numerator");
        QTest::addColumn<QString>("denominator");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("empty") << "" << "1" << "1" << "100.00" << false << false;
        QTest::newRow("3:2&h") << "3:2&h" << "3" << "2" << "150.00" << false << true;
        QTest::newRow("no colon") << "15&v" << "" << "" << "" << true << false;
    }
    void zoomShown()
    {
        QFETCH(QString, zoom);
        ItemProp dialog(1, QStringLiteral("images"), nullptr, QString());
        dialog.setZoomVisible(true);
        // The last two arguments are the lowest and highest ratio allowed, here 0.01 and 4.
        dialog.setZoom(zoom, 0.01, 4);
        QTEST(dialog.form()->zoomNumerator->text(), "numerator");
        QTEST(dialog.form()->zoomDenominator->text(), "denominator");
        QTEST(dialog.form()->zoomPercent->text(), "percent");
        QTEST(dialog.form()->cbVertScrollbar->isChecked(), "vertical");
        QTEST(dialog.form()->cbHorizScrollbar->isChecked(), "horizontal");
    }

    // Out of range turns the three fields blue, no number red; the flags
    // travel in the zoom text.
    void zoomEdited()
    {
        ItemProp dialog(1, QStringLiteral("images"), nullptr, QString());
        auto *f = dialog.form();
        const QColor normal = itempropTextColour(f->zoomPercent);
        // 5:1 is a valid ratio but lies above the limit of 4, so the numbers are kept and shown in
        // blue.
        dialog.setZoom(QStringLiteral("5:1"), 0.01, 4);
        for (QLineEdit *e : {f->zoomNumerator, f->zoomDenominator, f->zoomPercent})
            QCOMPARE(itempropTextColour(e), QColor(Qt::blue));
        // QLineEdit::setText does not emit textEdited, which the dialog listens to for edits by
        // the user. The signal is therefore sent by hand after each change of text in this test.
        f->zoomNumerator->setText(QStringLiteral("0"));
        emit f->zoomNumerator->textEdited(QStringLiteral("0"));
        QCOMPARE(itempropTextColour(f->zoomNumerator), QColor(Qt::red));
        QVERIFY(f->zoomPercent->text().isEmpty());
        f->cbVertScrollbar->setChecked(true);
        f->cbHorizScrollbar->setChecked(true);
        // Without a valid ratio the zoom text holds just the flags, so the scrollbar choice is not
        // lost with the number.
        QCOMPARE(dialog.getZoom(), QStringLiteral("&v&h"));

        QTest::keyClicks(f->zoomPercent, QString());
        // The percentage fills the ratio in lowest terms: 150 is 150:100, reduced to 3:2. As 1.5
        // is within the limits, the normal colour returns.
        f->zoomPercent->setText(QStringLiteral("150"));
        emit f->zoomPercent->textEdited(QStringLiteral("150"));
        QCOMPARE(f->zoomNumerator->text(), QStringLiteral("3"));
        QCOMPARE(f->zoomDenominator->text(), QStringLiteral("2"));
        QCOMPARE(itempropTextColour(f->zoomPercent), normal);
        QCOMPARE(dialog.getZoom(), QStringLiteral("3:2&v&h"));
        // A decimal comma is accepted. 33,3 percent is 0.333, which gives 333:1000 with no common
        // divisor left.
        f->zoomPercent->setText(QStringLiteral("33,3"));
        emit f->zoomPercent->textEdited(QStringLiteral("33,3"));
        QCOMPARE(f->zoomNumerator->text() + ":" + f->zoomDenominator->text(), QStringLiteral("333:1000"));
        // A percentage that cannot be read clears both parts of the ratio, just as a bad numerator
        // clears the percentage above, so no stale number stays beside the wrong one.
        f->zoomPercent->setText(QStringLiteral("abc"));
        emit f->zoomPercent->textEdited(QStringLiteral("abc"));
        QCOMPARE(itempropTextColour(f->zoomPercent), QColor(Qt::red));
        QVERIFY(f->zoomNumerator->text().isEmpty() && f->zoomDenominator->text().isEmpty());
    }

    // Kind 2: an unchanged source comes back with "ext/"; typed texts as the
    // rules say.
    void externalApplicationSource_data()
    {
        // An empty typed text means that the field is left alone. A relative text gets "ext/" in
        // front even when it already begins with "user_ext/", while an absolute path is returned
        // as it is.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unchanged") << QString() << "ext/slozka/soubor.pdf";
        QTest::newRow("bare name") << "plan.pdf" << "ext/plan.pdf";
        QTest::newRow("user_ext") << "user_ext/plan.pdf" << "ext/user_ext/plan.pdf";
        QTest::newRow("absolute") << "/tmp/plan.pdf" << "/tmp/plan.pdf";
    }
    void externalApplicationSource()
    {
        QFETCH(QString, typed);
        ItemProp dialog(1, QStringLiteral("ext"), nullptr, QString());
        dialog.setSrcVisible(true);
        // The field shows the source without its "ext/" prefix and getSrc() puts the prefix back.
        // Both have to agree, or an unchanged source would come back as a different one.
        dialog.setSrc(QStringLiteral("ext/slozka/soubor.pdf"), 2, document + QStringLiteral("/ext/slozka"));
        QCOMPARE(dialog.form()->src->text(), QStringLiteral("slozka/soubor.pdf"));
        if (!typed.isEmpty())
            dialog.form()->src->setText(typed);
        QTEST(dialog.getSrc(), "expected");
        QCOMPARE(dialog.isSrcChanged(), !typed.isEmpty());
    }

    // The folder button follows the source; a web address has none.
    void folderButton()
    {
        ItemProp dialog(1, QStringLiteral("video"), nullptr, QString());
        dialog.show();
        dialog.setSrcVisible(true);
        dialog.setSrc(QStringLiteral("video/film.avi"), 0, document + QStringLiteral("/video"));
        QVERIFY(dialog.form()->butFolder->isVisible());
        QVERIFY(dialog.form()->butFolder->toolTip().endsWith(QDir::toNativeSeparators(document + "/video")));
        // Kind 3 with a web address has no folder to open. The text is then changed to another
        // address, so that the OK check meets an edited source and not the stored one.
        dialog.setSrc(QStringLiteral("http://example.org/film"), 3, QString());
        dialog.form()->src->setText(QStringLiteral("https://example.org/jiny"));
        QVERIFY(!dialog.form()->butFolder->isVisible());
        // The answerer would close a message box if one came. A count of 0 together with Accepted
        // shows that the address passed without a message.
        ModalAnswerer none([](QWidget *modal) { modal->close(); }, 300);
        dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(none.answered(), 0);
    }

    // Kinds 1 and 3 open the source at OK: inside the media folder only, never
    // in the working folder; a failure keeps the dialog open with its values.
    void sourceCheckedAtOk()
    {
        // A file of the same name exists outside the media folder, so a lookup that strayed to
        // this place would succeed where a refusal is expected.
        QFile local(TestEnv::programDir() + QStringLiteral("/obrazek.svg"));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write("<svg/>");
        local.close();
        ItemProp dialog(1, QStringLiteral("images"), nullptr, QString());
        dialog.setSrcVisible(true);
        dialog.setSrc(QStringLiteral("puvodni.svg"), 1, QString());
        dialog.form()->src->setText(QStringLiteral("obrazek.svg"));
        // The layer has nothing to do with the source. Its odd value is there to show that a
        // refusal leaves the other fields as they were.
        dialog.setLayer(33);
        dialog.show();
        // The answerer has to exist before the click, because the click does not return until the
        // message box it raises has been closed.
        ModalAnswerer refusal(zt::test::clickButton(QMessageBox::Ok));
        dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(refusal.answered(), 1);
        QCOMPARE(refusal.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(refusal.texts(), QStringList{QStringLiteral("Soubor %1 se nepodařilo otevřít pro čtení.")
                                                  .arg(QDir::toNativeSeparators(document + "/images/obrazek.svg"))});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.getLayer(), 33);
        QCOMPARE(dialog.form()->src->text(), QStringLiteral("obrazek.svg"));

        // QFile::copy makes no folders. Once the file is in the media folder, the same OK with the
        // same text goes through, and for kind 1 getSrc() then returns the full path and not the
        // relative one.
        QDir().mkpath(document + QStringLiteral("/images"));
        QVERIFY(QFile::copy(local.fileName(), document + QStringLiteral("/images/obrazek.svg")));
        dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.getSrc(), document + QStringLiteral("/images/obrazek.svg"));
    }

    // Kind 0 typed by hand: cleaned; a text leaving the media folder is copied
    // into the kind's user folder, or refused when it names no file.
    void typedMediaSource()
    {
        const QString outside = TestEnv::freshDir(QStringLiteral("venku"));
        itempropWriteImage(outside + QStringLiteral("/cizi.png"), QSize(30, 20));
        ItemProp dialog(1, QStringLiteral("images"), nullptr, QString());
        dialog.setSrcVisible(true);
        dialog.setSrc(QStringLiteral("a.png"), 0, QString());
        dialog.show();
        // The text is cleaned to "sub/b.png". No such file is ever created, so for kind 0 a path
        // that stays inside the media folder is accepted without a check that it exists.
        dialog.form()->src->setText(QStringLiteral("./sub//b.png"));
        dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.getSrc(), QStringLiteral("sub/b.png"));

        ItemProp away(1, QStringLiteral("images"), nullptr, QString());
        away.setSrcVisible(true);
        away.setSrc(QStringLiteral("a.png"), 0, QString());
        away.show();
        // Two steps up from the images folder leave the document, so this source would have to be
        // copied in. There is no file to copy, hence the single message and the dialog staying
        // open.
        away.form()->src->setText(QStringLiteral("../../venku/chybi.png"));
        {
            // The inner block ends the answerer before the next OK, which copies a real file and
            // must not need a message answered.
            ModalAnswerer refusal(zt::test::clickButton(QMessageBox::Ok));
            away.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
            QCOMPARE(refusal.answered(), 1);
            QVERIFY(away.isVisible());
        }
        away.form()->src->setText(outside + QStringLiteral("/cizi.png"));
        away.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(away.result(), int(QDialog::Accepted));
        // The stored path is relative to the media folder, while the copy itself lies in
        // images/user_images inside the document.
        QCOMPARE(away.getSrc(), QStringLiteral("user_images/cizi.png"));
        QVERIFY(QFileInfo::exists(document + QStringLiteral("/images/user_images/cizi.png")));
    }

    // Choosing a source: inside the media folder kept relative without a copy,
    // from outside copied into the user folder with the height following.
    void chosenSource()
    {
        itempropWriteImage(document + QStringLiteral("/images/tu.png"), QSize(40, 40));
        const QString outside = TestEnv::freshDir(QStringLiteral("jinde"));
        itempropWriteImage(outside + QStringLiteral("/Velky.PNG"), QSize(200, 100));
        // Declared before the dialog that receives its address, so the pointer stays valid for as
        // long as the dialog lives.
        QString folder = outside;
        ItemProp dialog(1, QStringLiteral("images"), &folder, QStringLiteral("Obrázky (*.png *.jpg)"));
        dialog.setSrcVisible(true);
        dialog.setSrc(QStringLiteral("puvodni.png"), 0, QString());
        dialog.enableHeight();
        dialog.setWidth(100);
        dialog.setHeight(100);
        // Proportional sizing is offered but left unticked, so the height change expected below
        // comes from choosing the picture and not from the tick box.
        dialog.enableResizeProp(100, 100, false);
        // Runs the chooser slot once with the given file. A copy may bring up a progress window
        // too, so file choosers are counted separately and other windows are passed over.
        auto choose = [&](const QString &file) {
            int asked = 0;
            ModalAnswerer answer([&](QWidget *modal) {
                // The copy's progress window closes itself.
                auto *files = qobject_cast<QFileDialog *>(modal);
                if (!files)
                    return;
                ++asked;
                QCOMPARE(files->windowTitle(), QStringLiteral("Zvol soubor"));
                // The filter matches names in any letter case.
                QVERIFY(!(files->filter() & QDir::CaseSensitive));
                zt::test::chooseFile(files, file);
            });
            // Without repeating, the answerer could be used up by a single window. It is set
            // before the slot is invoked, because the slot blocks while the chooser is open.
            answer.setRepeat(true);
            QMetaObject::invokeMethod(&dialog, "on_selSrc_clicked");
            QCOMPARE(asked, 1);
        };
        // The picture is 200 by 100, so at the kept width of 100 the height becomes 50.
        choose(outside + QStringLiteral("/Velky.PNG"));
        QCOMPARE(dialog.getSrc(), QStringLiteral("user_images/Velky.PNG"));
        QCOMPARE(dialog.getHeight(), 50);
        QCOMPARE(folder, outside);
        // This file already lies in the media folder, so its path is just made relative, and no
        // second copy may appear in user_images.
        choose(document + QStringLiteral("/images/tu.png"));
        QCOMPARE(dialog.getSrc(), QStringLiteral("tu.png"));
        QVERIFY(!QFileInfo::exists(document + QStringLiteral("/images/user_images/tu.png")));
        QVERIFY(dialog.isSrcChanged());
    }

    // prevImgChange: 0 untouched, 1 for a resource or no file, -1 for a file.
    void previewChange()
    {
        itempropWriteImage(document + QStringLiteral("/images/nahled.png"), QSize(10, 10));
        ItemProp dialog(1, QString(), nullptr, QString());
        dialog.setPrevImg(false, QStringLiteral("images/nahled.png"), QString());
        QCOMPARE(dialog.form()->prevImg->text(), QStringLiteral("nahled.png"));
        // Seeded with marker texts to show that a result of 0 leaves both outputs untouched.
        QString rel = "x", abs = "y";
        QCOMPARE(dialog.prevImgChange(&rel, &abs), 0);
        QCOMPARE(rel, QStringLiteral("x"));
        dialog.form()->prevImg->clear();
        QCOMPARE(dialog.prevImgChange(&rel, &abs), 1);
        QVERIFY(rel.isEmpty() && abs.isEmpty());
        // The second setPrevImg() makes another picture the starting point, so the name typed
        // afterwards counts as a change. The field leaves out "images/", which has to be back in
        // the relative path.
        dialog.form()->prevImg->setText(QStringLiteral("nahled.png"));
        dialog.setPrevImg(false, QStringLiteral("images/jiny.png"), QString());
        dialog.form()->prevImg->setText(QStringLiteral("nahled.png"));
        QCOMPARE(dialog.prevImgChange(&rel, &abs), -1);
        QCOMPARE(rel, QStringLiteral("images/nahled.png"));
        QCOMPARE(abs, document + QStringLiteral("/images/nahled.png"));
        // A resource path has no place in the document folder, so both outputs receive it
        // unchanged.
        dialog.form()->prevImg->setText(QStringLiteral(":/general/resources/images/audio.png"));
        QCOMPARE(dialog.prevImgChange(&rel, &abs), 1);
        QCOMPARE(rel, QStringLiteral(":/general/resources/images/audio.png"));
        QCOMPARE(abs, rel);
    }

    // A chosen preview goes under "user_images/" and sets the size by the
    // width rule; one over the limit is refused and changes nothing.
    void chosenPreview()
    {
        const QString outside = TestEnv::freshDir(QStringLiteral("nahledy"));
        itempropWriteImage(outside + QStringLiteral("/siroky.png"), QSize(1000, 500));
        // Just the width is large here. The height of 10 keeps the picture small in area, so the
        // refusal must come from a single side.
        itempropWriteImage(outside + QStringLiteral("/obri.png"), QSize(6401, 10));
        ItemProp dialog(1, QStringLiteral("audio"), nullptr, QString());
        dialog.enableHeight();
        dialog.setWidth(32);
        dialog.setHeight(32);
        dialog.setPrevImg(false, QString(), QString());
        int answered = 0;
        QStringList titles;
        // Answers both the chooser and a possible refusal. The count and titles are copied out at
        // the end because the answerer is destroyed when the lambda returns.
        auto choose = [&](const QString &file) {
            ModalAnswerer answer([&](QWidget *modal) {
                if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                    QCOMPARE(files->windowTitle(), QStringLiteral("Zvol náhledový obrázek"));
                    zt::test::chooseFile(files, file);
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    box->button(QMessageBox::Ok)->click();
                }
            });
            answer.setRepeat(true);
            QMetaObject::invokeMethod(&dialog, "on_selPrevImg_clicked");
            answered = answer.answered();
            titles = answer.titles();
        };
        choose(outside + QStringLiteral("/obri.png"));
        // One window is the chooser and the other the refusal. Afterwards the empty preview and
        // the width of 32 must still be there.
        QCOMPARE(answered, 2);
        QCOMPARE(titles.value(titles.size() - 1), QStringLiteral("Příliš velký obrázek"));
        QVERIFY(dialog.form()->prevImg->text().isEmpty());
        QCOMPARE(dialog.getWidth(), 32);
        choose(outside + QStringLiteral("/siroky.png"));
        QVERIFY(!titles.contains(QStringLiteral("Příliš velký obrázek")));
        QCOMPARE(dialog.form()->prevImg->text(), QStringLiteral("user_images/siroky.png"));
        // The picture of 1000 by 500 comes in 400 wide, and its 2:1 shape makes the height 200.
        QCOMPARE(dialog.getWidth(), 400);
        QCOMPARE(dialog.getHeight(), 200);
        QString rel, abs;
        QCOMPARE(dialog.prevImgChange(&rel, &abs), -1);
        // The dialog was built for "audio", yet the preview goes under images: the preview's
        // folder does not depend on the item's media folder.
        QCOMPARE(rel, QStringLiteral("images/user_images/siroky.png"));
    }

    // The poster of web items: a file that is no picture is refused and the old
    // poster stays; a picture is kept open and given by its full path.
    void poster()
    {
        const QString outside = TestEnv::freshDir(QStringLiteral("plakaty"));
        itempropWriteImage(outside + QStringLiteral("/plakat.png"), QSize(20, 20));
        // The suffix suits the chooser's purpose but the content is text, so the refusal has to
        // come from trying to read the picture and not from the name.
        QFile text(outside + QStringLiteral("/text.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture");
        text.close();
        ItemProp dialog(1, QStringLiteral("web"), nullptr, QString());
        dialog.setPosterVisible(true);
        dialog.setPoster(QStringLiteral("stary.png"));
        // Returns the texts of the message boxes met on the way, so an empty list means that the
        // file was accepted without a message.
        auto choose = [&](const QString &file) {
            QStringList texts;
            ModalAnswerer answer([&](QWidget *modal) {
                if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                    QCOMPARE(files->windowTitle(), QStringLiteral("Zvol náhledový snímek"));
                    zt::test::chooseFile(files, file);
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    texts << box->text();
                    box->button(QMessageBox::Ok)->click();
                }
            });
            answer.setRepeat(true);
            QMetaObject::invokeMethod(&dialog, "on_selPoster_clicked");
            return texts;
        };
        QCOMPARE(choose(text.fileName()), QStringList{QStringLiteral("Soubor %1 se nepodařilo otevřít jako obrázek.")
                                                          .arg(QDir::toNativeSeparators(text.fileName()))});
        QCOMPARE(dialog.getPoster(), QStringLiteral("stary.png"));
        QVERIFY(choose(outside + QStringLiteral("/plakat.png")).isEmpty());
        // The field shows just the file name, while getPoster() gives the full path. The two must
        // not be used in place of each other.
        QCOMPARE(dialog.form()->poster->text(), QStringLiteral("plakat.png"));
        QCOMPARE(dialog.getPoster(), outside + QStringLiteral("/plakat.png"));
        QMetaObject::invokeMethod(&dialog, "on_resetPoster_clicked");
        QVERIFY(dialog.getPoster().isEmpty());
    }

    // The single-choice section and the picture list it opens.
    void singleChoiceSection()
    {
        ItemProp dialog(1, QString(), nullptr, QString());
        dialog.show();
        dialog.setSCIIVisible(true);
        auto *f = dialog.form();
        QVERIFY(f->comboBoxSCIIRollout->isVisible() && !f->spinBoxSCIIRolloutX->isEnabled());
        // Rollout 2 takes a position, so it unlocks both coordinate fields, which were locked
        // before.
        dialog.setSCIIRollout(2, 30, 40);
        QVERIFY(f->spinBoxSCIIRolloutX->isEnabled() && f->spinBoxSCIIRolloutY->isEnabled());
        QCOMPARE(dialog.getSCIIRolloutY(), 40);
        QVERIFY(!f->pushButtonSCIIMarkOK->isEnabled());
        dialog.setSCIIMark(true);
        QVERIFY(f->pushButtonSCIIMarkOK->isEnabled() && f->labelSCIIMarkWRONG->isEnabled());
        dialog.setSCIIMarkOKColor(QColor(0, 255, 0));
        QCOMPARE(f->pushButtonSCIIMarkOK->styleSheet(), QStringLiteral("background: #00ff00"));
        // The pictures and the correct index are set before the list is opened, as the list dialog
        // works from these values.
        dialog.setSCIIImages({QStringLiteral("images/a.png"), QStringLiteral("images/b.png")});
        dialog.setSCIICorrectIndex(1);
        // The click further down blocks while the list is open, so its whole handling has to be
        // prepared here first.
        ModalAnswerer answer([](QWidget *modal) {
            auto *images = qobject_cast<zt::SCIIImagesDialog *>(modal);
            QVERIFY(images);
            // Moving the marked picture up leaves the mark on its row.
            auto *up = qobject_cast<QAbstractButton *>(
                images->form()->tableView->indexWidget(images->form()->tableView->model()->index(1, 5)));
            // The button in row 1 swaps b.png with a.png. The correct index remains 1, which after
            // the swap means a.png.
            up->click();
            images->form()->pushButtonOK->click();
        });
        f->pushButtonSCIIImages->click();
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(dialog.getSCIIImages(), QStringList({QStringLiteral("images/b.png"), QStringLiteral("images/a.png")}));
        QCOMPARE(dialog.getSCIICorrectIndex(), 1);
    }

    void gifOptions()
    {
        ItemProp dialog(1, QString(), nullptr, QString());
        dialog.show();
        dialog.setGifOptionsVisible(true);
        QVERIFY(dialog.form()->comboBoxGifOnClick->isVisible());
        // In mode 1 the count does not apply: its field is locked and getRepeatCount() gives 0
        // although 7 was passed. Mode 2 brings the count into use.
        dialog.setRepeat(1, 7);
        QVERIFY(!dialog.form()->spinBoxRepetitions->isEnabled());
        QCOMPARE(dialog.getRepeatCount(), 0);
        dialog.setRepeat(2, 7);
        QVERIFY(dialog.form()->spinBoxRepetitions->isEnabled());
        QCOMPARE(dialog.getRepeatCount(), 7);
        dialog.setGifStart(2);
        dialog.setGifOnClick(1);
        // Both settings are checked in one number, 2 * 10 + 1 = 21, so mixing them up would give
        // 12.
        QCOMPARE(dialog.getGifStart() * 10 + dialog.getGifOnClick(), 21);
    }

    // The content row of web items, placed beside "Obsah:".
    void contentRow()
    {
        ItemProp dialog(1, QString(), nullptr, QString());
        dialog.show();
        dialog.showContent(true);
        dialog.setContent(10, 0, false, true);
        QVERIFY(dialog.form()->labelContent->isVisible());
        int x = 0, y = 0;
        // Both flags start as false, so the getter has to set them. They are expected true
        // although one of the two passed in was false, so they are not a plain echo of the
        // arguments.
        bool h = false, v = false;
        dialog.content(&x, &y, &h, &v);
        QCOMPARE(x, 10);
        QVERIFY(h && v);
    }
};

// Supplies the program's entry point for this test class. The include after it is needed because a
// Q_OBJECT class declared in a .cpp file has its meta-object code compiled in the same file, after
// the class.
ZT_TEST_MAIN(TestItemProp)
#include "tst_itemprop.moc"

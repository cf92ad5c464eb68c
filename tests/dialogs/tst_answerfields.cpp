// The answer fields of the exercise map editor's correct-answers mode: one
// line edit over each answer box, sized in screen pixels and scaled back so it
// covers its box at every zoom; typing stores the text answer and empties the
// undo log; grey while the box has picture answers; the zero-size refusal and
// the right-click menu.

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "common/widgets/lineeditbg.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "dialogs/imagemap/imagemapdialogtextfield.h"
#include "dialogs/imagemap/imagemapdialogundolog.h"
#include "dialogs/imagemap/text2image.h"
#include "document/regions/answerimages.h"
#include "document/regions/imagemaptext.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QSqlQuery>
#include <memory>

using zt::ImageMapDialog;
using zt::ImageMapDialogTextField;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Makes the stored text of one answer region through imageMapText(), the same writer the
// application has, so the tests need not spell out the format. Several regions are joined with '|'
// by the caller.
QString answerfieldsToken(const QRect &box, const QStringList &fields)
{
    zt::ImageMapTextRegion region;
    region.kind = 3;
    // The editor draws a box w wide with its corners w apart.
    const int right = box.left() + box.width(), bottom = box.top() + box.height();
    // The corners are worked out by hand because QRect::right() gives left + width - 1. For the
    // box (50, 60, 120, 40) the right edge here is 170 and the bottom 100, where QRect would say
    // 169 and 99. The region would then be one pixel too small for the size checks.
    region.cycles = {zt::Cycle(-1, 0, {box.topLeft(), QPoint(right, box.top()), QPoint(right, bottom),
                                       QPoint(box.left(), bottom)})};
    region.fields = fields;
    return zt::imageMapText(region);
}

// Builds a picture answer without a file on disk: a small black image is written as PNG into a
// byte array and appended to the header as Base64, whose alphabet contains neither '|' nor a
// comma.
QString answerfieldsPicture()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format must be named, since a buffer has no file name from which QImage could take it.
    image.save(&buffer, "PNG");
    return QStringLiteral("Image:1:1,0,0,") + QString::fromLatin1(bytes.toBase64());
}

} // namespace

class TestAnswerFields : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Id of the image row that init() inserts. openWith() stores the region text in this row and
    // hands the id to the dialog.
    int m_image = 0;

    // The region text is not passed to the dialog. It goes into the item's row first and the
    // dialog finds it there through the id, so the update has to run before the constructor.
    std::unique_ptr<ImageMapDialog> openWith(const QString &regionText)
    {
        QSqlQuery q;
        q.prepare(QStringLiteral("update items set region = ? where id = ?"));
        q.addBindValue(regionText);
        q.addBindValue(m_image);
        q.exec();
        QImage picture(400, 300, QImage::Format_ARGB32);
        picture.fill(QColor(200, 220, 240));
        // The dialog receives the address of this list. It is static so that it still exists while
        // the returned dialog is in use.
        static const QList<zt::Region> none;
        return std::make_unique<ImageMapDialog>(m_image, 1, picture, 400, 300, QString(), &none);
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        // Set after load(), so that the loaded preferences cannot replace it.
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("fields")) + QStringLiteral("/a.zt"),
                                   zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, created_by) "
                                 "values(?, 'image', 0, 0, 400, 300, 65, 'images/a.png', 'teacher')"));
        // The row belongs to the page that is current in the new document, and its author is the
        // user logged in above. An item of another author could be refused when the region is
        // saved.
        q.addBindValue(m_doc->actPageId());
        QVERIFY(q.exec());
        m_image = q.lastInsertId().toInt();
    }
    void cleanup()
    {
        // The global pointer is cleared before the document is destroyed, so that nothing reaches
        // a deleted document through it.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void sizeFollowsTheZoom_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("editHeight");
        QTest::addColumn<int>("font");
        QTest::newRow("40 at 1") << 40 << 1.0 << 40 << 27;
        // The edit's height is the box height times the zoom: 40 * 0.25 = 10 screen pixels.
        QTest::newRow("40 at 0.25") << 40 << 0.25 << 10 << 4;
        // 10 * 0.04 is 0.4, less than one pixel, and the edit stays at 1. The font is 4 here as
        // well as in the row above, so it does not shrink further with the edit.
        QTest::newRow("10 at 0.04") << 10 << 0.04 << 1 << 4;
        QTest::newRow("40 at 2") << 40 << 2.0 << 80 << 58;
    }
    void sizeFollowsTheZoom()
    {
        QFETCH(int, height);
        QFETCH(double, scale);
        QFETCH(int, editHeight);
        QFETCH(int, font);
        const QRect box(50, 60, 120, height);
        auto d = openWith(answerfieldsToken(box, {QStringLiteral("Brno")}));
        QVERIFY(d->form().butCorrectAnswers->isEnabled());
        d->form().butCorrectAnswers->setChecked(true);
        QCOMPARE(d->answerFields().size(), 1);
        ImageMapDialogTextField *field = d->answerFields().first();
        QCOMPARE(field->lineEdit()->text(), QStringLiteral("Brno"));
        // QGraphicsView::scale() multiplies the present transform. Without the reset, the row's
        // factor would come on top of whatever zoom the dialog opened with.
        d->graphicsView()->resetTransform();
        d->graphicsView()->scale(scale, scale);
        // The transform was set directly on the view, so the field is told to take its new size by
        // hand.
        field->adaptToZoom();
        QCOMPARE(field->lineEdit()->height(), editHeight);
        QCOMPARE(field->lineEdit()->font().pixelSize(), font);
        // The field covers its box in the map.
        const QRectF onMap = field->sceneBoundingRect();
        QCOMPARE(onMap.topLeft(), QPointF(box.topLeft()));
        QVERIFY(qAbs(onMap.height() - height) < 1e-6);
        // The width may be off by one pixel of the edit, and that pixel is worth height /
        // editHeight map units. At 0.25 this is 40 / 10 = 4 units. At 0.04 it is 10 / 1 = 10,
        // because the scale back follows the height that was raised to 1.
        QVERIFY(qAbs(onMap.width() - box.width()) <= double(height) / editHeight);
        // Leaving the mode must take the fields away, so pointers such as field are not to be used
        // after this line.
        d->form().butCorrectAnswers->setChecked(false);
        QVERIFY(d->answerFields().isEmpty());
    }

    void typingStoresTheAnswer()
    {
        // The first box has one empty text answer, the second a text and a picture. The pair shows
        // the white and the grey state side by side.
        auto d = openWith(answerfieldsToken(QRect(10, 10, 100, 30), {QString()}) + QLatin1Char('|')
                          + answerfieldsToken(QRect(10, 100, 100, 30), {QStringLiteral("x"), answerfieldsPicture()}));
        // Five raw bytes make the undo log non-empty, which bit 1 of state() reports below.
        // Without them, the later check that typing empties the log would prove nothing.
        d->data().undoLog->memory().append("rA@&J", 5);
        d->form().butCorrectAnswers->setChecked(true);
        QCOMPARE(d->answerFields().size(), 2);
        ImageMapDialogTextField *plain = d->answerFields().at(0);
        ImageMapDialogTextField *grey = d->answerFields().at(1);
        QCOMPARE(plain->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(grey->lineEdit()->palette().color(QPalette::Base), QColor(200, 200, 200));
        // Entering the mode and creating the fields must not count as typing: the log is still
        // filled at this point.
        QVERIFY(d->data().undoLog->state() & 1);
        plain->lineEdit()->setText(QStringLiteral("Praha|1"));
        QCOMPARE(d->data().undoLog->state(), 0);
        QVERIFY(!d->form().butUndo->isEnabled());
        const QList<zt::ImageMapDialogRegion *> regions = d->data().regions();
        // '|' separates regions in the stored text, so a typed one is kept as a backslash followed
        // by 'v'. "Praha|1" becomes "Praha\v1" in the region's answers, and parseAnswerImages()
        // turns it back after the reload below.
        QCOMPARE(regions.first()->answers.value(0), QStringLiteral("Praha\\v1"));
        // A text typed over the pictures keeps them.
        grey->lineEdit()->setText(QStringLiteral("y"));
        // The two entries are the new text and the picture. Typing replaces the text entry alone,
        // although the field is grey.
        QCOMPARE(regions.last()->answers.size(), 2);
        // After saving, the text is read from the item's row and not from the dialog, so the check
        // covers the escaping both ways.
        QVERIFY(d->data().save(d.get()));
        zt::ImageMapTextList stored;
        stored.fromRegionText(ScrivoFile::itemRegion(m_image));
        QString text;
        zt::parseAnswerImages(stored.regions.first().fields, &text);
        QCOMPARE(text, QStringLiteral("Praha|1"));
    }

    // slot_math() opens a modal editor and does not return until it is closed. The answerer
    // therefore has to be in place before each call.
    void formulaEditorReplacesThePictures()
    {
        auto d = openWith(answerfieldsToken(QRect(10, 10, 100, 30), {QStringLiteral("x"), answerfieldsPicture()}));
        d->form().butCorrectAnswers->setChecked(true);
        ImageMapDialogTextField *field = d->answerFields().first();
        // A reference to the region's own list, not a copy, so that what the field writes is seen
        // here. regions() gives pointers, and the region behind this one lives on in the dialog.
        QStringList &answers = d->data().regions().first()->answers;
        // Cancelled: nothing changes.
        {
            ModalAnswerer answer([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            // The log is filled so that cancelling can be seen to leave it alone. The same bytes
            // then serve the second block, where accepting must empty it.
            d->data().undoLog->memory().append("rA@&J", 5);
            field->slot_math();
            QCOMPARE(answer.answered(), 1);
            QCOMPARE(answers.size(), 2);
            QVERIFY(d->data().undoLog->state() & 1);
        }
        // The only picture deleted and accepted: the field turns white, the
        // text stays and the undo log is empty.
        {
            int canvasWidth = 0;
            // A failed QVERIFY inside the lambda leaves only the lambda. The canvas width is
            // carried out through the capture and compared afterwards, where the initial 0 would
            // show that the editor was never reached.
            ModalAnswerer answer([&canvasWidth](QWidget *modal) {
                auto *editor = qobject_cast<zt::Text2Image *>(modal);
                QVERIFY(editor);
                canvasWidth = editor->canvas()->canvasWidth();
                QCOMPARE(editor->answerImages().size(), 1);
                editor->findChild<QPushButton *>(QStringLiteral("butDel"))->click();
                editor->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            });
            field->slot_math();
            QCOMPARE(answer.answered(), 1);
            // The region was made 100 wide, and the editor's canvas is expected to be twice that.
            QCOMPARE(canvasWidth, 2 * 100);
        }
        QCOMPARE(answers, QStringList{QStringLiteral("x")});
        QCOMPARE(d->data().undoLog->state(), 0);
        QCOMPARE(field->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 255));
        // menu() stays null as long as no menu was built for the field, so both cases are allowed.
        // If there is one, its first entry must be enabled.
        QVERIFY(field->menu() == nullptr || field->menu()->actions().first()->isEnabled());
    }

    void zeroSizeAndMenu()
    {
        // The image has no regions, so the dialog has no fields of its own. The two fields below
        // are made by hand on a separate list of answers.
        auto d = openWith(QString());
        QStringList answers{QString()};
        // One zero side is enough for the refusal: this field is 0 wide but 10 high.
        ImageMapDialogTextField empty(d.get(), 0, 0, 0, 10, &answers);
        {
            // checkSize() shows its message modally. The inner block ends the answerer's life, so
            // that its titles and texts belong to this one message.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            QVERIFY(!empty.checkSize());
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Nelze provést")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Políčko má nulový rozměr.")});
        }
        QGraphicsScene scene;
        ImageMapDialogTextField field(d.get(), 0, 0, 50, 10, &answers);
        scene.addItem(&field);
        QVERIFY(field.checkSize());
        // The events are built by hand because button() and buttons() have to differ: the right
        // button is pressed while the left is already down. Such a press must not open the menu.
        QGraphicsSceneMouseEvent both(QEvent::GraphicsSceneMousePress);
        both.setButton(Qt::RightButton);
        both.setButtons(Qt::RightButton | Qt::LeftButton);
        // sendEvent() delivers the event to the given item directly, so no view and no mouse
        // position are needed.
        scene.sendEvent(&field, &both);
        QVERIFY(!field.menu());
        QGraphicsSceneMouseEvent right(QEvent::GraphicsSceneMousePress);
        right.setButton(Qt::RightButton);
        right.setButtons(Qt::RightButton);
        scene.sendEvent(&field, &right);
        QVERIFY(field.menu());
        QCOMPARE(field.menu()->actions().first()->text(), QStringLiteral("MathML o obrázky"));
        QVERIFY(field.menu()->actions().first()->isEnabled());
        // The menu is an open popup and is closed before the field goes out of scope.
        field.menu()->hide();
        // A scene deletes the items it still holds, and this field lives on the stack, so it is
        // taken out again.
        scene.removeItem(&field);
    }
};

ZT_TEST_MAIN(TestAnswerFields)
#include "tst_answerfields.moc"

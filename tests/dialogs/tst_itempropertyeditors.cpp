// "Vlastnosti..." of texts, answer fields, pictures and media icons on a real
// document: the dialog opens with the row's values, OK writes only what changed
// (nothing at all when nothing did), a snap rule without a chosen action stays
// as stored, a changed picture file gets its scaled copy and its image-map
// regions follow the new size, a chosen preview is taken, and another user's
// item changes on the page while the store refuses each column.

#include "../scene/scenefixture.h"

#include "common/paths/documentpaths.h"
#include "dialogs/itemprop.h"
#include "dialogs/itempropertyeditors.h"
#include "dialogs/widgets/refpoint.h"
#include "document/regions/answerimages.h"
#include "document/regions/imagemaptext.h"
#include "scene/itemdialogs.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/animgifitem.h"
#include "scene/items/media/audioitem.h"
#include "scene/items/media/videoitem.h"
#include "support/tinygif.h"
#include "scene/items/choice/singlechoiceimageitem.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/items/text/textfielditem.h"
#include "scene/items/text/textitem.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/loading/pageitemfactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

using namespace zt;
using scenefixture::Page;
using zt::test::ModalAnswerer;

namespace {

// Document, scene and installed dialogs shared by the tests below. The media folder is the
// directory of the document file, so a relative name such as "images/p.png" in a row's src matches
// a file that writeImage() puts there. Both the current document directory and the item dialogs
// are program-wide settings; the constructor sets them and the destructor resets them, so one page
// has to be gone before the next one is made.
struct EditorPage : Page {
    QString media;
    explicit EditorPage(const QString &name) : Page(name)
    {
        media = QFileInfo(doc->fileName()).absolutePath();
        setCurrentDocumentDir(media, 0);
        installItemDialogs();
    }
    ~EditorPage()
    {
        // This body runs before the destructor of Page, so the global dialogs and directory are
        // dropped while the document and scene still exist.
        setItemDialogs(nullptr);
        setCurrentDocumentDir(QString(), 0);
    }
    // Stores the columns as a row, reads that row back by its id and builds the scene item from
    // what was read. The item therefore starts from stored values, as the dialog's later
    // comparisons need. Postprocessing runs before the item is returned, so a test sees it
    // finished. Callers dynamic_cast the result and check it: a null item and an item of the wrong
    // class both end as a null pointer there.
    QGraphicsItem *item(const QVariantMap &columns)
    {
        const int id = scenefixture::insertRow(pageId, columns);
        QGraphicsItem *made = createSceneItem(scene.get(), ScrivoFile::selectItemsById(id));
        runPostprocessing();
        return made;
    }
    // Length of the undo log. A test takes it before and after an OK without changes; equal counts
    // stand for "nothing was written".
    int undoSteps() { return scenefixture::value(QStringLiteral("select count(*) from undolog")).toInt(); }
    void writeImage(const QString &relative, const QSize &size)
    {
        // QImage::save() does not create folders, so the path of the file is made first. The
        // picture is plain yellow, which lets a test tell it from one it paints in another colour.
        QDir().mkpath(QFileInfo(media + QLatin1Char('/') + relative).absolutePath());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        QVERIFY(image.save(media + QLatin1Char('/') + relative));
    }
};

// Runs the editing with the dialog answered by `fill` (then OK), other dialogs
// (the store's warning) accepted; the titles of the message boxes.
QStringList editorsRun(const std::function<void()> &open, const std::function<void(ItemProp *)> &fill,
                       bool *opened = nullptr)
{
    // The lambda below writes `seen` and `warnings` by reference while open() is still running, so
    // both are declared before the answerer and outlive it.
    bool seen = false;
    QStringList warnings;
    ModalAnswerer answer([&](QWidget *modal) {
        // The property dialog is filled and confirmed; whatever else appears is taken as a message
        // box, its title noted and the box accepted. A failed QVERIFY inside `fill` returns from
        // that lambda alone, so OK is still clicked and the modal loop ends instead of hanging the
        // test.
        if (auto *dialog = qobject_cast<ItemProp *>(modal)) {
            seen = true;
            fill(dialog);
            dialog->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
            return;
        }
        warnings << modal->windowTitle();
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->accept();
    });
    // One edit can bring up several modal windows: the property dialog first, then a warning for a
    // refused column. The answerer has to stay active after its first answer, or the warning would
    // wait for a user.
    answer.setRepeat(true);
    open();
    // Checks placed inside `fill` do not run when no dialog opens. A test that relies on them
    // passes `opened` and verifies it afterwards.
    if (opened)
        *opened = seen;
    return warnings;
}

// Reads one column straight from the items table, so the tests compare the stored value and not
// the live item's copy. An SQL column name cannot be a bound value, hence it is pasted into the
// text; pass literal names. A null column gives an empty string or 0 after conversion.
QVariant editorsColumn(int id, const char *column)
{
    return scenefixture::value(QStringLiteral("select %1 from items where id = %2").arg(QLatin1String(column)).arg(id));
}

} // namespace

// Each test builds its own EditorPage under its own name, edits through editorsRun(), then
// compares up to three places: the stored column, the fields of the live item and what the scene
// shows. QtTest finds the private slots by name, and a slot ending in _data supplies the rows for
// the slot without that ending.
class TestItemPropertyEditors : public QObject {
    Q_OBJECT

private slots:
    // The entry is enabled once the dialogs are installed, disabled without.
    void menuEntries()
    {
        EditorPage page(QStringLiteral("menu"));
        auto *text = dynamic_cast<TextItem *>(page.item({{"type", "text"}, {"src", "<p>a</p>"}, {"width", 100}}));
        QVERIFY(text);
        QVERIFY(hasItemDialogs());
        // The page's constructor has already installed the dialogs, so the check above sees them.
        // They are removed and installed again here to go through both states; the destructor
        // clears them once more whatever state is left.
        setItemDialogs(nullptr);
        QVERIFY(!hasItemDialogs());
        installItemDialogs();
        QVERIFY(itemDialogs());
    }

    // A new width with "Proporcionálně" ticked and a new layer: exactly those
    // columns change; OK without a change writes nothing.
    void pictureSizeAndLayer()
    {
        EditorPage page(QStringLiteral("picture"));
        // The file has the same 200 x 100 size as the row, so the picture's proportions and the
        // stored ones agree when the dialog opens.
        page.writeImage(QStringLiteral("images/p.png"), QSize(200, 100));
        auto *image = dynamic_cast<ImageItem *>(page.item({{"type", "image"}, {"src", "images/p.png"}, {"left", 10},
                                                           {"top", 20}, {"width", 200}, {"height", 100},
                                                           {"layer", 65}, {"name", "obrázek"}}));
        QVERIFY(image);
        const int id = image->id;
        // Counted after the item is made, because inserting and postprocessing are not part of the
        // edit being measured.
        const int before = page.undoSteps();
        editorsRun([&] { image->editProp(); }, [](ItemProp *) {});
        QCOMPARE(page.undoSteps(), before);

        bool opened = false;
        editorsRun([&] { image->editProp(); },
                   [](ItemProp *d) {
                       // The height expected below depends on this box being ticked from the
                       // start: 200 x 100 with the width set to 150 gives 100 * 150 / 200 = 75.
                       // isVisibleTo() asks whether the field was hidden within the dialog,
                       // whatever the state of the window itself.
                       QVERIFY(d->form()->cbResizeProp->isChecked());
                       QVERIFY(d->form()->name->isVisibleTo(d));
                       QCOMPARE(d->getName(), QStringLiteral("obrázek"));
                       d->form()->width->setValue(150);
                       d->form()->layer->setValue(70);
                   },
                   &opened);
        QVERIFY(opened);
        QCOMPARE(editorsColumn(id, "width").toInt(), 150);
        QCOMPARE(editorsColumn(id, "height").toInt(), 75);
        QCOMPARE(editorsColumn(id, "layer").toInt(), 70);
        // Columns the dialog showed but nobody touched must come out as they went in.
        QCOMPARE(editorsColumn(id, "left").toInt(), 10);
        QCOMPARE(editorsColumn(id, "name").toString(), QStringLiteral("obrázek"));
        QCOMPARE(image->width, 150);
        QCOMPARE(image->zValue(), 70.0);
    }

    // A new picture file: the row takes it and the image-map regions of its
    // region text are scaled to the new size, an answer box with its answer
    // picture (the box 40 x 40 becomes 80 x 20: the picture that filled it
    // shrinks to half its height and stays in the middle).
    void pictureFileChanged()
    {
        EditorPage page(QStringLiteral("file"));
        page.writeImage(QStringLiteral("images/a.png"), QSize(100, 100));
        // The two sizes differ in both directions on purpose: going from 100 x 100 to 200 x 50
        // doubles x and halves y, so swapped or shared factors would show in the results.
        page.writeImage(QStringLiteral("images/b.png"), QSize(200, 50));
        ImageMapTextRegion region;
        QVERIFY(parseImageMapText(region, QStringLiteral("ImageMap:\"Page\",\"10,10;50,10;50,50;10,50\"")));
        // The answer box has the same four corners as the plain region, so both have to scale
        // alike; what it adds is the answer text and the picture stored in its fields.
        ImageMapTextRegion box = region;
        box.kind = 3;
        AnswerImage picture;
        picture.image = QImage(80, 80, QImage::Format_RGB32);
        picture.image.fill(Qt::blue);
        box.fields << QStringLiteral("Praha");
        writeAnswerImages(box.fields, {picture});
        // Regions stand one after another in the region column, divided by "|". Two go in, and two
        // are expected back after the edit.
        const QString regionText = imageMapText(region) + QLatin1Char('|') + imageMapText(box);
        auto *image = dynamic_cast<ImageItem *>(page.item({{"type", "image"}, {"src", "images/a.png"},
                                                           {"width", 100}, {"height", 100}, {"region", regionText}}));
        QVERIFY(image);
        // The dialog takes the bare file name, while the row is expected to hold it with its
        // folder, "images/b.png".
        editorsRun([&] { image->editProp(); },
                   [](ItemProp *d) { d->form()->src->setText(QStringLiteral("b.png")); });
        QCOMPARE(editorsColumn(image->id, "src").toString(), QStringLiteral("images/b.png"));
        ImageMapTextList scaled;
        scaled.fromRegionText(editorsColumn(image->id, "region").toString());
        QCOMPARE(scaled.regions.size(), 2);
        // Point 2 is the third corner, (50, 50) in the old picture: 50 * 2 = 100 and 50 / 2 = 25.
        QCOMPARE(scaled.regions.at(0).cycles.value(0).points.value(2), QPoint(100, 25));
        QCOMPARE(scaled.regions.at(1).cycles.value(0).points.value(2), QPoint(100, 25));
        QString text;
        const QList<AnswerImage> answers = parseAnswerImages(scaled.regions.at(1).fields, &text);
        QCOMPARE(text, QStringLiteral("Praha"));
        QCOMPARE(answers.size(), 1);
        QCOMPARE(QPoint(answers.at(0).zoomNumerator, answers.at(0).zoomDenominator), QPoint(1, 2));
        // The box is now 80 wide and 20 high. A square picture limited by the height becomes 20 x
        // 20, and centring it leaves (80 - 20) / 2 = 30 on the left and nothing above.
        QCOMPARE(boxRect(answers.at(0)), QRectF(30, 0, 20, 20));
        QCOMPARE(image->src, QStringLiteral("images/b.png"));
    }

    // A picture strip given a new file in its dialog shows the new picture at
    // once, and its row holds it.
    void stripFileChanged()
    {
        EditorPage page(QStringLiteral("strip"));
        page.writeImage(QStringLiteral("images/s1.png"), QSize(300, 60));
        QDir().mkpath(page.media + QStringLiteral("/images"));
        // Painted here instead of by writeImage(), which fills with yellow. With blue, the pixel
        // check at the end proves that the strip shows the new file and not the old picture
        // stretched to the new width.
        QImage wide(600, 60, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        QVERIFY(wide.save(page.media + QStringLiteral("/images/s2.png")));
        auto *strip = dynamic_cast<TimeLineItem *>(page.item({{"type", "timeline"}, {"src", "images/s1.png"},
                                                               {"width", 300}, {"height", 60}, {"zoom", "1:1"}}));
        QVERIFY(strip);
        QCOMPARE(strip->picture().size(), QSize(300, 60));
        editorsRun([&] { strip->editProp(); },
                   [](ItemProp *d) { d->form()->src->setText(QStringLiteral("s2.png")); });
        QCOMPARE(editorsColumn(strip->id, "src").toString(), QStringLiteral("images/s2.png"));
        QCOMPARE(strip->src, QStringLiteral("images/s2.png"));
        // The row and src are compared directly, but the picture is waited for: QTRY_COMPARE keeps
        // the event loop running until the size matches or time runs out. The pixel is read after
        // that, once the wide picture is in place.
        QTRY_COMPARE(strip->picture().size(), QSize(600, 60));
        QCOMPARE(strip->picture().pixelColor(10, 10), QColor(Qt::blue));
    }

    // A web row edited from the media list (no live item): a new window offset
    // in the web options moves its stored image maps and the typed maps of its
    // region by the difference; the options themselves are stored.
    void webOffsetMovesTheImageMaps()
    {
        EditorPage page(QStringLiteral("web"));
        ImageMapTextRegion typed;
        QVERIFY(parseImageMapText(typed, QStringLiteral("ImageMap:\"Page\",\"40,40;80,40;80,80;40,80\"")));
        // The region column mixes two things: the window offset as "x=" and "y=" parts and the
        // typed image map after them. The edit has to replace the first and move the second.
        const int id = scenefixture::insertRow(page.pageId, {{"type", "web"}, {"src", "web/a/index.html"},
                                                             {"width", 300}, {"height", 200},
                                                             {"region", QStringLiteral("x=0|y=0|") + imageMapText(typed)}});
        // The second kind of image map is kept with the document and not in the region column, so
        // it is saved separately under the row's id. Both kinds have to move by the same
        // difference.
        Region stored;
        stored.setCyclesFromText(-1, QStringLiteral("100,100;150,100;150,150;100,150"));
        QCOMPARE(page.doc->saveImageMaps(id, {stored}).size(), 1);
        FileItem row = ScrivoFile::selectItemsById(id);
        // With no scene item to call editProp() on, the row itself is handed to the installed
        // dialogs.
        editorsRun([&] { itemDialogs()->editWebItemProps(row, nullptr, nullptr); },
                   [](ItemProp *d) { d->setContent(20, 5, false, false); });

        const QString region = editorsColumn(id, "region").toString();
        QVERIFY2(region.split(QLatin1Char('|')).contains(QStringLiteral("x=20")), qPrintable(region));
        QVERIFY2(region.split(QLatin1Char('|')).contains(QStringLiteral("y=5")), qPrintable(region));
        ImageMapTextList list;
        list.fromRegionText(region);
        // The offset parts must not be read as regions: one typed map went in and one comes out.
        QCOMPARE(list.regions.size(), 1);
        // Moving the window from (0, 0) to (20, 5) shifts the page content the other way, so the
        // difference is subtracted: (40, 40) becomes (20, 35), and below the stored map's (100,
        // 100) becomes (80, 95).
        QCOMPARE(list.regions.at(0).cycles.value(0).points.value(0), QPoint(20, 35));
        const QList<Region> maps = ScrivoFile::imageMapsOfImage(id);
        QCOMPARE(maps.size(), 1);
        QCOMPARE(maps.at(0).cycles.value(0).points.value(0), QPoint(80, 95));

        // The same offset again moves nothing.
        row = ScrivoFile::selectItemsById(id);
        // The row was read again, so the dialog now opens with 20 and 5. The shift comes from the
        // difference between old and new offset, here 0; subtracting the whole offset at every OK
        // would carry the maps to (60, 90).
        editorsRun([&] { itemDialogs()->editWebItemProps(row, nullptr, nullptr); }, [](ItemProp *) {});
        QCOMPARE(ScrivoFile::imageMapsOfImage(id).at(0).cycles.value(0).points.value(0), QPoint(80, 95));
    }

    // A text gets a snap mark; rules without a chosen action keep their text.
    void textSnapMark()
    {
        EditorPage page(QStringLiteral("text"));
        // One rule is empty and the other holds "x". Each has to survive an OK as its exact text,
        // without being replaced by a default.
        auto *text = dynamic_cast<TextItem *>(page.item({{"type", "text"}, {"src", "<p>slovo</p>"}, {"width", 120},
                                                         {"snap_accept", ""}, {"snap_revoke", "x"}}));
        QVERIFY(text);
        // The first edit stores the height the text's layout gives it.
        editorsRun([&] { text->editProp(); }, [](ItemProp *) {});
        // Taken after the first edit, since the height written there would otherwise count as a
        // change of the second one.
        const int before = page.undoSteps();
        editorsRun([&] { text->editProp(); }, [](ItemProp *) {});
        QCOMPARE(page.undoSteps(), before);
        QCOMPARE(editorsColumn(text->id, "snap_accept").toString(), QString());
        QCOMPARE(editorsColumn(text->id, "snap_revoke").toString(), QStringLiteral("x"));
        // A choice is made for the accept rule alone: its list entry 1 is stored as "2", so the
        // index and the stored text are different numbers. The revoke rule is left without a
        // choice and must still read "x" afterwards.
        editorsRun([&] { text->editProp(); }, [](ItemProp *d) {
            d->form()->snapMark->setValue(3);
            d->form()->snapAccept->setCurrentIndex(1);
        });
        QCOMPARE(editorsColumn(text->id, "snap_mark").toInt(), 3);
        QCOMPARE(editorsColumn(text->id, "snap_accept").toString(), QStringLiteral("2"));
        QCOMPARE(editorsColumn(text->id, "snap_revoke").toString(), QStringLiteral("x"));
        QCOMPARE(text->snapMark, 3);
    }

    // Answer fields: colours shown as the field shows them, changes written.
    void answerFieldColours()
    {
        EditorPage page(QStringLiteral("field"));
        // Colours are stored as #AARRGGBB: "#ff00ff00" is opaque green, the QColor(0, 255, 0) the
        // dialog is expected to show.
        auto *field = dynamic_cast<TextFieldItem *>(
            page.item({{"type", "textfield"}, {"width", 120}, {"height", 30}, {"brush_color", "#ff00ff00"}}));
        QVERIFY(field);
        const int before = page.undoSteps();
        editorsRun([&] { field->editProp(); }, [](ItemProp *d) {
            QVERIFY(d->form()->butBgColor->isVisibleTo(d));
            QCOMPARE(d->bgColor(), QColor(0, 255, 0));
        });
        QCOMPARE(page.undoSteps(), before);
        // Colour and "no fill" are set together to show that they are stored apart: the new colour
        // goes to brush_color even though the field is not filled, and the flag goes to the prop
        // column.
        editorsRun([&] { field->editProp(); }, [](ItemProp *d) {
            d->setBgColor(QColor(0, 0, 255));
            d->form()->cbNoFill->setChecked(true);
        });
        QCOMPARE(editorsColumn(field->id, "brush_color").toString(), QStringLiteral("#ff0000ff"));
        QVERIFY(editorsColumn(field->id, "prop").toString().contains(QStringLiteral("NoFill")));
    }

    // A pad's dialog shows the script-id field and the frame colour; the id
    // goes to src, and a wider frame keeps the writing where it is on the page.
    void padProperties()
    {
        EditorPage page(QStringLiteral("pad"));
        auto *pad = dynamic_cast<OCRItem *>(page.item({{"type", "ocr"}, {"width", 200}, {"height", 100},
                                                       {"pen_width", 2}, {"brush_color", "#ffffffff"},
                                                       {"pen_color", "#ff000000"}}));
        QVERIFY(pad && pad->writingImage());
        // The pad hands out its writing as const; the cast lets the test draw ten black pixels
        // into the live image without simulating a pen. The pointer is used before the edit only,
        // as the image changes size with the frame.
        auto *writing = const_cast<QImage *>(pad->writingImage());
        for (int x = 50; x < 60; ++x)
            writing->setPixel(x, 40, qRgb(0, 0, 0));
        // Bounding box of the black pixels in the item's coordinates. The writing image begins
        // inside the frame, so the frame width is added to the position. Image and width are read
        // anew at each call, which makes the results before and after the edit comparable.
        const auto inkOnPage = [pad] {
            QRect box;
            const QImage *w = pad->writingImage();
            for (int y = 0; y < w->height(); ++y)
                for (int x = 0; x < w->width(); ++x)
                    if (w->pixel(x, y) == qRgb(0, 0, 0))
                        box |= QRect(x, y, 1, 1);
            return box.translated(pad->penWidth, pad->penWidth);
        };
        const QRect before = inkOnPage();
        // Ten pixels from x = 50 at y = 40, moved by the frame of 2, start at (52, 42).
        QCOMPARE(before, QRect(52, 42, 10, 1));
        bool opened = false;
        editorsRun([&] { pad->editProp(); },
                   [](ItemProp *d) {
                       QVERIFY(d->form()->scriptId->isVisibleTo(d));
                       QCOMPARE(d->form()->labelPenColor->text(), QStringLiteral("Barva obrysu:"));
                       QCOMPARE(d->penColor(), QColor(0, 0, 0));
                       QCOMPARE(d->getPenWidth(), 2);
                       d->setScriptId(7);
                       d->setPenWidth(6);
                   },
                   &opened);
        QVERIFY(opened);
        QCOMPARE(editorsColumn(pad->id, "src").toString(), QStringLiteral("7"));
        QCOMPARE(editorsColumn(pad->id, "pen_width").toInt(), 6);
        QCOMPARE(pad->penWidth, 6);
        // The frame takes its width from both sides: 200 - 2 * 6 = 188 and 100 - 2 * 6 = 88. For
        // the ink to remain at (52, 42) on the page, it has to lie at (46, 36) in the smaller
        // image, that is 4 pixels nearer to its corner than before.
        QCOMPARE(pad->writingImage()->size(), QSize(188, 88));
        QCOMPARE(inkOnPage(), before);
    }

    // A picture question's dialog opens on its settings text and writes the
    // changed one back; the live question takes it.
    void pictureQuestionProperties()
    {
        EditorPage page(QStringLiteral("question"));
        page.writeImage(QStringLiteral("images/a.png"), QSize(10, 10));
        page.writeImage(QStringLiteral("images/b.png"), QSize(10, 10));
        // The settings are one text: the pictures with Y or N for the right answer, then the
        // rollout, the marking, its two colours and the two scripts. The dialog is checked against
        // these parts one by one.
        auto *question = dynamic_cast<SingleChoiceImageItem *>(page.item(
            {{"type", "singlechoice"}, {"width", 60}, {"height", 60},
             {"script", QStringLiteral("##IMAGES##images/a.png:Y#images/b.png:N#rollout:left#markcol:N#"
                                       "markcoldef:00ff00,ff0000#scripts:3,4#")}}));
        QVERIFY(question);
        bool opened = false;
        editorsRun([&] { question->editProp(); },
                   [](ItemProp *d) {
                       QCOMPARE(d->getSCIIImages(), (QStringList{QStringLiteral("images/a.png"),
                                                                 QStringLiteral("images/b.png")}));
                       // Rollout "left" is number 1 in the dialog; number 3, set below, is written
                       // as "up".
                       QCOMPARE(d->getSCIIRollout(), 1);
                       QVERIFY(!d->isSCIIMark());
                       QCOMPARE(d->getSCIIScriptOK(), 3);
                       QCOMPARE(d->getSCIIScriptWrong(), 4);
                       QCOMPARE(d->getSCIICorrectIndex(), 0);
                       d->setSCIICorrectIndex(1);
                       d->setSCIIRollout(3, 0, 0);
                   },
                   &opened);
        QVERIFY(opened);
        // The whole text is compared, so the parts nobody edited must come back unchanged and in
        // the same order. Moving the right answer from index 0 to 1 changes two marks, the first
        // to N and the second to Y.
        QCOMPARE(editorsColumn(question->id, "script").toString(),
                 QStringLiteral("##IMAGES##images/a.png:N#images/b.png:Y#rollout:up#markcol:N#"
                                "markcoldef:00ff00,ff0000#scripts:3,4#"));
        QCOMPARE(question->settings().kind, 3);
        QCOMPARE(question->settings().correctIndex, 1);
    }

    // A sound icon takes a preview picture of the images folder.
    void soundPreview()
    {
        EditorPage page(QStringLiteral("sound"));
        page.writeImage(QStringLiteral("images/ikona.png"), QSize(64, 32));
        auto *sound = dynamic_cast<AudioItem *>(
            page.item({{"type", "audio"}, {"src", "audio/zvuk.mp3"}, {"width", 48}, {"height", 48}}));
        QVERIFY(sound);
        editorsRun([&] { sound->editProp(); }, [](ItemProp *d) {
            QVERIFY(d->form()->src->isVisibleTo(d));
            // The field shows the name without its folder. The src column is compared after OK
            // because writing this short form back would lose "audio/".
            QCOMPARE(d->form()->src->text(), QStringLiteral("zvuk.mp3"));
            d->form()->prevImg->setText(QStringLiteral("ikona.png"));
        });
        QCOMPARE(editorsColumn(sound->id, "prev_img").toString(), QStringLiteral("images/ikona.png"));
        QCOMPARE(editorsColumn(sound->id, "src").toString(), QStringLiteral("audio/zvuk.mp3"));
        QCOMPARE(sound->prevImg, QStringLiteral("images/ikona.png"));
    }

    // An animated picture: its play settings go into the zoom column, a new
    // file into src, and the live item plays the new file.
    void animatedPicture()
    {
        EditorPage page(QStringLiteral("gif"));
        // Both files are real animations written before the item is made, as QMovie has to be able
        // to read the second one for the last check. The row's type is plain "image"; the cast
        // below confirms that an animated item came out of it.
        for (const char *name : {"images/a.gif", "images/b.gif"}) {
            QFile gif(page.media + QLatin1Char('/') + QLatin1String(name));
            QDir().mkpath(QFileInfo(gif.fileName()).absolutePath());
            QVERIFY(gif.open(QIODevice::WriteOnly));
            gif.write(zt::test::tinyGif({Qt::red, Qt::blue}, 20, 10, 10, true));
        }
        auto *gif = dynamic_cast<AnimGifItem *>(page.item({{"type", "image"}, {"src", "images/a.gif"}, {"width", 20},
                                                           {"height", 10}, {"zoom", gifSettingsText(0, 0, 0, 0)}}));
        QVERIFY(gif);
        editorsRun([&] { gif->editProp(); }, [](ItemProp *d) {
            QVERIFY(d->form()->comboBoxRepeatMode->isVisibleTo(d));
            d->setRepeat(2, 3);
            d->setGifStart(1);
            d->setGifOnClick(1);
            d->form()->src->setText(QStringLiteral("b.gif"));
        });
        // The four numbers follow the setters above: repeat mode 2, count 3, start 1 and click 1.
        // They share one column, so they are compared as one text.
        QCOMPARE(editorsColumn(gif->id, "zoom").toString(), gifSettingsText(2, 3, 1, 1));
        QCOMPARE(editorsColumn(gif->id, "src").toString(), QStringLiteral("images/b.gif"));
        QCOMPARE(gif->startMode(), 1);
        QCOMPARE(gif->repeatCount(), 3);
        QVERIFY(gif->movie()->fileName().endsWith(QStringLiteral("images/b.gif")));
        QVERIFY(gif->movie()->isValid());
    }

    // A video turns about its centre whatever point the dialog shows.
    void videoTurnsAboutItsCentre()
    {
        EditorPage page(QStringLiteral("video"));
        auto *video = dynamic_cast<VideoItem *>(
            page.item({{"type", "video"}, {"src", "video/film.avi"}, {"width", 48}, {"height", 48}}));
        QVERIFY(video);
        editorsRun([&] { video->editProp(); }, [](ItemProp *d) {
            // A press near the top left corner of the selector picks point 0, and the check that
            // follows makes sure the choice was really taken. The item must nevertheless end with
            // 4, its centre, together with the new angle.
            QTest::mousePress(d->refPointSelector(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            QCOMPARE(d->refPoint(), 0);
            d->setAngle(90);
        });
        QCOMPARE(editorsColumn(video->id, "angle").toInt(), 90);
        QCOMPARE(video->refPoint, 4);
    }

    // Another user's item: each changed column is refused by the store with
    // its message, and the item shows the new value on the page.
    void foreignItemChangesOnlyOnThePage_data()
    {
        // The rows differ in type and src alone; size, layer and owner are the same for them and
        // are set in the test itself.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::newRow("picture") << QStringLiteral("image") << QStringLiteral("images/p.png");
        QTest::newRow("picture strip") << QStringLiteral("timeline") << QStringLiteral("images/p.png");
        QTest::newRow("text") << QStringLiteral("text") << QStringLiteral("<p>slovo</p>");
        QTest::newRow("answer field") << QStringLiteral("textfield") << QString();
        QTest::newRow("sound icon") << QStringLiteral("audio") << QStringLiteral("audio/zvuk.mp3");
        QTest::newRow("note icon") << QStringLiteral("note") << QStringLiteral("poznámka");
        QTest::newRow("jump icon") << QStringLiteral("jump") << QStringLiteral("2");
        QTest::newRow("script icon") << QStringLiteral("script") << QStringLiteral("q.alert(1);");
        QTest::newRow("QR code") << QStringLiteral("qr") << QStringLiteral("https://example.org/");
        QTest::newRow("formula") << QStringLiteral("mathml") << QStringLiteral("<math><mi>x</mi></math>");
    }

    void foreignItemChangesOnlyOnThePage()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        EditorPage page(QStringLiteral("foreign"));
        page.writeImage(QStringLiteral("images/p.png"), QSize(40, 40));
        // "someone" in created_by makes the row another user's. The picture file is written for
        // every type, though just the two picture rows refer to it.
        QGraphicsItem *shown = page.item({{"type", type}, {"src", src}, {"width", 40}, {"height", 40},
                                          {"layer", 65}, {"created_by", "someone"}});
        // The item classes differ from row to row, so the test reaches them through two common
        // bases: GraphicsFileItem for the id and layer, QObject for calling editProp by name. Both
        // are cross casts from QGraphicsItem and give null when the class lacks that base.
        auto *item = dynamic_cast<GraphicsFileItem *>(shown);
        auto *object = dynamic_cast<QObject *>(shown);
        QVERIFY(item && object);
        bool opened = false;
        const QStringList warnings = editorsRun(
            [&] { QVERIFY(QMetaObject::invokeMethod(object, "editProp", Qt::DirectConnection)); },
            [](ItemProp *d) { d->form()->layer->setValue(80); }, &opened);
        QVERIFY(opened);
        QVERIFY(!warnings.isEmpty());
        // Several refusals may be reported in one edit. Turning the titles into a set accepts any
        // number of them as long as each one is "Chyba".
        QCOMPARE(QSet<QString>(warnings.begin(), warnings.end()), QSet<QString>{QStringLiteral("Chyba")});
        // Store and page part here: the row keeps layer 65, while the item and its z value in the
        // scene take 80.
        QCOMPARE(editorsColumn(item->id, "layer").toInt(), 65);
        QCOMPARE(item->layer, 80);
        QCOMPARE(shown->zValue(), 80.0);
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included below, after the
// class it refers to.
ZT_TEST_MAIN(TestItemPropertyEditors)
#include "tst_itempropertyeditors.moc"

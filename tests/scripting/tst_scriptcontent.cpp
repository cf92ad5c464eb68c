// The picture and text-field functions of the page script object on a fixture
// page: new pictures painted first or refused when too large, copies of
// picture items, strips of a source picture dealt out to target pictures,
// mirrored pictures and the text fields' answers.

#include "../scene/scenefixture.h"
#include "../scene/videofixture.h"
#include "common/paths/documentpaths.h"
#include "scene/items/choice/singlechoiceimageitem.h"
#include "scene/items/choice/singlechoiceitem.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/media/videoitem2qtav.h"
#include "scene/items/ocr/textrecognition.h"
#include "scene/items/scriptpage.h"
#include "scene/items/text/textitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scripting/scriptfunc.h"
#include "support/recordingscenehost.h"
#include "support/recordingscripthost.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QMessageBox>

using namespace zt;
using zt::test::ModalAnswerer;

namespace {

// Most tests here build a local ContentFixture, call ScriptFunc directly and read the effect back
// from the items table, the scene, the picture files or the calls recorded by the scene host.
// Content goes in as a database row first and becomes a scene item through createSceneItem, so the
// row's id is what the script functions are given. The pictures have known pixels, which lets a
// result be traced to its source. The tests that paint or copy pictures keep a
// ScriptPage::UserPress alive around the calls. The document folder and the last recognised
// picture are shared by the whole program, so whoever sets them must put them back.
struct ContentFixture : scenefixture::Page {
    test::RecordingSceneHost sceneHost;
    test::RecordingScriptHost host;
    // Absolute path without a trailing slash; the src values in the rows are relative to it.
    QString media;

    // The base Page is complete before this body runs, so its document, scene and view can be used
    // here.
    explicit ContentFixture(const QString &name) : Page(name)
    {
        host.scene = scene.get();
        host.view = view.get();
        host.login = QStringLiteral("teacher");
        media = QFileInfo(doc->fileName()).absolutePath() + QStringLiteral("/media");
        QDir().mkpath(media + QStringLiteral("/images"));
        // This is program-wide state, not part of the fixture, so two fixtures must not be alive
        // at once; the destructor clears it again.
        setCurrentDocumentDir(media, 0);
        // The window inserts a picture row with its page item.
        sceneHost.imageInserter = [this](const QImage &image, const QString &src) -> QGraphicsItem * {
            // No left or top is stored here. The positions that newPicturesArePaintedFirst finds
            // in the rows, such as 10 and 20, are therefore written after this insertion.
            const int id = scenefixture::insertRow(pageId, {{QStringLiteral("type"), QStringLiteral("image")},
                                                            {QStringLiteral("src"), src},
                                                            {QStringLiteral("width"), image.width()},
                                                            {QStringLiteral("height"), image.height()}});
            // The item is made from the row read back by its id, so it carries the stored values
            // and not the arguments.
            return createSceneItem(scene.get(), ScrivoFile::selectItemsById(id));
        };
    }
    // The body runs before members and base are destroyed, so the items leave the scene while the
    // hosts, the view and the document still exist.
    ~ContentFixture()
    {
        scene->clear();
        setCurrentDocumentDir(QString(), 0);
    }
    // A picture file under "images" and its item row on the page.
    int picture(const QString &name, const QImage &image, const QString &author = QString())
    {
        image.save(media + QStringLiteral("/images/") + name, "PNG");
        // An author other than the signed-in user marks the picture as foreign, which
        // stripsAreDealtOutFromTheLeft uses; by default the author is left null.
        const int id = scenefixture::insertRow(pageId, {{QStringLiteral("type"), QStringLiteral("image")},
                                                        {QStringLiteral("src"), QStringLiteral("images/") + name},
                                                        {QStringLiteral("width"), image.width()},
                                                        {QStringLiteral("height"), image.height()},
                                                        {QStringLiteral("created_by"), author}});
        createSceneItem(scene.get(), ScrivoFile::selectItemsById(id));
        return id;
    }
    // The folder need not exist: entryList then returns an empty list, so this also works before
    // the first picture is made. The files come sorted by name, not by age.
    QStringList userImages() const
    {
        return QDir(media + QStringLiteral("/images/user_images")).entryList(QDir::Files, QDir::Name);
    }
};

// A picture whose columns each have their own colour, so that a strip shows
// where it came from.
QImage columns(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // Red holds the low part of the column number and green the high part, so columns past 255
    // stay distinct: column 43 is red 43, green 0, while column 299 is red 43, green 1. Rows do
    // not differ.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            image.setPixel(x, y, qRgba(x % 256, x / 256, 7, 255));
    return image;
}

// Black text on white as the text-recognition item would take it.
QImage written(const QString &text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size keeps the letters equally tall whatever the screen's resolution.
    font.setPixelSize(48);
    const QFontMetrics metrics(font);
    // With the text centred, the extra 80 and 60 pixels leave about 40 at each side and 30 above
    // and below, so no letter touches the edge.
    QImage image(metrics.horizontalAdvance(text) + 80, metrics.height() + 60, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the background must be filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// The alpha in the colour is kept by the format, so callers pass it explicitly and can compare
// whole pixel values.
QImage plain(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// There is no init or cleanup: each test owns its fixture as a local, so an early return from a
// failed check still tears it down.
class TestScriptContent : public QObject {
    Q_OBJECT

private slots:
    void newPicturesArePaintedFirst()
    {
        ContentFixture page(QStringLiteral("newimg"));
        // Captured by reference, so one editor callback plays both the user who closes without
        // painting and, once this is true, the user who paints a pixel.
        bool paint = false;
        page.sceneHost.imageEditor = [&paint](QImage &image, bool) {
            if (!paint)
                return false;
            image.setPixel(3, 4, qRgba(0, 0, 0, 255));
            return true;
        };
        // The picture editor opens for a press.
        ScriptFunc q(0);
        // No press is active yet, so the editor must not open.
        q.newImg(10, 10, 200, 100);
        QCOMPARE(page.sceneHost.count(QStringLiteral("editImage")), 0);
        // Counts as a press for as long as it lives, here to the end of the function, so the later
        // calls may open the editor.
        ScriptPage::UserPress press;
        // Closed without a change: nothing is made.
        q.newImg(10, 10, 200, 100);
        QCOMPARE(page.sceneHost.count(QStringLiteral("editImage 0")), 1);
        QVERIFY(page.userImages().isEmpty());
        QCOMPARE(page.sceneHost.count(QStringLiteral("insertImageItemAtCenter")), 0);

        paint = true;
        // Two pictures in a row must not overwrite each other's file; the first is expected to
        // take the plain name newimage.png.
        q.newImg(10, 20, 200, 100);
        q.newImg(30, 40, 50, 60);
        const QStringList files = page.userImages();
        QCOMPARE(files.size(), 2);
        QVERIFY(files.contains(QStringLiteral("newimage.png")));
        // The second name is not fixed by the test. With two files in the list it is simply the
        // one that is not newimage.png, whichever sorts first.
        const QString second = files.at(files.indexOf(QStringLiteral("newimage.png")) == 0 ? 1 : 0);
        // Read from disk, so this checks what was saved: the painted pixel is black, and an
        // untouched one shows that the canvas started opaque white.
        const QImage first(page.media + QStringLiteral("/images/user_images/newimage.png"));
        QCOMPARE(first.size(), QSize(200, 100));
        QCOMPARE(first.pixel(3, 4), qRgba(0, 0, 0, 255));
        QCOMPARE(first.pixel(5, 5), qRgba(255, 255, 255, 255));
        // Ordering by id gives the order of creation, so the first row belongs to the first call.
        QSqlQuery rows(QStringLiteral("select left, top, width, height, src from items where type = 'image' order by id"));
        QStringList stored;
        while (rows.next())
            stored << QStringLiteral("%1 %2 %3 %4 %5").arg(rows.value(0).toInt()).arg(rows.value(1).toInt())
                          .arg(rows.value(2).toInt()).arg(rows.value(3).toInt()).arg(rows.value(4).toString());
        QCOMPARE(stored, QStringList({QStringLiteral("10 20 200 100 images/user_images/newimage.png"),
                                      QStringLiteral("30 40 50 60 images/user_images/") + second}));

        // Too large: the message, nothing painted, nothing made; the limit itself is fine.
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        // The answerer is created before this call because a modal box blocks until it is closed,
        // and newImg would not return.
        q.newImg(0, 0, 6401, 10);
        QCOMPARE(answer.texts(), QStringList({QStringLiteral("Vytvářený obrázek je moc velký.")}));
        QCOMPARE(answer.titles(), QStringList({QStringLiteral("Příliš velký obrázek")}));
        QCOMPARE(page.userImages().size(), 2);
        // One opening closed without a change plus two painted ones make three, so the refused
        // size never reached the editor.
        QCOMPARE(page.sceneHost.count(QStringLiteral("editImage")), 3);

        // A picture that cannot be inserted leaves no file behind.
        page.sceneHost.imageInserter = nullptr;
        // The paint flag is still true, so the editor accepts and it is the insertion that fails;
        // the count of files must stay at two.
        q.newImg(0, 0, 20, 20);
        QCOMPARE(page.userImages().size(), 2);
    }

    void copiesOnlyOfPictures()
    {
        ContentFixture page(QStringLiteral("copyimg"));
        // Leaves the image alone and returns its flag, so whether a copy is kept depends on
        // autoSave alone.
        page.sceneHost.imageEditor = [](QImage &, bool keep) { return keep; };
        const int text = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("text")},
                                                               {QStringLiteral("src"), QStringLiteral("<p>a</p>")}});
        ScriptFunc q(0);
        ScriptPage::UserPress press;
        // Neither a text row nor an id without a row can be copied; both give -1 instead of a new
        // id.
        QCOMPARE(q.copyNewImg(text, 0, 0, 50, 50), -1);
        QCOMPARE(q.copyNewImg(0, 0, 0, 50, 50), -1);
        const int source = page.picture(QStringLiteral("zdroj.png"), plain(40, 30, qRgba(10, 200, 30, 255)));
        // Kept without painting (autoSave), with its script.
        const int copy = q.copyNewImg(source, 5, 6, 40, 30, true, QStringLiteral("q.hide(1);"));
        // The copy is a row of its own added after the source, so its id is larger; this also
        // rules out the -1 of a failure.
        QVERIFY(copy > source);
        const FileItem row = ScrivoFile::selectItemsById(copy);
        QCOMPARE(row.script, QStringLiteral("q.hide(1);"));
        // The item on the page runs it at its next press.
        QVERIFY(page.scene->fileItemById(copy));
        QCOMPARE(page.scene->fileItemById(copy)->script, QStringLiteral("q.hide(1);"));
        // The path comes from the copy's own row, which shows that the row names a readable file
        // with the source's colour.
        QCOMPARE(QImage(page.media + QLatin1Char('/') + row.src).pixel(1, 1), qRgba(10, 200, 30, 255));
        // Not kept and not painted: nothing.
        QCOMPARE(q.copyNewImg(source, 5, 6, 40, 30), -1);
    }

    void stripsAreDealtOutFromTheLeft()
    {
        ContentFixture page(QStringLiteral("mapimg"));
        ScriptFunc q(0);
        // The source has 300 columns, while the targets below ask for 100 + 50 + 250 = 400, so the
        // last one can be filled only in part.
        const int source = page.picture(QStringLiteral("zdroj.png"), columns(300, 20));
        const int first = page.picture(QStringLiteral("a.png"), plain(100, 30, qRgba(0, 0, 0, 255)));
        const int foreign = page.picture(QStringLiteral("b.png"), plain(50, 10, qRgba(0, 0, 0, 255)),
                                         QStringLiteral("jiny"));
        const int last = page.picture(QStringLiteral("c.png"), plain(250, 10, qRgba(0, 0, 0, 255)));
        // The targets are served in argument order, each taking as many source columns as it is
        // wide.
        q.mapImg(source, first, foreign, last);
        // Three targets but two fills: the picture by another author is not written to.
        QCOMPARE(page.sceneHost.fills.size(), 2);
        const QImage a = page.sceneHost.fills[0].image;
        QCOMPARE(page.sceneHost.fills[0].itemId, first);
        QCOMPARE(a.pixel(0, 0), columns(300, 20).pixel(0, 0));
        // Column 99 and row 19 are the last that this target takes: it is 100 wide, and the source
        // is 20 high.
        QCOMPARE(a.pixel(99, 19), columns(300, 20).pixel(99, 19));
        // Top-aligned: rows below the source's height stay.
        QCOMPARE(a.pixel(50, 25), qRgba(0, 0, 0, 255));
        // The other user's picture is skipped but takes its 50 columns.
        const QImage c = page.sceneHost.fills[1].image;
        QCOMPARE(page.sceneHost.fills[1].itemId, last);
        // The third target starts at source column 100 + 50 = 150.
        QCOMPARE(c.pixel(0, 0), columns(300, 20).pixel(150, 0));
        // Column 149 here is source column 150 + 149 = 299, the last one, and row 9 is the last
        // row of this 10-high target.
        QCOMPARE(c.pixel(149, 9), columns(300, 20).pixel(299, 9));
        // This would need source column 300, which does not exist, so the target keeps its own
        // black.
        QCOMPARE(c.pixel(150, 0), qRgba(0, 0, 0, 255));
    }

    void flipsAndTextFields()
    {
        ContentFixture page(QStringLiteral("flip"));
        ScriptFunc q(0);
        const int id = page.picture(QStringLiteral("f.png"), columns(30, 10));
        // Mirrors left to right: column x of the result is column 29 - x of the source, so the
        // outer columns 0 and 29 change places.
        q.flipImg(id, true, false);
        auto *image = dynamic_cast<ImageItem *>(page.scene->fileItemById(id));
        QVERIFY(image);
        // Brought to the format of the expected image, so that the pixel values can be compared
        // directly.
        const QImage flipped = image->picture().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(flipped.size(), QSize(30, 10));
        QCOMPARE(flipped.pixel(0, 0), columns(30, 10).pixel(29, 0));
        QCOMPARE(flipped.pixel(29, 9), columns(30, 10).pixel(0, 9));
        // No item has this id; the call has to return without doing anything.
        q.flipImg(id + 100, true, true);
        // Without an answer from the host the result is a null string; once the host has one for
        // field 9, it is passed on unchanged.
        QVERIFY(q.getTextField(9).isNull());
        page.sceneHost.textFieldAnswers.insert(9, QStringLiteral("odpověď"));
        QCOMPARE(q.getTextField(9), QStringLiteral("odpověď"));
    }

    // The stored video plays from one chapter to the next, started on a later
    // pass; an id of another kind plays nothing.
    void videoPlaysBetweenChapters()
    {
        ContentFixture page(QStringLiteral("video"));
        ScriptFunc q(0);
        // The fixture creates just the images folder, so the one for the video must be made before
        // the clip is written.
        QDir().mkpath(page.media + QStringLiteral("/video"));
        QVERIFY(videofixture::makeWebm(page.media + QStringLiteral("/video/clip.webm"), 3));
        // The cues start at 0, 1 and 2 seconds. The call below passes 1 and 2, which, counted from
        // zero, are B at 1000 ms and C at 2000 ms, the start and stop positions checked at the
        // end.
        videofixture::writeChapters(page.media + QStringLiteral("/video/clip.vtt"),
                                    "WEBVTT\n\n00:00.000 --> 00:01.000\nA\n\n00:01.000 --> 00:02.000\nB\n\n"
                                    "00:02.000 --> 00:03.000\nC\n");
        const int id = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("video2")},
                                                             {QStringLiteral("src"), QStringLiteral("video/clip.webm")},
                                                             {QStringLiteral("width"), 400},
                                                             {QStringLiteral("height"), 300}});
        auto *video = dynamic_cast<VideoItem2QtAV *>(createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id)));
        QVERIFY(video);
        // Loading finishes while the event loop runs, so the test waits here; chapters are asked
        // for only once the clip is loaded.
        QTRY_VERIFY_WITH_TIMEOUT(video->isVideoLoaded(), 15000);
        const int picture = page.picture(QStringLiteral("p.png"), plain(10, 10, qRgb(1, 2, 3)));
        // Called before the real start, so the stopped state checked below covers this id as well.
        q.playVideo2(picture, 1, 2);
        q.playVideo2(id, 1, 2);
        // Holds right after the call because playback begins from the event loop; the waiting
        // check that follows lets the loop run.
        QCOMPARE(video->player()->state(), MediaPlayer::Stopped);
        QTRY_COMPARE_WITH_TIMEOUT(video->player()->state(), MediaPlayer::Playing, 10000);
        QCOMPARE(video->player()->startPosition(), qint64(1000));
        QCOMPARE(video->player()->stopPosition(), qint64(2000));
        // Ends playback before the fixture destroys the item and its player.
        video->player()->stop();
    }

    // The background goes on the first block of the stored text, is only
    // shown, and starts from the stored text on every call.
    void textBackgroundIsShownOnly()
    {
        ContentFixture page(QStringLiteral("textbg"));
        ScriptFunc q(0);
        // Two blocks, the first with a style of its own, so the test can tell that the second
        // stays untouched and that the red text colour survives.
        const QString html = QStringLiteral("<html><body><div style=\"color: red\">Úkol</div><div>dva</div></body></html>");
        const int id = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("text")},
                                                             {QStringLiteral("src"), html},
                                                             {QStringLiteral("width"), 200},
                                                             {QStringLiteral("height"), 60}});
        createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id));
        auto *text = dynamic_cast<TextItem *>(page.scene->fileItemById(id));
        QVERIFY(text);
        // The main frame belongs to the page and lives as long as it does, so this pointer stays
        // usable across the calls below.
        QWebFrame *frame = text->page()->mainFrame();
        // Looks the blocks up afresh each time, since an element found earlier need not belong to
        // the text shown now. The inline style is read, so a background coming from a style sheet
        // would not count.
        const auto background = [frame](int index) {
            return frame->findAllElements(QStringLiteral("div")).at(index).styleProperty(
                QStringLiteral("background-color"), QWebElement::InlineStyle);
        };

        q.setTextBgCol(id, QStringLiteral("#00ff00"));
        // WebKit gives colours back in rgb() form, so the expected text differs from the one
        // passed in.
        QCOMPARE(background(0), QStringLiteral("rgb(0, 255, 0)"));
        QVERIFY(background(1).isEmpty());
        QCOMPARE(frame->findFirstElement(QStringLiteral("div")).styleProperty(QStringLiteral("color"),
                                                                              QWebElement::InlineStyle),
                 QStringLiteral("red"));
        q.setTextBgCol(id, QStringLiteral("blue"));
        QCOMPARE(background(0), QStringLiteral("rgb(0, 0, 255)"));
        // An unreadable colour and a row of another type change nothing.
        q.setTextBgCol(id, QStringLiteral("no colour"));
        // Still blue: a colour that cannot be read does not clear the one already shown.
        QCOMPARE(background(0), QStringLiteral("rgb(0, 0, 255)"));
        const int picture = page.picture(QStringLiteral("p.png"), plain(4, 4, qRgba(1, 2, 3, 255)));
        q.setTextBgCol(picture, QStringLiteral("red"));
        // The stored html is the same as at the start, so none of the calls above wrote the colour
        // to the row.
        QCOMPARE(ScrivoFile::selectItemsById(id).src, html);
    }

    // The single-choice functions find the page's questions: the radio
    // question's answer, its text and its mark, and the picture question's
    // answer; ids of other items or of none answer as for no question.
    void singleChoiceFunctionsFindTheQuestions()
    {
        ContentFixture page(QStringLiteral("choices"));
        ScriptFunc q(0);
        QList<int> answers;
        // The list's size is read before the new id is appended, so the two answers lie at top 100
        // and 160 and do not overlap.
        for (const QString &name : {QStringLiteral("Praha"), QStringLiteral("Brno")}) {
            answers << scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("text")},
                                                             {QStringLiteral("src"), QStringLiteral("<div>%1</div>").arg(name)},
                                                             {QStringLiteral("left"), 300},
                                                             {QStringLiteral("top"), 100 + 60 * answers.size()},
                                                             {QStringLiteral("width"), 200},
                                                             {QStringLiteral("height"), 40}});
            // The answers become items before the question is created, whose script names them by
            // their ids.
            createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(answers.last()));
        }
        // The token naming no item is skipped.
        const int radios = scenefixture::insertRow(
            page.pageId, {{QStringLiteral("type"), QStringLiteral("singlechoice")},
                          {QStringLiteral("script"), QStringLiteral("%1:N#%2:Y#9999:Y").arg(answers[0]).arg(answers[1])}});
        auto *question =
            dynamic_cast<SingleChoiceItem *>(createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(radios)));
        QVERIFY(question);
        // Three tokens in the script but two buttons: the one for 9999 made none. The buttons keep
        // the order of the tokens, so index 1 is Brno.
        QCOMPARE(question->answers().answerButtons.size(), 2);
        // With no button checked the value is false and the text empty.
        QVERIFY(!q.getSingleChoiceValue(radios));
        QVERIFY(q.getSingleChoiceText(radios).isEmpty());

        question->answers().answerButtons[1]->setChecked(true);
        QVERIFY(q.getSingleChoiceValue(radios));
        // The first reading of an answer's text is retried while the event loop runs; the reading
        // of Praha further down is made without waiting.
        QTRY_COMPARE(q.getSingleChoiceText(radios), QStringLiteral("Brno"));
        // The colour is the document form "#AARRGGBB".
        q.setSingleChoiceBgCol(radios, QStringLiteral("#80ff0000"));
        // The mark goes to the button checked at that moment, and the alpha 80 in hexadecimal
        // arrives as 128.
        QCOMPARE(question->answers().highlightedButton, question->answers().answerButtons[1]);
        QCOMPARE(question->answers().highlightColour, qRgba(255, 0, 0, 128));
        // A colour name is not in the accepted form. Unlike setTextBgCol, which keeps the old
        // colour, this takes the mark away.
        q.setSingleChoiceBgCol(radios, QStringLiteral("red"));
        QVERIFY(!question->answers().highlightedButton);
        question->answers().answerButtons[0]->setChecked(true);
        QVERIFY(!q.getSingleChoiceValue(radios));
        QCOMPARE(q.getSingleChoiceText(radios), QStringLiteral("Praha"));
        // The correct text comes from the token with Y and does not follow the pupil's choice,
        // which is now Praha.
        QCOMPARE(question->correctText(), QStringLiteral("Brno"));
        // Not a question, and no item.
        QVERIFY(!q.getSingleChoiceValue(answers[1]) && !q.getSingleChoiceValue(777));
        // A null string tells a missing question from one without a choice, whose text was checked
        // as empty above.
        QVERIFY(q.getSingleChoiceText(777).isNull());

        // The picture question follows the pupil's choice.
        plain(10, 10, qRgba(255, 0, 0, 255)).save(page.media + QStringLiteral("/images/r.png"));
        // These two files get no rows of their own; the question's script names them by path.
        plain(10, 10, qRgba(0, 0, 255, 255)).save(page.media + QStringLiteral("/images/b.png"));
        const int pictures = scenefixture::insertRow(
            page.pageId, {{QStringLiteral("type"), QStringLiteral("singlechoice")},
                          {QStringLiteral("left"), 0},
                          {QStringLiteral("top"), 400},
                          {QStringLiteral("width"), 50},
                          {QStringLiteral("height"), 50},
                          {QStringLiteral("locked_by"), QStringLiteral("anonym")},
                          {QStringLiteral("script"), QStringLiteral("##IMAGES##images/r.png:N#images/b.png:Y#rollout:right#"
                                                                    "markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#")}});
        // The cast also proves the kind: the same row type as the radio question, but with the
        // IMAGES part in its script, gives the picture item.
        auto *choice = dynamic_cast<SingleChoiceImageItem *>(
            createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(pictures)));
        QVERIFY(choice);
        // Sends press and release at one point, given in the item's own coordinates and mapped to
        // the scene. The height 25 is the middle of the 50-high item.
        const auto press = [&](double x) {
            const QPointF at = choice->mapToScene(QPointF(x, 25));
            scenefixture::send(page.scene.get(), choice, QEvent::GraphicsSceneMousePress, at, at);
            scenefixture::send(page.scene.get(), choice, QEvent::GraphicsSceneMouseRelease, at, at);
        };
        QVERIFY(!q.getSingleChoiceImageValue(pictures));
        // The item is 50 wide and its candidates open to the right, so 25 hits the item itself and
        // opens them, 75 is the middle of the first candidate and 125 that of the second.
        press(25);
        press(125); // the second candidate, the correct one
        QVERIFY(q.getSingleChoiceImageValue(pictures));
        // The candidates are opened again before the other one is picked; the first is marked N,
        // so the value turns false.
        press(25);
        press(75);
        QVERIFY(!q.getSingleChoiceImageValue(pictures));
        // A radio question is no picture question, so its id answers false here.
        QVERIFY(!q.getSingleChoiceImageValue(radios));
    }

    // The last picture of the text-recognition item read with the language
    // data of the installed packages, which the program takes when no
    // "tessdata" folder beside its own folder holds the language.
    void lastOcrPictureIsRead()
    {
        QString system;
        const QStringList versions =
            QDir(QStringLiteral("/usr/share/tesseract-ocr")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // If several versions hold the Czech data, the last in name order is kept, and
        // tessdataFolderFor has to settle on the same one.
        for (const QString &version : versions) {
            const QString dir = QStringLiteral("/usr/share/tesseract-ocr/%1/tessdata").arg(version);
            if (QFile::exists(dir + QStringLiteral("/ces.traineddata")))
                system = dir;
        }
        QVERIFY2(!system.isEmpty(), "tesseract-ocr-ces is not installed");
        QCOMPARE(tessdataFolderFor("ces"), system);
        // The last picture is static and outlives this test. A destructor clears it even when a
        // failed check returns early.
        struct Back {
            ~Back() { ScriptFunc::setLastOcrImage(QImage()); }
        } back;

        ScriptFunc q(0);
        // Nothing taken yet.
        QVERIFY(q.getLastOCRText(QStringLiteral("ces")).isNull());
        // With no picture set, both functions give null rather than an empty text.
        QVERIFY(q.getLastOCRNumbers().isNull());

        ScriptFunc::setLastOcrImage(written(QStringLiteral("Šťastný den")));
        // The accents make this depend on the Czech data, not just on shapes of plain letters.
        QCOMPARE(q.getLastOCRText(QStringLiteral("ces")), QStringLiteral("Šťastný den"));
        // Asked again for the same picture, the answer must be the same.
        QCOMPARE(q.getLastOCRText(QStringLiteral("ces")), QStringLiteral("Šťastný den"));

        // A new picture is read again, and each whitelist reads on its own.
        ScriptFunc::setLastOcrImage(written(QStringLiteral("4096")));
        // Same language as before but another picture, so an answer kept from the earlier one
        // would fail here.
        QCOMPARE(q.getLastOCRText(QStringLiteral("ces")), QStringLiteral("4096"));
        // With just A, B and C allowed, no digit can be read, so this must differ from the
        // unrestricted answer for the same picture.
        QVERIFY(q.getLastOCRText(QStringLiteral("ces"), QStringLiteral("ABC")) != QStringLiteral("4096"));
        // Asked after the ABC reading, which must not answer for this whitelist.
        QCOMPARE(q.getLastOCRText(QStringLiteral("ces"), QStringLiteral("0123456789")), QStringLiteral("4096"));
        QCOMPARE(q.getLastOCRNumbers(), QStringLiteral("4096"));
        // "ces" with "$0123456789" must not answer for the missing language
        // "ces$" with "0123456789".
        QVERIFY(!q.getLastOCRText(QStringLiteral("ces"), QStringLiteral("$0123456789")).isEmpty());
        // Joined without a separator, both pairs would read ces$0123456789. The call just before
        // succeeded, so an answer stored under such a key would be returned here instead of null.
        QVERIFY(q.getLastOCRText(QStringLiteral("ces$"), QStringLiteral("0123456789")).isNull());
        // There is no text-recognition item on the page to read from.
        QVERIFY(q.getOCRText(5, QStringLiteral("ces")).isNull());
    }
};

ZT_TEST_MAIN(TestScriptContent)
#include "tst_scriptcontent.moc"

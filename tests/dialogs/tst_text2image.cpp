// The formula and picture answers of an answer box: the off-screen formula
// renderer (ink crop, levels, the retry at a smaller size, the page that runs
// no script and asks nothing of the network) and the dialog "MathML a
// obrázky" (its controls, new and edited formulas, families that are not
// installed, monochrome levels, zoom steps, the list, the file messages and
// the fitting onto a small screen).

#include "common/paths/documentpaths.h"
#include "common/widgets/codetextedit.h"
#include "dialogs/imagemap/text2image.h"
#include "dialogs/imagemap/text2imagewebkitrender.h"
#include "dialogs/mathml/mathmledit.h"
#include "support/testenv.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include <memory>

using zt::AnswerImage;
using zt::MathmlRenderResult;
using zt::PlacedAnswerImage;
using zt::Text2Image;
using zt::Text2ImageWebKitRender;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The fill is needed because a QImage built from a size holds uninitialised pixels. ARGB32 stores
// written colours exactly, so later setPixel calls keep their values.
QImage text2imageFilled(int w, int h, const QColor &colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Builds an answer that already has its picture, so a dialog can be opened on a formula without
// rendering one first. Only the MathML kind gets a font and source text. n/d is the zoom as a
// fraction, so 1, 2 means half size.
AnswerImage text2imagePicture(int kind, const QImage &image, int n = 1, int d = 1)
{
    AnswerImage a;
    a.kind = kind;
    a.image = image;
    a.zoomNumerator = n;
    a.zoomDenominator = d;
    if (kind == AnswerImage::MathML) {
        a.fontPixelSize = 20;
        a.fontFamily = QStringLiteral("Arial");
        a.mathml = QStringLiteral("<math><mi>x</mi></math>");
    }
    return a;
}

// Finds the button by object name. The callers use the result without a null check, so renaming a
// button in the dialog crashes these tests instead of failing a comparison.
QPushButton *text2imageButton(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// Every colour of the table is black; the levels differ.
bool text2imageBlackTable(const QImage &image)
{
    // Collects the alpha values seen so far. A repeated one fails the check, since each ink level
    // may take only one table entry.
    QSet<int> levels;
    for (QRgb c : image.colorTable()) {
        if (qRed(c) || qGreen(c) || qBlue(c) || levels.contains(qAlpha(c)))
            return false;
        levels.insert(qAlpha(c));
    }
    // An empty table passes the loop untouched, so it is rejected here.
    return !levels.isEmpty();
}

// Goes through the colour table, because the pixel itself holds only an index. The image must be
// indexed and y inside it; any alpha above 0 counts as ink.
bool text2imageRowInked(const QImage &image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.color(image.pixelIndex(x, y))) > 0)
            return true;
    }
    return false;
}

// The same test down one column. Together with the row test it proves a crop is tight: a blank
// border line would mean the box was too large.
bool text2imageColumnInked(const QImage &image, int x)
{
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.color(image.pixelIndex(x, y))) > 0)
            return true;
    }
    return false;
}

} // namespace

// Tests build their own jobs and dialogs. What outlives a single test is static state, such as the
// last chosen font family, which init() sets again.
class TestText2Image : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. familyThatIsNotInstalled()
    // changes the remembered family, so without the reset later tests would depend on the order
    // they run in.
    void init()
    {
        Text2Image::lastFontFamily() = QStringLiteral("Arial");
    }

    void renderCropsToInk_data()
    {
        QTest::addColumn<QString>("mathml");
        QTest::addColumn<int>("state");
        QTest::newRow("one letter") << "<math><mi>x</mi></math>" << 1;
        QTest::newRow("comment and blanks first") << "  <!-- x -->\n<math><mi>x</mi></math>" << 1;
        // Well-formed but without ink. It ends in the same state and with the same message as the
        // malformed rows below.
        QTest::newRow("empty math") << "<math></math>" << 0;
        QTest::newRow("not XML") << "<math><mi>x</math>" << 0;
        QTest::newRow("two roots") << "<math><mi>x</mi></math><math><mi>y</mi></math>" << 0;
    }
    // Follows one job from start to end: 255 while it runs, then 1 with a picture or 0 with an
    // error text. The expected state comes from the data row.
    void renderCropsToInk()
    {
        QFETCH(QString, mathml);
        QFETCH(int, state);
        Text2ImageWebKitRender job(20, QStringLiteral("DejaVu Serif"), mathml, 400, 200, 2);
        QSignalSpy finished(&job, &Text2ImageWebKitRender::finished);
        // No event loop has run since the job was made, so it must still report 255. The three
        // null pointers show that a caller may ask for the state alone.
        QCOMPARE(job.result(nullptr, nullptr, nullptr), 255);
        QTRY_COMPARE(finished.count(), 1);
        QString error;
        MathmlRenderResult out;
        QImage image;
        QCOMPARE(job.result(&error, &out, &image), state);
        // A failed job gives a text and a null image, so the picture checks further down would be
        // meaningless and the row ends here.
        if (state == 0) {
            QCOMPARE(error, QStringLiteral("Obrázek je prázdný."));
            QVERIFY(image.isNull());
            return;
        }
        // The ink helpers read pixel indexes, which only an indexed image has, so the format is
        // checked before they are called.
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QVERIFY(!image.isNull());
        QVERIFY(text2imageBlackTable(image));
        // Cropped: every border row and column holds ink.
        QVERIFY(text2imageRowInked(image, 0));
        QVERIFY(text2imageRowInked(image, image.height() - 1));
        QVERIFY(text2imageColumnInked(image, 0));
        QVERIFY(text2imageColumnInked(image, image.width() - 1));
        // An unchanged size of 20 shows the letter fitted at the first attempt. The source text
        // comes back exactly as given, with any leading comment and blanks.
        QCOMPARE(out.fontPixelSize, 20);
        QCOMPARE(out.fontFamily, QStringLiteral("DejaVu Serif"));
        QCOMPARE(out.mathml, mathml);
        // The family and size sit on the formula element, whatever stands before it.
        const QWebElement math = job.webView()->page()->mainFrame()->findFirstElement(QStringLiteral("math"));
        QCOMPARE(math.styleProperty(QStringLiteral("font-size"), QWebElement::InlineStyle), QStringLiteral("20px"));
        QVERIFY(math.styleProperty(QStringLiteral("font-family"), QWebElement::InlineStyle)
                    .contains(QStringLiteral("DejaVu Serif")));
    }

    void sizeFollowsTheFontSize()
    {
        Text2ImageWebKitRender small(10, QStringLiteral("DejaVu Serif"), QStringLiteral("<math><mi>x</mi></math>"),
                                     400, 200, 2);
        // The comment in front of the element matters: if the font size were attached to whatever
        // comes first in the text, this formula would not grow.
        Text2ImageWebKitRender large(40, QStringLiteral("DejaVu Serif"),
                                     QStringLiteral(" <!-- c --><math><mi>x</mi></math>"), 400, 200, 2);
        QSignalSpy a(&small, &Text2ImageWebKitRender::finished);
        QSignalSpy b(&large, &Text2ImageWebKitRender::finished);
        // Both jobs run in the same event loop, so one condition waits for the two of them
        // whichever ends first.
        QTRY_VERIFY(a.count() == 1 && b.count() == 1);
        QImage one, two;
        QCOMPARE(small.result(nullptr, nullptr, &one), 1);
        QCOMPARE(large.result(nullptr, nullptr, &two), 1);
        // The font is four times larger, but only more than double the height is asked for, which
        // leaves room for rounding and cropping. If the small letter is 10 high, the large one
        // must exceed 20.
        QVERIFY2(two.height() > 2 * one.height(), qPrintable(QStringLiteral("%1 %2").arg(one.height()).arg(two.height())));
    }

    void tooTallIsRenderedSmaller()
    {
        // Eight rows of one letter make the formula tall but narrow, so only the height limit can
        // force a smaller font.
        QString rows;
        for (int i = 0; i < 8; ++i)
            rows += QStringLiteral("<mtr><mtd><mi>x</mi></mtd></mtr>");
        const QString mathml = QStringLiteral("<math><mtable>%1</mtable></math>").arg(rows);
        // Unlimited, the ink is well over 200 high at 20 pixels.
        Text2ImageWebKitRender free(20, QStringLiteral("DejaVu Serif"), mathml, 5000, 5000, 2);
        // The height limit of 100 is multiplied by the scale 2, so the picture may be up to 200
        // pixels high.
        Text2ImageWebKitRender held(20, QStringLiteral("DejaVu Serif"), mathml, 5000, 100, 2);
        QSignalSpy a(&free, &Text2ImageWebKitRender::finished);
        QSignalSpy b(&held, &Text2ImageWebKitRender::finished);
        // The held job has to render more than once, hence a longer wait than the default.
        QTRY_VERIFY_WITH_TIMEOUT(a.count() == 1 && b.count() == 1, 30000);
        QImage tall, fitted;
        MathmlRenderResult freeOut, heldOut;
        QCOMPARE(free.result(nullptr, &freeOut, &tall), 1);
        QCOMPARE(held.result(nullptr, &heldOut, &fitted), 1);
        // Proves the formula really exceeds the 200 pixels allowed to the held job; otherwise its
        // smaller font would show nothing.
        QVERIFY(tall.height() > 300);
        QCOMPARE(freeOut.fontPixelSize, 20);
        QVERIFY(heldOut.fontPixelSize < 20);
        // Size 1 is the end of the shrinking: a formula that is still too tall there is accepted
        // as it is.
        QVERIFY(fitted.height() <= 200 || heldOut.fontPixelSize == 1);
        // The attempts at smaller sizes are internal to the job; a listener hears one signal, for
        // the final result.
        QCOMPARE(b.count(), 1);
    }

    // Checks the crop and the level table on a hand-made 4 by 3 picture. Levels match 255 minus
    // the blue channel: black gives 255, grey 128 gives 127, and both white and pure blue give 0.
    void inkLevels()
    {
        // Bottom row scanned first, right to left.
        QImage rendered = text2imageFilled(4, 3, Qt::white);
        rendered.setPixel(2, 2, qRgb(0, 0, 0));
        rendered.setPixel(1, 2, qRgb(0, 0, 255));
        rendered.setPixel(2, 1, qRgb(128, 128, 128));
        const QRect box = Text2ImageWebKitRender::inkBounds(rendered);
        // Column 1 is in the box only because of the blue pixel. So whatever is not white counts
        // for the bounds, even where its level later turns out to be 0.
        QCOMPARE(box, QRect(1, 1, 2, 2));
        const QImage out = Text2ImageWebKitRender::inkPicture(rendered, box);
        QCOMPARE(out.size(), QSize(2, 2));
        // Entries stand in the order met: black at (2, 2) first, then blue at (1, 2), then grey at
        // (2, 1). The white pixel at (1, 1) comes last and reuses the entry with level 0.
        QCOMPARE(out.colorTable(),
                 (QVector<QRgb>{qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 127)}));
        QCOMPARE(out.pixelIndex(0, 1), 1);   // pure blue: level 0
        QCOMPARE(out.pixelIndex(1, 1), 0);
        QCOMPARE(out.pixelIndex(1, 0), 2);
        QCOMPARE(out.pixelIndex(0, 0), 1);   // white inside the box
        // A picture without ink yields an empty rectangle, which must be told apart from a real
        // box before cropping.
        QVERIFY(Text2ImageWebKitRender::inkBounds(text2imageFilled(5, 5, Qt::white)).isEmpty());
    }

    void jobsRunSideBySideAndDisposedOnesAreSilent()
    {
        // Lives in the test, not in the job, so it can still be read after the job is deleted.
        int silentSignals = 0;
        std::vector<std::unique_ptr<Text2ImageWebKitRender>> jobs;
        // A QSignalSpy cannot be copied, so the list holds shared pointers. It is declared after
        // the jobs and therefore destroyed before them.
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (const char *letter : {"x", "y", "z"}) {
            jobs.emplace_back(new Text2ImageWebKitRender(
                20, QStringLiteral("DejaVu Serif"), QStringLiteral("<math><mi>%1</mi></math>").arg(letter), 400,
                200, 2));
            spies << std::make_shared<QSignalSpy>(jobs.back().get(), &Text2ImageWebKitRender::finished);
        }
        auto *early = new Text2ImageWebKitRender(20, QStringLiteral("DejaVu Serif"),
                                                 QStringLiteral("<math><mi>w</mi></math>"), 400, 200, 2);
        connect(early, &Text2ImageWebKitRender::finished, this, [&silentSignals] { ++silentSignals; });
        // Deleted before the event loop has run, so whatever the job had scheduled is still
        // pending at this moment.
        delete early;
        // Waiting for the other three also keeps the event loop turning, which gives a leftover of
        // the deleted job the chance to fire before the counter is checked.
        QTRY_VERIFY(spies.at(0)->count() == 1 && spies.at(1)->count() == 1 && spies.at(2)->count() == 1);
        for (auto &job : jobs)
            QCOMPARE(job->result(nullptr, nullptr, nullptr), 1);
        QCOMPARE(silentSignals, 0);
    }

    void pageRunsNoScriptAndReachesNothing()
    {
        Text2ImageWebKitRender job(20, QStringLiteral("DejaVu Serif"), QStringLiteral("<math><mi>x</mi></math>"),
                                   400, 200, 2);
        // Spied on before the requests below run the event loop, in which the job may finish.
        QSignalSpy finished(&job, &Text2ImageWebKitRender::finished);
        QWebPage *page = job.webView()->page();
        QVERIFY(!page->settings()->testAttribute(QWebSettings::JavascriptEnabled));
        QVERIFY(!page->settings()->testAttribute(QWebSettings::PluginsEnabled));
        // Its network manager refuses every request at once.
        QNetworkAccessManager *network = page->networkAccessManager();
        // The class is compared by its meta-object name, which includes the namespace, so the test
        // needs no header for it.
        QVERIFY(network->inherits("zt::NoNetworkAccessManager"));
        // One address for each way out: the network, a local file and a built-in resource.
        for (const char *url : {"http://127.0.0.1:9/a.png", "file:///etc/passwd", "qrc:/pages/index.html"}) {
            // The caller owns a reply. The smart pointer frees it even when one of the checks
            // below leaves the function early.
            std::unique_ptr<QNetworkReply> reply(network->get(QNetworkRequest(QUrl(QLatin1String(url)))));
            QTRY_VERIFY(reply->isFinished());
            QVERIFY2(reply->error() != QNetworkReply::NoError, url);
            QVERIFY(reply->readAll().isEmpty());
        }
        // Refused requests on the same page must not stop the job from finishing. The spy counts
        // from the start, so a signal sent during the loop above is included.
        QTRY_COMPARE(finished.count(), 1);
    }

    void emptySetOpensWithControlsOff()
    {
        // The dialog receives the address of this variable and writes a changed font size back
        // through it, so it has to outlive the dialog.
        int size = 20;
        Text2Image dialog(&size, {}, 200, 100);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("MathML a obrázky"));
        // These buttons act on the current picture, and an empty set has none.
        for (const char *name : {"butZoomIn", "butZoomOut", "butEdit", "butCenter", "butDel"})
            QVERIFY2(!text2imageButton(&dialog, name)->isEnabled(), name);
        QVERIFY(!dialog.findChild<QComboBox *>(QStringLiteral("cbFontFamily"))->isEnabled());
        QVERIFY(!dialog.findChild<QSpinBox *>(QStringLiteral("sbFontPixelSize"))->isEnabled());
        // An empty set is a valid answer, so it can be confirmed.
        QVERIFY(text2imageButton(&dialog, "butOK")->isEnabled());
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelZoom"))->text(), QStringLiteral("Zoom:"));
        QCOMPARE(dialog.listWidget()->sizeHint(), QSize(200, 0));
        // The canvas of 200 by 100 plus two pixels in each direction.
        QCOMPARE(dialog.scrollArea()->size(), QSize(202, 102));
        QVERIFY(dialog.answerImages().isEmpty());
    }

    void newFormulaIsRenderedAndCentred()
    {
        int size = 20;
        Text2Image dialog(&size, {}, 400, 200);
        QString offered;
        {
            // Must exist before the click, because the click does not return until the modal
            // editor is closed.
            ModalAnswerer answer([&offered](QWidget *modal) {
                auto *editor = qobject_cast<zt::MathMLEdit *>(modal);
                // Inside the lambda a failed QVERIFY leaves only the lambda. The test goes on, and
                // the comparison of the offered text then fails too.
                QVERIFY(editor);
                offered = editor->mathML();
                editor->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            });
            text2imageButton(&dialog, "butNewMathML")->click();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(offered, QStringLiteral("<math><mfrac><mtext>X</mtext><mtext>Y</mtext></mfrac></math>"));
        // Closing the editor only starts the rendering. Until the picture arrives through the
        // event loop, OK stays off, so an unfinished formula cannot be confirmed.
        QVERIFY(dialog.isRendering());
        QVERIFY(!text2imageButton(&dialog, "butOK")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(text2imageButton(&dialog, "butOK")->isEnabled(), 20000);
        const QList<AnswerImage> answers = dialog.answerImages();
        QCOMPARE(answers.size(), 1);
        const AnswerImage &f = answers.first();
        QCOMPARE(f.kind, int(AnswerImage::MathML));
        QCOMPARE(f.zoomNumerator, 1);
        QCOMPARE(f.zoomDenominator, 2);
        QCOMPARE(f.fontPixelSize, 20);
        QCOMPARE(f.mathml, offered);
        // The bytes of a file belong to coloured pictures only; a formula is described by its
        // source text.
        QVERIFY(f.imageData.isEmpty());
        QCOMPARE(f.image.format(), QImage::Format_Indexed8);
        const QSize shown = zt::displayedSize(f);
        // The centre of the 400 by 200 canvas is (200, 100). Positions are whole pixels, so an odd
        // size cannot be centred exactly: a width of 25 at x 187 has its centre at 199.5. Hence
        // the tolerance of 1.
        QVERIFY(qAbs(f.x + shown.width() / 2.0 - 200) <= 1);
        QVERIFY(qAbs(f.y + shown.height() / 2.0 - 100) <= 1);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelZoom"))->text(), QStringLiteral("Zoom: 50%"));
        QVERIFY(text2imageButton(&dialog, "butEdit")->isEnabled());
        // A formula keeps its zoom of 1/2; its size is changed through the font instead.
        QVERIFY(!text2imageButton(&dialog, "butZoomIn")->isEnabled());
    }

    void editThatIsNoFormulaIsRefused()
    {
        int size = 20;
        Text2Image dialog(&size, {text2imagePicture(AnswerImage::MathML, text2imageFilled(10, 10, Qt::black), 1, 2)},
                          200, 100);
        // Answers two windows in turn: first the editor, which is given text without a formula,
        // then the message box that refuses it.
        ModalAnswerer answer([](QWidget *modal) {
            if (auto *editor = qobject_cast<zt::MathMLEdit *>(modal)) {
                editor->codeWidget()->setPlainText(QStringLiteral("no formula"));
                editor->accept();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                box->accept();
            }
        });
        // Without repeating, only the editor would be answered and the message box would wait for
        // a user.
        answer.setRepeat(true);
        text2imageButton(&dialog, "butEdit")->click();
        QTRY_COMPARE(answer.answered(), 2);
        QCOMPARE(answer.titles().last(), QStringLiteral("Neplatné MathML"));
        QCOMPARE(answer.texts().last(), QStringLiteral("Výsledek editace nebyl rozpoznán jako MathML."));
        // The refused text starts no job, and the formula keeps its former source.
        QVERIFY(!dialog.isRendering());
        QCOMPARE(dialog.answerImages().first().mathml, QStringLiteral("<math><mi>x</mi></math>"));
    }

    void isMathML_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("formula");
        QTest::newRow("plain") << "<math><mi>x</mi></math>" << true;
        // Surrounding blanks are allowed and the tag name ignores case. The two tags even differ
        // in case, which an XML parser would reject.
        QTest::newRow("blanks and case") << "  <MATH display=\"block\"><mi>x</mi></Math>\n" << true;
        QTest::newRow("no end") << "<math><mi>x</mi>" << false;
        // The attribute's quote is never closed, so the start tag has no valid end.
        QTest::newRow("bad start tag") << "<math a=\"1><mi>x</mi></math>" << false;
        QTest::newRow("text") << "x" << false;
    }
    void isMathML()
    {
        QFETCH(QString, text);
        QFETCH(bool, formula);
        QCOMPARE(Text2Image::isMathML(text), formula);
    }

    void familyThatIsNotInstalled()
    {
        const QStringList families = QFontDatabase().families();
        // Two families are needed: one serves as the last chosen family, the other is picked in
        // the combo box later.
        QVERIFY(families.size() >= 2);
        Text2Image::lastFontFamily() = families.at(1);
        AnswerImage formula = text2imagePicture(AnswerImage::MathML, text2imageFilled(10, 10, Qt::black), 1, 2);
        formula.fontFamily = QStringLiteral("No Such Family Here");
        int size = 20;
        {
            Text2Image dialog(&size, {formula}, 400, 200);
            auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbFontFamily"));
            // A family that is not installed gets an extra entry after the installed ones, so the
            // formula's own family can still be shown.
            QCOMPARE(combo->count(), families.size() + 1);
            QCOMPARE(combo->currentText(), formula.fontFamily);
            QCOMPARE(combo->currentIndex(), combo->count() - 1);
            // Re-rendered with the entry still chosen: the last chosen family.
            dialog.findChild<QSpinBox *>(QStringLiteral("sbFontPixelSize"))->setValue(24);
            // The new size reaches the caller's variable at once, not only when the dialog is
            // confirmed.
            QCOMPARE(size, 24);
            // Once the formula is rendered again the extra entry has no use and goes, and the
            // selection moves to the remembered family.
            QCOMPARE(combo->count(), families.size());
            QCOMPARE(combo->currentText(), families.at(1));
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRendering(), 20000);
            QCOMPARE(dialog.answerImages().first().fontFamily, families.at(1));
            QCOMPARE(dialog.answerImages().first().fontPixelSize, 24);
        }
        {
            // The same formula again, while the variable now holds 24. The spin box must follow
            // the formula's own size of 20.
            Text2Image dialog(&size, {formula}, 400, 200);
            QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("sbFontPixelSize"))->value(), 20);
            auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbFontFamily"));
            // The extra entry at the end was current, so index 0 is a real change: it starts a
            // rendering and becomes the remembered family.
            combo->setCurrentIndex(0);
            QCOMPARE(combo->count(), families.size());
            QCOMPARE(Text2Image::lastFontFamily(), families.at(0));
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRendering(), 20000);
            QCOMPARE(dialog.answerImages().first().fontFamily, families.at(0));
        }
    }

    void monochromeLevels()
    {
        QImage image(4, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(0, 0, 0, 255));
        image.setPixel(1, 0, qRgba(255, 255, 255, 255));
        image.setPixel(2, 0, qRgba(0, 0, 0, 128));
        image.setPixel(3, 0, qRgba(0, 0, 0, 255));
        const QImage out = Text2Image::monochromeImage(image);
        QCOMPARE(out.format(), QImage::Format_Indexed8);
        // The table is sorted by level, not in the order met: the first pixel is opaque black, yet
        // its level 255 stands last. White becomes level 0 and half-transparent black keeps 128.
        QCOMPARE(out.colorTable(), (QVector<QRgb>{qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 128), qRgba(0, 0, 0, 255)}));
        QCOMPARE(qAlpha(out.color(out.pixelIndex(0, 0))), 255);
        QCOMPARE(qAlpha(out.color(out.pixelIndex(1, 0))), 0);
        QCOMPARE(qAlpha(out.color(out.pixelIndex(2, 0))), 128);
        QCOMPARE(out.pixelIndex(3, 0), out.pixelIndex(0, 0));
    }

    void zoomSteps()
    {
        int size = 20;
        Text2Image dialog(&size,
                          {text2imagePicture(AnswerImage::Image, text2imageFilled(300, 100, Qt::red)),
                           text2imagePicture(AnswerImage::Image, text2imageFilled(1, 50, Qt::red)),
                           text2imagePicture(AnswerImage::ImageMonochrom, text2imageFilled(1, 50, Qt::red), 2, 1)},
                          400, 200);
        // A reference to the canvas's own list, so the zoom values changed by the calls below are
        // seen here directly.
        QList<PlacedAnswerImage *> &items = dialog.canvas()->items();
        QVERIFY(dialog.canvas()->zoomIn(items.at(0)));
        // One step changes the shown width by one pixel, from 300 to 301, and stores that as the
        // fraction 301/300.
        QCOMPARE(items.at(0)->zoomNumerator, 301);
        QCOMPARE(items.at(0)->zoomDenominator, 300);
        // A width of 1 cannot shrink. The call returns false and leaves the fraction alone.
        QVERIFY(!dialog.canvas()->zoomOut(items.at(1)));
        QCOMPARE(items.at(1)->zoomNumerator, 1);
        QCOMPARE(items.at(1)->zoomDenominator, 1);
        int steps = 0;
        // Starts at a shown width of 2, which is 1 pixel at zoom 2/1, and steps until zooming out
        // is refused. The bound of 500 turns an endless loop into a failure.
        while (dialog.canvas()->zoomOut(items.at(2)) && ++steps < 500)
            QVERIFY(zt::displayedSize(*items.at(2)).width() >= 1);
        QVERIFY(steps > 0 && steps < 500);
        QCOMPARE(zt::displayedSize(*items.at(2)).width(), 1);
        // A formula keeps its zoom.
        AnswerImage formula = text2imagePicture(AnswerImage::MathML, text2imageFilled(10, 10, Qt::black), 1, 2);
        Text2Image other(&size, {formula}, 400, 200);
        QVERIFY(!other.canvas()->zoomIn(other.canvas()->items().first()));
    }

    void listOrderAndDeletion()
    {
        int size = 20;
        Text2Image dialog(&size,
                          {text2imagePicture(AnswerImage::Image, text2imageFilled(40, 40, Qt::red)),
                           text2imagePicture(AnswerImage::ImageMonochrom, text2imageFilled(40, 40, Qt::blue)),
                           text2imagePicture(AnswerImage::MathML, text2imageFilled(40, 40, Qt::green), 1, 2)},
                          400, 200);
        dialog.show();
        QCOMPARE(dialog.listWidget()->sizeHint(), QSize(200, 60));
        QCOMPARE(zt::Text2ImageListW::kindName(0), QStringLiteral("MathML"));
        QCOMPARE(zt::Text2ImageListW::kindName(1), QStringLiteral("Monochr"));
        QCOMPARE(zt::Text2ImageListW::kindName(2), QStringLiteral("Obrázek"));
        // A number outside the known kinds gives a question mark instead of failing.
        QCOMPARE(zt::Text2ImageListW::kindName(7), QStringLiteral("?"));
        AnswerImage placed = text2imagePicture(AnswerImage::Image, text2imageFilled(40, 30, Qt::red));
        placed.x = 12;
        placed.y = 7;
        QCOMPARE(zt::Text2ImageListW::placeText(placed), QStringLiteral("(12, 7)  40\u00D730"));
        QList<PlacedAnswerImage *> &items = dialog.canvas()->items();
        // These pointers stay with their pictures while the list is reordered, so they can tell
        // who moved where.
        PlacedAnswerImage *red = items.at(0);
        PlacedAnswerImage *blue = items.at(1);
        // Both at the canvas origin: the first is drawn on top.
        QCOMPARE(dialog.canvas()->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
        // Rows are 20 pixels high, so y 30 falls in the second row and selects the blue picture.
        QTest::mousePress(dialog.listWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
        QCOMPARE(dialog.canvas()->current(), blue);
        QTest::mouseMove(dialog.listWidget(), QPoint(20, 5));
        // This move event states explicitly that the left button is held, which makes it a drag.
        // At y 5 it is over the first row, so blue moves ahead of red.
        QMouseEvent drag(QEvent::MouseMove, QPointF(20, 5), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.listWidget(), &drag);
        QTest::mouseRelease(dialog.listWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
        QCOMPARE(items.at(0), blue);
        QCOMPARE(items.at(1), red);
        QTRY_COMPARE(dialog.canvas()->grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
        // The order of the list is also the order of the returned answers, so a drag changes the
        // result and not just the drawing.
        QCOMPARE(dialog.answerImages().first().kind, int(AnswerImage::ImageMonochrom));
        // Deleting the last picture makes the one before it current.
        dialog.canvas()->setCurrent(items.at(2));
        // The current picture was set on the canvas directly, so the buttons are brought in line
        // by hand before the click.
        dialog.updateControls();
        text2imageButton(&dialog, "butDel")->click();
        QCOMPARE(items.size(), 2);
        // The order was blue, red, green. With green gone from the end, red is the last one left
        // and becomes current.
        QCOMPARE(dialog.canvas()->current(), red);
        QCOMPARE(dialog.listWidget()->height(), 40);
        text2imageButton(&dialog, "butDel")->click();
        text2imageButton(&dialog, "butDel")->click();
        QVERIFY(!dialog.canvas()->current());
        QVERIFY(!text2imageButton(&dialog, "butDel")->isEnabled());
    }

    void fileMessages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        const QString dir = TestEnv::freshDir(QStringLiteral("files"));
        QFile notPicture(dir + QStringLiteral("/a.png"));
        notPicture.open(QIODevice::WriteOnly);
        notPicture.write("no picture here");
        // Closing writes out the buffered text; the dialog opens the same path later and must find
        // the full content.
        notPicture.close();
        QTest::newRow("missing") << dir + QStringLiteral("/none.png") << "Soubor \"%1\" se nepodařilo otevřít.";
        // The system reports size 0 for this file but delivers bytes when it is read, so the
        // amount read differs from the size announced. This needs a Linux system.
        QTest::newRow("size differs") << QStringLiteral("/proc/self/status") << "Soubor \"%1\" se nepodařilo načíst.";
        QTest::newRow("no picture") << dir + QStringLiteral("/a.png") << "Soubor \"%1\" se nepodařilo načíst jako obrázek.";
    }
    void fileMessages()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        int size = 20;
        Text2Image dialog(&size, {}, 200, 100);
        // Has to be in place before the file is read, because the error box blocks the call until
        // it is answered.
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        QImage image;
        QByteArray bytes;
        QVERIFY(!dialog.readImageFile(path, image, bytes));
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answer.texts(), QStringList{text.arg(path)});
    }

    void newPictureFromAFile()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("picture"));
        const QString path = dir + QStringLiteral("/wide.png");
        QVERIFY(text2imageFilled(800, 100, QColor(0, 0, 0, 255)).save(path));
        int size = 20;
        // Opens with one small picture already there, so the test can see that new ones are put in
        // front of it.
        Text2Image dialog(&size, {text2imagePicture(AnswerImage::Image, text2imageFilled(4, 4, Qt::red))}, 400, 200);
        // Each pass has its own answerer, so its count is 1 both times.
        for (const char *button : {"butNewImage", "butNewMonochr"}) {
            ModalAnswerer answer([&path](QWidget *modal) {
                auto *files = qobject_cast<QFileDialog *>(modal);
                QVERIFY(files);
                QCOMPARE(files->windowTitle(), QStringLiteral("Zvol obrázek"));
                zt::test::chooseFile(files, path);
            });
            text2imageButton(&dialog, button)->click();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(zt::lastImageFolder(), dir);
        const QList<AnswerImage> answers = dialog.answerImages();
        QCOMPARE(answers.size(), 3);
        // The newest at the front, shrunk to the canvas width and centred.
        QCOMPARE(answers.at(0).kind, int(AnswerImage::ImageMonochrom));
        // A picture turned to monochrome no longer matches the file, so its bytes are not kept.
        // The coloured one below keeps them exactly as read.
        QVERIFY(answers.at(0).imageData.isEmpty());
        QCOMPARE(answers.at(1).kind, int(AnswerImage::Image));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(answers.at(1).imageData, file.readAll());
        for (int i : {0, 1}) {
            // The file is 800 wide and the canvas 400, which gives 1/2 and a shown size of 400 by
            // 50. Centred, x is (400 - 400) / 2 = 0 and y is (200 - 50) / 2 = 75.
            QCOMPARE(answers.at(i).zoomNumerator, 1);
            QCOMPARE(answers.at(i).zoomDenominator, 2);
            QCOMPARE(answers.at(i).x, 0);
            QCOMPARE(answers.at(i).y, 75);
        }
        QCOMPARE(dialog.canvas()->current()->kind, int(AnswerImage::ImageMonochrom));
    }

    void shrinksOntoASmallScreen()
    {
        int size = 20;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // 400 pixels wider than the screen, whatever its size, so the scroll area cannot show the
        // whole canvas width.
        Text2Image dialog(&size, {}, screen.width() + 400, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QSize area = dialog.scrollArea()->size();
        // Unshrunk, the area would be the canvas width plus two, that is the screen width plus
        // 402. Anything below that shows it was reduced.
        QVERIFY2(area.width() < screen.width() + 402, qPrintable(QString::number(area.width())));
        QVERIFY(area.width() >= 24);
        // Only the width is too large; the height must still hold the full 100 pixels plus two.
        QVERIFY(area.height() >= 102);
        QVERIFY(area.width() <= screen.width());
        // The dialog is then as large as its controls need.
        QTRY_COMPARE(dialog.width(), dialog.sizeHint().width());
    }
};

ZT_TEST_MAIN(TestText2Image)
#include "tst_text2image.moc"

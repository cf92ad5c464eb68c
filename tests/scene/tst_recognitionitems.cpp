// The picture strip, the handwriting pad and the single-choice questions on a
// page scene of a real document.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "scene/items/choice/choiceimagetext.h"
#include "scene/items/choice/singlechoiceimageitem.h"
#include "scene/items/choice/singlechoiceitem.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/pageitemfactory.h"

#include <QRadioButton>

using namespace zt;
using scenefixture::Page;

class TestRecognitionItems : public QObject {
    Q_OBJECT

    QGraphicsItem *build(Page &page, const QVariantMap &columns)
    {
        const int id = scenefixture::insertRow(page.pageId, columns);
        return createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id));
    }

private slots:
    void zoomText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("factor");
        QTest::newRow("ratio") << QStringLiteral("3:2") << 1.5;
        QTest::newRow("with bars") << QStringLiteral("1:4&v&h") << 0.25;
        QTest::newRow("decimals") << QStringLiteral("0.5:1&h") << 0.5;
        QTest::newRow("leading colon") << QStringLiteral(":2") << 1.0;
        QTest::newRow("zero divisor") << QStringLiteral("1:0") << 1.0;
        QTest::newRow("negative") << QStringLiteral("-1:2") << 1.0;
        QTest::newRow("no colon") << QStringLiteral("2") << 1.0;
        QTest::newRow("words") << QStringLiteral("a:b") << 1.0;
        QTest::newRow("comma decimals") << QStringLiteral("1,5:1") << 1.0;
    }
    void zoomText()
    {
        QFETCH(QString, text);
        QFETCH(double, factor);
        QCOMPARE(TimeLineItem::zoomFactorOf(text), factor);
    }

    void choiceImageText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("written");
        const QString tail = QStringLiteral("markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#");
        QTest::newRow("generator")
            << QStringLiteral("##IMAGES##a.png:N#b.png:Y#rollout:right#") + tail
            << QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")} << 1 << 0
            << QStringLiteral("##IMAGES##a.png:N#b.png:Y#rollout:right#") + tail;
        QTest::newRow("at a position") << QStringLiteral("##IMAGES##x.png:Y#rollout:pos30,40#") + tail
                                       << QStringList{QStringLiteral("x.png")} << 0 << 2
                                       << QStringLiteral("##IMAGES##x.png:Y#rollout:pos30,40#") + tail;
        // "pos" without coordinates, and no rollout at all, read as right.
        QTest::newRow("pos without numbers") << QStringLiteral("##IMAGES##x.png:N#rollout:pos#") + tail
                                             << QStringList{QStringLiteral("x.png")} << 0 << 0
                                             << QStringLiteral("##IMAGES##x.png:Y#rollout:right#") + tail;
        QTest::newRow("up, last mark counts")
            << QStringLiteral("##IMAGES##a.png:Y#b.png:N#c.png:Y#rollout:up#") + tail
            << QStringList{QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")} << 2 << 3
            << QStringLiteral("##IMAGES##a.png:N#b.png:N#c.png:Y#rollout:up#") + tail;
    }
    void choiceImageText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, paths);
        QFETCH(int, correct);
        QFETCH(int, kind);
        QFETCH(QString, written);
        ChoiceImageSettings s;
        QCOMPARE(parseChoiceImageText(text, s), correct);
        QCOMPARE(s.paths, paths);
        QCOMPARE(s.kind, kind);
        QCOMPARE(writeChoiceImageText(s), written);
    }

    void badColoursAndActionsReadAsZero()
    {
        ChoiceImageSettings s;
        parseChoiceImageText(QStringLiteral("##IMAGES##a.png:N#markcoldef:zz00ff,12#scripts:x,7#"), s);
        QCOMPARE(s.okColour, QColor(0, 0, 255));
        QCOMPARE(s.wrongColour, QColor(0x12, 0, 0));
        QCOMPARE(s.okAction, 0);
        QCOMPARE(s.wrongAction, 7);
    }

    // Pads: the minimum size, the frame and the display image at zoom 2.
    void padGeometry()
    {
        Page page(QStringLiteral("pad"));
        page.view->setTransform(QTransform::fromScale(2, 2));
        auto *pad = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 100}, {"height", 50},
                                                          {"pen_width", 2}}));
        QVERIFY(pad);
        QCOMPARE(pad->displaySize(), QSize(200, 100));
        QCOMPARE(pad->frameWidth(), 4);
        QVERIFY(pad->displayImage());
        QCOMPARE(pad->displayImage()->size(), QSize(192, 92));
        QCOMPARE(pad->writingImage()->size(), QSize(96, 46));

        auto *small = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 5}, {"height", 5}}));
        QVERIFY(small);
        QCOMPARE(small->width, 9);
        QCOMPARE(small->height, 9);
        // A frame that leaves no writing area: no images, no text.
        auto *full = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 9}, {"height", 9},
                                                           {"pen_width", 5}}));
        QVERIFY(full);
        QVERIFY(!full->writingImage());
        QVERIFY(full->recognize(QStringLiteral("ces"), QString(), true, false).isEmpty());
    }

    // A new background recolours the background pixels and leaves the strokes.
    void padBrushColour()
    {
        Page page(QStringLiteral("padbrush"));
        auto *pad = dynamic_cast<OCRItem *>(build(page, {{"type", "ocr"}, {"width", 40}, {"height", 30}}));
        QVERIFY(pad);
        QImage *writing = const_cast<QImage *>(pad->writingImage());
        writing->setPixel(3, 3, qRgb(0, 0, 0));
        pad->setBrushColor(QColor(255, 255, 0));
        QCOMPARE(writing->pixel(0, 0), qRgb(255, 255, 0));
        QCOMPARE(writing->pixel(3, 3), qRgb(0, 0, 0));
    }

    void inkBox()
    {
        QImage image(10, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        QCOMPARE(ocrInkBox(image, 0xffffffffu), QRect(QPoint(0, 0), QPoint(-1, -1)));
        image.setPixel(2, 5, qRgb(0, 0, 0));
        image.setPixel(7, 5, qRgb(0, 0, 0));
        QCOMPARE(ocrInkBox(image, 0xffffffffu), QRect(QPoint(2, 5), QPoint(7, 5)));
    }

    // Radio buttons stand left of their answers; tokens naming no item are
    // skipped; the buttons exclude each other.
    void radioButtons()
    {
        Page page(QStringLiteral("radio"));
        const int a = scenefixture::insertRow(page.pageId, {{"type", "text"}, {"left", 200}, {"top", 100},
                                                            {"width", 80}, {"height", 20}});
        const int b = scenefixture::insertRow(page.pageId, {{"type", "text"}, {"left", 200}, {"top", 150},
                                                            {"width", 80}, {"height", 20}});
        auto *question = dynamic_cast<SingleChoiceItem *>(
            build(page, {{"type", "singlechoice"},
                         {"script", QStringLiteral("%1:N#9999:Y#x:Y#%2:Y").arg(a).arg(b)}}));
        QVERIFY(question);
        QCOMPARE(question->answers().answerIds, QList<int>({a, -b}));
        QCOMPARE(question->value(), 'N');
        auto *first = static_cast<QRadioButton *>(question->answers().answerButtons[0]);
        auto *second = static_cast<QRadioButton *>(question->answers().answerButtons[1]);
        QVERIFY(question->mapToScene(first->geometry().topRight()).x() <= 200);
        second->setChecked(true);
        QCOMPARE(question->value(), 'Y');
        first->setChecked(true);
        QVERIFY(!second->isChecked());
        QCOMPARE(question->value(), 'N');
    }

    // A locked picture question rolls out on a press and marks the choice.
    void pictureQuestion()
    {
        Page page(QStringLiteral("pictures"));
        QImage red(10, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(currentDocumentDir() + QStringLiteral("/r.png")));
        auto *question = dynamic_cast<SingleChoiceImageItem *>(
            build(page, {{"type", "singlechoice"}, {"width", 50}, {"height", 50}, {"locked_by", QStringLiteral("anonym")},
                         {"script", QStringLiteral("##IMAGES##r.png:N#../../x.png:Y#rollout:right#markcol:Y#"
                                                   "markcoldef:00ff00,ff0000#scripts:0,0#")}}));
        QVERIFY(question);
        QVERIFY(!question->candidatePicture(0).isNull());
        QVERIFY(question->candidatePicture(1).isNull()); // leaves the document folder
        const QPointF at = question->pos();
        question->rollOut();
        QVERIFY(question->isRolledOut());
        // The strip holds the box and both candidates, right of the box.
        QCOMPARE(question->size(), QSizeF(150, 50));
        QCOMPARE(question->pos(), at);
        question->rollIn();
        QVERIFY(!question->isRolledOut());
        QCOMPARE(question->size(), QSizeF(50, 50));
        QCOMPARE(question->pos(), at);
        QCOMPARE(question->value(), 'N');
    }
};

ZT_TEST_MAIN(TestRecognitionItems)
#include "tst_recognitionitems.moc"

// "Sbírka s popisky": the fitting of a picture to the cell, the flow of the
// pictures over the page, the search for the first cell, the dialog's fields,
// tabs and captions, and the command that stores the set on the current page
// (or refuses files before the dialog opens).

#include "common/dialogs/helppagehook.h"
#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/imagesetlayout.h"
#include "mainwindow/insert/insimgset.h"
#include "mainwindow/insert/insimgsetpic.h"
#include "mainwindow/previews/media/preview.h"
#include "mainwindow/previews/media/previewdata.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/selection/itemtransformframe.h"
#include "scene/selection/resizehandleset.h"
#include "support/currentitemrows.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QGraphicsWebView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QWebFrame>
#include <cstdlib>
#include <memory>

using zt::ImageSetEntry;
using zt::ImageSetLayout;
using zt::ImageSetSizes;
using zt::InsImgSet;
using zt::InsImgSetPic;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

QString imagesetPicture(const QString &folder, const QString &name, int width, int height,
                        const QColor &colour = QColor(30, 120, 200))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder + QLatin1Char('/') + name;
    if (!image.save(path))
        return QString();
    return path;
}

// The files as the insert command hands them to the dialog: opened once.
QList<zt::OpenedUserFile> imagesetOpened(const QStringList &paths)
{
    QList<zt::OpenedUserFile> files;
    for (const QString &path : paths)
        files << zt::OpenedUserFile::open(path);
    return files;
}

template <class T> T *imagesetChild(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Entries of the given natural sizes, and the list the layout takes.
struct ImagesetEntries {
    QList<ImageSetEntry> entries;
    QList<ImageSetEntry *> order()
    {
        QList<ImageSetEntry *> list;
        for (ImageSetEntry &entry : entries)
            list << &entry;
        return list;
    }
};

ImagesetEntries imagesetEntries(const QList<QSize> &sizes)
{
    ImagesetEntries set;
    for (const QSize &size : sizes) {
        ImageSetEntry entry;
        entry.naturalWidth = size.width();
        entry.naturalHeight = size.height();
        set.entries << entry;
    }
    return set;
}

} // namespace

class TestImageSet : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    QString folder;
    QString pictures;

    // A document of 800 x 600 pages open in the window, and a folder of pictures.
    void openDocument()
    {
        folder = TestEnv::freshDir(QStringLiteral("sbirka"));
        const QString path = folder + QStringLiteral("/sbirka.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Sbírka"), QSize(800, 600));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        pictures = TestEnv::freshDir(QStringLiteral("fotky"));
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup() { window.reset(); }

    // Fitting: never enlarged; larger both ways, the cell is covered, up to
    // the maximum in the covering direction; larger one way, cut to the maximum.
    void fitting_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("maximal");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("smaller") << QSize(50, 40) << QSize(100, 100) << QSize(200, 200) << QSize(50, 40);
        QTest::newRow("wide covers") << QSize(400, 200) << QSize(100, 100) << QSize(200, 200) << QSize(200, 100);
        QTest::newRow("wide at maximum") << QSize(400, 200) << QSize(100, 100) << QSize(150, 200) << QSize(150, 75);
        QTest::newRow("tall covers") << QSize(200, 400) << QSize(100, 100) << QSize(200, 200) << QSize(100, 200);
        QTest::newRow("tall at maximum") << QSize(200, 400) << QSize(100, 100) << QSize(200, 150) << QSize(75, 150);
        QTest::newRow("wider only") << QSize(300, 50) << QSize(100, 100) << QSize(200, 200) << QSize(200, 33);
        QTest::newRow("wider within max") << QSize(300, 50) << QSize(100, 100) << QSize(400, 200) << QSize(300, 50);
        QTest::newRow("taller only") << QSize(50, 300) << QSize(100, 100) << QSize(200, 200) << QSize(33, 200);
        QTest::newRow("never 0") << QSize(1, 1000) << QSize(100, 100) << QSize(200, 200) << QSize(1, 200);
    }

    void fitting()
    {
        QFETCH(QSize, natural);
        QFETCH(QSize, requested);
        QFETCH(QSize, maximal);
        QFETCH(QSize, fitted);
        int w = 0, h = 0;
        zt::fitImageSetPicture(natural.width(), natural.height(), requested.width(), requested.height(),
                               maximal.width(), maximal.height(), w, h);
        QCOMPARE(QSize(w, h), fitted);
    }

    void spacingFollowsTheCell()
    {
        QCOMPARE(zt::imageSetAutoSpacing(0), 1);
        QCOMPARE(zt::imageSetAutoSpacing(64), 3);
        QCOMPARE(zt::imageSetAutoSpacing(639), 20);
        QCOMPARE(zt::imageSetAutoSpacing(640), 20);
        QCOMPARE(zt::imageSetAutoSpacing(5000), 20);
    }

    // The flow: rows left to right with the spacing, a new row below the
    // tallest cell (picture and caption); from the first picture that does not
    // fit on, none is placed.
    void flowOverThePage()
    {
        ImagesetEntries set = imagesetEntries({{100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}});
        ImageSetSizes sizes;
        const ImageSetLayout plain(300, 250, nullptr);
        QVERIFY(!plain.pass(set.order(), sizes));
        QCOMPARE(QPoint(set.entries[0].left, set.entries[0].top), QPoint(0, 0));
        QCOMPARE(QPoint(set.entries[1].left, set.entries[1].top), QPoint(105, 0));
        QCOMPARE(QPoint(set.entries[2].left, set.entries[2].top), QPoint(0, 105));
        QCOMPARE(QPoint(set.entries[3].left, set.entries[3].top), QPoint(105, 105));
        QVERIFY(set.entries[3].isPlaced());
        QVERIFY(!set.entries[4].isPlaced());

        // Captions of 10 under every picture push the second row down.
        const ImageSetLayout captioned(250, 400, [](const ImageSetEntry &, int) { return 10; });
        ImagesetEntries three = imagesetEntries({{100, 100}, {100, 100}, {100, 100}});
        QVERIFY(captioned.pass(three.order(), sizes));
        QCOMPARE(QPoint(three.entries[2].left, three.entries[2].top), QPoint(0, 115));
        QCOMPARE(three.entries[2].captionHeight, 10);

        // A picture wider than the page never fits; an empty set always does.
        ImagesetEntries wide = imagesetEntries({{350, 20}});
        sizes.maximalWidth = 400;
        QVERIFY(!plain.pass(wide.order(), sizes));
        QVERIFY(plain.pass({}, sizes));
    }

    // The first cell: the largest that fits, grown pixel by pixel, with the
    // spacing of the first search fixed in the second.
    void initialSearch_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QList<QSize>>("naturals");
        QTest::addColumn<QList<int>>("expected"); // requested w, h, maximal w, h, spacing hor, vert
        QTest::newRow("width first") << QSize(300, 200) << QList<QSize>{{1000, 1000}}
                                     << QList<int>{200, 200, 400, 400, 7, 7};
        QTest::newRow("height first") << QSize(300, 200) << QList<QSize>{{500, 1000}}
                                      << QList<int>{100, 200, 200, 400, 4, 7};
        QTest::newRow("fits at any size") << QSize(800, 600) << QList<QSize>{{10, 10}, {8, 6}}
                                          << QList<int>{10, 10, 10, 10, 1, 1};
        QTest::newRow("never fits") << QSize(0, 0) << QList<QSize>{{10, 10}} << QList<int>{1, 1, 1, 1, 1, 1};
    }

    void initialSearch()
    {
        QFETCH(QSize, page);
        QFETCH(QList<QSize>, naturals);
        QFETCH(QList<int>, expected);
        ImagesetEntries set = imagesetEntries(naturals);
        const ImageSetLayout layout(page.width(), page.height(), nullptr);
        const ImageSetSizes sizes = layout.initialSizes(set.order());
        QCOMPARE((QList<int>{sizes.requestedWidth, sizes.requestedHeight, sizes.maximalWidth, sizes.maximalHeight,
                             sizes.spaceHor, sizes.spaceVert}),
                 expected);
    }

    // The count in its three forms; files that do not load are counted in one
    // message and left out; with none loaded the form's values stay and OK is
    // offered (an empty set fits).
    void countAndFailures()
    {
        openDocument();
        QStringList five;
        for (int i = 0; i < 5; ++i)
            five << imagesetPicture(pictures, QStringLiteral("p%1.png").arg(i), 40, 30);
        const QString broken = pictures + QStringLiteral("/rozbity.png");
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("no picture");
        }
        const QList<QPair<QStringList, QString>> cases{{five.mid(0, 1), QStringLiteral("1 obrázek")},
                                                        {five.mid(0, 3), QStringLiteral("3 obrázky")},
                                                        {five, QStringLiteral("5 obrázků")}};
        for (const auto &c : cases) {
            InsImgSet dialog(window.get(), imagesetOpened(c.first));
            QCOMPARE(imagesetChild<QLabel>(&dialog, "labelObrCnt")->text(), c.second);
        }
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        InsImgSet none(window.get(), imagesetOpened({broken, broken}));
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(answer.titles(), QStringList(QStringLiteral("Chyba čtení obrázku")));
        QCOMPARE(answer.texts(), QStringList(QStringLiteral("2 obrázků se nepodařilo načíst.")));
        QCOMPARE(imagesetChild<QLabel>(&none, "labelObrCnt")->text(), QStringLiteral("0 obrázků"));
        QCOMPARE(imagesetChild<QSpinBox>(&none, "spinBoxRidSir")->value(), 100);
        QCOMPARE(imagesetChild<QSpinBox>(&none, "spinBoxMaxVys")->value(), 200);
        QCOMPARE(imagesetChild<QSpinBox>(&none, "spinBoxSpaceHor")->value(), 5);
        QVERIFY(imagesetChild<QPushButton>(&none, "butOK")->isEnabled());
    }

    // The automatic fields: requested and maximal boxes pull each other along,
    // a set that does not fit says so, offers no OK and hides the pictures
    // left over; fast redraw holds only on the automatic tab; F1 asks for the
    // help page.
    void automaticFields()
    {
        openDocument();
        QStringList paths;
        for (int i = 0; i < 4; ++i)
            paths << imagesetPicture(pictures, QStringLiteral("a%1.png").arg(i), 300, 200);
        InsImgSet dialog(window.get(), imagesetOpened(paths));
        // The search found a set that fits on the 800 x 600 page.
        QVERIFY(imagesetChild<QPushButton>(&dialog, "butOK")->isEnabled());
        QVERIFY(imagesetChild<QLabel>(&dialog, "labelNevejdeSe")->text().isEmpty());
        for (InsImgSetPic *picture : dialog.layoutOrder())
            QVERIFY(picture->isPlaced() && picture->isVisible());

        auto *ridSir = imagesetChild<QSpinBox>(&dialog, "spinBoxRidSir");
        auto *maxSir = imagesetChild<QSpinBox>(&dialog, "spinBoxMaxSir");
        auto *ridVys = imagesetChild<QSpinBox>(&dialog, "spinBoxRidVys");
        auto *maxVys = imagesetChild<QSpinBox>(&dialog, "spinBoxMaxVys");
        maxSir->setValue(150);
        ridSir->setValue(400);
        QCOMPARE(maxSir->value(), 400);
        maxSir->setValue(120);
        QCOMPARE(ridSir->value(), 120);
        maxVys->setValue(150);
        ridVys->setValue(250);
        QCOMPARE(maxVys->value(), 250);
        maxVys->setValue(90);
        QCOMPARE(ridVys->value(), 90);

        // Natural size for every picture: two in a row, so the third row
        // starts below the page.
        ridSir->setValue(9999);
        ridVys->setValue(9999);
        imagesetChild<QSpinBox>(&dialog, "spinBoxSpaceVert")->setValue(300);
        QCOMPARE(imagesetChild<QLabel>(&dialog, "labelNevejdeSe")->text(), QStringLiteral("NEVEJDE SE"));
        QVERIFY(!imagesetChild<QPushButton>(&dialog, "butOK")->isEnabled());
        QVERIFY(dialog.layoutOrder().at(0)->isVisible());
        QVERIFY(dialog.layoutOrder().at(1)->isVisible());
        QVERIFY(!dialog.layoutOrder().at(2)->isVisible());
        QVERIFY(!dialog.layoutOrder().at(3)->isVisible());

        auto *fast = imagesetChild<QCheckBox>(&dialog, "fast");
        fast->setChecked(true);
        QVERIFY(dialog.isFastRedraw());
        imagesetChild<QTabWidget>(&dialog, "tabWidget")->setCurrentIndex(1);
        QVERIFY(!dialog.isFastRedraw());
        // In the manual tab everything can be placed: OK is offered.
        QVERIFY(imagesetChild<QPushButton>(&dialog, "butOK")->isEnabled());
        QVERIFY(dialog.layoutOrder().at(3)->isVisible());

        QStringList asked;
        zt::setHelpPageHandler([&asked](const QString &page) { asked << page; });
        QTest::keyClick(&dialog, Qt::Key_F1);
        zt::setHelpPageHandler(nullptr);
        QCOMPARE(asked, QStringList(QStringLiteral("pages/insimg.html#imgset")));
    }

    // The manual tab: the fields follow the selected picture as it is moved
    // and resized by a handle; a typed width of 0 becomes 1 with the height in
    // proportion; back on the automatic tab the reading order is the hand-made
    // one. A click on the disabled caption field selects the first picture.
    void manualEditing()
    {
        openDocument();
        const QStringList paths{imagesetPicture(pictures, QStringLiteral("m0.png"), 200, 100),
                                imagesetPicture(pictures, QStringLiteral("m1.png"), 200, 100),
                                imagesetPicture(pictures, QStringLiteral("m2.png"), 200, 100)};
        InsImgSet dialog(window.get(), imagesetOpened(paths));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *legend = imagesetChild<QLineEdit>(&dialog, "legend");
        QVERIFY(!legend->isEnabled());
        QTest::mouseClick(legend, Qt::LeftButton);
        QCOMPARE(dialog.selectedPicture(), dialog.layoutOrder().first());
        QVERIFY(legend->isEnabled());

        imagesetChild<QTabWidget>(&dialog, "tabWidget")->setCurrentIndex(1);
        InsImgSetPic *first = dialog.selectedPicture();
        QVERIFY(dialog.selectionFrame());
        QVERIFY(first->flags() & QGraphicsItem::ItemIsMovable);
        auto *posX = imagesetChild<QSpinBox>(&dialog, "spinBoxPosX");
        auto *posY = imagesetChild<QSpinBox>(&dialog, "spinBoxPosY");
        auto *width = imagesetChild<QSpinBox>(&dialog, "spinBoxWidth");
        auto *height = imagesetChild<QSpinBox>(&dialog, "spinBoxHeight");
        QVERIFY(posX->isEnabled());

        // Dragged: the place is read back rounded.
        first->setPos(500.4, 300.6);
        QCOMPARE(posX->value(), 500);
        QCOMPARE(posY->value(), 301);
        QCOMPARE(QPoint(first->left, first->top), QPoint(500, 301));

        width->setValue(0);
        QCOMPARE(width->value(), 1);
        QCOMPARE(height->value(), 1);
        width->setValue(120);
        QCOMPARE(height->value(), 60);
        QCOMPARE(first->pixmap().size(), QSize(120, 60));
        height->setValue(30);
        QCOMPARE(width->value(), 60);

        // The bottom-right handle dragged to the right on the preview, even
        // with Shift held: the picture keeps its proportions, the fields
        // follow, and the release takes the size into the picture.
        zt::ResizeHandleSet *handles = dialog.selectionFrame()->resizeHandles();
        QVERIFY(handles);
        zt::Rack *corner = nullptr;
        for (zt::Rack *rack : handles->handles())
            if (rack->number() == 4)
                corner = rack;
        QVERIFY(corner);
        QGraphicsView *view = imagesetChild<QGraphicsView>(&dialog, "graphicsView");
        dialog.scaleGV();
        const QPointF grip = corner->sceneBoundingRect().center();
        const QPoint from = view->mapFromScene(grip);
        const QPoint to = view->mapFromScene(grip + QPointF(60, 0));
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QVERIFY2(width->value() > 60, qPrintable(QString::number(width->value())));
        QVERIFY2(std::abs(width->value() - 2 * height->value()) <= 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(width->value()).arg(height->value())));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, to);
        QVERIFY(first->transform().isIdentity());
        QCOMPARE(first->pixmap().size(), QSize(width->value(), height->value()));
        QCOMPARE(first->width, width->value());

        // Put the first picture last in reading order, the third first.
        first->setPos(0, 500);
        dialog.layoutOrder().at(2)->setPos(0, 0);
        dialog.layoutOrder().at(1)->setPos(300, 0);
        InsImgSetPic *second = dialog.layoutOrder().at(1);
        InsImgSetPic *third = dialog.layoutOrder().at(2);
        imagesetChild<QTabWidget>(&dialog, "tabWidget")->setCurrentIndex(0);
        QVERIFY(!dialog.selectionFrame());
        QVERIFY(!(first->flags() & QGraphicsItem::ItemIsMovable));
        QCOMPARE(dialog.layoutOrder(), (QList<InsImgSetPic *>{third, second, first}));
        QCOMPARE(QPoint(third->left, third->top), QPoint(0, 0));
        QVERIFY(second->left > third->left);
    }

    // Captions in the chosen font with its styles; a family holding quotes
    // and a backslash is only a name.
    void captionFont()
    {
        openDocument();
        InsImgSet dialog(window.get(), imagesetOpened({imagesetPicture(pictures, QStringLiteral("c.png"), 200, 100)}));
        InsImgSetPic *picture = dialog.layoutOrder().first();
        picture->setSelected(true);
        auto *legend = imagesetChild<QLineEdit>(&dialog, "legend");
        QTest::keyClicks(legend, QStringLiteral("Jaro <b>"));
        QCOMPARE(picture->caption, QStringLiteral("Jaro <b>"));
        QVERIFY(picture->captionView()->isVisible());
        QString html = picture->captionHtml();
        QVERIFY2(html.contains(QStringLiteral("Arial")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("Jaro &lt;b&gt;")), qPrintable(html));
        QVERIFY(picture->captionHeight > 0);

        QFont styled(QStringLiteral("DejaVu Serif"), 20);
        styled.setBold(true);
        styled.setItalic(true);
        styled.setUnderline(true);
        styled.setStrikeOut(true);
        dialog.setCaptionFont(styled);
        html = picture->captionHtml().toLower();
        QVERIFY2(html.contains(QStringLiteral("dejavu serif")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<b>")) || html.contains(QStringLiteral("bold")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<i>")) || html.contains(QStringLiteral("italic")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<u>")) || html.contains(QStringLiteral("underline")),
                 qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<strike>")) || html.contains(QStringLiteral("line-through")),
                 qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("20pt")) || html.contains(QStringLiteral("font-size")),
                 qPrintable(html));

        QFont hostile(QStringLiteral("Ar\"ial');window.ztCaption=1;('\\"));
        dialog.setCaptionFont(hostile);
        QVERIFY(picture->captionFrame()->evaluateJavaScript(QStringLiteral("typeof window.ztCaption")).toString()
                == QLatin1String("undefined"));
        QVERIFY(picture->captionHtml().contains(QStringLiteral("Jaro")));
    }

    // The command: its warning first (Cancel ends it), the file choice in
    // the image folder (which follows the choice), the dialog, and on OK one
    // image row per picture and a caption row right under a captioned one,
    // grouped with it; the larger picture is stored scaled to the page with
    // its full-size file kept.
    void commandStoresTheSet()
    {
        openDocument();
        const QString small = imagesetPicture(pictures, QStringLiteral("maly.png"), 120, 80);
        const QString large = imagesetPicture(pictures, QStringLiteral("velky.png"), 1600, 1200, Qt::red);
        const QString other = TestEnv::freshDir(QStringLiteral("jinde"));
        zt::lastImageFolder() = other;
        // The media tab is open, for all pictures, and lists nothing yet.
        zt::PreviewDock::showMedia(window.get());
        zt::MediaPreview *media = zt::PreviewDock::instance()->mediaPreview();
        QVERIFY(media);
        media->findChild<QCheckBox *>(QStringLiteral("cbJustUnderSymb"))->setChecked(false);
        zt::PreviewDock::refreshMedia(false);
        QVERIFY(media->items().isEmpty());

        {
            ModalAnswerer cancel(zt::test::clickButton(QMessageBox::Cancel));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsImgSet_triggered"));
            QCOMPARE(cancel.titles(), QStringList(QStringLiteral("Vložení obrázků s popisky")));
            QCOMPARE(cancel.answered(), 1);
        }
        QCOMPARE(zt::test::currentItemCount(QStringLiteral("1")), 0);

        QString startFolder;
        QStringList seen;
        QString caption;
        bool setDone = false;
        ModalAnswerer answers([&](QWidget *modal) {
            seen << modal->windowTitle();
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                startFolder = files->directory().absolutePath();
                files->setDirectory(pictures);
                files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                    ->setText(QStringLiteral("\"maly.png\" \"velky.png\""));
                QMetaObject::invokeMethod(files, "accept");
                return;
            }
            if (auto *set = qobject_cast<InsImgSet *>(modal)) {
                // Active again once a progress window of the copies closed.
                if (setDone)
                    return;
                setDone = true;
                set->layoutOrder().first()->setSelected(true);
                auto *legend = set->findChild<QLineEdit *>(QStringLiteral("legend"));
                QTest::keyClicks(legend, QStringLiteral("Maly obrazek"));
                // The first cell filled the page; the caption needs room.
                set->findChild<QSpinBox *>(QStringLiteral("spinBoxRidSir"))->setValue(200);
                set->findChild<QSpinBox *>(QStringLiteral("spinBoxRidVys"))->setValue(150);
                caption = set->layoutOrder().first()->captionHtml();
                // Queued: the messages of the store come from a dialog of their own.
                QMetaObject::invokeMethod(set->findChild<QPushButton *>(QStringLiteral("butOK")), "click",
                                          Qt::QueuedConnection);
                return;
            }
            if (qobject_cast<QMessageBox *>(modal))
                zt::test::clickButton(QMessageBox::Ok)(modal);
        });
        answers.setRepeat(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsImgSet_triggered"));
        QCOMPARE(seen.mid(0, 3), (QStringList{QStringLiteral("Vložení obrázků s popisky"), QStringLiteral("Zvol obrázky"),
                                    QStringLiteral("Sbírka s popisky")}));
        QCOMPARE(startFolder, QDir(other).absolutePath());
        QCOMPARE(zt::lastImageFolder(), QDir(pictures).absolutePath());

        const QList<QVariantMap> images = zt::test::currentItemRows(QStringLiteral("type = 'image' order by id"));
        QCOMPARE(images.size(), 2);
        const QList<QVariantMap> texts = zt::test::currentItemRows(QStringLiteral("type = 'text'"));
        QCOMPARE(texts.size(), 1);
        const QVariantMap smallRow = images.at(0);
        const QVariantMap largeRow = images.at(1);
        QCOMPARE(smallRow.value(QStringLiteral("src")).toString(), QStringLiteral("images/user_images/maly.png"));
        QVERIFY(smallRow.value(QStringLiteral("highres_img")).toString().isEmpty());
        QVERIFY2(largeRow.value(QStringLiteral("src")).toString().startsWith(QStringLiteral("images/user_images/velky_")),
                 qPrintable(largeRow.value(QStringLiteral("src")).toString()));
        QCOMPARE(largeRow.value(QStringLiteral("highres_img")).toString(),
                 QStringLiteral("images/user_images/velky.png"));
        QVERIFY(largeRow.value(QStringLiteral("group_id")).toInt() <= 0);

        const QVariantMap text = texts.first();
        QCOMPARE(text.value(QStringLiteral("left")).toInt(), smallRow.value(QStringLiteral("left")).toInt());
        QCOMPARE(text.value(QStringLiteral("top")).toInt(),
                 smallRow.value(QStringLiteral("top")).toInt() + smallRow.value(QStringLiteral("height")).toInt());
        QCOMPARE(text.value(QStringLiteral("width")).toInt(), smallRow.value(QStringLiteral("width")).toInt());
        // As tall as the caption's room, not as the picture.
        const int captionHeight = text.value(QStringLiteral("height")).toInt();
        QVERIFY2(captionHeight > 0 && captionHeight < 40, qPrintable(QString::number(captionHeight)));
        QCOMPARE(text.value(QStringLiteral("src")).toString(), caption);
        const int group = text.value(QStringLiteral("group_id")).toInt();
        QVERIFY(group > 0);
        QCOMPARE(smallRow.value(QStringLiteral("group_id")).toInt(), group);
        QSqlQuery q(zt::currentDocument()->connection());
        QVERIFY(q.exec(QStringLiteral("select layer from item_groups where id = %1").arg(group)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 112);
        // The page shows the new items, and the media tab lists the pictures.
        QCOMPARE(zt::test::sceneFileItems(window.get()).size(), 3);
        QStringList listed;
        for (const zt::MediaPreviewData *entry : media->items())
            listed << entry->src;
        listed.sort();
        QCOMPARE(listed, (QStringList{smallRow.value(QStringLiteral("src")).toString(),
                                      largeRow.value(QStringLiteral("src")).toString()}));
        zt::PreviewDock::deleteInstance();
    }

    // Refusals before the dialog: a file that is no picture, a picture above
    // the size limit; nothing is stored. A caption row the store refuses is
    // reported and its picture stays alone.
    void refusals()
    {
        openDocument();
        const QString notPicture = pictures + QStringLiteral("/text.png");
        {
            QFile file(notPicture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("plain text");
        }
        const QString huge = imagesetPicture(pictures, QStringLiteral("obri.png"), 6401, 2);
        const QString fine = imagesetPicture(pictures, QStringLiteral("dobry.png"), 50, 50);
        const QList<QPair<QString, QString>> cases{{notPicture, QStringLiteral("Neplatný obrázek")},
                                                    {huge, QStringLiteral("Příliš velký obrázek")}};
        for (const auto &c : cases) {
            QStringList titles;
            ModalAnswerer answers([&](QWidget *modal) {
                titles << modal->windowTitle();
                if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                    files->setDirectory(pictures);
                    files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                        ->setText(QStringLiteral("\"%1\" \"%2\"").arg(QFileInfo(fine).fileName(),
                                                                      QFileInfo(c.first).fileName()));
                    QMetaObject::invokeMethod(files, "accept");
                    return;
                }
                zt::test::clickButton(QMessageBox::Ok)(modal);
            });
            answers.setRepeat(true);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsImgSet_triggered"));
            QCOMPARE(titles.last(), c.second);
            QVERIFY(!titles.contains(QStringLiteral("Sbírka s popisky")));
            QCOMPARE(zt::test::currentItemCount(QStringLiteral("1")), 0);
        }

        QSqlQuery q(zt::currentDocument()->connection());
        QVERIFY(q.exec(QStringLiteral("create trigger imageset_no_text before insert on items when new.type = 'text' "
                                      "begin select raise(abort, 'no text'); end")));
        QStringList messages;
        bool setDone = false;
        ModalAnswerer answers([&](QWidget *modal) {
            if (auto *set = qobject_cast<InsImgSet *>(modal)) {
                if (setDone)
                    return;
                setDone = true;
                set->layoutOrder().first()->setSelected(true);
                QTest::keyClicks(set->findChild<QLineEdit *>(QStringLiteral("legend")), QStringLiteral("Popis"));
                set->findChild<QSpinBox *>(QStringLiteral("spinBoxRidVys"))->setValue(20);
                // Queued: the messages of the store come from a dialog of their own.
                QMetaObject::invokeMethod(set->findChild<QPushButton *>(QStringLiteral("butOK")), "click",
                                          Qt::QueuedConnection);
                return;
            }
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                zt::test::chooseFile(files, fine);
                return;
            }
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                messages << box->windowTitle() + QLatin1Char('|') + box->text();
                zt::test::clickButton(QMessageBox::Ok)(modal);
            }
        });
        answers.setRepeat(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsImgSet_triggered"));
        QCOMPARE(zt::test::currentItemCount(QStringLiteral("type = 'image'")), 1);
        QCOMPARE(zt::test::currentItemCount(QStringLiteral("type = 'text'")), 0);
        QCOMPARE(zt::test::currentItemCount(QStringLiteral("group_id > 0")), 0);
        const QStringList reported = messages.filter(QStringLiteral("nepodařilo uložit"));
        QCOMPARE(reported.size(), 1);
    }
};

ZT_TEST_MAIN(TestImageSet)
#include "tst_imageset.moc"

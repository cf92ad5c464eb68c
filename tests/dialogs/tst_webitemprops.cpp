// "Vlastnosti..." of web items: the old FLV page refused, the player page's
// size, source and poster written into the page, the web options written into
// the region and shown, and another user's item left alone.

#include "../scene/scenefixture.h"

#include "common/paths/documentpaths.h"
#include "support/testenv.h"
#include "dialogs/itemprop.h"
#include "dialogs/itempropertyeditors.h"
#include "scene/itemdialogs.h"
#include "scene/items/media/webitem.h"
#include "scene/items/text/svgtextitem.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QWebFrame>
#include <QWebPage>
#include <functional>

using namespace zt;
using scenefixture::Page;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

const char webpropsJarisPage[] =
    "<html><body><object width=\"384\" height=\"284\"><param name=\"flashvars\" "
    "value=\"source=clip.flv&type=video&autostart=false\"/><embed width=\"384\" height=\"284\" /></object>"
    "</body></html>";

struct PropsPage : Page {
    QString media;
    explicit PropsPage(const QString &name) : Page(name)
    {
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media + QStringLiteral("/swf/v"));
        setCurrentDocumentDir(media, 0);
        installItemDialogs();
    }
    ~PropsPage()
    {
        setItemDialogs(nullptr);
        setCurrentDocumentDir(QString(), 0);
    }
    void write(const QString &relative, const QByteArray &bytes) const
    {
        QFile f(media + QLatin1Char('/') + relative);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString &relative) const
    {
        QFile f(media + QLatin1Char('/') + relative);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A web item of a new row (built directly: the page factory shows old
    // player pages as videos).
    std::unique_ptr<WebItem> item(const QVariantMap &columns)
    {
        QVariantMap all = columns;
        all.insert(QStringLiteral("type"), QStringLiteral("web"));
        const int id = scenefixture::insertRow(pageId, all);
        auto *made = new WebItem(nullptr, view.get(), ScrivoFile::selectItemsById(id), false, false, 0, false);
        scene->addItem(made);
        return std::unique_ptr<WebItem>(made);
    }
};

// Whether the content row offers its two scroll-bar check boxes.
bool webpropsScrollBarBoxesShown(ItemProp *d)
{
    auto *horizontal = d->findChild<QCheckBox *>(QStringLiteral("cbHorizontalScrollBar"));
    auto *vertical = d->findChild<QCheckBox *>(QStringLiteral("cbVerticalScrollBar"));
    return horizontal && vertical && horizontal->isVisibleTo(d) && vertical->isVisibleTo(d);
}

// Runs the editing with the dialog answered by fill (then OK); the titles and
// texts of the other dialogs, which are accepted.
QStringList propsRun(const std::function<void()> &open, const std::function<void(ItemProp *)> &fill,
                     bool *opened = nullptr)
{
    bool seen = false;
    QStringList others;
    ModalAnswerer answer([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<ItemProp *>(modal)) {
            seen = true;
            fill(dialog);
            dialog->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
            return;
        }
        others << modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            others << box->text();
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->accept();
    });
    answer.setRepeat(true);
    open();
    if (opened)
        *opened = seen;
    return others;
}

} // namespace

class TestWebItemProps : public QObject {
    Q_OBJECT

private slots:
    void oldFlvPageRefused()
    {
        PropsPage page(QStringLiteral("webprops-flv"));
        page.write(QStringLiteral("swf/v/flvplay.html"), "<p>x</p>");
        auto item = page.item({{"src", "swf/v/flvplay.html"}, {"width", 100}, {"height", 100}});
        bool opened = true;
        const QStringList others = propsRun([&] { item->editProp(); }, [](ItemProp *) {}, &opened);
        QVERIFY(!opened);
        QCOMPARE(others, (QStringList{QStringLiteral("Nepodporováno"),
                                      QStringLiteral("Editace vlastností starého typu flv videa\nnení povolena.")}));
    }

    // The Jaris page offers its source and a poster; the new poster goes in
    // before the closing quote, the size into the attributes, the row follows.
    void playerPageRewritten()
    {
        PropsPage page(QStringLiteral("webprops-jaris"));
        page.write(QStringLiteral("swf/v/JarisFLVPlayer.html"), webpropsJarisPage);
        page.write(QStringLiteral("swf/v/titulek.png"), "png");
        auto item = page.item({{"src", "swf/v/JarisFLVPlayer.html"}, {"width", 400}, {"height", 300}});
        QString shownSource;
        bool posterShown = false;
        propsRun([&] { item->editProp(); },
                 [&](ItemProp *d) {
                     shownSource = d->getSrc();
                     posterShown = d->form()->poster->isVisibleTo(d);
                     d->form()->cbResizeProp->setChecked(false);
                     d->form()->width->setValue(216);
                     d->form()->height->setValue(116);
                     d->setPoster(QStringLiteral("titulek.png"));
                 });
        QCOMPARE(shownSource, QStringLiteral("clip.flv"));
        QVERIFY(posterShown);
        const QByteArray written = page.read(QStringLiteral("swf/v/JarisFLVPlayer.html"));
        QVERIFY2(written.contains("value=\"source=clip.flv&type=video&autostart=false&poster=titulek.png\"/>"),
                 written.constData());
        QCOMPARE(written.count("width=\"200\""), 2);
        QCOMPARE(written.count("height=\"100\""), 2);
        const FileItem stored = ScrivoFile::selectItemsById(item->id);
        QCOMPARE(stored.width, 216);
        QCOMPARE(stored.height, 116);
        QCOMPARE(item->size(), QSizeF(216, 116));
        QTRY_VERIFY(item->page()->mainFrame()->toHtml().contains(QLatin1String("poster=titulek.png")));
    }

    // In home-folder mode a page of the title's folder is not changed there:
    // its folder goes into a new exercise folder of the home copy, where the
    // page is rewritten, and the row names it. A poster larger than the size
    // limit goes in as a scaled copy.
    void pageMovedIntoTheHomeCopy()
    {
        PropsPage page(QStringLiteral("webprops-home"));
        initHomeAndCacheFolders();
        setCurrentDocumentDir(page.media, 1);
        const QString homeBase = mediaBaseDir(true);
        QDir(homeBase).removeRecursively();
        page.write(QStringLiteral("swf/v/JarisFLVPlayer.html"), webpropsJarisPage);
        page.write(QStringLiteral("swf/v/clip.flv"), "FLV");
        const QString poster = TestEnv::freshDir(QStringLiteral("posters")) + QStringLiteral("/velky.png");
        QImage big(2000, 1000, QImage::Format_RGB32);
        big.fill(Qt::blue);
        QVERIFY(big.save(poster));
        auto item = page.item({{"src", "swf/v/JarisFLVPlayer.html"}, {"width", 400}, {"height", 300}});
        QVERIFY(!item->isHomeMedia());
        propsRun([&] { item->editProp(); },
                 [&](ItemProp *d) {
                     d->form()->cbResizeProp->setChecked(false);
                     d->form()->width->setValue(216);
                     d->setPoster(poster);
                 });
        QCOMPARE(page.read(QStringLiteral("swf/v/JarisFLVPlayer.html")), QByteArray(webpropsJarisPage));
        const FileItem stored = ScrivoFile::selectItemsById(item->id);
        QCOMPARE(stored.src, QStringLiteral("swf/user_swf/exc0001/JarisFLVPlayer.html"));
        QVERIFY(stored.home);
        QVERIFY(item->isHomeMedia());
        QCOMPARE(item->src, stored.src);
        const QString moved = homeBase + QStringLiteral("swf/user_swf/exc0001/");
        QCOMPARE(item->pageFolder().absolutePath() + QLatin1Char('/'), moved);
        QVERIFY(QFileInfo::exists(moved + QStringLiteral("clip.flv")));
        QFile written(moved + QStringLiteral("JarisFLVPlayer.html"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY2(bytes.contains("width=\"200\""), bytes.constData());
        const int at = bytes.indexOf("&poster=");
        QVERIFY2(at > 0, bytes.constData());
        const QByteArray name = bytes.mid(at + 8, bytes.indexOf('"', at) - at - 8);
        const QImage copy(moved + QString::fromUtf8(QByteArray::fromPercentEncoding(name)));
        QCOMPARE(copy.size(), QSize(1600, 800));
        setCurrentDocumentDir(page.media, 0);
    }

    // Changed web options go into the region (other tokens kept) and the page
    // is shown from the new offset with its bars hidden.
    void webOptionsWritten()
    {
        PropsPage page(QStringLiteral("webprops-options"));
        page.write(QStringLiteral("a.html"), "<body style=\"margin:0\"><div style=\"width:3000px;height:3000px\">x</div>");
        auto item = page.item({{"src", "a.html"}, {"width", 200}, {"height", 100}, {"region", "keep|hsbOff"}});
        bool barsOffered = false;
        propsRun([&] { item->editProp(); }, [&](ItemProp *d) {
            barsOffered = webpropsScrollBarBoxesShown(d);
            int x = -1, y = -1;
            bool h = false, v = true;
            d->content(&x, &y, &h, &v);
            QCOMPARE(x, 0);
            QVERIFY(h);
            QVERIFY(!v);
            // An offset hides both bars.
            d->setContent(30, 40, true, false);
        });
        QVERIFY(barsOffered);
        QCOMPARE(ScrivoFile::selectItemsById(item->id).region, QStringLiteral("hsbOff|vsbOff|x=30|y=40|keep"));
        QCOMPARE(item->webOptions().x, 30);
        QTRY_COMPARE(item->page()->mainFrame()->scrollPosition(), QPoint(30, 40));
    }

    // A glyph-text item: a new width scales its glyphs and writes the zoom
    // text that keeps that scale; a new offset moves its window onto the page.
    void glyphTextRescaled()
    {
        PropsPage page(QStringLiteral("webprops-glyphs"));
        const int id = scenefixture::insertRow(page.pageId, {{"type", "web"}, {"src", "g.html"}, {"width", 100},
                                                             {"height", 50}, {"zoom", "1:1&x"}, {"layer", 70}});
        const QByteArray data = "SVG TEXT\n0 0 10 10 0041\n\n5 5 0\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                "width=\"11px\" height=\"11px\" viewBox=\"0 0 11 11\" version=\"1.2\">\n"
                                "<g><path id=\"i0\" d=\"M0 0 L10 0 L10 10 L0 10 Z\"/></g>\n</svg>";
        auto *item = new SvgTextItem(page.view.get(), ScrivoFile::selectItemsById(id), data, 0);
        page.scene->addItem(item);
        bool barsOffered = true;
        propsRun([&] { item->editProp(); }, [&](ItemProp *d) {
            // Glyph text has no scroll bars to switch: only the offset shows.
            barsOffered = webpropsScrollBarBoxesShown(d);
            d->form()->cbResizeProp->setChecked(false);
            d->form()->width->setValue(200);
            d->setContent(3, 0, false, false);
        });
        QVERIFY(!barsOffered);
        const FileItem stored = ScrivoFile::selectItemsById(id);
        QCOMPARE(stored.width, 200);
        QCOMPARE(stored.zoom, QStringLiteral("2:1&x"));
        QCOMPARE(item->width, 200);
        QCOMPARE(item->glyphScale(), 2.0);
        QVERIFY(stored.region.contains(QStringLiteral("x=3")));
        // The glyph at page x 5 now stands at 2 x (5 - 3) on the item.
        QImage image(200, 50, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        item->paintText(painter, image.rect());
        painter.end();
        QCOMPARE(image.pixelColor(6, 12), QColor(Qt::black));
        QCOMPARE(image.pixelColor(2, 12), QColor(Qt::white));
    }

    // Another user's item: the owner rule refuses the writes and the page
    // file stays; the item on the page takes the new size.
    void foreignItemChangesOnlyOnThePage()
    {
        PropsPage page(QStringLiteral("webprops-foreign"));
        page.write(QStringLiteral("swf/v/JarisFLVPlayer.html"), webpropsJarisPage);
        auto item = page.item({{"src", "swf/v/JarisFLVPlayer.html"}, {"width", 400}, {"height", 300},
                               {"created_by", "other"}});
        propsRun([&] { item->editProp(); }, [](ItemProp *d) {
            d->form()->cbResizeProp->setChecked(false);
            d->form()->width->setValue(216);
            d->setPoster(QStringLiteral("x.png"));
        });
        QCOMPARE(page.read(QStringLiteral("swf/v/JarisFLVPlayer.html")), QByteArray(webpropsJarisPage));
        QCOMPARE(ScrivoFile::selectItemsById(item->id).width, 400);
        QCOMPARE(item->size(), QSizeF(216, 300));
    }
};

ZT_TEST_MAIN(TestWebItemProps)
#include "tst_webitemprops.moc"

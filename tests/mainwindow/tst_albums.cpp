// Photo albums: the album index that orders members and their captions, the
// members' pictures and row heights, and "Vložit do stránky" (the dialog, the
// copies of items and the album icons it puts on a page).

#include "config/prefs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mediafixture.h"
#include "mainwindow/previews/albums/previewdata.h"
#include "mainwindow/previews/insertintopage.h"
#include "mainwindow/previews/slideshow/instance.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"
#include "support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>

using zt::AlbumPreviewData;
using zt::MainWindow;
using zt::test::TestEnv;

namespace {

std::unique_ptr<AlbumPreviewData> member(const QString &type, const QString &name, const QString &src = QString())
{
    auto data = std::make_unique<AlbumPreviewData>(1, false, src, QString(), type, QString());
    data->name = name;
    return data;
}

zt::GraphicsFileItem *sceneItem(MainWindow *window, int id)
{
    for (QGraphicsItem *item : window->pageScene()->items())
        if (auto *pageItem = dynamic_cast<zt::GraphicsFileItem *>(item))
            if (pageItem->id == id)
                return pageItem;
    return nullptr;
}

} // namespace

class TestAlbums : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    void openFixture(const QString &folder, int ord = 1)
    {
        QString path = mediafixture::build(folder);
        QVERIFY(window->openFile(path, nullptr, ord, 1));
    }

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
        window = std::make_unique<MainWindow>(QString());
        window->resize(1000, 700);
    }

    void cleanup()
    {
        zt::SlideShowInstance::destroy();
        window.reset();
    }

    void membersOrderByIndexKeepingEqualsInPlace()
    {
        std::vector<std::unique_ptr<AlbumPreviewData>> owned;
        QList<AlbumPreviewData *> members;
        for (const char *name : {"Bez", "9#Devět", "10#Deset", "<b>2#</b>Tučné", "Jiný", "5#A", "5#B", "#Prázdný"}) {
            owned.push_back(member(QStringLiteral("image"), QString::fromUtf8(name)));
            members << owned.back().get();
        }
        // A jump's whole name is its index and "#".
        owned.push_back(member(QStringLiteral("jump"), QStringLiteral("3#"), QStringLiteral("2")));
        members << owned.back().get();
        for (int round = 0; round < 2; ++round) {
            zt::sortByAlbumIndex(members);
            QStringList names;
            for (const AlbumPreviewData *m : members)
                names << m->name;
            QCOMPARE(names, (QStringList{QStringLiteral("#Prázdný"), QStringLiteral("10#Deset"),
                                         QStringLiteral("<b>2#</b>Tučné"), QStringLiteral("3#"),
                                         QStringLiteral("5#A"), QStringLiteral("5#B"),
                                         QStringLiteral("9#Devět"), QStringLiteral("Bez"),
                                         QStringLiteral("Jiný")}));
        }
        bool indexed = true;
        zt::albumIndexKey(*member(QStringLiteral("jump"), QStringLiteral("Úvod")), &indexed);
        QVERIFY(!indexed);
    }

    void picturesByTypeAndRowHeights()
    {
        QVERIFY(!member(QStringLiteral("image"), QString())->picture());
        const auto model = member(QStringLiteral("model3d"), QString());
        QVERIFY(model->picture());
        QCOMPARE(model->picture()->size(), QSize(64, 64));
        QCOMPARE(model->picture()->toImage().pixelColor(10, 10), QColor(Qt::white));
        for (const char *type : {"video", "video2", "jump"}) {
            const auto other = member(QString::fromLatin1(type), QString());
            QVERIFY(other->picture() && !other->picture()->isNull());
        }
        auto fetched = member(QStringLiteral("image"), QString());
        fetched->setPlaceholder();
        QVERIFY(fetched->isPlaceholder());
        QCOMPARE(fetched->picture()->size(), QSize(64, 64));
        fetched->setPicture(QPixmap());
        QVERIFY(!fetched->isPlaceholder());

        QCOMPARE(zt::albumPictureRowHeight(true, QSize(400, 100), 202), 52);
        QCOMPARE(zt::albumPictureRowHeight(true, QSize(300, 300), 402), 226);
        QCOMPARE(zt::albumPictureRowHeight(false, QSize(), 202), 22);
        QCOMPARE(zt::albumPictureRowHeight(false, QSize(), 15), 15);
        QCOMPARE(zt::albumPictureRowHeight(true, QSize(0, 10), 202), 7);
        QCOMPARE(zt::albumPictureRowHeight(true, QSize(50, 40), 202), 42);
        QCOMPARE(zt::AlbumCaptionRowHeight, 39);
    }

    void jumpCaptionsShowTheirPage()
    {
        openFixture(QStringLiteral("jumps"));
        zt::ScrivoFile *document = zt::currentDocument();
        document->setPageName(document->pageIdByOrd(2), QStringLiteral("Příroda"));
        const auto jump = member(QStringLiteral("jump"), QStringLiteral("4#"), QStringLiteral("2"));
        QCOMPARE(jump->jumpPageId(), document->pageIdByOrd(2));
        QCOMPARE(zt::albumEntryLabel(*jump), QStringLiteral("Příroda"));
        QCOMPARE(zt::albumEntryEditText(*jump), QStringLiteral("4#Příroda"));
        const auto picture = member(QStringLiteral("image"), QStringLiteral("12#Most"));
        QCOMPARE(zt::albumEntryLabel(*picture), QStringLiteral("Most"));
        QCOMPARE(zt::albumEntryEditText(*picture), QStringLiteral("12#Most"));
        QCOMPARE(member(QStringLiteral("jump"), QString(), QStringLiteral("x"))->jumpPageId(), -1);
    }

    void theDialogChoosesThePage()
    {
        openFixture(QStringLiteral("dialog"), 2);
        zt::ScrivoFile *document = zt::currentDocument();
        // Hidden pages are not offered.
        document->setPageHidden(document->pageIdByOrd(3), true);
        {
            zt::InsIntoPageDialog dialog(nullptr);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Quorvane - Vložení na stránku"));
            QVERIFY(dialog.currentPageButton()->isChecked());
            QVERIFY(!dialog.pageBox()->isEnabled());
            QCOMPARE(dialog.pageId(), document->pageIdByOrd(2));
            dialog.pageOrdButton()->setChecked(true);
            QVERIFY(dialog.pageBox()->isEnabled());
            QCOMPARE(dialog.pageBox()->count(), 5);
            dialog.pageBox()->setCurrentIndex(3);
            QCOMPARE(dialog.pageId(), document->pageIdByOrd(5));
            dialog.pageBox()->setCurrentIndex(-1);
            QCOMPARE(dialog.pageId(), -1);
            dialog.currentPageButton()->setChecked(true);
            QVERIFY(!dialog.pageBox()->isEnabled());
        }
        // A rejected dialog chooses nothing.
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                static_cast<QDialog *>(modal)->reject();
        });
        QCOMPARE(zt::askInsertionPage(), -2);
    }

    void copiesAreDetachedAndShownOnTheCurrentPage()
    {
        openFixture(QStringLiteral("copies"), 1);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        zt::ScrivoFile *document = zt::currentDocument();
        const int lev = mediafixture::itemId(QStringLiteral("3#Lev"));
        const QPointF centre = window->viewCenterInScene();
        const QList<int> made = zt::insertItemCopies({lev, mediafixture::itemId(QStringLiteral("i2"))},
                                                     document->actPageId());
        QCOMPARE(made.size(), 2);
        for (int id : made) {
            const zt::FileItem row = zt::ScrivoFile::selectItemsById(id);
            QCOMPARE(row.pgId, document->actPageId());
            QVERIFY(row.albumId <= 0);
            QVERIFY(row.groupId <= 0);
            QVERIFY(row.visible);
            QCOMPARE(row.layer, 112);
            QCOMPARE(QPoint(row.left, row.top),
                     QPoint(int(std::round(centre.x() - 50)), int(std::round(centre.y() - 40))));
            QVERIFY(sceneItem(window.get(), id));
        }
        // Into another page: its centre, and nothing on the scene.
        const int sixth = document->pageIdByOrd(6);
        const QList<int> away = zt::insertItemCopies({lev}, sixth);
        QCOMPARE(away.size(), 1);
        const zt::FileItem row = zt::ScrivoFile::selectItemsById(away.first());
        QCOMPARE(QPoint(row.left, row.top), QPoint(350, 260));
        QCOMPARE(row.pgId, sixth);
        QVERIFY(!sceneItem(window.get(), away.first()));
        // While a slide show runs even the current page takes the page centre.
        zt::SlideShowInstance::ensure();
        const QList<int> during = zt::insertItemCopies({lev}, document->actPageId());
        QCOMPARE(during.size(), 1);
        const zt::FileItem centred = zt::ScrivoFile::selectItemsById(during.first());
        QCOMPARE(QPoint(centred.left, centred.top), QPoint(350, 260));
        zt::SlideShowInstance::destroy();
        // No page chosen: nothing, not even on the current page.
        QCOMPARE(zt::insertItemCopies({lev}, -1), QList<int>());
        QCOMPARE(zt::insertAlbumIcons({3}, -1), QList<int>());
    }

    void albumIconsCascadeFromTheCentre()
    {
        openFixture(QStringLiteral("icons"), 1);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        zt::ScrivoFile *document = zt::currentDocument();
        const QPointF centre = window->viewCenterInScene();
        const QList<int> made = zt::insertAlbumIcons({3, 7}, document->actPageId());
        QCOMPARE(made.size(), 2);
        const QPoint first(int(std::round(centre.x() - 16)), int(std::round(centre.y() - 16)));
        for (int k = 0; k < 2; ++k) {
            const zt::FileItem row = zt::ScrivoFile::selectItemsById(made.at(k));
            QCOMPARE(row.type, QStringLiteral("album"));
            QCOMPARE(QRect(row.left, row.top, row.width, row.height), QRect(first + QPoint(5 * k, 5 * k), QSize(32, 32)));
            QCOMPARE(row.layer, 112);
            QCOMPARE(row.albumId, k == 0 ? 3 : 7);
            QVERIFY(sceneItem(window.get(), made.at(k)));
        }
        document->setPageSize(document->pageIdByOrd(4), 1024, 768, 0);
        const QList<int> away = zt::insertAlbumIcons({3}, document->pageIdByOrd(4));
        QCOMPARE(away.size(), 1);
        const zt::FileItem row = zt::ScrivoFile::selectItemsById(away.first());
        QCOMPARE(QPoint(row.left, row.top), QPoint(496, 368));
        QVERIFY(!sceneItem(window.get(), away.first()));
    }
};

QTEST_MAIN(TestAlbums)
#include "tst_albums.moc"

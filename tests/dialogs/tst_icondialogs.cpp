// The property dialogs of the navigation icons and of 3D models: the model's
// metadata sealed under "E" (unchanged metadata keeps the prop byte for byte,
// emptied metadata removes "E", a damaged "E" stays unless a field is typed
// into), the linked-document dialog's proportions, reference point and
// preview result (an icon picture of unknown size keeps the item's own
// proportions), and "Vlastnosti..." of notes, jumps, scripts, links, external
// files and linked documents on a real document, each writing only what
// changed.

#include "../scene/scenefixture.h"

#include "common/parsing/packedtext.h"
#include "common/paths/documentpaths.h"
#include "dialogs/icons/model3dprop.h"
#include "dialogs/icons/ztitemprop.h"
#include "dialogs/itemprop.h"
#include "dialogs/itempropertyeditors.h"
#include "dialogs/widgets/refpoint.h"
#include "document/records/itemprops.h"
#include "scene/items/action/extappitem.h"
#include "scene/items/action/jumpitem.h"
#include "scene/items/action/linkitem.h"
#include "scene/items/action/noteitem.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/action/ztitem.h"
#include "scene/items/itempostprocessing.h"
#include "scene/loading/pageitemfactory.h"
#include "support/recordingscenehost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>

using namespace zt;
using scenefixture::Page;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A page with the item dialogs installed and its rows' undo steps counted.
struct IconPage : Page {
    explicit IconPage(const QString &name) : Page(name)
    {
        setCurrentDocumentDir(QFileInfo(doc->fileName()).absolutePath(), 0);
        installItemDialogs();
    }
    ~IconPage()
    {
        setItemDialogs(nullptr);
        setCurrentDocumentDir(QString(), 0);
    }
    template <typename T> T *item(const QVariantMap &columns)
    {
        const int id = scenefixture::insertRow(pageId, columns);
        auto *made = dynamic_cast<T *>(createSceneItem(scene.get(), ScrivoFile::selectItemsById(id)));
        runPostprocessing();
        return made;
    }
    int undoSteps() { return scenefixture::value(QStringLiteral("select count(*) from undolog")).toInt(); }
    QVariant column(int id, const char *name)
    {
        return scenefixture::value(QStringLiteral("select %1 from items where id = %2").arg(QLatin1String(name)).arg(id));
    }
};

// Runs the editing with the dialog of type D answered by fill, then OK.
template <typename D> bool icondialogsRun(const std::function<void()> &open, const std::function<void(D *)> &fill)
{
    bool seen = false;
    ModalAnswerer answer([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<D *>(modal)) {
            seen = true;
            fill(dialog);
            dialog->template findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
            return;
        }
        // A copy's progress runs to its end by itself.
        if (qobject_cast<QProgressDialog *>(modal))
            return;
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->accept();
    });
    answer.setRepeat(true);
    open();
    return seen;
}

void icondialogsImage(const QString &file, const QSize &size)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(file));
}

} // namespace

class TestIconDialogs : public QObject {
    Q_OBJECT

private slots:
    // Sealed, read back, kept when untouched although sealing again gives
    // another token, removed when emptied (other tokens stay).
    void modelMetadata()
    {
        Model3DProp first;
        first.setMetadata(QStringLiteral("Z:1"));
        first.form()->plainTextEditLicence->setPlainText(QStringLiteral("CC BY 4.0"));
        first.form()->plainTextEditAuthor->setPlainText(QStringLiteral("Jan Novák | \"dílna\""));
        const QString sealed = first.metadataProp();
        // A seal's filler comes from the millisecond clock: every seal from
        // here on is made in a later millisecond and so differs from this one.
        zt::test::waitForNextMillisecond();
        QVERIFY(propHas(sealed, QStringLiteral("E")));
        QCOMPARE(propValue(sealed, QStringLiteral("Z")), QStringLiteral("1"));
        QCOMPARE(Model3DProp::metadataText(sealed),
                 QStringLiteral("Author:\"Jan Novák | \"\"dílna\"\"\"|Licence:CC BY 4.0"));
        // Sealing again gives another token: only keeping the text makes it stable.
        QVERIFY(first.metadataProp() != sealed);

        Model3DProp again;
        again.setMetadata(sealed);
        QCOMPARE(again.form()->plainTextEditAuthor->toPlainText(), QStringLiteral("Jan Novák | \"dílna\""));
        QCOMPARE(again.form()->plainTextEditLicence->toPlainText(), QStringLiteral("CC BY 4.0"));
        QVERIFY(again.form()->plainTextEditComment->toPlainText().isEmpty());
        QCOMPARE(again.metadataProp(), sealed);

        for (QPlainTextEdit *field : again.findChildren<QPlainTextEdit *>())
            field->clear();
        QCOMPARE(again.metadataProp(), QStringLiteral("Z:1"));
    }

    // An "E" that does not unseal reads as empty metadata and stays as it is
    // until a field is typed into.
    void damagedMetadataIsKept()
    {
        const QString damaged = QStringLiteral("E:abcdef|Z:1");
        Model3DProp dialog;
        dialog.setMetadata(damaged);
        for (QPlainTextEdit *field : dialog.findChildren<QPlainTextEdit *>())
            QVERIFY(field->toPlainText().isEmpty());
        QCOMPARE(dialog.metadataProp(), damaged);
        dialog.form()->plainTextEditComment->setPlainText(QStringLiteral("nový"));
        const QString replaced = dialog.metadataProp();
        QVERIFY(replaced != damaged);
        QCOMPARE(Model3DProp::metadataText(replaced), QStringLiteral("Comment:nový"));
    }

    void modelDialogFields()
    {
        Model3DProp dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vlastnosti položky"));
        QVERIFY(!dialog.form()->lineEditId->isVisibleTo(&dialog));
        dialog.setId(42);
        QVERIFY(dialog.form()->lineEditId->isVisibleTo(&dialog));
        QCOMPARE(dialog.form()->lineEditId->text(), QStringLiteral("42"));
        QVERIFY(!dialog.bgColor().isValid());
        QCOMPARE(dialog.form()->butBgColor->styleSheet(), QStringLiteral("background:white"));
        dialog.setBgColor(QColor(10, 20, 30));
        QCOMPARE(dialog.form()->butBgColor->styleSheet(), QStringLiteral("background:#0a141e"));
        QVERIFY(dialog.form()->label_9->isVisibleTo(&dialog));
        QCOMPARE(dialog.form()->verticalLayoutTV->count(), 0);
        dialog.setSource(true, QStringLiteral("images/user_images/a.glb"));
        bool home = false;
        QString path;
        dialog.source(&home, &path);
        QVERIFY(home);
        QCOMPARE(path, QStringLiteral("images/user_images/a.glb"));
    }

    // The icon picture's proportions couple the sides; a missing picture
    // counts as square (the icon the item then shows), also after the box is
    // unticked and ticked again.
    void linkedDocumentDialogSizes()
    {
        Page page(QStringLiteral("ztsizes"));
        const QString media = QFileInfo(page.doc->fileName()).absolutePath();
        setCurrentDocumentDir(media, 0);
        icondialogsImage(media + QStringLiteral("/images/ikona.png"), QSize(200, 100));
        {
            ZTItemProp dialog(5, QString(), QString());
            QCOMPARE(dialog.form()->id->value(), 5);
            QVERIFY(!dialog.form()->cbResizeProp->isVisibleTo(&dialog));
            dialog.setWidth(200);
            dialog.setHeight(100);
            dialog.setPreview(false, QStringLiteral("images/ikona.png"), QString());
            QVERIFY(dialog.form()->cbResizeProp->isChecked());
            QCOMPARE(dialog.form()->prevImg->text(), QStringLiteral("ikona.png"));
            dialog.form()->width->setValue(301);
            QCOMPARE(dialog.height(), 151);
            QString relative = QStringLiteral("x"), absolute = QStringLiteral("x");
            QCOMPARE(dialog.previewResult(&relative, &absolute), 0);
            QCOMPARE(relative, QStringLiteral("x"));
        }
        {
            ZTItemProp dialog(5, QString(), QString());
            dialog.setWidth(100);
            dialog.setHeight(50);
            dialog.setPreview(false, QStringLiteral("images/chybi.png"), QString());
            QVERIFY(dialog.form()->prevImg->text().isEmpty());
            QVERIFY(dialog.form()->cbResizeProp->isVisibleTo(&dialog));
            dialog.form()->width->setValue(200);
            QCOMPARE(dialog.height(), 200);
            dialog.form()->cbResizeProp->setChecked(false);
            dialog.form()->cbResizeProp->setChecked(true);
            dialog.form()->width->setValue(120);
            QCOMPARE(dialog.height(), 120);
        }
        {
            // The bottom right corner stays: X moves by the width's change, and
            // the coupled height moves Y.
            ZTItemProp dialog(5, QString(), QString());
            dialog.setLeft(10);
            dialog.setTop(20);
            dialog.setWidth(100);
            dialog.setHeight(100);
            dialog.setPreview(false, QStringLiteral(":/general/resources/images/jump_zt.png"), QString());
            dialog.refPointSelector()->setPoint(40, 2);
            QCOMPARE(dialog.refPoint(), 8);
            dialog.form()->width->setValue(60);
            QCOMPARE(dialog.left(), 50);
            QCOMPARE(dialog.top(), 20 + (100 - dialog.height()));
            QString relative, absolute;
            QCOMPARE(dialog.previewResult(&relative, &absolute), 0);
            dialog.form()->prevImg->setText(QStringLiteral(":/general/resources/images/note.png"));
            QCOMPARE(dialog.previewResult(&relative, &absolute), 1);
            QCOMPARE(relative, QStringLiteral(":/general/resources/images/note.png"));
            QCOMPARE(absolute, relative);
            dialog.form()->prevImg->clear();
            QCOMPARE(dialog.previewResult(&relative, &absolute), 1);
            QVERIFY(relative.isEmpty() && absolute.isEmpty());
            dialog.form()->prevImg->setText(QStringLiteral("../../venku.png"));
            QCOMPARE(dialog.previewResult(&relative, &absolute), 1);
            QVERIFY(relative.isEmpty());
        }
        setCurrentDocumentDir(QString(), 0);
    }

    // The entry is there and enabled for every kind; a note's dialog left
    // untouched writes nothing, a cleared preview brings the plain symbol.
    void noteAndMenuEntries()
    {
        IconPage page(QStringLiteral("note"));
        auto *note = page.item<NoteItem>({{"type", "note"}, {"src", "<p>a</p>"}, {"width", 32}, {"height", 32},
                                          {"left", 10}, {"top", 10}, {"prev_img", ":/general/resources/images/exc.png"}});
        QVERIFY(note);
        note->addTypeMenuEntries();
        const int before = page.undoSteps();
        QVERIFY(icondialogsRun<ItemProp>([&] { note->editProp(); }, [](ItemProp *) {}));
        QCOMPARE(page.undoSteps(), before);
        QVERIFY(icondialogsRun<ItemProp>([&] { note->editProp(); }, [](ItemProp *d) {
            d->form()->prevImg->clear();
            d->setLeft(40);
        }));
        QCOMPARE(page.column(note->id, "prev_img").toString(), QString());
        QCOMPARE(page.column(note->id, "left").toInt(), 40);
        QCOMPARE(note->prevImg, QString());
    }

    // Clearing the picture of an icon without author (blue symbol) shows the
    // kind's plain symbol at once, not the tinted one.
    void clearedPictureShowsPlainSymbol_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("resource");
        QTest::newRow("note") << "note" << "<p>a</p>" << ":/general/resources/images/note.png";
        QTest::newRow("jump") << "jump" << "1" << ":/general/resources/images/jump.png";
        QTest::newRow("script") << "script" << "var a;" << ":/general/resources/images/script.png";
        QTest::newRow("link") << "link" << "https://example.org/" << ":/general/resources/images/weblink_gray.png";
        QTest::newRow("external file") << "extapp" << "ext/a.ods" << ":/general/resources/images/extapp.png";
    }
    void clearedPictureShowsPlainSymbol()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, resource);
        IconPage page(QStringLiteral("plain"));
        const QImage plain = QPixmap(resource).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!plain.isNull());
        auto *icon = page.item<ActionIconItem>({{"type", type}, {"src", src}, {"created_by", ""},
                                                {"width", plain.width()}, {"height", plain.height()},
                                                {"prev_img", ":/general/resources/images/exc.png"}});
        QVERIFY(icon);
        QVERIFY(icondialogsRun<ItemProp>([&] { icon->editProp(); }, [](ItemProp *d) { d->form()->prevImg->clear(); }));
        QCOMPARE(page.column(icon->id, "prev_img").toString(), QString());
        // The picture is scaled in the background.
        const auto shown = [icon] { return icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32); };
        QTRY_VERIFY2(shown() == plain, "the item does not show the plain symbol");
        QVERIFY(shown() != icon->defaultIcon().toImage().convertToFormat(QImage::Format_ARGB32));
    }

    // The target as chosen; the same target writes nothing.
    void jumpTarget()
    {
        IconPage page(QStringLiteral("jump"));
        auto *jump = page.item<JumpItem>({{"type", "jump"}, {"src", "1"}, {"width", 32}, {"height", 32}});
        QVERIFY(jump);
        const int before = page.undoSteps();
        QVERIFY(icondialogsRun<ItemProp>([&] { jump->editProp(); }, [](ItemProp *d) {
            QVERIFY(d->form()->rbJmpPgOrd->isVisibleTo(d));
            QVERIFY(d->form()->rbJmpPgOrd->isChecked());
        }));
        QCOMPARE(page.undoSteps(), before);
        QVERIFY(icondialogsRun<ItemProp>([&] { jump->editProp(); },
                                         [](ItemProp *d) { d->form()->rbJmpPrevPg->setChecked(true); }));
        QCOMPARE(page.column(jump->id, "src").toString(), QStringLiteral("-1"));
        QCOMPARE(jump->src, QStringLiteral("-1"));
        // By id (the preview dock's way), without the window's page here.
        QVERIFY(icondialogsRun<ItemProp>([&] { JumpItem::editPropertiesById(jump->id); },
                                         [](ItemProp *d) { d->form()->rbJmpHistPg->setChecked(true); }));
        QCOMPARE(page.column(jump->id, "src").toString(), QStringLiteral("-999"));
    }

    // The name (its event) and the snap target the user chose.
    void scriptNameAndSnap()
    {
        IconPage page(QStringLiteral("script"));
        auto *script = page.item<ScriptItem>({{"type", "script"}, {"src", "var a;"}, {"name", "x"}, {"width", 32},
                                              {"height", 32}});
        QVERIFY(script);
        QVERIFY(icondialogsRun<ItemProp>([&] { script->editProp(); }, [](ItemProp *d) {
            QCOMPARE(d->getName(), QStringLiteral("x"));
            d->setName(QStringLiteral("onPageLoad"));
            d->form()->snapMark->setValue(3);
        }));
        QCOMPARE(page.column(script->id, "name").toString(), QStringLiteral("onPageLoad"));
        QCOMPARE(page.column(script->id, "snap_mark").toInt(), 3);
        QCOMPARE(script->name, QStringLiteral("onPageLoad"));
    }

    // Title and description split at the first "#" and joined by it again; an
    // address is kept as typed.
    void linkNameAndAddress()
    {
        IconPage page(QStringLiteral("link"));
        auto *link = page.item<LinkItem>({{"type", "link"}, {"src", "https://example.org/a?b=1"},
                                          {"name", "Titulek"}, {"width", 32}, {"height", 32}});
        QVERIFY(link);
        const int before = page.undoSteps();
        QVERIFY(icondialogsRun<ItemProp>([&] { link->editProp(); }, [](ItemProp *d) {
            QCOMPARE(d->getName(), QStringLiteral("Titulek"));
            QVERIFY(d->getDesc().isEmpty());
            QVERIFY(!d->form()->selSrc->isVisibleTo(d));
        }));
        // A name without "#" is stored with one.
        QCOMPARE(page.column(link->id, "name").toString(), QStringLiteral("Titulek#"));
        QCOMPARE(page.undoSteps(), before + 1);
        QVERIFY(icondialogsRun<ItemProp>([&] { link->editProp(); }, [](ItemProp *d) {
            d->setDesc(QStringLiteral("Popis # s křížkem"));
            d->form()->src->setText(QStringLiteral("https://example.org/jiná stránka"));
        }));
        QCOMPARE(page.column(link->id, "name").toString(), QStringLiteral("Titulek#Popis # s křížkem"));
        QCOMPARE(page.column(link->id, "src").toString(), QStringLiteral("https://example.org/jin%C3%A1%20str%C3%A1nka"));
        QCOMPARE(link->toolTip(), QStringLiteral("Titulek"));
    }

    // In home-folder mode an exercise link of the title whose files the item
    // takes from the home copy moves there with a new picture and keeps its
    // exercise: no fresh copy of the title's files replaces it.
    void exerciseLinkKeepsItsHomeCopy()
    {
        IconPage page(QStringLiteral("link-home"));
        initHomeAndCacheFolders();
        const QString titleDir = QFileInfo(page.doc->fileName()).absolutePath();
        // Mode -1: the author's media are taken from the home copy.
        setCurrentDocumentDir(titleDir, -1);
        const QString homeBase = mediaBaseDir(true);
        QDir(homeBase).removeRecursively();
        for (const auto &file : {qMakePair(mediaBaseDir(false), QByteArray("A")), qMakePair(homeBase, QByteArray("B"))}) {
            const QString path = file.first + QStringLiteral("swf/exc1/tmpl3.html");
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file.second) == 1);
        }
        icondialogsImage(homeBase + QStringLiteral("images/user_images/n.png"), QSize(20, 20));
        auto *link = page.item<LinkItem>({{"type", "link"}, {"src", "swf/exc1/tmpl3.html"}, {"width", 32},
                                          {"height", 32}, {"created_by", ""}});
        QVERIFY(link);
        QVERIFY(icondialogsRun<ItemProp>([&] { link->editProp(); }, [](ItemProp *d) {
            d->form()->prevImg->setText(QStringLiteral("user_images/n.png"));
        }));
        const FileItem stored = ScrivoFile::selectItemsById(link->id);
        QVERIFY(stored.home);
        QCOMPARE(stored.prevImg, QStringLiteral("images/user_images/n.png"));
        QCOMPARE(stored.src, QStringLiteral("swf/exc1/tmpl3.html"));
        QVERIFY(!QFileInfo::exists(homeBase + QStringLiteral("swf/user_swf")));
        setCurrentDocumentDir(titleDir, 0);
    }

    void externalFileUntouched()
    {
        IconPage page(QStringLiteral("extapp"));
        auto *ext = page.item<ExtAppItem>({{"type", "extapp"}, {"src", "ext/user_ext/a.ods"}, {"width", 32},
                                           {"height", 32}});
        QVERIFY(ext);
        const int before = page.undoSteps();
        QVERIFY(icondialogsRun<ItemProp>([&] { ext->editProp(); }, [](ItemProp *d) {
            QVERIFY(d->form()->src->isVisibleTo(d));
            QCOMPARE(d->form()->src->text(), QStringLiteral("user_ext/a.ods"));
        }));
        QCOMPARE(page.undoSteps(), before);
    }

    // In home-folder mode a title's external file moves into the home copy:
    // with a new existing picture its old file goes along (also when the
    // title wrote "ext\"); with a new existing file its title picture goes
    // along, as the fill tool painted it.
    void externalFileMovesIntoTheHomeCopy()
    {
        IconPage page(QStringLiteral("extapp-home"));
        zt::test::RecordingSceneHost host;
        initHomeAndCacheFolders();
        const QString titleDir = QFileInfo(page.doc->fileName()).absolutePath();
        setCurrentDocumentDir(titleDir, 1);
        const QString title = mediaBaseDir(false);
        const QString homeBase = mediaBaseDir(true);
        QDir(homeBase).removeRecursively();
        for (const QString &file : {title + QStringLiteral("ext/a.ods"), homeBase + QStringLiteral("ext/b.ods")}) {
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("A") == 1);
        }
        icondialogsImage(title + QStringLiteral("images/p.png"), QSize(20, 20));
        icondialogsImage(homeBase + QStringLiteral("images/user_images/n.png"), QSize(20, 20));

        auto *picture = page.item<ExtAppItem>({{"type", "extapp"}, {"src", "ext\\a.ods"}, {"width", 32},
                                               {"height", 32}, {"created_by", ""}});
        QVERIFY(picture);
        QVERIFY(icondialogsRun<ItemProp>([&] { picture->editProp(); }, [](ItemProp *d) {
            d->form()->prevImg->setText(QStringLiteral("user_images/n.png"));
        }));
        FileItem stored = ScrivoFile::selectItemsById(picture->id);
        QVERIFY(stored.home);
        QCOMPARE(stored.src, QStringLiteral("ext/user_ext/a.ods"));
        QVERIFY(QFileInfo(homeBase + stored.src).isFile());
        QCOMPARE(stored.prevImg, QStringLiteral("images/user_images/n.png"));

        auto *file = page.item<ExtAppItem>({{"type", "extapp"}, {"src", "ext/a.ods"}, {"prev_img", "images/p.png"},
                                            {"width", 32}, {"height", 32}, {"created_by", ""}});
        QVERIFY(file);
        QImage filled(20, 20, QImage::Format_RGB32);
        filled.fill(Qt::red);
        host.filledImages.insert(QStringLiteral("%1|0|images/p.png").arg(file->id), filled);
        QVERIFY(icondialogsRun<ItemProp>([&] { file->editProp(); },
                                         [](ItemProp *d) { d->form()->src->setText(QStringLiteral("b.ods")); }));
        stored = ScrivoFile::selectItemsById(file->id);
        QVERIFY(stored.home);
        QCOMPARE(stored.src, QStringLiteral("ext/b.ods"));
        QVERIFY2(stored.prevImg.startsWith(QLatin1String("images/user_images/")), qPrintable(stored.prevImg));
        const QImage copied(homeBase + stored.prevImg);
        QCOMPARE(copied.pixelColor(10, 10), QColor(Qt::red));
        setCurrentDocumentDir(titleDir, 0);
    }

    // Another page of the linked document: "#" and its number in the source,
    // its sync id in the token list; "open in place" unticked drops its token;
    // an untouched dialog writes nothing.
    void linkedDocumentPage()
    {
        const QString data = TestEnv::freshDir(QStringLiteral("ztdata"));
        setDataRoot(data);
        {
            const QString linked = data + QStringLiteral("/documents/odkazy/cil.zt");
            QDir().mkpath(QFileInfo(linked).absolutePath());
            ScrivoFile document(linked, DocumentRecord());
            QSqlQuery q(document.connection());
            QVERIFY(q.exec(QStringLiteral("delete from pages")));
            for (int i = 1; i <= 3; ++i)
                QVERIFY(q.exec(QStringLiteral("insert into pages(id, doc_id, ord, master_id, sync_id) values(%1, 1, %1, 0, 'P%1')").arg(i)));
            document.commit();
        }
        IconPage page(QStringLiteral("zt"));
        auto *zt = page.item<ZTItem>({{"type", "zt"}, {"src", "documents/odkazy/cil.zt"}, {"region", "Jiný|OpenReplace:1"},
                                      {"width", 32}, {"height", 32}});
        QVERIFY(zt);
        const int before = page.undoSteps();
        QVERIFY(icondialogsRun<ZTItemProp>([&] { zt->editProp(); }, [](ZTItemProp *d) {
            QCOMPARE(d->form()->cbPage->count(), 4);
            QCOMPARE(d->form()->cbPage->currentIndex(), 0);
            QVERIFY(d->form()->cbOpenReplace->isChecked());
        }));
        QCOMPARE(page.undoSteps(), before);
        QVERIFY(icondialogsRun<ZTItemProp>([&] { zt->editProp(); }, [](ZTItemProp *d) {
            d->form()->cbPage->setCurrentIndex(2);
            d->form()->cbOpenReplace->setChecked(false);
            d->setName(QStringLiteral("Cíl"));
        }));
        QCOMPARE(page.column(zt->id, "src").toString(), QStringLiteral("documents/odkazy/cil.zt#2"));
        QCOMPARE(page.column(zt->id, "region").toString(),
                 QStringLiteral("Jiný|OpenPageSyncId:") + QString::fromLatin1(packText6("P2")));
        QCOMPARE(page.column(zt->id, "name").toString(), QStringLiteral("Cíl"));
        QCOMPARE(zt->src, QStringLiteral("documents/odkazy/cil.zt#2"));
        QVERIFY(!ZTItem::isOpenReplace(zt->region));
        setDataRoot(QString());
    }
};

ZT_TEST_MAIN(TestIconDialogs)
#include "tst_icondialogs.moc"

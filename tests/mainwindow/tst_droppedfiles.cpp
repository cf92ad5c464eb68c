// A picture or sound file dropped on the page, or chosen from the menus, is
// read once, as it was when it was dropped or chosen. While the display
// question "Zobrazit jako" stands (or the picture set's dialog), the file's
// name is given something else: a link to the teacher's private picture, a
// FIFO, a link to /dev/zero, a folder. The document gets the dropped file's
// own picture, whole, and nothing of the private one; the window answers.
// Dropped or chosen names that are such things already are refused with the
// reason, and nothing comes into the document.

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "platform/openeduserfile.h"
#include "scene/scrivoscene.h"
#include "support/currentitemrows.h"
#include "support/testenv.h"
#include "support/testwindow.h"
#include "mainwindow/insert/insimgset.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsSceneDragDropEvent>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>

#include <memory>

#include <sys/stat.h>

using zt::OpenedUserFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

const QColor droppedfilesOwn(200, 40, 40);
const QColor droppedfilesPrivate(20, 60, 220);

QByteArray droppedfilesRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the thing named by swap where the file's name was.
bool droppedfilesSwap(const QString &name, const QString &swap, const QString &secret)
{
    if (swap == QLatin1String("none"))
        return true;
    if (!QFile::remove(name))
        return false;
    if (swap == QLatin1String("link"))
        return QFile::link(secret, name);
    if (swap == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(name).constData(), 0600) == 0;
    if (swap == QLatin1String("zero"))
        return QFile::link(QStringLiteral("/dev/zero"), name);
    return QDir().mkdir(name);
}

// Message boxes are answered with OK and kept as "title: text"; other
// dialogs (the copy's progress) are left to end by themselves.
void droppedfilesTell(QWidget *modal, QStringList &told)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        told << box->windowTitle() + QStringLiteral(": ") + box->text();
        zt::test::clickButton(QMessageBox::Ok)(box);
    }
}

} // namespace

class TestDroppedFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    QString folder;
    QString outside;
    QString secret;
    QByteArray secretBytes;
    bool askedBefore = true;

    // Drops the files on the page as a file manager does.
    void drop(const QStringList &paths, const QPointF &at)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        mime.setUrls(urls);
        QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
        event.setMimeData(&mime);
        event.setScenePos(at);
        QApplication::sendEvent(zt::test::pageScene(window.get()), &event);
    }

    // A picture of the teacher's own colour and size.
    QString ownPicture(const QString &name)
    {
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(droppedfilesOwn);
        const QString path = outside + QLatin1Char('/') + name;
        return picture.save(path) ? path : QString();
    }

    // No file below the document's folder holds the private picture.
    void nothingPrivateInTheDocument()
    {
        QDirIterator files(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QVERIFY2(droppedfilesRead(path) != secretBytes, qPrintable(path));
            const QImage image(path);
            QVERIFY2(image.isNull() || QColor(image.pixel(0, 0)) != droppedfilesPrivate, qPrintable(path));
        }
    }

    // The one picture row of the page shows the teacher's own picture, whole.
    void storedIsTheOwnPicture()
    {
        const QList<QVariantMap> rows = zt::test::currentItemRows(QStringLiteral("type = 'image'"));
        QCOMPARE(rows.size(), 1);
        const QString src = rows.first().value(QStringLiteral("src")).toString();
        QVERIFY2(src.startsWith(QLatin1String("images/user_images/")), qPrintable(src));
        const QImage stored(folder + QLatin1Char('/') + src);
        QCOMPARE(stored.size(), QSize(120, 80));
        QCOMPARE(QColor(stored.pixel(60, 40)), droppedfilesOwn);
        QCOMPARE(QColor(stored.pixel(119, 79)), droppedfilesOwn);
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        zt::resetStartValuesForTest();
        askedBefore = zt::prefs().flag(zt::PrefInsImgDialog);
        zt::prefs().setFlag(zt::PrefInsImgDialog, true);
        window = zt::test::makeWindow();
        window->show();
        folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/upusteni.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Upuštění");
            zt::ScrivoFile document(path, record);
            QVERIFY(document.commit());
        }
        QVERIFY(zt::test::openFile(window.get(), path));
        QVERIFY(zt::test::pageScene(window.get()));
        outside = TestEnv::freshDir(QStringLiteral("ucitel"));
        // The teacher's private picture, elsewhere.
        const QString pictures = TestEnv::freshDir(QStringLiteral("Pictures"));
        QImage picture(50, 30, QImage::Format_RGB32);
        picture.fill(droppedfilesPrivate);
        secret = pictures + QStringLiteral("/secret.png");
        QVERIFY(picture.save(secret));
        secretBytes = droppedfilesRead(secret);
    }

    void cleanup()
    {
        window.reset();
        zt::prefs().setFlag(zt::PrefInsImgDialog, askedBefore);
    }

    // At the display question the dropped (or chosen) name gets another
    // thing; what the document stores is the file as it was.
    void pictureSwappedAtTheQuestion_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("swap");
        for (bool menu : {false, true}) {
            const char *how = menu ? "chosen" : "dropped";
            QTest::addRow("%s, left alone", how) << menu << QStringLiteral("none");
            QTest::addRow("%s, link to a private picture", how) << menu << QStringLiteral("link");
            QTest::addRow("%s, fifo", how) << menu << QStringLiteral("fifo");
            QTest::addRow("%s, link to /dev/zero", how) << menu << QStringLiteral("zero");
            QTest::addRow("%s, folder", how) << menu << QStringLiteral("folder");
        }
    }
    void pictureSwappedAtTheQuestion()
    {
        QFETCH(bool, fromMenu);
        QFETCH(QString, swap);
        const QString photo = ownPicture(QStringLiteral("foto.png"));
        QVERIFY(!photo.isEmpty());
        bool swapped = false;
        QStringList told;
        ModalAnswerer answers([&](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                zt::test::chooseFile(files, photo);
                return;
            }
            if (auto *question = qobject_cast<QInputDialog *>(modal)) {
                // The hook: the question stands, the file is in the program's
                // hands, and its name becomes something else now.
                swapped = question->windowTitle() == QStringLiteral("Zobrazit jako")
                          && droppedfilesSwap(photo, swap, secret);
                question->setTextValue(QStringLiteral("Obrázek"));
                QMetaObject::invokeMethod(question, "accept");
                return;
            }
            droppedfilesTell(modal, told);
        });
        answers.setRepeat(true);
        if (fromMenu)
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsImg_triggered"));
        else
            drop({photo}, QPointF(300, 250));
        QVERIFY(swapped);
        QCOMPARE(told, QStringList());
        storedIsTheOwnPicture();
        nothingPrivateInTheDocument();
    }

    // Names that are a link, a FIFO, a device or a folder when they are
    // dropped: one message says why for each, and nothing is stored.
    void refusedDropsSayWhy()
    {
        const QString link = outside + QStringLiteral("/foto.png");
        QVERIFY(QFile::link(secret, link));
        const QString fifo = outside + QStringLiteral("/roura.png");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString zero = outside + QStringLiteral("/nula.wav");
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
        const QString dir = outside + QStringLiteral("/slozka.png");
        QVERIFY(QDir().mkdir(dir));
        QStringList told;
        ModalAnswerer answers([&](QWidget *modal) { droppedfilesTell(modal, told); });
        answers.setRepeat(true);
        drop({link, fifo, zero, dir}, QPointF(300, 250));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QStringLiteral("Soubor nelze vložit: ")), qPrintable(told.first()));
        const QString notRegular = QStringLiteral("\"%1\" není obyčejný soubor (je to roura, zařízení nebo složka).");
        QCOMPARE(told.first().mid(21).split(QStringLiteral("\n\n")),
                 (QStringList{QStringLiteral("\"%1\" je odkaz na jiný soubor. Vložit lze jen soubor sám, ne odkaz "
                                             "na něj.")
                                  .arg(link),
                              notRegular.arg(fifo),
                              QStringLiteral("\"%1\" je odkaz na jiný soubor. Vložit lze jen soubor sám, ne odkaz "
                                             "na něj.")
                                  .arg(zero),
                              notRegular.arg(dir)}));
        QCOMPARE(zt::test::currentItemCount(QStringLiteral("type <> 'rect'")), 0);
        nothingPrivateInTheDocument();
    }

    // A chosen picture that is a link: told, nothing stored.
    void refusedChoiceSaysWhy()
    {
        const QString link = outside + QStringLiteral("/foto.png");
        QVERIFY(QFile::link(secret, link));
        QStringList told;
        ModalAnswerer answers([&](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                zt::test::chooseFile(files, link);
                return;
            }
            droppedfilesTell(modal, told);
        });
        answers.setRepeat(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsImg_triggered"));
        QCOMPARE(told, QStringList{QStringLiteral("Soubor nelze vložit: \"%1\" je odkaz na jiný soubor. Vložit lze "
                                                  "jen soubor sám, ne odkaz na něj.")
                                       .arg(link)});
        QCOMPARE(zt::test::currentItemCount(QStringLiteral("type = 'image'")), 0);
        nothingPrivateInTheDocument();
    }

    // A dropped sound, its name given another thing before the copy: the
    // copy in "audio/user_audio" is the sound's own bytes, whole.
    void soundCopiedAsOpened_data()
    {
        QTest::addColumn<QString>("swap");
        QTest::newRow("left alone") << QStringLiteral("none");
        QTest::newRow("link to a private file") << QStringLiteral("link");
        QTest::newRow("fifo") << QStringLiteral("fifo");
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    void soundCopiedAsOpened()
    {
        QFETCH(QString, swap);
        const QString sound = outside + QStringLiteral("/zvuk.wav");
        QByteArray bytes("RIFF....WAVEfmt ");
        bytes += QByteArray(300000, '\x11');
        {
            QFile file(sound);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // Opened where it was dropped; then the name changes hands.
        const OpenedUserFile dropped = OpenedUserFile::open(sound);
        QVERIFY(dropped.isOpen());
        QVERIFY(droppedfilesSwap(sound, swap, secret));
        ModalAnswerer answers([](QWidget *) {});
        const int id = zt::test::inserts(window.get()).insertAudioFile(dropped, QPointF(200, 200));
        QVERIFY(id > 0);
        const QList<QVariantMap> rows = zt::test::currentItemRows(QStringLiteral("type = 'audio'"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("src")).toString(), QStringLiteral("audio/user_audio/zvuk.wav"));
        QCOMPARE(droppedfilesRead(folder + QStringLiteral("/audio/user_audio/zvuk.wav")), bytes);
        nothingPrivateInTheDocument();
    }

    // The picture set: chosen, then while its dialog stands the names become
    // links to the private picture; the pictures stored are the chosen ones.
    void pictureSetStoresTheChosenFiles()
    {
        const QString first = ownPicture(QStringLiteral("a.png"));
        const QString second = ownPicture(QStringLiteral("b.png"));
        bool swapped = false;
        bool pressed = false;
        ModalAnswerer answers([&](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                files->setDirectory(outside);
                files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                    ->setText(QStringLiteral("\"a.png\" \"b.png\""));
                QMetaObject::invokeMethod(files, "accept");
                return;
            }
            if (auto *set = qobject_cast<zt::InsImgSet *>(modal)) {
                if (pressed)
                    return;
                pressed = true;
                swapped = droppedfilesSwap(first, QStringLiteral("link"), secret)
                          && droppedfilesSwap(second, QStringLiteral("fifo"), secret);
                QMetaObject::invokeMethod(set->findChild<QPushButton *>(QStringLiteral("butOK")), "click",
                                          Qt::QueuedConnection);
                return;
            }
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                zt::test::clickButton(QMessageBox::Ok)(box);
        });
        answers.setRepeat(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsImgSet_triggered"));
        QVERIFY(swapped);
        const QList<QVariantMap> rows = zt::test::currentItemRows(QStringLiteral("type = 'image' order by id"));
        QCOMPARE(rows.size(), 2);
        for (const QVariantMap &row : rows) {
            const QImage stored(folder + QLatin1Char('/') + row.value(QStringLiteral("src")).toString());
            QCOMPARE(stored.size(), QSize(120, 80));
            QCOMPARE(QColor(stored.pixel(60, 40)), droppedfilesOwn);
        }
        nothingPrivateInTheDocument();
    }
};

ZT_TEST_MAIN(TestDroppedFiles)
#include "tst_droppedfiles.moc"

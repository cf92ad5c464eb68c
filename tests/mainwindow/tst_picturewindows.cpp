// The two small picture windows that no command opens yet: the image preview
// shows a picture unscaled at its top left, and the page icon chooser turns a
// chosen picture into a 64 x 64 page icon, keeps its icon on a cancel or an
// unreadable file, and remembers the folder of a chosen file.

#include "common/paths/documentpaths.h"
#include "mainwindow/previews/pictures/iconpixmapchooser.h"
#include "mainwindow/previews/pictures/showimage.h"
#include "support/testenv.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using zt::IconPixmapChooser;
using zt::ShowImage;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Drives both windows with plain one-colour pictures, saved to fresh folders where a file is
// needed, and checks the result by geometry and by pixels. The preview tests grab the dialog and
// look at points just inside and outside the picture. The icon tests reduce a pixmap to the
// bounding box of its opaque pixels, so scaling and centring show up as one rectangle. The file
// choosing test runs its steps on one chooser, each starting from the icon and the last image
// folder the step before left.
QImage picturewindowsImage(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Where the icon is opaque: its bounding box.
QRect picturewindowsOpaque(const QImage &icon)
{
    // Uniting a null rectangle with another gives the other, so the first opaque pixel starts the
    // box. A fully transparent icon leaves it equal to QRect().
    QRect box;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestPictureWindows : public QObject {
    Q_OBJECT

private slots:
    void imagePreviewShowsThePictureUnscaled()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("show")) + QStringLiteral("/p.png");
        QVERIFY(picturewindowsImage(100, 50, Qt::red).save(path));
        ShowImage dialog(path);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Náhled obrázku"));
        // The same size is expected for the 700 x 500 picture further down, so the dialog does not
        // follow its picture.
        QCOMPARE(dialog.size(), QSize(400, 300));
        QLabel *label = dialog.form()->imageLabel;
        QCOMPARE(label->geometry(), QRect(0, 0, 100, 50));
        const QImage shown = dialog.grab().toImage();
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
        // The last pixel of a 100 x 50 picture is (99, 49), so (100, 50) is the first one
        // diagonally outside it.
        QCOMPARE(shown.pixelColor(99, 49), QColor(Qt::red));
        QVERIFY(shown.pixelColor(100, 50) != QColor(Qt::red));
        // This point lies within the picture's rows but right of its edge, so it would be red if
        // the picture were stretched across the dialog.
        QVERIFY(shown.pixelColor(200, 20) != QColor(Qt::red));
    }

    void imagePreviewOfALargePictureIsCut()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("large")) + QStringLiteral("/p.png");
        QVERIFY(picturewindowsImage(700, 500, Qt::blue).save(path));
        ShowImage dialog(path);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(400, 300));
        // The label keeps the full picture size and the smaller dialog clips it; the last visible
        // pixel, (399, 299), is still inside the picture.
        QCOMPARE(dialog.form()->imageLabel->size(), QSize(700, 500));
        QCOMPARE(dialog.grab().toImage().pixelColor(399, 299), QColor(Qt::blue));
    }

    void imagePreviewOfAMissingFileIsEmpty()
    {
        ShowImage dialog(TestEnv::freshDir(QStringLiteral("missing")) + QStringLiteral("/none.png"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Náhled obrázku"));
        QVERIFY(dialog.picture().isNull());
        // QSize::isEmpty() holds as soon as one side is zero or less, so the label covers no area.
        QVERIFY(dialog.form()->imageLabel->size().isEmpty());
    }

    // The longer side becomes 64 and the other is centred. 128 x 32 is halved to 64 x 16, leaving
    // (64 - 16) / 2 = 24 rows above; 16 x 32 is doubled to 32 x 64, leaving 16 columns on the
    // left.
    void iconIsMadeOfThePicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("opaque");
        QTest::newRow("64 x 64 unchanged") << QSize(64, 64) << QRect(0, 0, 64, 64);
        QTest::newRow("128 x 32 centred") << QSize(128, 32) << QRect(0, 24, 64, 16);
        QTest::newRow("16 x 32 enlarged") << QSize(16, 32) << QRect(16, 0, 32, 64);
    }

    void iconIsMadeOfThePicture()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, opaque);
        // Braces are needed here: with round brackets the line would declare a function instead of
        // a chooser.
        IconPixmapChooser chooser{QPixmap()};
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Ikona stránky"));
        // Made from a null pixmap, the chooser starts with a fully transparent icon.
        QCOMPARE(picturewindowsOpaque(chooser.pixmap().toImage()), QRect());
        chooser.setPixmap(QPixmap::fromImage(picturewindowsImage(picture.width(), picture.height(), Qt::green)));
        QCOMPARE(chooser.pixmap().size(), QSize(64, 64));
        QCOMPARE(picturewindowsOpaque(chooser.pixmap().toImage()), opaque);
        // QImage compares by content, so this holds when the label shows the same pixels, whether
        // or not the pixmap is shared.
        QCOMPARE(chooser.form()->label->pixmap()->toImage(), chooser.pixmap().toImage());
    }

    void choosingAFile()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("choose"));
        const QString good = folder + QStringLiteral("/pics/icon.png");
        QDir().mkpath(folder + QStringLiteral("/pics"));
        QVERIFY(picturewindowsImage(32, 32, Qt::yellow).save(good));
        const QString bad = folder + QStringLiteral("/broken/bad.png");
        QDir().mkpath(folder + QStringLiteral("/broken"));
        {
            // The block closes the file, so its bytes are written out before the chooser reads it.
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("no picture at all");
        }
        // Neither picture lies directly in this folder. The steps below expect it, then /broken,
        // then /pics, so a folder left over from an earlier step cannot pass a check.
        zt::lastImageFolder() = folder;
        IconPixmapChooser chooser(QPixmap::fromImage(picturewindowsImage(64, 64, Qt::red)));
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const QImage before = chooser.pixmap().toImage();

        // Cancelled: neither the icon nor the folder changes.
        {
            // Has to exist before the click, because the file dialog is answered while the click
            // is still being handled.
            ModalAnswerer cancel([](QWidget *modal) { QMetaObject::invokeMethod(modal, "reject"); });
            QTest::mouseClick(chooser.form()->butSelImg, Qt::LeftButton);
            QCOMPARE(cancel.answered(), 1);
        }
        QCOMPARE(chooser.pixmap().toImage(), before);
        QCOMPARE(zt::lastImageFolder(), folder);

        // A file that is no picture: "Chyba", the icon stays, the folder is kept.
        {
            ModalAnswerer answer(
                [bad](QWidget *modal) {
                    // Two dialogs come up in turn: the cast succeeds for the file dialog, and the
                    // null it gives for the message box leads to the Ok click.
                    if (auto *files = qobject_cast<QFileDialog *>(modal))
                        zt::test::chooseFile(files, bad);
                    else
                        zt::test::clickButton(QMessageBox::Ok)(modal);
                });
            // One handler serves both dialogs, which is why two answers are counted below.
            answer.setRepeat(true);
            QTest::mouseClick(chooser.form()->butSelImg, Qt::LeftButton);
            QCOMPARE(answer.answered(), 2);
            // Index 1 is the second dialog; value() gives an empty string instead of failing if
            // there was none.
            QCOMPARE(answer.titles().value(1), QStringLiteral("Chyba"));
            QCOMPARE(answer.texts().last(), QStringLiteral("Soubor %1 se nepodařilo zpracovat jako obrázek.")
                                                  .arg(QDir::toNativeSeparators(bad)));
        }
        QCOMPARE(chooser.pixmap().toImage(), before);
        // The folder moves to that of the chosen file even though the file could not be read as a
        // picture.
        QCOMPARE(zt::lastImageFolder(), folder + QStringLiteral("/broken"));

        // A picture: the icon is made of it.
        {
            ModalAnswerer answer([good](QWidget *modal) {
                zt::test::chooseFile(qobject_cast<QFileDialog *>(modal), good);
            });
            QTest::mouseClick(chooser.form()->butSelImg, Qt::LeftButton);
            QCOMPARE(answer.answered(), 1);
        }
        // The 32 x 32 picture is enlarged to fill the icon, so its middle is yellow where the icon
        // was red before.
        QCOMPARE(chooser.pixmap().toImage().pixelColor(32, 32), QColor(Qt::yellow));
        QCOMPARE(zt::lastImageFolder(), folder + QStringLiteral("/pics"));

        QTest::mouseClick(chooser.form()->butOK, Qt::LeftButton);
        // Checked before the next click, because result() holds only the latest outcome and Cancel
        // overwrites it.
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QTest::mouseClick(chooser.form()->butCancel, Qt::LeftButton);
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
    }
};

ZT_TEST_MAIN(TestPictureWindows)
#include "tst_picturewindows.moc"

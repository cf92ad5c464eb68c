// The page previews made for an open document, stored when the window closes,
// on a disk that is full: "Ano" to storing them tells in Czech that the disk
// has no room, and the window then closes without them (they are made again
// from the pages); the file keeps its bytes.

#include "support/smalldisk.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QtTest/QtTest>

using namespace zt;
using namespace zt::test;

// One test creates a document on a small mounted disk, gives it a preview that is still unsaved,
// uses up the remaining space and closes the window. The message boxes raised by the close are
// answered by a callback, and their recorded titles and texts are what the checks read. The file
// is read after the filling and again once the window is destroyed, and both reads must match.
class TestPreviewsFullDisk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setElevationOverrideForTest(0); }

    void storingPreviewsOnAFullDisk()
    {
        resetStartValuesForTest();
        const QString folder = TestEnv::freshDir(QStringLiteral("previews-full"));
        SmallDisk disk;
        const QString refused = mountSmallDisk(folder, "size=4m", disk);
        // A non-empty result is the reason the mount was refused; the test is then skipped, not
        // failed.
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        // The ScrivoFile below lives only inside its braces, so it is destroyed before the window
        // opens the same path.
        const QString path = folder + QStringLiteral("/nahledy.zt");
        { ScrivoFile made(path, DocumentRecord()); }
        std::unique_ptr<QMainWindow> window = makeWindow();
        window->show();
        QVERIFY(openFile(window.get(), path));
        ScrivoFile *document = currentDocument();
        QVERIFY(document && document->isOpen());
        QImage preview(400, 300, QImage::Format_RGB32);
        // Pixel (40, 20), for example, gets red 280 % 256 = 24, green 260 % 256 = 4 and blue 40 ^
        // 20 = 60.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                preview.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
        document->setPagePreview(document->actPageId(), preview);
        QVERIFY(document->unsavedChangeState() < 0);
        // Filling comes last because creating and opening the document need room.
        fillDisk(folder + QStringLiteral("/vypln"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        // Set up before close(), which does not return while a modal box waits for an answer.
        ModalAnswerer answerer([](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                return;
            }
            // Yes is tried before Ok, so a question is accepted and a plain message dismissed.
            for (QMessageBox::StandardButton wanted : {QMessageBox::Yes, QMessageBox::Ok})
                if (QAbstractButton *button = box->button(wanted)) {
                    button->click();
                    return;
                }
        });
        // Two boxes are expected, the question and then the error.
        answerer.setRepeat(true);
        const bool closed = window->close();
        const QString said = answerer.titles().join(QLatin1String(" | ")) + QLatin1String(" || ")
            + answerer.texts().join(QLatin1String(" | "));
        // value() gives an empty string for a missing box, so the comparison fails without an
        // out-of-range access.
        QVERIFY2(answerer.titles().value(0) == QStringLiteral("Uložení náhledů"), qPrintable(said));
        QCOMPARE(answerer.titles().value(1), QStringLiteral("Chyba"));
        QVERIFY2(answerer.texts().value(1).contains(QStringLiteral("Na disku není dost místa")), qPrintable(said));
        // The test's own folder has a random name, which may hold "0x" itself.
        QString words = said;
        words.remove(QDir::toNativeSeparators(folder)).remove(folder);
        QVERIFY2(!words.contains(QLatin1String("database")) && !words.contains(QLatin1String("0x")), qPrintable(said));
        QVERIFY2(closed, "the window stayed open over previews it could not store");
        window.reset();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
};

ZT_TEST_MAIN(TestPreviewsFullDisk)
#include "tst_previewsfulldisk.moc"

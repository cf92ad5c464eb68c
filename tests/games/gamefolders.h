#pragma once
// A document with a game folder below its media, as the insertion makes them,
// and the pictures and file choices of the configurator tests.

#include "common/paths/documentpaths.h"
#include "support/testenv.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>

namespace gamefolders {

// The resolver finds the game's files in the game folder; pictures to choose
// lie outside the document.
struct GameFolders {
    QString document;
    QDir game;
    QString outside;
    GameFolders()
    {
        document = zt::test::TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        game = QDir(document + QStringLiteral("/swf/user_swf/exc0001"));
        game.mkpath(QStringLiteral("."));
        outside = zt::test::TestEnv::freshDir(QStringLiteral("pictures"));
    }
};

inline void writePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(path, "PNG"));
}

// Accepts an open-file dialog with these files of one folder (set repeat on
// the answerer: the import's copy may show its progress).
inline zt::test::ModalAnswerer::Answer chooseFiles(const QString &folder, const QStringList &names)
{
    return [folder, names](QWidget *modal) {
        // The copy's progress dialog closes itself.
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        dialog->setDirectory(folder);
        QString typed;
        for (const QString &name : names)
            typed += (typed.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('"') + name + QLatin1Char('"');
        if (names.size() == 1)
            typed = names.first();
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed);
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

} // namespace gamefolders

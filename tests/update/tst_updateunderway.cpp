// Whether an update is under way: a recent "zt3.new" (and one just past ten
// minutes), a package about to be handed over (also in a folder named "ZT3")
// or already handed over, and a downloaded package waiting; silent without an
// answer, with the case's message and question otherwise.

#include "support/testenv.h"

#include "common/update/installeridentity.h"
#include "config/programpaths.h"
#include "update/setupupdate.h"
#include "update/updateunderway.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

using namespace zt;
using namespace zt::test;

namespace {

void underwayFile(const QString &path, const QByteArray &bytes, qint64 msAgo)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.flush();
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addMSecs(-msAgo), QFileDevice::FileModificationTime));
}

// Clicks the message box's button with that text.
ModalAnswerer::Answer underwayClick(const QString &text)
{
    return [text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box) {
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == text || (text.isEmpty() && box->buttonRole(button) == QMessageBox::AcceptRole)) {
                    button->click();
                    return;
                }
            }
        }
        modal->close();
    };
}

} // namespace

class TestUpdateUnderWay : public QObject {
    Q_OBJECT
    QString m_folder;

private slots:
    void init()
    {
        m_folder = TestEnv::programDir();
        for (const QString &name : QDir(m_folder).entryList({QStringLiteral("zt3.new"), QStringLiteral("update_zt"),
                                                             QStringLiteral("tmp_update_*")}, QDir::AllEntries)) {
            QDir(m_folder + QLatin1Char('/') + name).removeRecursively();
            QFile::remove(m_folder + QLatin1Char('/') + name);
        }
    }
    void cleanup() { setProgramFolder(TestEnv::programDir()); }

    void files_data()
    {
        QTest::addColumn<QString>("folderName"); // empty: the tree's "zt3"
        QTest::addColumn<qint64>("downloadAgo"); // "zt3.new" written so long ago; -1 none
        QTest::addColumn<qint64>("packageAgo");  // "update_zt"; -1 none
        QTest::addColumn<bool>("handedOver");    // its helper folder holds "x"
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString running = QStringLiteral("Právě se stahuje automatická aktualizace Quorvane.");
        const QString ahead = QStringLiteral("Právě byl stažen soubor s aktualizací a chystá se jeho spuštění.");
        QTest::newRow("nothing") << "" << qint64(-1) << qint64(-1) << false << 0 << "" << "";
        QTest::newRow("download within ten minutes")
            << "" << qint64(598000) << qint64(-1) << false << 1 << "Neaktuální Quorvane" << running;
        QTest::newRow("download just past ten minutes")
            << "" << qint64(600001) << qint64(-1) << false << 0 << "" << "";
        QTest::newRow("package about to be handed over")
            << "" << qint64(-1) << qint64(0) << false << 1 << "Aktualizace Quorvane" << ahead;
        QTest::newRow("folder named in capitals") << "ZT3" << qint64(-1) << qint64(0) << false << 1
                                                   << "Aktualizace Quorvane" << ahead;
        QTest::newRow("folder of another name") << "quorvane" << qint64(-1) << qint64(0) << false << 0 << "" << "";
        QTest::newRow("package handed over") << "" << qint64(-1) << qint64(0) << true << 0 << "" << "";
        QTest::newRow("package older than ten seconds") << "" << qint64(-1) << qint64(11000) << false << 0 << "" << "";
    }
    void files()
    {
        QFETCH(QString, folderName);
        QFETCH(qint64, downloadAgo);
        QFETCH(qint64, packageAgo);
        QFETCH(bool, handedOver);
        QFETCH(int, code);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QString folder = m_folder;
        if (!folderName.isEmpty()) {
            folder = TestEnv::freshDir(QStringLiteral("tree")) + QLatin1Char('/') + folderName;
            QVERIFY(QDir().mkpath(folder));
            setProgramFolder(folder);
        }
        if (downloadAgo >= 0)
            underwayFile(folder + QStringLiteral("/zt3.new"), "new", downloadAgo);
        if (packageAgo >= 0) {
            underwayFile(folder + QStringLiteral("/update_zt"), "package", packageAgo);
            qint64 time = 0;
            qint64 size = 0;
            QVERIFY(readInstallerIdentity(folder + QStringLiteral("/update_zt"), time, size));
            if (handedOver) {
                const QString helper = folder + QLatin1Char('/') + helperFolderName(time, size);
                QVERIFY(QDir().mkpath(helper));
                underwayFile(helper + QStringLiteral("/x"), "x", 0);
            }
        }
        {
            ModalAnswerer none(underwayClick(QString()));
            QCOMPARE(checkUpdateUnderWay(nullptr, nullptr, nullptr), code);
            QCOMPARE(none.answered(), 0);
        }
        ModalAnswerer answerer(underwayClick(QString()));
        bool answer = true;
        QCOMPARE(checkUpdateUnderWay(nullptr, &answer, nullptr), code);
        QVERIFY(!answer);
        QCOMPARE(answerer.titles(), title.isEmpty() ? QStringList() : QStringList{title});
        QCOMPARE(answerer.texts().value(0), text);
    }

    void packageWaiting()
    {
        const QByteArray bytes = "the package";
        underwayFile(m_folder + QStringLiteral("/update_zt"), bytes, 60000);
        ZTSetupUpdate setup(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(), bytes.size());
        {
            ModalAnswerer later(underwayClick(QStringLiteral("Instalovat později")));
            setup.startDownload();
            QCOMPARE(later.titles(), QStringList{QStringLiteral("Aktualizace programu stažena")});
        }
        QVERIFY(!setup.installerPath().isEmpty());
        QCOMPARE(checkUpdateUnderWay(&setup, nullptr, nullptr), 4);
        ModalAnswerer quit(underwayClick(QStringLiteral("Ukončit program a spustit aktualizaci")));
        bool answer = false;
        QCOMPARE(checkUpdateUnderWay(&setup, &answer, nullptr), 4);
        QVERIFY(answer);
        QCOMPARE(quit.titles(), QStringList{QStringLiteral("Aktualizace programu stažena")});
    }
};

ZT_TEST_MAIN(TestUpdateUnderWay)
#include "tst_updateunderway.moc"

// test-needs: xvfb
// "Lokální obraz dokumentů" on the "Síť" page of "Předvolby..." in the staged
// program, chosen as a user chooses it: a folder "documents" that stands beside
// a launcher alone is refused with "Chybí zt" and the folder above it, and the
// choice is asked again; one beside an executable zt is taken into the field,
// and after OK the preferences opened anew show it.

#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include "document/scrivofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;

namespace {

void localmirrorprogramExecutable(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser));
}

} // namespace

class TestLocalMirrorProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // "Předvolby..." with the "Síť" page in front: the dialog.
    unsigned long openNetworkPage()
    {
        command("invoke on_actionSetPref_triggered");
        const unsigned long dialog = describedWindow(x, describedPath, QStringLiteral("Předvolby"));
        if (!dialog)
            return 0;
        for (int i = 0; i < 6 && locateOnScreen(QStringLiteral("selectLocalDocRootMirror"), 500).isEmpty(); ++i)
            keys.press(dialog, XK_Tab, ControlMask);
        return dialog;
    }

    // The folder typed into the folder dialog's name field and chosen (Return).
    void chooseFolder(const QString &folder)
    {
        const unsigned long chooser = describedWindow(x, describedPath, QStringLiteral("Lokální obraz dokumentů"));
        QVERIFY2(chooser, "no folder dialog");
        keys.press(chooser, XK_a, ControlMask);
        keys.type(chooser, folder);
        keys.press(chooser, XK_Return);
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void mirrorNeedsTheStartScript()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/obraz.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Obraz");
            zt::ScrivoFile document(path, record);
            document.commit();
        }
        const QString launcherOnly = TestEnv::freshDir(QStringLiteral("jen-launcher"));
        const QString withScript = TestEnv::freshDir(QStringLiteral("se-skriptem"));
        for (const QString &root : {launcherOnly, withScript})
            QVERIFY(QDir().mkpath(root + QStringLiteral("/documents")));
        localmirrorprogramExecutable(launcherOnly + QStringLiteral("/launcher"));
        localmirrorprogramExecutable(withScript + QStringLiteral("/launcher"));
        localmirrorprogramExecutable(withScript + QStringLiteral("/zt"));
        if (QTest::currentTestFailed())
            return;

        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - obraz.zt"),
                                                     describedPath, QStringLiteral("1"), true);
        QVERIFY(window);

        unsigned long dialog = openNetworkPage();
        QVERIFY2(dialog, "no preferences dialog");
        click(QStringLiteral("selectLocalDocRootMirror"));
        chooseFolder(launcherOnly + QStringLiteral("/documents"));
        const QString missing = QStringLiteral("Ve složce %1 není přítomen spustitelný soubor zt.")
                                    .arg(QDir::toNativeSeparators(QDir::cleanPath(launcherOnly)));
        const unsigned long warning = describedWindow(x, describedPath, QStringLiteral("Chybí zt"));
        QVERIFY2(warning, "no warning \"Chybí zt\"");
        expectDescribed(missing);
        zt::xtest::saveScreenshot(x, QStringLiteral("local-mirror-refused.png"));
        keys.press(warning, XK_Return);

        // Asked again: the folder beside the start script is taken.
        chooseFolder(withScript + QStringLiteral("/documents"));
        const QString chosen = QDir::toNativeSeparators(QDir::cleanPath(withScript + QStringLiteral("/documents")));
        expectDescribed(QStringLiteral("edit:localDocRootMirror=") + chosen);
        click(QStringLiteral("butOK"));
        QCOMPARE(waitForDescribedFront(describedPath, QStringLiteral("-")), QStringList{QStringLiteral("-")});

        dialog = openNetworkPage();
        QVERIFY2(dialog, "no preferences dialog the second time");
        expectDescribed(QStringLiteral("edit:localDocRootMirror=") + chosen);
        keys.press(dialog, XK_Escape);
        QCOMPARE(waitForDescribedFront(describedPath, QStringLiteral("-")), QStringList{QStringLiteral("-")});
        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestLocalMirrorProgram)
#include "tst_localmirrorprogram.moc"

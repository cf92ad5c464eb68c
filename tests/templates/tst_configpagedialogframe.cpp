// The colour buttons the configurator frame serves, in dialogs that name them
// as the frame does and in those that name them otherwise: each asks with
// its dialog's title (the background's with the alpha channel where the
// template keeps it) and shows the chosen colour on its swatch.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "templates/animfill/tmpl17dialog.h"
#include "templates/containers/tmpl8dialog.h"
#include "templates/crossword/tmpl12dialog.h"
#include "templates/uncover/tmpl13dialog.h"

#include <QColorDialog>
#include <QPushButton>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

std::unique_ptr<QDialog> configpageDialog(const QString &kind)
{
    const QString folder = QStringLiteral("swf/user_swf/exc0001");
    if (kind == QLatin1String("crossword"))
        return std::make_unique<zt::Tmpl12Dialog>(false, folder, QStringLiteral("tmpl12.html"));
    if (kind == QLatin1String("uncover"))
        return std::make_unique<zt::Tmpl13Dialog>(false, folder, QStringLiteral("tmpl13.html"));
    if (kind == QLatin1String("animfill"))
        return std::make_unique<zt::Tmpl17Dialog>(false, folder, QStringLiteral("tmpl17.html"));
    return std::make_unique<zt::Tmpl8Dialog>(false, folder, QStringLiteral("tmpl8.html"));
}

} // namespace

class TestConfigPageDialogFrame : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        QVERIFY(QDir().mkpath(document + QStringLiteral("/swf/user_swf/exc0001")));
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    void colourButtons_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("crossword background") << "crossword" << "selBgCol" << "Zvol barvu pozadí" << false;
        QTest::newRow("crossword header") << "crossword" << "selHdrCol" << "Zvol barvu nadpisu" << false;
        QTest::newRow("crossword task") << "crossword" << "selTodoCol" << "Zvol barvu zadání úkolu" << false;
        QTest::newRow("uncover task") << "uncover" << "selTaskCol" << "Zvol barvu zadání úkolu" << false;
        QTest::newRow("animfill header") << "animfill" << "selHdrCol" << "Zvol barvu nadpisu" << false;
        QTest::newRow("animfill task") << "animfill" << "selTodoFontColorBut" << "Zvol barvu písma" << false;
        QTest::newRow("containers background") << "containers" << "selBgCol" << "Zvol barvu" << true;
        QTest::newRow("containers task") << "containers" << "selTodoCol" << "Zvol barvu" << false;
    }

    void colourButtons()
    {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(bool, alpha);
        std::unique_ptr<QDialog> dialog = configpageDialog(kind);
        auto *swatch = dialog->findChild<QPushButton *>(button);
        QVERIFY(swatch);

        QString asked;
        bool alphaOffered = !alpha;
        ModalAnswerer answer([&](QWidget *modal) {
            auto *chooser = qobject_cast<QColorDialog *>(modal);
            QVERIFY(chooser);
            asked = chooser->windowTitle();
            alphaOffered = chooser->testOption(QColorDialog::ShowAlphaChannel);
            chooser->setCurrentColor(QColor(10, 20, 30));
            chooser->accept();
        });
        swatch->click();
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(asked, title);
        QCOMPARE(alphaOffered, alpha);
        QVERIFY2(swatch->styleSheet().contains(QStringLiteral("#0a141e")), qPrintable(swatch->styleSheet()));
    }
};

ZT_TEST_MAIN(TestConfigPageDialogFrame)
#include "tst_configpagedialogframe.moc"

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
#include <iterator>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Containers is the fallback rather than a tested name, so a kind misspelt in the table below
// would open the containers dialog and fail later, when its button is looked up or its title
// compared.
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

// A colour button of a dialog, its colour dialog's title and whether that
// offers the alpha channel.
struct ConfigpageButton {
    const char *kind;
    const char *button;
    const char *title;
    bool alpha;
};

// The kind is part of a row's identity, as selBgCol exists in both crossword and containers with a
// different title and alpha setting.
const ConfigpageButton configpageButtons[] = {
    {"crossword", "selBgCol", "Zvol barvu pozadí", false},
    {"crossword", "selHdrCol", "Zvol barvu nadpisu", false},
    {"crossword", "selTodoCol", "Zvol barvu zadání úkolu", false},
    {"uncover", "selTaskCol", "Zvol barvu zadání úkolu", false},
    {"animfill", "selHdrCol", "Zvol barvu nadpisu", false},
    {"animfill", "selTodoFontColorBut", "Zvol barvu písma", false},
    {"containers", "selBgCol", "Zvol barvu", true},
    {"containers", "selTodoCol", "Zvol barvu", false},
};

} // namespace

class TestConfigPageDialogFrame : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before each data row, so a colour chosen in one row cannot reach the next
    // through the exercise folder.
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        // The dialogs get only a relative folder, so the document directory has to be current
        // before one is built.
        zt::setCurrentDocumentDir(document, 0);
        QVERIFY(QDir().mkpath(document + QStringLiteral("/swf/user_swf/exc0001")));
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    void colourButtons_data()
    {
        QTest::addColumn<int>("row");
        // Rows carry an index into the table instead of the struct, which would need its own
        // metatype declaration.
        for (int row = 0; row < int(std::size(configpageButtons)); ++row) {
            const ConfigpageButton &b = configpageButtons[row];
            QTest::newRow((QByteArray(b.kind) + ' ' + b.button).constData()) << row;
        }
    }

    void colourButtons()
    {
        QFETCH(int, row);
        const ConfigpageButton &b = configpageButtons[row];
        std::unique_ptr<QDialog> dialog = configpageDialog(QLatin1String(b.kind));
        auto *swatch = dialog->findChild<QPushButton *>(QLatin1String(b.button));
        QVERIFY(swatch);

        QString asked;
        // Starts as the opposite of what is expected. If the answerer returns early, for instance
        // because the modal is no colour dialog, the comparison below cannot pass by accident.
        bool alphaOffered = !b.alpha;
        // Has to exist before the click, since a modal dialog holds up the click until it is
        // closed. A QVERIFY failing in here leaves only the lambda, not the test function.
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
        QCOMPARE(asked, QString::fromUtf8(b.title));
        QCOMPARE(alphaOffered, b.alpha);
        // The chosen colour in hex: 10 is 0a, 20 is 14 and 30 is 1e, giving #0a141e.
        QVERIFY2(swatch->styleSheet().contains(QStringLiteral("#0a141e")), qPrintable(swatch->styleSheet()));
    }
};

ZT_TEST_MAIN(TestConfigPageDialogFrame)
#include "tst_configpagedialogframe.moc"

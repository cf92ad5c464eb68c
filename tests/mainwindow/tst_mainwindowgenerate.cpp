// The window's Generate commands on a real document: the solution switch is
// all or nothing when the store refuses its hidden button, and "Drop pole" is
// one dialog that keeps its rows from one use to the next.

#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"
#include "scripting/generators/dropfield.h"
#include "support/currentitemrows.h"
#include "support/emptydocument.h"
#include "support/testenv.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <memory>

using zt::MainWindow;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

class TestMainWindowGenerate : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    int sceneScriptItems()
    {
        int n = 0;
        for (QGraphicsItem *item : window->pageScene()->items())
            if (auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item))
                n += stored->type == QLatin1String("script") ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        zt::resetStartValuesForTest();
        window = std::make_unique<MainWindow>(QString());
        window->show();
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/generovat.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Generovat"), QSize(1600, 1200));
        QString p = path;
        QVERIFY(window->openFile(p, nullptr, 0, 0));
        QVERIFY(window->pageScene());
    }

    void cleanup() { window.reset(); }

    void solutionSwitchIsAllOrNothing()
    {
        // The store refuses the hidden button: the show button goes again.
        QSqlQuery q(zt::currentDocument()->connection());
        QVERIFY(q.exec(QStringLiteral("create temp trigger refuse_hidden before insert on items when new.hidden = 1 "
                                      "begin select raise(abort, 'refused'); end")));
        ModalAnswerer answerer([](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->accept();
        });
        window->on_actionGenSolSwitch_triggered();
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(zt::test::currentItemCount(QStringLiteral("type = 'script'")), 0);
        QCOMPARE(sceneScriptItems(), 0);

        QVERIFY(q.exec(QStringLiteral("drop trigger refuse_hidden")));
        int show = -1, hide = -1;
        QVERIFY(window->insertSolutionSwitch(&show, &hide));
        const QVariantMap shown = zt::test::currentItemRow(QStringLiteral("id = %1").arg(show));
        const QVariantMap hidden = zt::test::currentItemRow(QStringLiteral("id = %1").arg(hide));
        QCOMPARE(shown.value(QStringLiteral("src")).toString(),
                 QStringLiteral("q.hideFreeHand();\nq.show(%1);\nq.hide(%2);\nq.showAnswers();\n").arg(hide).arg(show));
        QCOMPARE(hidden.value(QStringLiteral("src")).toString(),
                 QStringLiteral("q.showFreeHand();\nq.show(%1);\nq.hide(%2);\nq.hideAnswers();\n").arg(show).arg(hide));
        QCOMPARE(hidden.value(QStringLiteral("hidden")).toInt(), 1);
        QCOMPARE(sceneScriptItems(), 2);
        QVERIFY(window->findItem(show)->graphicsItem()->isVisible());
        QVERIFY(!window->findItem(hide)->graphicsItem()->isVisible());
    }

    void dropFieldKeepsItsRows()
    {
        QList<QWidget *> seen;
        QStringList typed;
        const auto answer = [&seen, &typed](QWidget *modal) {
            auto *dialog = qobject_cast<zt::DropField *>(modal);
            if (!dialog)
                return;
            seen.append(dialog);
            typed.append(dialog->rowId(0)->text());
            dialog->rowId(0)->setText(QStringLiteral("7"));
            dialog->reject();
        };
        for (int use = 0; use < 2; ++use) {
            ModalAnswerer answerer(answer);
            window->on_actionGenDropField_triggered();
            QCOMPARE(answerer.leftOpen(), 0);
        }
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.at(0), seen.at(1));
        QCOMPARE(typed, (QStringList{QString(), QStringLiteral("7")}));
    }
};

ZT_TEST_MAIN(TestMainWindowGenerate)
#include "tst_mainwindowgenerate.moc"

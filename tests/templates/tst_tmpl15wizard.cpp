// "Průvodce číselnou osou": the basic path past the solution table, Finish
// writing whatever the table holds, the wizard's defaults in the file, points
// with all settings, the red axis, the configurator opened on the file just
// written, and the step pictures of the task, settings and background pages.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "templates/numberline/tmpl15dialog.h"
#include "templates/numberline/tmpl15wizard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// Walks the number line wizard page by page, clicks Finish and checks the file that results.
// Before a test runs, a new document folder with an exercise folder inside is made the current
// one, and the wizards get that folder as a relative path, so the file can be read back from a
// known place. The page ids passed on the way show whether the solution table, page 3, was
// visited. Where Finish opens the configurator, a ModalAnswerer set up beforehand closes it, since
// the click does not return until that dialog is gone.
class TestTmpl15Wizard : public QObject {
    Q_OBJECT

    QString m_folder;

    QString written() const
    {
        // A file that cannot be opened gives an empty string, so a missing file shows up as a
        // failed contains() check in the calling test.
        QFile file(m_folder + QStringLiteral("/tmpl15_sample.xml"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    QAbstractButton *button(zt::Tmpl15Wizard &wizard, const char *name)
    {
        auto *found = wizard.findChild<QAbstractButton *>(QLatin1String(name));
        // Page controls are looked up by object name, so renaming one in the wizard stops a debug
        // build here and not at a null pointer later.
        Q_ASSERT(found);
        return found;
    }

private slots:
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        // This must come before a wizard is built: "swf/user_swf/exc0001" is relative to this
        // directory, and m_folder below is the same place as an absolute path.
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    // The basic settings leave out the table: the file carries the wizard's
    // defaults and an empty solution, and the configurator opened on it shows
    // intervals and no rows.
    void basicPathSkipsTheTable()
    {
        zt::Tmpl15Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce číselnou osou"));
        wizard.show();
        QCOMPARE(wizard.toBox()->value(), 100);
        QList<int> visited{wizard.currentId()};
        // The loop relies on next() reaching page 5, the page whose Finish button the tests click.
        while (wizard.currentId() != 5) {
            wizard.next();
            visited << wizard.currentId();
        }
        QCOMPARE(visited, (QList<int>{0, 1, 2, 4, 5}));
        bool intervals = false;
        // Starting at -1 keeps a lambda that did not run apart from a table that has no rows.
        int rows = -1;
        // Created before the click, because the configurator runs its own event loop inside
        // click(); without reject() the test would hang there.
        ModalAnswerer answer([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<zt::Tmpl15Dialog *>(modal)) {
                intervals = dialog->findChild<QRadioButton *>(QStringLiteral("cbIntervals"))->isChecked();
                rows = dialog->table()->count();
                dialog->reject();
            }
        });
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(answer.answered(), 1);
        QVERIFY(intervals);
        QCOMPARE(rows, 0);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString text = written();
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\"")));
        QVERIFY(text.contains(QStringLiteral("color=\"#000000\" font=\"Arial\" size=\"18\"")));
        QVERIFY(text.contains(QStringLiteral("from=\"0\" to=\"100\" step=\"1\" />")));
        QVERIFY(text.contains(QStringLiteral("<solution>\n</solution>")));
    }

    // "Přidat" on the table page leaves the table at its left edge, the new
    // row's first value in sight and under the keys.
    void addedRowStaysInSight()
    {
        zt::Tmpl15Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        // Set before paging: without it the path goes 0, 1, 2, 4, 5, and the loop waiting for page
        // 3 would miss it.
        wizard.setField(QStringLiteral("showAll"), true);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        while (wizard.currentId() != 3)
            wizard.next();
        QTableView *view = wizard.tableView();
        for (int i = 0; i < 6; ++i) {
            button(wizard, "newButton")->click();
            // One turn of the event loop lets posted layout, scroll and focus events take effect
            // before the positions are read.
            QTest::qWait(0);
            QCOMPARE(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->minimum());
            // The start cells carry their row number in the object name, so the third row added is
            // found as "start2".
            QWidget *start = view->findChild<QWidget *>(QStringLiteral("start%1").arg(i));
            QVERIFY(start);
            QVERIFY(start->hasFocus());
            const QRect shown = view->viewport()->rect();
            // The cell's geometry and the viewport's rectangle share one coordinate system, so
            // they compare directly. The centre must be visible; a clipped border is tolerated.
            QVERIFY2(shown.contains(start->geometry().center()), qPrintable(QString::number(i)));
        }
    }

    // Nothing stops Finish: a row off the axis is only coloured, and written.
    void offAxisRowIsWritten()
    {
        zt::Tmpl15Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        wizard.show();
        // The row goes straight into the table object, since this basic path does not stop at page
        // 3.
        wizard.table()->addRow(0, 100);
        // The axis ends at its default of 100, so 150 lies outside it and the box must turn red.
        wizard.table()->startBox(0)->setValue(150);
        QCOMPARE(wizard.table()->startBox(0)->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
        // With showConf off, Finish opens no configurator, which is why no ModalAnswerer is needed
        // here.
        wizard.setField(QStringLiteral("showConf"), false);
        while (wizard.currentId() != 5)
            wizard.next();
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // The interval is written from 150 to 100 just as entered, neither swapped nor cut to the
        // axis.
        QVERIFY(written().contains(QStringLiteral("<solution>\n<interval from=\"150\" to=\"100\" />\n</solution>")));
    }

    void pointsWithAllSettings()
    {
        zt::Tmpl15Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        wizard.show();
        wizard.setField(QStringLiteral("showAll"), true);
        // A step of 0 is raised to the box's minimum of 1.
        wizard.stepBox()->setValue(0);
        QCOMPARE(wizard.stepBox()->value(), 1);
        wizard.stepBox()->setValue(2);
        wizard.toBox()->setValue(20);
        wizard.pointsButton()->setChecked(true);
        QList<int> visited{wizard.currentId()};
        while (wizard.currentId() != 5) {
            wizard.next();
            visited << wizard.currentId();
            if (wizard.currentId() == 3) {
                // Two clicks give rows 0 and 1. Row 0 keeps its start of 0 and row 1 is set to 10,
                // which yields the two point elements checked at the end.
                button(wizard, "newButton")->click();
                button(wizard, "newButton")->click();
                wizard.table()->startBox(1)->setValue(10);
            }
        }
        QCOMPARE(visited, (QList<int>{0, 1, 2, 3, 4, 5}));
        // Finish opens the configurator on the file written.
        ModalAnswerer answer([](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(written().contains(QStringLiteral("<solution>\n<point value=\"0\" />\n<point value=\"10\" />\n</solution>")));
    }

    // The task, settings and background pages each show their step picture;
    // the table page has none.
    void stepPicturesShow()
    {
        zt::Tmpl15Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        wizard.setField(QStringLiteral("showAll"), true);
        wizard.show();
        for (int id = 1; id <= 4; ++id) {
            wizard.next();
            QCOMPARE(wizard.currentId(), id);
            const QList<zt::Tmpl12WizardLabel *> labels = wizard.currentPage()->findChildren<zt::Tmpl12WizardLabel *>();
            QCOMPARE(labels.size(), id == 3 ? 0 : 1);
            if (id != 3)
                QVERIFY2(labels.first()->pixmap() && !labels.first()->pixmap()->isNull(), qPrintable(QString::number(id)));
        }
    }

    void axisBelowStartTurnsRed()
    {
        zt::Tmpl15Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        wizard.show();
        wizard.fromBox()->setValue(50);
        wizard.toBox()->setValue(10);
        QCOMPARE(wizard.fromBox()->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
        QCOMPARE(wizard.toBox()->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
        // Unlike the reversed axis above, which is coloured but left as entered, a negative start
        // is clamped by the box itself: -5 becomes 0.
        wizard.fromBox()->setValue(-5);
        QCOMPARE(wizard.fromBox()->value(), 0);
    }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output has to be included after it or the
// link fails.
QTEST_MAIN(TestTmpl15Wizard)
#include "tst_tmpl15wizard.moc"

// The widgets of the exercise configurators' table cells, each bound to a value
// of the caller's row: the file chooser (typing, refused paths, choosing and
// importing, reset, cancel, a failed import, its cell widths), the check box,
// the text field, the string choice and the wizard's picture label.

#include "support/testenv.h"

#include "common/widgets/checkboxval.h"
#include "common/widgets/fileselect.h"
#include "common/widgets/lineeditval.h"
#include "common/widgets/stringcombobox.h"
#include "common/widgets/tmpl12wizardlabel.h"

#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QToolButton>
#include <QToolTip>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// The dialog function below has no access to the test object, so its answer goes in and its record
// comes out through these three variables. An empty answer plays a cancelled dialog.
QString tablecellwidgetsAnswer;
int tablecellwidgetsAsked = 0;
QString tablecellwidgetsFolderAsked;

QString tablecellwidgetsDialog(QWidget *, const QString &, const QString &folder, const QString &)
{
    ++tablecellwidgetsAsked;
    tablecellwidgetsFolderAsked = folder;
    return tablecellwidgetsAnswer;
}

} // namespace

class TestTableCellWidgets : public QObject {
    Q_OBJECT

    QString m_exercise;
    QString m_source;

private slots:
    // Runs before each test and data row. The variables above outlive a test, so the count and the
    // answer are reset here. The picture is larger than the 100 x 100 limits used below, so a
    // scaled import can be told from a plain copy.
    void init()
    {
        m_exercise = TestEnv::freshDir(QStringLiteral("exercise"));
        m_source = TestEnv::freshDir(QStringLiteral("pictures"));
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(m_source + QStringLiteral("/strom.png")));
        tablecellwidgetsAsked = 0;
        tablecellwidgetsAnswer.clear();
        zt::FileSelect::setOpenFileDialog(tablecellwidgetsDialog);
    }
    void cleanup() { zt::FileSelect::setOpenFileDialog(nullptr); }

    // What counts is where the path leads after cleaning: x/../b.png becomes b.png and stays
    // inside, a/../../b.png becomes ../b.png and leaves the folder. Absolute paths, drive letters
    // and network names are refused as well.
    void typedPaths_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::newRow("inside") << QStringLiteral("obrazky/a.png") << true;
        QTest::newRow("inside after cleaning") << QStringLiteral("x/../b.png") << true;
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
        QTest::newRow("climbing out") << QStringLiteral("../tajne.png") << false;
        QTest::newRow("climbing out after cleaning") << QStringLiteral("a/../../b.png") << false;
        QTest::newRow("drive letter") << QStringLiteral("C:\\obr.png") << false;
        QTest::newRow("network") << QStringLiteral("\\\\server\\obr.png") << false;
    }

    void typedPaths()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        zt::FileSelectValue value{false, QStringLiteral("old.png")};
        QString last = m_source;
        zt::FileSelect chooser(&value, QStringLiteral("Obrázek"), &last, QStringLiteral("*.png"), QDir(m_exercise),
                               QStringLiteral("images"), 100, 100);
        QCOMPARE(chooser.lineEdit()->text(), QStringLiteral("old.png"));
        chooser.lineEdit()->clear();
        // Keys arrive one at a time, so the field passes through shorter texts first. An accepted
        // path is kept as typed, not cleaned; a refused one leaves the value empty, even if a
        // shorter text was accepted on the way.
        QTest::keyClicks(chooser.lineEdit(), typed);
        QCOMPARE(value.path, stored ? typed : QString());
        QCOMPARE(value.chosenByDialog, false);
        QCOMPARE(chooser.isRefused(), !stored);
        QCOMPARE(chooser.lineEdit()->palette().color(QPalette::Text) == QColor(Qt::red), !stored);
        QVERIFY(!chooser.lineEdit()->isReadOnly());
    }

    // One chooser goes through cancel, choice, reset and failed import in turn, so later steps
    // build on earlier ones. The variable last is the caller's folder: the dialog is given it, a
    // choice sets it to the chosen file's folder, and a cancel leaves it alone.
    void chosenThroughTheDialog()
    {
        zt::FileSelectValue value;
        QString last = QStringLiteral("/nowhere");
        zt::FileSelect chooser(&value, QStringLiteral("Obrázek"), &last, QStringLiteral("*.png"), QDir(m_exercise),
                               QStringLiteral("images"), 100, 100);
        // Cancelled: nothing changes.
        chooser.selectButton()->click();
        QCOMPARE(tablecellwidgetsAsked, 1);
        QCOMPARE(tablecellwidgetsFolderAsked, QStringLiteral("/nowhere"));
        QVERIFY(value.path.isEmpty());
        QCOMPARE(last, QStringLiteral("/nowhere"));

        // Chosen: imported as a picture within the limits, shown read-only.
        tablecellwidgetsAnswer = m_source + QStringLiteral("/strom.png");
        chooser.selectButton()->click();
        QVERIFY(!value.path.isEmpty());
        QVERIFY(value.chosenByDialog);
        QVERIFY(QDir::isRelativePath(value.path));
        QCOMPARE(chooser.lineEdit()->text(), value.path);
        QVERIFY(chooser.lineEdit()->isReadOnly());
        QCOMPARE(last, m_source);
        // The stored path is relative to the exercise folder and has to be resolved against it.
        // The 300 x 200 source must have been scaled down to fit.
        const QSize imported = QImageReader(QDir(m_exercise).filePath(value.path)).size();
        QVERIFY2(imported.width() <= 100 && imported.height() <= 100, qPrintable(value.path));

        // Reset: empty and editable again.
        chooser.resetButton()->click();
        QVERIFY(value.path.isEmpty());
        QVERIFY(!value.chosenByDialog);
        QVERIFY(!chooser.lineEdit()->isReadOnly());
        QVERIFY(chooser.lineEdit()->text().isEmpty());

        // A failed import leaves the chooser empty and editable; the folder moved.
        const QString gone = TestEnv::freshDir(QStringLiteral("gone"));
        tablecellwidgetsAnswer = gone + QStringLiteral("/missing.png");
        chooser.selectButton()->click();
        QVERIFY(value.path.isEmpty());
        QVERIFY(!value.chosenByDialog);
        QVERIFY(!chooser.lineEdit()->isReadOnly());
        QCOMPARE(last, gone);
    }

    // Without both limits the file is copied as it is, picture or not.
    void importedAsAFile()
    {
        // FileSelectWithVal holds its own value, read below as path and chosenByDialog. A width
        // limit of 0 is no limit, and with one limit missing the height limit of 100 is not
        // applied either, so the size stays 300 x 200.
        zt::FileSelectWithVal chooser(QStringLiteral("Soubor"), nullptr, QString(), QDir(m_exercise),
                                      QStringLiteral("images"), 0, 100);
        tablecellwidgetsAnswer = m_source + QStringLiteral("/strom.png");
        chooser.selectButton()->click();
        QVERIFY(chooser.chosenByDialog);
        QCOMPARE(QImageReader(QDir(m_exercise).filePath(chooser.path)).size(), QSize(300, 200));
    }

    // The field's tool tip holds its path whole (a cell shows a few letters
    // of it), also after a change.
    void toolTipHoldsThePath()
    {
        const QString path = QStringLiteral("obrazky/kocka_na_strese_domu.png");
        zt::FileSelectValue value{true, path};
        zt::FileSelect chooser(&value, QString(), nullptr, QString(), QDir(m_exercise), QString(), 0, 0);
        // The two buttons take 26 each, which leaves 60 for the field, too little to show the
        // whole path.
        chooser.resize(52 + 60, 26);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QLineEdit *field = chooser.lineEdit();
        QCOMPARE(field->toolTip(), path);
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(field, &help);
        QTRY_COMPARE(QToolTip::text(), path);
        chooser.setFile(false, QStringLiteral("pes.png"));
        QCOMPARE(field->toolTip(), QStringLiteral("pes.png"));

    }

    // Two buttons of 26 and a field with the rest: 200 - 52 = 148. When the rest would be narrower
    // than a button the width is split in three, so 60 gives 20 each. At 78 both rules agree on
    // 26.
    void cellWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("wide") << 200 << QList<int>{148, 26, 26};
        QTest::newRow("narrow") << 60 << QList<int>{20, 20, 20};
        QTest::newRow("78") << 78 << QList<int>{26, 26, 26};
    }

    void cellWidths()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, columns);
        zt::FileSelectValue value;
        zt::FileSelect chooser(&value, QString(), nullptr, QString(), QDir(m_exercise), QString(), 0, 0);
        chooser.resize(width, 30);
        chooser.show();
        QApplication::processEvents();
        QCOMPARE((QList<int>{chooser.columnWidth(0), chooser.columnWidth(1), chooser.columnWidth(2)}), columns);
        QCOMPARE(chooser.rowHeight(0), 30);
    }

    // Each widget keeps a pointer to the caller's variable: it starts from that value and writes
    // changes back, whether clicked, typed or set by code. The variable must therefore live as
    // long as the binding.
    void boundValues()
    {
        bool flag = true;
        zt::CheckBoxVal box(&flag);
        QVERIFY(box.isChecked());
        box.click();
        QCOMPARE(flag, false);
        box.setChecked(true);
        QCOMPARE(flag, true);

        QString text = QStringLiteral("kočka");
        zt::LineEditVal field(&text);
        QCOMPARE(field.text(), QStringLiteral("kočka"));
        QTest::keyClicks(&field, QStringLiteral("!"));
        QCOMPARE(text, QStringLiteral("kočka!"));
        field.clear();
        QCOMPARE(text, QString());
        QString other = QStringLiteral("pes");
        field.setValue(&other);
        QCOMPARE(field.text(), QStringLiteral("pes"));
        QCOMPARE(text, QString()); // the old binding is left alone
        field.setText(QStringLiteral("vlk"));
        QCOMPARE(other, QStringLiteral("vlk"));

        // With three entries, index 5 is shown as the last one, 2, but the variable keeps 5 until
        // the choice changes. A value of -1 selects no entry and is kept too.
        int choice = 5;
        zt::StringComboBox combo(&choice, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QCOMPARE(combo.currentIndex(), 2);
        QCOMPARE(choice, 5);
        combo.setCurrentIndex(0);
        QCOMPARE(choice, 0);
        int none = -1;
        zt::StringComboBox empty(&none, {QStringLiteral("a")});
        QCOMPARE(empty.currentIndex(), -1);
        QCOMPARE(none, -1);
    }

    // The minimum size is a quarter of the picture, 100 x 75, and the label may not grow wider
    // than the picture's own 400. The scaled copy keeps 4:3 and fits the label: at 200 x 400 the
    // width limits it to 200 x 150; at 900 x 285 the label is held to 400 wide and the height
    // limits the copy to 285 x 4 / 3 = 380.
    void wizardLabel()
    {
        QPixmap picture(400, 300);
        picture.fill(Qt::blue);
        zt::Tmpl12WizardLabel label(picture);
        QCOMPARE(label.minimumSize(), QSize(100, 75));
        QCOMPARE(label.maximumWidth(), 400);
        label.show();
        label.resize(200, 400);
        QApplication::processEvents();
        QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(200, 150));
        label.resize(900, 285);
        QApplication::processEvents();
        QCOMPARE(label.width(), 400);
        QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(380, 285));
        QCOMPARE(label.alignment(), Qt::AlignLeft | Qt::AlignTop);

        // Without a picture the label keeps Qt's default size limits. The braces matter: with
        // parentheses the line would declare a function.
        zt::Tmpl12WizardLabel blank{QPixmap()};
        QCOMPARE(blank.minimumSize(), QSize(0, 0));
        QCOMPARE(blank.maximumWidth(), QWIDGETSIZE_MAX);
    }
};

ZT_TEST_MAIN(TestTableCellWidgets)
#include "tst_tablecellwidgets.moc"

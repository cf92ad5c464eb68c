/*
 * Drives a chooser of a foreground and a background colour by clicks and double clicks, and checks
 * its layout, swap, icons and colour dialogs. ChooserFixture puts the chooser into a shown window
 * and finds its buttons, so that the tests can click and measure them directly. The chooser
 * reports selections and swaps only once the event loop runs, so the tests wait for its signals
 * instead of reading them straight after a click. The icon test needs no chooser and reads the
 * pixels of a button of its own.
 */
#include "support/testenv.h"

#include "common/widgets/fgbgcolchooser.h"
#include "common/widgets/fgbgcolchooserbutton.h"

#include <QColorDialog>
#include <QPushButton>
#include <QSignalSpy>

using zt::FgBgColChooser;
using zt::FgBgColChooserButton;
using zt::test::ModalAnswerer;

namespace {

// The chooser placed in a shown tool bar, and its buttons, told apart by the
// colours it was made with.
struct ChooserFixture {
    QWidget toolBar;
    FgBgColChooser chooser{QColor(Qt::red), QColor(Qt::blue)};
    FgBgColChooserButton *fg = nullptr;
    FgBgColChooserButton *bg = nullptr;
    QPushButton *swap = nullptr;
    bool exposed = false;

    // The red button is taken as the foreground and the other as the background, so the two
    // starting colours must differ.
    ChooserFixture()
    {
        for (FgBgColChooserButton *b : chooser.findChildren<FgBgColChooserButton *>())
            (b->color() == QColor(Qt::red) ? fg : bg) = b;
        for (QPushButton *b : chooser.findChildren<QPushButton *>()) {
            // findChildren also returns objects of derived classes, so the colour buttons are
            // filtered out here and the swap button remains.
            if (!qobject_cast<FgBgColChooserButton *>(b))
                swap = b;
        }
        toolBar.resize(200, 200);
        // Done before toolBar.show(), which then shows the chooser along with it. A child added to
        // a window already visible would stay hidden.
        chooser.setParent(&toolBar);
        chooser.resize(60, 60);
        toolBar.show();
        // Kept in a field for the test to check, since a failed QVERIFY in here would leave only
        // the constructor and not the test.
        exposed = QTest::qWaitForWindowExposed(&toolBar);
    }
    // The chooser is a member, so the tool bar must not delete it as its child. Detaching leaves
    // each of them to its own destructor.
    ~ChooserFixture() { chooser.setParent(nullptr); }
};

// Renders the icon at the button's own icon size, so the pixel positions in the test are those of
// the icon and not of the button's frame.
QImage fgbgcolchooserIcon(const FgBgColChooserButton *button)
{
    return button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestFgBgColChooser : public QObject {
    Q_OBJECT
private slots:
    void layoutFollowsTheSelection();
    void swapExchangesAndReportsBoth();
    void iconShowsColourOrCross_data();
    void iconShowsColourOrCross();
    void doubleClickRunsTheColourDialog();
};

// The sizes follow from the 60 by 60 chooser and the 16-pixel swap button in its top right corner.
// The selected button measures 60 - 16 = 44 and the other one 4 less, 40. The foreground starts at
// the top left; the background ends at the bottom right, so it starts at 60 - 40 = 20, or at 60 -
// 44 = 16 when selected.
void TestFgBgColChooser::layoutFollowsTheSelection()
{
    ChooserFixture f;
    QVERIFY(f.exposed);
    QVERIFY(f.fg && f.bg && f.swap);
    QCOMPARE(f.swap->size(), QSize(16, 16));
    QCOMPARE(f.swap->pos(), QPoint(44, 0));
    QCOMPARE(f.fg->geometry(), QRect(0, 0, 44, 44));
    QCOMPARE(f.bg->geometry(), QRect(20, 20, 40, 40));
    QVERIFY(f.fg->isSelected());
    QVERIFY(!f.bg->isSelected());
    // Where the two overlap, the foreground lies on top.
    QCOMPARE(f.chooser.childAt(30, 30), f.fg);

    QSignalSpy fgSelected(&f.chooser, &FgBgColChooser::fgSelected);
    QSignalSpy bgSelected(&f.chooser, &FgBgColChooser::bgSelected);
    f.bg->click();
    // Queued: nothing happens until the click has been handled.
    QCOMPARE(bgSelected.count(), 0);
    // Runs the event loop until the queued report arrives; the new geometry is read only after
    // that.
    QTRY_COMPARE(bgSelected.count(), 1);
    QCOMPARE(f.bg->geometry(), QRect(16, 16, 44, 44));
    QCOMPARE(f.fg->geometry(), QRect(0, 0, 40, 40));
    QVERIFY(f.bg->isSelected());
    QVERIFY(!f.fg->isSelected());
    // The foreground stays on top even when the background is selected; (50, 50) lies outside the
    // foreground's 40 pixels.
    QCOMPARE(f.chooser.childAt(30, 30), f.fg);
    QCOMPARE(f.chooser.childAt(50, 50), f.bg);

    // Selecting the selected one again still reports it.
    f.bg->click();
    QTRY_COMPARE(bgSelected.count(), 2);
    f.fg->click();
    QTRY_COMPARE(fgSelected.count(), 1);
    QCOMPARE(f.fg->geometry(), QRect(0, 0, 44, 44));

    // A resize lays the buttons out again.
    f.chooser.resize(100, 80);
    // The same rule with unequal sides: 100 - 16 = 84 and 80 - 16 = 64 for the selected
    // foreground, 4 less each way for the background, which again starts at (20, 20).
    QCOMPARE(f.swap->pos(), QPoint(84, 0));
    QCOMPARE(f.fg->size(), QSize(84, 64));
    QCOMPARE(f.bg->geometry(), QRect(20, 20, 80, 60));
}

void TestFgBgColChooser::swapExchangesAndReportsBoth()
{
    ChooserFixture f;
    QStringList events;
    connect(&f.chooser, &FgBgColChooser::fgColorSetByUser, [&events] { events << QStringLiteral("fg"); });
    connect(&f.chooser, &FgBgColChooser::bgColorSetByUser, [&events] { events << QStringLiteral("bg"); });

    f.swap->click();
    QVERIFY(events.isEmpty());
    QTRY_COMPARE(events, (QStringList{"fg", "bg"}));
    QCOMPARE(f.chooser.fgColor(), QColor(Qt::blue));
    QCOMPARE(f.chooser.bgColor(), QColor(Qt::red));
    // The swap exchanges the colours and leaves the selection where it was.
    QVERIFY(f.fg->isSelected());

    // Equal colours are swapped and reported as well; setters report nothing.
    f.chooser.setFgColor(Qt::green);
    f.chooser.setBgColor(Qt::green);
    // Gives a queued report the chance to arrive, so that the unchanged count means something.
    QCoreApplication::processEvents();
    QCOMPARE(events.size(), 2);
    f.swap->click();
    QTRY_COMPARE(events, (QStringList{"fg", "bg", "fg", "bg"}));
    QCOMPARE(f.chooser.fgColor(), QColor(Qt::green));
}

void TestFgBgColChooser::iconShowsColourOrCross_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("cross");
    QTest::newRow("selected red") << QColor(Qt::red) << true << false;
    QTest::newRow("unselected red") << QColor(Qt::red) << false << false;
    // A valid colour with alpha 0 is drawn as a cross, just like the invalid QColor() in the next
    // row.
    QTest::newRow("fully transparent") << QColor(0, 255, 0, 0) << true << true;
    QTest::newRow("no colour") << QColor() << false << true;
}

void TestFgBgColChooser::iconShowsColourOrCross()
{
    QFETCH(QColor, colour);
    QFETCH(bool, selected);
    QFETCH(bool, cross);

    FgBgColChooserButton button(colour);
    // The icon follows the size of the button, hence the 40 by 40 picture expected below.
    button.resize(40, 40);
    button.setSelected(selected);
    const QImage icon = fgbgcolchooserIcon(&button);
    QCOMPARE(icon.size(), QSize(40, 40));

    const QRgb yellow = qRgb(255, 255, 0);
    // A selected icon has a 2-pixel yellow frame around the colour picture.
    QCOMPARE(icon.pixel(0, 20) == yellow, selected);
    // Second column, bottom row: still within the frame's 2 pixels.
    QCOMPARE(icon.pixel(1, 39) == yellow, selected);
    if (cross) {
        // A black cross on white: black on both diagonals, white between them.
        QCOMPARE(qGray(icon.pixel(20, 20)) < 80, true);
        // 10 + 29 = 39 puts this pixel on the rising diagonal. The grey limit of 80 leaves room
        // for smoothed edges.
        QCOMPARE(qGray(icon.pixel(10, 29)) < 80, true);
        QCOMPARE(icon.pixel(20, 8), qRgb(255, 255, 255));
    } else {
        QCOMPARE(icon.pixel(20, 20), colour.rgb());
        QCOMPARE(icon.pixel(20, 8), colour.rgb());
        // The first pixel of the colour picture: just inside the frame when selected, in the very
        // corner when not.
        QCOMPARE(icon.pixel(selected ? 2 : 0, selected ? 2 : 0), colour.rgb());
    }
}

void TestFgBgColChooser::doubleClickRunsTheColourDialog()
{
    ChooserFixture f;
    QSignalSpy fgSet(&f.chooser, &FgBgColChooser::fgColorSetByUser);
    QSignalSpy bgSet(&f.chooser, &FgBgColChooser::bgColorSetByUser);
    QSignalSpy canceled(&f.chooser, &FgBgColChooser::colorDialogCanceled);

    // Without the dialog enabled a double click changes nothing.
    QTest::mouseDClick(f.fg, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(fgSet.count() + canceled.count(), 0);
    QCOMPARE(f.chooser.fgColor(), QColor(Qt::red));

    f.chooser.enableFgColorDialog(QStringLiteral("Barva tahu"), QColorDialog::ShowAlphaChannel);
    f.chooser.enableBgColorDialog(QStringLiteral("Barva výplně"), QColorDialog::ColorDialogOptions());
    // Declared outside the block, because the dialog is finished by the time its title is
    // compared.
    QString title;
    {
        ModalAnswerer answer([&title](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            QVERIFY(dialog->testOption(QColorDialog::ShowAlphaChannel));
            QCOMPARE(dialog->currentColor(), QColor(Qt::red));
            dialog->setCurrentColor(QColor(12, 34, 56));
            dialog->accept();
        });
        QTest::mouseDClick(f.fg, Qt::LeftButton);
        // The dialog has been answered by the time mouseDClick returns, so the count needs no
        // waiting.
        QCOMPARE(answer.answered(), 1);
    }
    QCOMPARE(title, QStringLiteral("Barva tahu"));
    QCOMPARE(f.chooser.fgColor(), QColor(12, 34, 56));
    // The colour is already set at this point, but its report still has to be waited for.
    QTRY_COMPARE(fgSet.count(), 1);
    QCOMPARE(bgSet.count(), 0);

    {
        // Rejecting must leave the colour as it was and send colorDialogCanceled instead of a
        // colour report.
        ModalAnswerer answer([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        QTest::mouseDClick(f.bg, Qt::LeftButton);
        QCOMPARE(answer.answered(), 1);
    }
    QTRY_COMPARE(canceled.count(), 1);
    QCOMPARE(f.chooser.bgColor(), QColor(Qt::blue));
    QCOMPARE(bgSet.count(), 0);
}

ZT_TEST_MAIN(TestFgBgColChooser)
#include "tst_fgbgcolchooser.moc"

// The forms of the title catalogue and the title download dialogs: object
// names, starting states and texts, and the dialog's slots connected by name.

#include "support/testenv.h"

#include "titles/dialogs/downloadtitle2form.h"
#include "titles/dialogs/downloadtitleupdateform.h"
#include "titles/dialogs/titlecatalogform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QtTest>

using namespace zt;

namespace {

// Dialogs with the slots their forms connect by name.
class TitleformsCatalog : public QDialog {
    Q_OBJECT
public:
    // Counts the calls of the slot below. The dialog connects nothing itself: setupUi() is
    // expected to link the child named butSearch to the slot through the slot's name, so both
    // names have to agree.
    int searches = 0;
private slots:
    void on_butSearch_clicked() { ++searches; }
};

class TitleformsDownload : public QDialog {
    Q_OBJECT
public:
    int downloads = 0;
private slots:
    // Renaming this slot or the button still compiles but loses the connection; the count would
    // then stay at 0 after a click.
    void on_butDownload_clicked() { ++downloads; }
};

class TitleformsUpdate : public QDialog {
    Q_OBJECT
public:
    // Keeps the value of each toggled signal in order, so a check sees both how often the box
    // changed and to which state.
    QList<bool> videos;
private slots:
    void on_cbVideo_toggled(bool on) { videos << on; }
};

} // namespace

class TestTitleForms : public QObject {
    Q_OBJECT

private slots:
    void catalogue()
    {
        // The dialog has to be of the derived class, because connecting by name looks through the
        // slots of the object's own meta-object and a plain QDialog has no on_butSearch_clicked().
        TitleformsCatalog dialog;
        TitleCatalogForm form;
        form.setupUi(&dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("TitleCatalog"));
        QCOMPARE(dialog.size(), QSize(1000, 550));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quorvane - Katalog titulů"));
        QCOMPARE(form.label->text(), QStringLiteral("Katalog titulů"));
        QCOMPARE(form.label->font().pointSize(), 14);
        QVERIFY(form.label->font().bold());
        // The widget found by its object name must be the very one the form points to, so name and
        // member cannot drift apart.
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("searchPattern")), form.searchPattern);
        QVERIFY(dialog.findChild<QToolButton *>(QStringLiteral("keybButton"))->text().isEmpty());
        QCOMPARE(form.butSearch->text(), QStringLiteral("Vyhledat"));
        QCOMPARE(form.centralLayout->spacing(), 0);
        QCOMPARE(form.verticalLayout->spacing(), 0);
        form.butSearch->click();
        QCOMPARE(dialog.searches, 1);
    }

    void download()
    {
        TitleformsDownload dialog;
        DownloadTitle2Form form;
        form.setupUi(&dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("DownloadTitle2"));
        QCOMPARE(dialog.size(), QSize(400, 304));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stáhnout titul"));
        // The title itself is always fetched.
        QVERIFY(form.cbTitle->isChecked());
        QVERIFY(!form.cbTitle->isEnabled());
        QCOMPARE(form.cbTitle->text(), QStringLiteral("Učebnice:"));
        QVERIFY(form.cbAssoc->isChecked());
        QCOMPARE(form.formLayout->itemAt(1, QFormLayout::LabelRole)->widget(), form.cbAssoc);
        // The workbook grid comes below the form rows, "Stáhnout" heads the
        // choices, which stand indented by a 28 pixel spacer below it.
        QVERIFY(!form.formLayout->itemAt(1, QFormLayout::FieldRole));
        // Places are counted from the form rows, so items above them may change freely, while the
        // four items below must follow in exactly this order.
        const int formAt = form.verticalLayout->indexOf(form.formLayout);
        QVERIFY(formAt >= 0);
        QCOMPARE(form.verticalLayout->itemAt(formAt + 1)->layout(), form.assocLayout);
        QCOMPARE(form.verticalLayout->itemAt(formAt + 2)->widget(), form.line);
        QCOMPARE(form.verticalLayout->itemAt(formAt + 3)->widget(), form.label_2);
        QCOMPARE(form.verticalLayout->itemAt(formAt + 4)->layout(), form.horizontalLayout_2);
        QCOMPARE(form.label_2->text(), QStringLiteral("Stáhnout"));
        QCOMPARE(form.horizontalLayout_2->spacing(), 0);
        // spacerItem() gives null for an item that is no spacer, hence the check before its size
        // is read. Under the Maximum policy the indent may shrink but does not grow past its 28
        // pixels.
        QSpacerItem *indent = form.horizontalLayout_2->itemAt(0)->spacerItem();
        QVERIFY(indent);
        QCOMPARE(indent->sizeHint(), QSize(28, 20));
        QCOMPARE(indent->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
        QCOMPARE(form.horizontalLayout_2->itemAt(1)->layout(), form.verticalLayout_2);
        QVERIFY(!form.butDownload->isEnabled());
        QCOMPARE(form.butDownload->text(), QStringLiteral("Stáhnout"));
        QCOMPARE(form.label->text().count(QLatin1Char('\n')), 1);
        // Base and full title exclude each other.
        form.downloadBase->setChecked(true);
        form.downloadAll->setChecked(true);
        // Checking the second radio button has to uncheck the first, which the exclusive group of
        // the two buttons brings about.
        QVERIFY(!form.downloadBase->isChecked());
        QCOMPARE(form.buttonGroup->buttons().size(), 2);
        QCOMPARE(form.downloadAll->text(), QStringLiteral("Plnou verzi titulu"));
        QCOMPARE(form.cbVideo->text(), QStringLiteral("Videa lokálně"));
        // A disabled button ignores click(), and the form starts with this one disabled, so
        // without this line the count would stay 0.
        form.butDownload->setEnabled(true);
        form.butDownload->click();
        QCOMPARE(dialog.downloads, 1);
        form.labelTitle->setText(QStringLiteral("Fyzika 7"));
    }

    void update()
    {
        TitleformsUpdate dialog;
        DownloadTitleUpdateForm form;
        form.setupUi(&dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("DownloadTitleUpdate"));
        QCOMPARE(dialog.size(), QSize(400, 200));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Aktualizace"));
        QVERIFY(form.rbNow->isChecked());
        QCOMPARE(form.rbNow->text(), QStringLiteral("hned"));
        QVERIFY(!form.rbLater->isChecked());
        QVERIFY(!form.cbVideo->isChecked());
        QVERIFY(!form.cbForAll->isChecked());
        QCOMPARE(form.cbForAll->text().count(QLatin1Char('\n')), 1);
        // The text of the label carries a numbered place marker, and arg() puts the size there: 3
        // MB ends up between the brackets.
        QCOMPARE(form.labelWithSize->text().arg(QStringLiteral("3 MB")),
                 QStringLiteral("Dotáhnout chybějící multimédia (3 MB)"));
        form.rbLater->setChecked(true);
        QVERIFY(!form.rbNow->isChecked());
        // setChecked() emits toggled only when the state changes. The box starts unchecked, so one
        // call must give one entry, true; a slot connected twice would give two.
        form.cbVideo->setChecked(true);
        QCOMPARE(dialog.videos, QList<bool>{true});
    }
};

ZT_TEST_MAIN(TestTitleForms)
#include "tst_titleforms.moc"

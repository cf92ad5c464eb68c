/*
 * Builds the form for one search item, fills it from the constructor's arguments and hands the
 * values back through getters that read the widgets directly. The widgets are the only store for
 * the edited values, and these methods save nothing to the document themselves, so a caller reads
 * the getters once the dialog was accepted. Button presses reach the slots by object name, so the
 * names given in setupUi and the slot names have to agree. The mark can be typed and is checked on
 * "Ok"; the three companion marks come only from the constructor or the picker, with -1 for none.
 */
#include "games/search/game2dialogedit.h"

#include "common/dialogs/modaldialogs.h"
#include "config/userdisplayname.h"
#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"
#include "common/widgets/namedwidget.h"
#include "document/scrivofile.h"
#include "games/search/game2marks.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace zt {

namespace {

// The range is set before any value, because QSpinBox clamps to its range: with the default 0 to
// 99, a mark of -1 would turn into 0 and 150 into 99. A read-only box refuses typing and the
// arrows but still takes setValue, which is how the companion marks get in.
QSpinBox *game2editMarkBox(QWidget *parent, const char *name, bool readOnly)
{
    auto *box = makeNamedWidget<QSpinBox>(parent, name);
    box->setRange(-1, 999);
    box->setValue(0);
    box->setReadOnly(readOnly);
    return box;
}

// The form is a plain struct without tr(), so the translation context is named by hand. A text not
// filed under exactly this context comes back untranslated.
QString game2editTr(const char *text)
{
    return QCoreApplication::translate("Game2DialogEdit", text);
}

} // namespace

// Sets every pointer of the struct; none holds a usable value before this call. Widgets and
// layouts come first, then the texts, and the connecting by name last.
void Ui_Game2DialogEdit::setupUi(QDialog *dialog)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game2DialogEdit"));
    dialog->resize(385, 261);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    formLayout = new QFormLayout();
    formLayout->setObjectName(QStringLiteral("formLayout"));
    label = makeNamedWidget<QLabel>(dialog, "label");
    value = makeNamedWidget<QLineEdit>(dialog, "value");
    formLayout->addRow(label, value);
    label_2 = makeNamedWidget<QLabel>(dialog, "label_2");
    snapMark = game2editMarkBox(dialog, "snapMark", false);
    formLayout->addRow(label_2, snapMark);
    label_3 = makeNamedWidget<QLabel>(dialog, "label_3");
    name = makeNamedWidget<QLineEdit>(dialog, "name");
    formLayout->addRow(label_3, name);
    label_4 = makeNamedWidget<QLabel>(dialog, "label_4");
    createdBy = makeNamedWidget<QLineEdit>(dialog, "createdBy");
    createdBy->setReadOnly(true);
    formLayout->addRow(label_4, createdBy);
    // The pointers are taken by reference, so the row fills the struct's own members; taken by
    // value, they would stay unset after the call. The number box is read-only, which leaves the
    // button beside it as the user's way to change the mark.
    const auto chooserRow = [&](QLabel *&rowLabel, const char *labelName, QHBoxLayout *&row, const char *rowName,
                                QSpinBox *&box, const char *boxName, QPushButton *&button, const char *buttonName) {
        rowLabel = makeNamedWidget<QLabel>(dialog, labelName);
        row = new QHBoxLayout();
        row->setObjectName(QLatin1String(rowName));
        box = game2editMarkBox(dialog, boxName, true);
        button = makeNamedWidget<QPushButton>(dialog, buttonName);
        row->addWidget(box);
        row->addWidget(button);
        formLayout->addRow(rowLabel, row);
    };
    chooserRow(label_5, "label_5", horizontalLayout_3, "horizontalLayout_3", highlightId, "highlightId", btnHighlight,
               "btnHighlight");
    chooserRow(label_6, "label_6", horizontalLayout_4, "horizontalLayout_4", detailId, "detailId", btnDetail,
               "btnDetail");
    chooserRow(label_7, "label_7", horizontalLayout_5, "horizontalLayout_5", labelId, "labelId", btnLabel,
               "btnLabel");
    verticalLayout->addLayout(formLayout);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    cbMoveLayer = makeNamedWidget<QCheckBox>(dialog, "cbMoveLayer");
    horizontalLayout_2->addWidget(cbMoveLayer);
    verticalLayout->addLayout(horizontalLayout_2);
    // Takes up the spare height, so the fields stay at the top and the buttons at the bottom when
    // the dialog grows.
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    done = makeNamedWidget<QPushButton>(dialog, "done");
    cancel = makeNamedWidget<QPushButton>(dialog, "cancel");
    horizontalLayout->addWidget(done);
    horizontalLayout->addWidget(cancel);
    verticalLayout->addLayout(horizontalLayout);

    dialog->setWindowTitle(game2editTr("Editace položky"));
    label->setText(game2editTr("Hodnota:"));
    label_2->setText(game2editTr("Značka:"));
    label_3->setText(game2editTr("Název:"));
    label_4->setText(game2editTr("Vytvořil:"));
    label_5->setText(game2editTr("Značka zvýraznění:"));
    label_6->setText(game2editTr("Značka náhledu:"));
    label_7->setText(game2editTr("Značka popisu:"));
    btnHighlight->setText(game2editTr("Vybrat"));
    btnDetail->setText(game2editTr("Vybrat"));
    btnLabel->setText(game2editTr("Vybrat"));
    cbMoveLayer->setText(game2editTr("Přesouvat do horní vrstvy"));
    done->setText(game2editTr("Ok"));
    cancel->setText(game2editTr("Zrušit"));

    // Has to follow the creation of the widgets: it looks through the children that exist now and
    // ties, for example, the child "done" and its signal clicked() to on_done_clicked(). A renamed
    // widget still compiles but loses its slot.
    QMetaObject::connectSlotsByName(dialog);
}

// Only the row's id is kept, for the check in on_done_clicked; the rest of the row goes into the
// widgets.
Game2DialogEdit::Game2DialogEdit(const QString &value, const FileItem &row, int highlightMark, int detailMark,
                                 int labelMark, bool moveLayer, QWidget *parent)
    : QDialog(parent), ui(new Ui_Game2DialogEdit), m_itemId(row.id)
{
    ui->setupUi(this);
    ui->value->setText(value);
    ui->snapMark->setValue(row.snapMark);
    ui->name->setText(row.name);
    // Just the login is filled in, as the key for the name to show. The field is read-only and has
    // no getter, so the author never comes back from this dialog.
    CurrentLogin author;
    author.login = row.createdBy;
    ui->createdBy->setText(userDisplayName(author));
    ui->highlightId->setValue(highlightMark);
    ui->detailId->setValue(detailMark);
    ui->labelId->setValue(labelMark);
    ui->cbMoveLayer->setChecked(moveLayer);
}

// Frees the struct of pointers alone. The widgets are children of the dialog and go with QDialog's
// own destructor.
Game2DialogEdit::~Game2DialogEdit()
{
    delete ui;
}

// Like the other getters, it reads the live widget, so it returns changed text even after
// "Zrušit"; the dialog's result tells whether the values count.
QString Game2DialogEdit::value() const
{
    return ui->value->text();
}

int Game2DialogEdit::snapMark() const
{
    return ui->snapMark->value();
}

QString Game2DialogEdit::name() const
{
    return ui->name->text();
}

int Game2DialogEdit::highlightMark() const
{
    return ui->highlightId->value();
}

int Game2DialogEdit::detailMark() const
{
    return ui->detailId->value();
}

int Game2DialogEdit::labelMark() const
{
    return ui->labelId->value();
}

bool Game2DialogEdit::moveLayer() const
{
    return ui->cbMoveLayer->isChecked();
}

void Game2DialogEdit::on_done_clicked()
{
    // The game finds its object by this mark: a mark another object of the
    // page carries, or 0 or -1, would name another object or none (and the
    // game would leave the question out).
    if (!game2TypedMarkAllowed(ui->snapMark->value(), m_itemId)) {
        modalInformation(this, tr("Chyba"),
                         tr("Značka: zadejte kladné číslo, které na stránce nemá žádný jiný objekt. "
                            "Bez značky by hra objekt nenašla a otázku vynechala."));
        // The dialog stays open with all fields as typed, and the cursor waits in the field to be
        // corrected.
        ui->snapMark->setFocus();
        return;
    }
    accept();
}

void Game2DialogEdit::on_cancel_clicked()
{
    reject();
}

// Tied to pressed, not clicked: the picker opens as the button goes down.
void Game2DialogEdit::on_btnHighlight_pressed()
{
    chooseCompanion(ui->highlightId);
}

void Game2DialogEdit::on_btnDetail_pressed()
{
    chooseCompanion(ui->detailId);
}

void Game2DialogEdit::on_btnLabel_pressed()
{
    chooseCompanion(ui->labelId);
}

void Game2DialogEdit::chooseCompanion(QSpinBox *box)
{
    // Declared before the picker, which is given its address, so the list outlives it.
    QList<RegionAction> chosen;
    std::unique_ptr<ImageMapDialog2Dialog> picker(
        new ImageMapDialog2Dialog(&chosen, QList<QList<RegionAction>>(), 1, false, false, false, 0, nullptr));
    int mark = -1;
    if (execModalDialog(picker.get()) == QDialog::Accepted && chosen.size() == 1 && chosen.first().group == 0) {
        // The picker gives an item's id, while the box holds a mark, so the row is looked up. An
        // item 57 with mark 12 puts 12 into the box; with mark 0 it counts as no choice, because
        // the game finds objects by positive marks.
        FileItem row = ScrivoFile::selectItemsById(chosen.first().targetId);
        if (row.id != -1 && game2MarkObject(row) && row.snapMark > 0)
            mark = row.snapMark;
    }
    // Runs after a cancelled picker too, so a mark of 12 chosen earlier is replaced by -1. This is
    // also how a companion is taken away.
    box->setValue(mark);
}

} // namespace zt

/*
 * Edits the snap settings of several items in one form. The constructor merges the items' values
 * for display and only then connects the signals that set the edited flags, so filling the form
 * marks nothing as edited. On OK each item gets its own new values, built from the dialog where a
 * flag is set and from the item otherwise. A rule is a text made of an action number and, after a
 * colon, an optional id, and the two parts are merged and edited separately. The store is written
 * first and the record in memory follows only on success.
 */
#include "dialogs/shapes/itemsnapmark.h"

#include "common/dialogs/modaldialogs.h"
#include "common/widgets/namedwidget.h"
#include "dialogs/shapes/shapeform.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zt {

namespace {

// The action number the rule texts of the items share; -1 when they differ, 0
// when none reads.
int itemsnapmarkMergedAction(const QList<QString> &texts)
{
    // 0 means that no number was found yet, so the first readable one is taken over. Texts that do
    // not read are skipped and do not count as a difference. "2:15" and "2:40" merge to 2, while
    // "2" and "3" give -1 and end the loop.
    int running = 0;
    for (const QString &text : texts) {
        bool ok = false;
        const int n = GraphicsFileItem::snapTextAction(text, &ok);
        if (!ok || n == running)
            continue;
        running = running == 0 ? n : -1;
        if (running == -1)
            break;
    }
    return running;
}

// The item id text the items share; empty when they differ or none has one.
QString itemsnapmarkMergedId(const QList<QString> &texts)
{
    // Items without an id are passed over, so an id of one item is shown even if the others have
    // none. Two different ids give the same empty result as no id at all.
    QString shared;
    for (const QString &text : texts) {
        const QString id = snapRuleIdText(text);
        if (id.isEmpty())
            continue;
        if (shared.isEmpty())
            shared = id;
        else if (shared != id)
            return QString();
    }
    return shared;
}

// The rule text of an item after the dialog: the edited parts from the dialog,
// the others from the item's own text. An item whose own action part is no
// number takes the action the dialog shows.
QString itemsnapmarkRule(const QString &own, bool actionEdited, int action, bool idEdited, const QString &idText)
{
    // Returning the text untouched keeps it character for character, including forms that the code
    // below would rewrite.
    if (!actionEdited && !idEdited)
        return own;
    // Splits at the first colon. For "3:17" the action part is "3" and the id part is ":17"; the
    // colon stays with the id, so dropping the id drops the colon too. Without a colon the whole
    // text is the action part.
    const int colon = own.indexOf(QLatin1Char(':'));
    QString actionPart = colon < 0 ? own : own.left(colon);
    bool ownReads = false;
    GraphicsFileItem::snapTextAction(own, &ownReads);
    // Applies also when only the id was edited: an id needs a readable action in front of it, so
    // an unreadable one is replaced by the number the dialog shows.
    if (actionEdited || !ownReads)
        actionPart = QString::number(action);
    QString idPart = colon < 0 ? QString() : own.mid(colon);
    if (idEdited) {
        bool ok = false;
        const int id = idText.toInt(&ok, 10);
        // Text that is empty, negative or not a number removes the id. From "3:17", an edit to
        // "40" gives "3:40" and an edit to "abc" gives "3". Writing the parsed number also drops
        // leading zeros, so "007" becomes ":7".
        idPart = ok && id >= 0 ? QLatin1Char(':') + QString::number(id) : QString();
    }
    return actionPart + idPart;
}

} // namespace

// The widgets belong to the dialog; this struct only remembers where they are.
struct ItemSnapMark::Form {
    QSpinBox *snapMark = nullptr;
    QComboBox *snapTarget = nullptr;
    QComboBox *snapAccept = nullptr;
    QLineEdit *snapAcceptScriptId = nullptr;
    QComboBox *snapRevoke = nullptr;
    QLineEdit *snapRevokeScriptId = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

    void setup(QDialog *dialog)
    {
        // The name butOK set further down must stay as it is, since on_butOK_clicked is connected
        // through it.
        dialog->setObjectName(QStringLiteral("ItemSnapMark"));
        dialog->resize(476, 160);
        dialog->setWindowTitle(QObject::tr("Vlastnosti položky - značka"));
        auto *outer = new QVBoxLayout(dialog);
        auto *rows = new QFormLayout;
        rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        outer->addLayout(rows);
        auto label = [&](const char *name, const QString &text) {
            QLabel *l = shapeFormLabel(dialog, name, text);
            l->setMinimumWidth(90);
            return l;
        };
        snapMark = shapeFormSpin(dialog, "snapMark", 0, 99);
        rows->addRow(label("snapMarkLabel", QObject::tr("Značka:")), snapMark);
        snapTarget = makeNamedWidget<QComboBox>(dialog, "snapTarget");
        snapTarget->addItems(snapTargetChoices());
        rows->addRow(label("snapTargetLabel", QObject::tr("Cíl:")), snapTarget);
        snapAccept = makeNamedWidget<QComboBox>(dialog, "snapAccept");
        snapAccept->addItems(snapActionChoices());
        snapAcceptScriptId = makeNamedWidget<QLineEdit>(dialog, "snapAcceptScriptId");
        rows->addRow(label("snapAcceptLabel", QObject::tr("Shodné značky:")),
                     shapeFormLine({snapAccept,
                                    shapeFormLabel(dialog, "snapAcceptScriptIdLabel", QObject::tr("ID skriptu:")),
                                    snapAcceptScriptId},
                                   false));
        snapRevoke = makeNamedWidget<QComboBox>(dialog, "snapRevoke");
        snapRevoke->addItems(snapActionChoices());
        snapRevokeScriptId = makeNamedWidget<QLineEdit>(dialog, "snapRevokeScriptId");
        rows->addRow(label("snapRevokeLabel", QObject::tr("Rozdílné značky:")),
                     shapeFormLine({snapRevoke,
                                    shapeFormLabel(dialog, "snapRevokeScriptIdLabel", QObject::tr("ID skriptu:")),
                                    snapRevokeScriptId},
                                   false));
        outer->addSpacing(10);
        outer->addStretch();
        butOK = makeNamedWidget<QPushButton>(dialog, "butOK");
        butOK->setText(QObject::tr("OK"));
        butOK->setDefault(true);
        butCancel = makeNamedWidget<QPushButton>(dialog, "butCancel");
        butCancel->setText(QObject::tr("Zrušit"));
        auto *bottom = new QHBoxLayout;
        bottom->addStretch();
        bottom->addWidget(butOK);
        bottom->addWidget(butCancel);
        outer->addLayout(bottom);
    }
};

ItemSnapMark::ItemSnapMark(const QList<FileItem *> &list)
    : QDialog(dialogParentWindow()), form(new Form), items(list)
{
    form->setup(this);
    // Items without a mark are ignored in the merge: marks 0, 5 and 5 show 5. Marks 5 and 7
    // differ, which gives -1 and is shown as 0.
    int mark = 0;
    for (const FileItem *item : items) {
        if (item->snapMark <= 0)
            continue;
        if (mark == 0)
            mark = item->snapMark;
        else if (item->snapMark != mark)
            mark = -1;
        if (mark == -1)
            break;
    }
    form->snapMark->setValue(mark < 0 ? 0 : mark);
    int target = items.isEmpty() ? 0 : items.first()->snapTarget;
    QList<QString> accepts, revokes;
    // The target is merged more strictly than the mark, because an item with target 0 counts as
    // different. Once the target has dropped to 0 it stays there: 3, 4, 3 ends as 0.
    for (const FileItem *item : items) {
        if (item->snapTarget != target)
            target = 0;
        accepts << item->snapAccept;
        revokes << item->snapRevoke;
    }
    form->snapTarget->setCurrentIndex(target);
    const int accept = itemsnapmarkMergedAction(accepts);
    // Actions count from 1 and list entries from 0, hence the subtraction. Without a common action
    // the two lists start differently: this one on its second entry, the one for differing marks
    // on its first. That choice is only shown and is not written unless the user picks an entry or
    // an item's own action does not read.
    form->snapAccept->setCurrentIndex(accept <= 0 ? 1 : accept - 1);
    form->snapAcceptScriptId->setText(itemsnapmarkMergedId(accepts));
    const int revoke = itemsnapmarkMergedAction(revokes);
    form->snapRevoke->setCurrentIndex(revoke <= 0 ? 0 : revoke - 1);
    form->snapRevokeScriptId->setText(itemsnapmarkMergedId(revokes));

    // From here on every change is the user's.
    connect(form->snapMark, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { markEdited = true; });
    // activated fires on a user's choice even if the same entry is chosen again, so picking the
    // shown entry is enough to give it to all items. The mark field needs a real change to count
    // as edited.
    connect(form->snapTarget, QOverload<int>::of(&QComboBox::activated), this, [this] { targetEdited = true; });
    connect(form->snapAccept, QOverload<int>::of(&QComboBox::activated), this, [this] { acceptEdited = true; });
    connect(form->snapRevoke, QOverload<int>::of(&QComboBox::activated), this, [this] { revokeEdited = true; });
    connect(form->snapAcceptScriptId, &QLineEdit::textEdited, this, [this] { acceptIdEdited = true; });
    connect(form->snapRevokeScriptId, &QLineEdit::textEdited, this, [this] { revokeIdEdited = true; });
    // Connected by hand because no slot is named after this button; OK is connected by name below.
    connect(form->butCancel, &QPushButton::clicked, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

ItemSnapMark::~ItemSnapMark()
{
    delete form;
}

void ItemSnapMark::on_butOK_clicked()
{
    const int mark = form->snapMark->value();
    const int target = form->snapTarget->currentIndex();
    // Undoes the shift between list entries and action numbers made in the constructor.
    const int acceptAction = form->snapAccept->currentIndex() + 1;
    const int revokeAction = form->snapRevoke->currentIndex() + 1;
    ScrivoFile *document = currentDocument();
    for (FileItem *item : items) {
        const int newMark = markEdited ? mark : item->snapMark;
        const int newTarget = targetEdited ? target : item->snapTarget;
        // The rule is rebuilt for each item from its own text, so a new action keeps differing
        // ids: "1:10" and "3:20" with action 2 become "2:10" and "2:20".
        const QString newAccept = itemsnapmarkRule(item->snapAccept, acceptEdited, acceptAction, acceptIdEdited,
                                                   form->snapAcceptScriptId->text());
        const QString newRevoke = itemsnapmarkRule(item->snapRevoke, revokeEdited, revokeAction, revokeIdEdited,
                                                   form->snapRevokeScriptId->text());
        // An item whose four values stay equal causes no write, so OK without edits leaves the
        // store alone.
        if (newMark == item->snapMark && newTarget == item->snapTarget && newAccept == item->snapAccept
            && newRevoke == item->snapRevoke)
            continue;
        // The store tells the user when it refuses (another user's item); the
        // record then keeps what its row keeps.
        if (!document || !document->setItemSnap(item->id, newMark, newTarget, newAccept, newRevoke))
            continue;
        // The record changes after the store accepted the values, so the next opening of the
        // dialog merges what was really stored.
        item->snapMark = newMark;
        item->snapTarget = newTarget;
        item->snapAccept = newAccept;
        item->snapRevoke = newRevoke;
    }
    // The dialog closes as accepted even if some items were refused or no document was open.
    accept();
}

} // namespace zt

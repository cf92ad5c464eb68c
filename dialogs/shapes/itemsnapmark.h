#pragma once
// "Vlastnosti položky - značka": the snap mark, target and the two drop rules
// of one or several items at once. It shows the values merged from all items
// (a value that differs between them shows as mixed) and, on OK, writes each
// item's row through the store and, once the store took it, the item's
// record. Only the fields the user edited are written: a field left alone,
// mixed or not, keeps each item's own value, also one the dialog cannot show
// (a mark above 99, an action above 4). An item the store refuses (another
// user's) keeps its record as its row is; the others are still written.
// GUI thread only.

#include <QDialog>
#include <QList>
#include <QString>

namespace zt {

struct FileItem;

class ItemSnapMark : public QDialog {
    Q_OBJECT
public:
    // The row records of the items, in selection order; they stay the items'.
    explicit ItemSnapMark(const QList<FileItem *> &items);
    ~ItemSnapMark() override;

private slots:
    void on_butOK_clicked();

private:
    struct Form;
    Form *form;
    QList<FileItem *> items;
    bool markEdited = false;
    bool targetEdited = false;
    bool acceptEdited = false;
    bool acceptIdEdited = false;
    bool revokeEdited = false;
    bool revokeIdEdited = false;
};

} // namespace zt

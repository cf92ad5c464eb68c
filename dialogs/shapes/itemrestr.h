#pragma once
// "Omezení přesunu": how far a page item may be moved (left, right, top and
// bottom limit in page pixels) and in which direction (0 free, 1 vertical
// only, 2 horizontal only). An empty field is no limit on that side, exchanged
// as the smallest int (left, top) or the largest (right, bottom). A field that
// is not a whole number within 32 bits, and two limits that no position can
// meet (left above right, top above bottom), turn red and keep OK disabled.
// The dialog reads and writes nothing itself. GUI thread only.

#include <QColor>
#include <QDialog>

class QLineEdit;

namespace zt {

class ItemRestr : public QDialog {
    Q_OBJECT
public:
    ItemRestr(int ortogMove, int leftLimit, int rightLimit, int topLimit, int bottomLimit);
    ~ItemRestr() override;

    int ortogMove() const;
    int leftLimit() const;
    int rightLimit() const;
    int topLimit() const;
    int bottomLimit() const;

private slots:
    void slot_textEdited();

private:
    struct Form;
    Form *form;
    QColor normalTextColor;
};

} // namespace zt

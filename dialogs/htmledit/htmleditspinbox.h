#pragma once
// The size and vertical shift spins of the rich-text editor. textEdited is true
// only while the value changes because the user types digits (the editor then
// leaves the focus in the spin); a click on an arrow steps by 10 with Shift.

#include <QSpinBox>

namespace zt {

class HtmlEditSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit HtmlEditSpinBox(QWidget *parent = nullptr);
    bool textEdited = false;

protected:
    bool event(QEvent *event) override;

private slots:
    void slot_textEdited();
};

} // namespace zt

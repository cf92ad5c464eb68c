#pragma once
// "Nové cvičení": the name of a new exercise and whether it stands over the
// whole page ("Cvičení") or as an icon ("Ikonu").

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace zt {

class InsExcProp : public QDialog {
    Q_OBJECT
public:
    explicit InsExcProp(QWidget *parent = nullptr);

    void setShowAsIcon();
    bool showAsIcon() const;
    // As typed, not trimmed.
    QString exerciseName() const;

private:
    QLineEdit *m_name = nullptr;
    QRadioButton *m_showAsExc = nullptr;
    QRadioButton *m_showAsSymb = nullptr;
};

} // namespace zt

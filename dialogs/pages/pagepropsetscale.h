#pragma once
// "Nastavení měřítka": a page scale derived from a line item whose real length
// the user knows. The user types the line's id and its length; the dialog
// measures the line (a tenth of its stored extent) and builds the scale "P:R"
// of two positive whole numbers under which the line measures exactly that
// length. It writes nothing: the page property dialog and the preferences put
// the text into their scale field when the dialog was accepted.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace zt {

class PagePropSetScale : public QDialog {
    Q_OBJECT
public:
    explicit PagePropSetScale(QWidget *parent = nullptr);

    // The derived scale; empty until "Nastavit" succeeded.
    QString scaleText() const { return m_scaleText; }

    // The scale "P:R" under which a line of that stored extent measures length;
    // false with the message's text in error when it cannot be made.
    static bool deriveScale(int lineId, double width, double height, double length, QString *scale,
                            QString *error);

    QLineEdit *id = nullptr;
    QLineEdit *length = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butSet = nullptr;

private slots:
    void slot_enable();
    void on_butCancel_clicked();
    void on_butSet_clicked();

private:
    QString m_scaleText;
};

// Runs the dialog modally over parent; true with the scale when accepted.
bool runPageScaleDialog(QWidget *parent, QString &scale);

} // namespace zt

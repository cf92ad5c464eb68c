#pragma once
// The choice of the data store's place: "Umístění dat" offers the machine-wide
// shared folder or another folder, chosen in "Datový adresář". OK moves the
// store there (moveDataStore); a folder that cannot be used keeps the dialog
// open. "Storno" leaves everything as it was.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zt {

class ZTDataDialog : public QDialog {
    Q_OBJECT
public:
    // oldRoot: the current data root, empty when none is configured yet.
    ZTDataDialog(const QString &oldRoot, QWidget *parent);

    QString chosenPath() const;

public slots:
    void on_butSelect_clicked();
    void on_butOK_clicked();

private:
    QString oldRoot;
    QString sharedPath;
    QLabel *label;
    QRadioButton *rb1;
    QRadioButton *rb3;
    QLineEdit *lineEdit;
    QPushButton *butSelect;
    QPushButton *butOK;
};

class ZTDataDialog2 : public QDialog {
    Q_OBJECT
public:
    ZTDataDialog2(const QString &path, QWidget *parent);

    QString chosenPath() const;

public slots:
    void on_butSelect_clicked();

private:
    QLineEdit *lineEdit;
};

} // namespace zt

#pragma once
// "Výběr zvuků": the two sounds of an item of the containers exercise, one for
// a right move and one for a wrong one. A chosen file is taken into the
// exercise's document at once (a file already inside the exercise folder is
// used where it lies), so the fields hold paths relative to the exercise
// folder; the caller reads them back only when the dialog is accepted.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QDir>

class QLineEdit;

namespace zt {

class ItemSndChooser : public QDialog {
    Q_OBJECT
public:
    ItemSndChooser(const QDir &folder, QWidget *parent = nullptr);

    void setOkSound(const QString &path);
    QString okSound() const;
    void setErrSound(const QString &path);
    QString errSound() const;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_clearOkSnd_clicked();
    void on_clearErrSnd_clicked();
    void on_selOkSnd_clicked();
    void on_selErrSnd_clicked();

private:
    void chooseInto(QLineEdit *field);

    HelpPageFilter help;
    QDir folder;
    QLineEdit *okSnd = nullptr;
    QLineEdit *errSnd = nullptr;
};

} // namespace zt

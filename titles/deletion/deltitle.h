#pragma once
// "Odstranit titul": how much of a title to remove from the computer. The whole
// title is removed by the title index after the dialog was accepted with
// removeWholeTitle set; the media levels are removed here, under
// ProgressDialogRemoveDownloadable.

#include <QDialog>
#include <QString>

class QPushButton;
class QRadioButton;

namespace zt {

class DelTitle : public QDialog {
    Q_OBJECT
public:
    DelTitle(const QString &titlePath, QWidget *parent);

    // The user chose, and was allowed, to remove the whole title.
    bool removeWholeTitle() const { return wholeTitle; }
    bool isInHome() const { return inHome; }
    // The level of the chosen media removal (rbKeepBase 1, rbDelBase 0,
    // rbDelVideo 2); -1 for the whole title.
    int chosenLevel() const;

public slots:
    void on_butOK_clicked();

private:
    QString titlePath;
    bool inHome = false;
    bool wholeTitle = false;
    QRadioButton *rbDelZT;
    QRadioButton *rbKeepBase;
    QRadioButton *rbDelBase;
    QRadioButton *rbDelVideo;
    QPushButton *butCancel;
    QPushButton *butOK;
};

} // namespace zt

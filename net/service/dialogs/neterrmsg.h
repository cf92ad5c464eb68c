#pragma once
// "Chyba spojení": a web-service call or a download failed because the server
// could not be reached or the transfer broke. The sentence, a standing text on
// the missing internet access with the firewall and proxy hints, and the link
// to the program's FAQ page.

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace zt {

class NetErrMsg : public QDialog {
    Q_OBJECT
public:
    NetErrMsg(const QString &errorText, QWidget *parent);

    QLabel *iconLabel = nullptr;
    QLabel *labelErr = nullptr;
    QLabel *label = nullptr;
    QLabel *labelFAQ1 = nullptr;
    QLabel *labelFAQ2 = nullptr;
    QPushButton *butOK = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shows the dialog modally on the program's stack of dialogs.
void showNetErrMsg(const QString &errorText, QWidget *parent);

} // namespace zt

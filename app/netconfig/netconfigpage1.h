#pragma once
// The first page of the network-installation wizard: what to mind when the
// program runs from a network drive.

#include <QWizardPage>

namespace zt {

class NetConfigPage1 : public QWizardPage {
    Q_OBJECT
public:
    explicit NetConfigPage1(QWidget *parent = nullptr);
};

} // namespace zt

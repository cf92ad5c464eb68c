#pragma once
// The wizard's page that lets the users create their own content in their home
// folders ("createItemInHome").

#include <QWizardPage>

class QCheckBox;

namespace zt {

class NetConfigPage3 : public QWizardPage {
    Q_OBJECT
public:
    explicit NetConfigPage3(QWidget *parent = nullptr);
    bool isChecked() const;
    QCheckBox *checkBox() const { return m_check; }

private:
    QCheckBox *m_check;
};

} // namespace zt

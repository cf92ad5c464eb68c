#pragma once
// The wizard's page shown when no video folder was given: decode the videos in
// the users' home folders instead ("video2home").

#include <QWizardPage>

class QCheckBox;

namespace zt {

class NetConfigPage2a : public QWizardPage {
    Q_OBJECT
public:
    explicit NetConfigPage2a(QWidget *parent = nullptr);
    bool isChecked() const;
    QCheckBox *checkBox() const { return m_check; }

private:
    QCheckBox *m_check;
};

} // namespace zt

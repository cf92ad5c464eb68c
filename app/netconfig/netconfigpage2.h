#pragma once
// The wizard's page of the shared folder videos are decoded into
// ("cacheEnvVar"), typed or chosen with "Vybrat".

#include <QWizardPage>

class QLineEdit;
class QPushButton;

namespace zt {

class NetConfigPage2 : public QWizardPage {
    Q_OBJECT
public:
    explicit NetConfigPage2(QWidget *parent = nullptr);
    QString folder() const;
    QLineEdit *folderEdit() const { return m_folderEdit; }
    QPushButton *selectButton() const { return m_select; }

public slots:
    // The folder chooser; cancelled, the field is emptied.
    void slot_folderSelect();

private:
    QLineEdit *m_folderEdit;
    QPushButton *m_select;
};

} // namespace zt

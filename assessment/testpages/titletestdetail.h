#pragma once
// The detail of one test of the title test manager: "Náhled" shows the test
// page's picture, "Otevřít" shows the page itself and closes the manager.

#include "common/widgets/tabledetaildialog.h"

namespace zt {

class TitleTestDetail : public TableDetailDialog {
    Q_OBJECT
public:
    explicit TitleTestDetail(QDialog *owner);

public slots:
    void detailExec();

private slots:
    void on_butShow_clicked();
    void on_butEdit_clicked();

private:
    QDialog *m_owner;
};

} // namespace zt

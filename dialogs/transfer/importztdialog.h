#pragma once
// "Import souboru ZT": the document whose pages are imported and where they go.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QRadioButton;

namespace zt {

class ImportZTDialog : public QDialog {
    Q_OBJECT
public:
    // Mode 1 checks "Náhrada vybraných stran", 3 "Uložit vybrané strany za
    // aktuální stranu", any other "Přidat vybrané strany na konec dokumentu".
    ImportZTDialog(int placementMode, QWidget *parent);
    ~ImportZTDialog() override;

    int placementMode() const;
    // The chosen document; set by the caller before the dialog runs.
    QString inputPath;

private slots:
    void on_selectFileName_clicked();
    void on_clearFileName_clicked();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    HelpPageFilter m_helpPage;
    QLineEdit *m_fileName;
    QRadioButton *m_replace;
    QRadioButton *m_end;
    QRadioButton *m_after;
};

} // namespace zt

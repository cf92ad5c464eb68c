#pragma once
// "Quorvane - Skok": the target of a jump between pages of the open document.
// One step back in the page history, the page shown before the current one, or
// a page chosen from the list of the document's visible pages. The answer is
// the number jump items keep in their source: -999, -1 or the page's ord
// ("číslo" with no page in the list answers -1).

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QRadioButton;

namespace zt {

class Ui_JumpDialog {
public:
    QLabel *label;
    QRadioButton *rbJmpHistPg;
    QRadioButton *rbJmpPrevPg;
    QRadioButton *rbJmpPgOrd;
    QComboBox *comboBoxPgOrd;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog);
};

class JumpDialog : public QDialog {
    Q_OBJECT
public:
    explicit JumpDialog(QWidget *parent = nullptr);
    ~JumpDialog() override;

    // -999 back in the history, -1 the previous page, otherwise the ord of the
    // page chosen in the list (-1 when none is chosen or it is no longer in the
    // document). Reads the widgets only, so it may be asked after the dialog
    // has closed.
    int jumpTarget() const;

    Ui_JumpDialog *form() const { return ui; }
    // The page behind each entry of the list, index for index (a snapshot of
    // the document's pages when the dialog was built).
    const QList<int> &pageIds() const { return m_pageIds; }

protected:
    bool event(QEvent *event) override;

private slots:
    void on_rbJmpPgOrd_toggled(bool checked);

private:
    Ui_JumpDialog *ui;
    HelpPageFilter m_help;
    QList<int> m_pageIds;
};

} // namespace zt

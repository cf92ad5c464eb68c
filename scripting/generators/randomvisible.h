#pragma once
// "Generátor - náhodné odkrývání": a visible script item whose script, at each
// run, shows one randomly chosen item of the typed ids that is still hidden,
// and does nothing once all are shown. Ids that name no item of the document
// are left out of the list, with a word; the listed items stay as they are.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QList>

class QPlainTextEdit;
class QPushButton;

namespace zt {

class RandomVisible : public QDialog {
    Q_OBJECT
public:
    explicit RandomVisible(QWidget *parent = nullptr);

    // The script for the ids. A single id is written as a one-element list
    // literal naming it through q.itemId: "new Array(5)" would make an empty
    // list of length 5 instead of a list holding 5.
    static QString scriptText(const QList<int> &ids);

    const QList<int> &ids() const { return m_ids; }
    QPlainTextEdit *idTextEdit() const { return m_idTextEdit; }
    QPushButton *generateButton() const { return m_generateButton; }

protected:
    bool event(QEvent *event) override;

private slots:
    void on_idTextEdit_textChanged();
    void on_generateButton_clicked();

private:
    HelpPageFilter helpPage;
    QList<int> m_ids;
    QPlainTextEdit *m_idTextEdit = nullptr;
    QPushButton *m_generateButton = nullptr;
};

} // namespace zt

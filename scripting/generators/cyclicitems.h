#pragma once
// "Generátor - cyklické zobrazení": copies of at least two page items at one
// place of the current page, the first on top. Each copy's script sinks the
// clicked copy to layer 0 and raises the next copy of the list to layer 200, so
// that every click shows the next one and the last leads back to the first. The
// listed items stay as they are.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QList>

class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace zt {

class CyclicItems : public QDialog {
    Q_OBJECT
public:
    explicit CyclicItems(QWidget *parent = nullptr);

    // The script of a copy that raises the copy with the id.
    static QString cycleScript(int nextId);

    const QList<int> &ids() const { return m_ids; }
    QPlainTextEdit *idTextEdit() const { return m_idTextEdit; }
    QSpinBox *xSpinBox() const { return m_x; }
    QSpinBox *ySpinBox() const { return m_y; }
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
    QSpinBox *m_x = nullptr;
    QSpinBox *m_y = nullptr;
    QPushButton *m_generateButton = nullptr;
};

} // namespace zt

#pragma once
// "Nová kapitola": asks the name of a new chapter; OK only with a name.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

namespace zt {

class ContentManagerAdd : public QDialog {
    Q_OBJECT
public:
    // The accepted name goes into *nameOut.
    ContentManagerAdd(QWidget *parent, QString *nameOut);
    ~ContentManagerAdd() override;

    QLineEdit *lineEdit() const { return m_lineEdit; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

public slots:
    void slot_textChanged(const QString &text);
    void slot_ok();

protected:
    bool event(QEvent *event) override;

private:
    HelpPageFilter m_helpPage;
    QString *m_nameOut;
    QLineEdit *m_lineEdit;
    QDialogButtonBox *m_buttons;
};

} // namespace zt

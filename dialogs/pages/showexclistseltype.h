#pragma once
// "Typ stránkového cvičení": the type of a page exercise, typed or picked from
// the types the document's exercise pages already use. The type of an exercise
// page is the text of its name after the first "#". Writes nothing; the page
// property dialog puts pageType into its type field when accepted.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QMultiMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zt {

class ShowExcListSelType : public QDialog {
    Q_OBJECT
public:
    // Only the distinct types of existingTypes are offered, in its key order.
    ShowExcListSelType(const QString &currentType, const QMultiMap<QString, int> &existingTypes,
                       QWidget *parent = nullptr);

    QString pageType() const;

    QLineEdit *pageTypeEdit = nullptr;
    QComboBox *cbPageType = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_cbPageType_currentIndexChanged(int index);
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    HelpPageFilter m_help;
};

} // namespace zt

#pragma once
// The wizard's page offered when zt_data.txt does not name the "documents"
// subfolder ("=") as the data store: switch to it, with a note that quotes
// the store used so far.

#include <QWizardPage>

class QCheckBox;
class QLabel;

namespace zt {

class NetConfigPage4 : public QWizardPage {
    Q_OBJECT
public:
    explicit NetConfigPage4(QWidget *parent = nullptr);

    // The first location line of the data-store file at that path: comment
    // lines (";", "#") and blank lines skipped, blanks around it removed; empty
    // when the file cannot be read or names none.
    static QString configuredDataStore(const QString &path);
    // Whether the page is offered: the store is not exactly "=".
    bool isNeeded() const { return oldDataStore != QLatin1String("="); }

    bool isChecked() const;
    QCheckBox *checkBox() const { return m_check; }
    QLabel *noteLabel() const { return m_note; }

    QString oldDataStore;

public slots:
    void slot_cbChecked(bool checked);

private:
    QCheckBox *m_check;
    QLabel *m_note;
};

} // namespace zt

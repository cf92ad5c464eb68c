#pragma once
// "Stránky": the start page picker of the chapter tree editor. Row 0 is the
// empty entry (no page of its own), row k the allowed label k - 1, shown as
// "Strana <label>".

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QStringList>

namespace zt {

class MyListWidget;

class ContentManagerPages : public QDialog {
    Q_OBJECT
public:
    ContentManagerPages(const QStringList &allowedLabels, const QString &currentLabel, QWidget *parent);
    ~ContentManagerPages() override;

    // The single selected row; 0 when none or several are selected.
    int selectedRow() const;
    MyListWidget *list() const { return m_list; }

protected:
    bool event(QEvent *event) override;

private:
    HelpPageFilter m_helpPage;
    MyListWidget *m_list;
};

} // namespace zt

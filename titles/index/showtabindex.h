#pragma once
// The dialog "Quorvane - Dokumenty" in which the main window shows the title
// index, at start and from "Moje tituly...". It holds one ShowDocIndex, puts a
// fresh one in its place when the index asks for it, and lets the index refuse
// being closed. Its window state leads the main window's: minimised together,
// restored together.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>

class QVBoxLayout;

namespace zt {

class ShowDocIndex;

class ShowTabIndex : public QDialog {
    Q_OBJECT
public:
    explicit ShowTabIndex(bool startFlag);
    ~ShowTabIndex() override;

    ShowDocIndex *index() const { return docIndex; }

public slots:
    // Replaces a discarded index by a new one in the same place.
    void slot_recreateSDI();
    // " Katalog ": runs the title catalogue and opens the installed title it
    // returns.
    void slot_execTitleCatalog();

signals:
    // The index shown inside changed (shown, rows rebuilt, replaced).
    void indexChanged();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void makeIndex(const QString &downloadFolder);

    QVBoxLayout *verticalLayout;
    bool startFlag;
    HelpPageFilter helpFilter;
    QVBoxLayout *containerLayout;
    ShowDocIndex *docIndex = nullptr;
};

} // namespace zt

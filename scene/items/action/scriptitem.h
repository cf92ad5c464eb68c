#pragma once
// A script item ("script" rows): an icon whose src is JavaScript that runs in
// a script page of the item when clicked. Items named "onPageLoad",
// "onPageReload", "onDrag" or "onDrop" run at those page events instead; the
// document's "include" scripts run in front of every script. The delays of
// the script's setTimeout calls can be re-timed by one common factor.

#include "scene/items/action/actioniconitem.h"

#include <QMap>
#include <QPointer>

class QAction;

namespace zt {

class ScriptItem : public ActionIconItem {
    Q_OBJECT
public:
    ScriptItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~ScriptItem() override;

    static void initIcons();
    // The property editing of the row; item may be null where only the row is
    // at hand (content lists).
    static void editProperties(const FileItem &row, ScriptItem *item);
    // The common speed factor of the script's numeric setTimeout delays: 0 when
    // there are none or their factors differ, 1 for plain delays only,
    // otherwise the factor written as "delay / factor" (plain delays then stay
    // as they are). Calls inside comments do not count. positions gets the places to
    // change: a "/" with the length up to the end of its argument, or the end
    // of a plain delay with length 0.
    static double scriptSpeedFactor(const QString &script, QMap<int, int> *positions = nullptr);
    // Re-times the delays to the new factor (1 removes the factors); false,
    // with the script unchanged, when it cannot be re-timed.
    static bool retimeScript(QString &script, double factor);
    // The text a run executes: an "onPageLoad" item does not reset the page.
    static QString scriptToRun(const QString &name, const QString &script);

    // Named "result_but", or a picture path with "key", "reseni" or
    // "kontrola": the teacher may have switched its solution off.
    static bool isSolutionButton(const QString &name, const QString &prevImg);

    // The "Přečasovat..." entry, once the menu was built.
    QAction *retimeAction() const { return m_retimeAction; }

    void doAction(bool force) override;
    void addTypeMenuEntries() override;
    QPixmap defaultIcon() const override;
    void applyRow(const FileItem &row, bool write) override;
    // applyRowTo that also writes (with write) and takes a changed name.
    static void applyRowWithName(const FileItem &row, ScriptItem *item, bool write);

public slots:
    void editScript();
    void chngSpeed();
    void editShield();
    void slot_doAction();

private:
    QAction *m_retimeAction = nullptr;
    // The shutter configurator of this item, made on first use.
    QPointer<QWidget> m_shieldEditor;

protected:
    void editPropertiesWith(const FileItem &row) override;
};

} // namespace zt

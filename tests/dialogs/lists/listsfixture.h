#pragma once
// The open document of the list tests: six master pages (ords 1 to 6) in a
// fresh folder with "teacher" signed in, chapters written from compact
// one-line descriptions, and page and chapter ids by ord.

#include "support/testenv.h"

#include "config/currentlogin.h"
#include "dialogs/exercises/exercisehost.h"
#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <memory>

namespace listsfixture {

inline bool exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    const bool ok = q.exec(sql);
    if (!ok)
        qWarning() << "statement failed:" << sql << q.lastError().text();
    return ok;
}

inline QVariant value(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

// Records the pages the lists show; every page can be shown.
class RecordingPages : public zt::ExerciseHost {
public:
    QList<int> shown;
    zt::FreeHandScene *scene = nullptr;
    RecordingPages() { zt::setExerciseHost(this); }
    ~RecordingPages() override { zt::setExerciseHost(nullptr); }
    zt::FreeHandScene *pageScene() override { return scene; }
    int insertScriptItem(const QString &, bool) override { return -1; }
    void showCurrentPage() override {}
    bool gotoPageById(int pageId) override
    {
        shown << pageId;
        return zt::currentDocument() && zt::currentDocument()->setActPage(pageId) >= 0;
    }
};

struct Document {
    std::unique_ptr<zt::ScrivoFile> doc;
    QHash<int, int> page; // id by ord

    explicit Document(const QString &folder, int pages = 6)
    {
        zt::test::TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        doc.reset(new zt::ScrivoFile(zt::test::TestEnv::freshDir(folder) + QStringLiteral("/l.zt"),
                                     zt::DocumentRecord()));
        for (int ord = 2; ord <= pages; ++ord)
            exec(QStringLiteral("insert into pages(doc_id, ord) values(1, %1)").arg(ord));
        doc->reloadPageCache();
        zt::setCurrentDocument(doc.get());
        for (int ord = 1; ord <= pages; ++ord)
            page.insert(ord, doc->pageIdByOrd(ord));
    }
    ~Document()
    {
        zt::setCurrentDocument(nullptr);
        doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // Chapters from "id:parent:startOrd:half:shown:title" ("-" for a NULL
    // parent, start ord 0 for no start page, half L or R; the title may be
    // left out), read into the cache.
    void chapters(const QStringList &specs)
    {
        exec(QStringLiteral("delete from chapters"));
        for (const QString &spec : specs) {
            const QStringList f = spec.split(QLatin1Char(':'));
            const int ord = f.at(2).toInt();
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) "
                                     "values(:id, :parent, :desc, :shown, :right, :page)"));
            q.bindValue(QStringLiteral(":id"), f.at(0).toInt());
            q.bindValue(QStringLiteral(":parent"), f.at(1) == QLatin1String("-") ? QVariant() : QVariant(f.at(1).toInt()));
            q.bindValue(QStringLiteral(":desc"), f.size() > 5 ? f.at(5) : QStringLiteral("Kapitola ") + f.at(0));
            q.bindValue(QStringLiteral(":shown"), f.at(4).toInt());
            q.bindValue(QStringLiteral(":right"), f.at(3) == QLatin1String("R") ? 1 : 0);
            q.bindValue(QStringLiteral(":page"), ord > 0 ? QVariant(page.value(ord)) : QVariant());
            if (!q.exec())
                qWarning() << "chapter insert failed:" << q.lastError().text();
        }
        doc->loadChapters();
    }
};

} // namespace listsfixture

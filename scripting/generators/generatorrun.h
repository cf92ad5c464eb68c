#pragma once
// One run of a generator dialog as one step of the open document: every row the
// run writes lands together or not at all. The run opens a savepoint on the
// document's connection; finish() keeps what was written, and a run that ends
// otherwise (a refused write, a failed insert, an early return) is rolled back
// and the page is shown again from its rows, so that no page item of a row that
// is gone stays on the page.

#include "document/database/sqlsavepoint.h"

#include <memory>

namespace zt {

class ScrivoFile;

class GeneratorRun {
public:
    GeneratorRun();
    ~GeneratorRun();
    GeneratorRun(const GeneratorRun &) = delete;
    GeneratorRun &operator=(const GeneratorRun &) = delete;

    // A document is open and the savepoint could be opened; without it the run
    // must write nothing.
    bool isOpen() const;
    ScrivoFile *document() const { return m_document; }
    // Keeps the run's rows; false when that failed (they are taken back then).
    bool finish();
    // Takes back what the run wrote, now; the page is shown again.
    void cancel();

private:
    ScrivoFile *m_document = nullptr;
    std::unique_ptr<SqlSavepoint> m_savepoint;
    bool m_done = false;
};

} // namespace zt

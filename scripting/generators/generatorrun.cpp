/*
 * Wraps one savepoint: the constructor opens it when there is a document, and finish() or cancel()
 * ends it once, guarded by m_done.
 */
#include "scripting/generators/generatorrun.h"

#include "document/scrivofile.h"
#include "scripting/generators/generatorwindowhost.h"

namespace zt {

GeneratorRun::GeneratorRun()
    : m_document(currentDocument())
{
    if (m_document)
        m_savepoint = std::make_unique<SqlSavepoint>(m_document->connection(), "zt_generator_run");
}

GeneratorRun::~GeneratorRun()
{
    if (!m_done)
        cancel();
}

bool GeneratorRun::isOpen() const
{
    return m_savepoint && m_savepoint->isOpen() && !m_done;
}

bool GeneratorRun::finish()
{
    if (!isOpen()) {
        // With no open savepoint left, this only marks the run as done.
        cancel();
        return false;
    }
    // Set before the release, so that the destructor does not cancel afterwards, whatever the
    // result.
    m_done = true;
    if (m_savepoint->release())
        return true;
    if (GeneratorWindowHost *host = generatorWindowHost())
        host->showCurrentPage();
    return false;
}

void GeneratorRun::cancel()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_savepoint || !m_savepoint->isOpen())
        return;
    m_savepoint->rollback();
    if (GeneratorWindowHost *host = generatorWindowHost())
        host->showCurrentPage();
}

} // namespace zt

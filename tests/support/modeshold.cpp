/*
 * Clears three capabilities from the calling thread's effective set and later restores it, or
 * drops them from the bounding set.
 */
#include "support/modeshold.h"

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zt::test {

namespace {

constexpr int modesholdCapabilities[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

} // namespace

ModesHold::ModesHold()
{
    m_ok = ::syscall(SYS_capget, &m_header, m_data) == 0;
    // The three capability numbers lie below 32, so the first data word holds them all. The
    // permitted set stays untouched, which lets the destructor raise them again.
    m_saved = m_data[0].effective;
    for (int capability : modesholdCapabilities)
        m_data[0].effective &= ~(1u << capability);
    m_ok = m_ok && ::syscall(SYS_capset, &m_header, m_data) == 0;
}

ModesHold::~ModesHold()
{
    m_data[0].effective = m_saved;
    ::syscall(SYS_capset, &m_header, m_data);
}

bool dropModeOverridesForGood()
{
    bool ok = true;
    for (int capability : modesholdCapabilities)
        ok = ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) == 0 && ok;
    return ok;
}

} // namespace zt::test

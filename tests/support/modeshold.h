#pragma once
// Root may write what file modes forbid. While a ModesHold lives, the
// file-access capabilities (override of modes, of search rights and of
// ownership) are out of effect for the calling thread, so that modes hold
// as they do for a teacher; they come back when it goes.

#include <linux/capability.h>

#include <QtGlobal>

namespace zt::test {

class ModesHold {
public:
    ModesHold();
    ~ModesHold();
    ModesHold(const ModesHold &) = delete;
    ModesHold &operator=(const ModesHold &) = delete;
    // Whether the capabilities were put out of effect.
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_data[2]{};
    quint32 m_saved = 0;
    bool m_ok = false;
};

// Drops the same capabilities from the bounding set of the calling process,
// for good: a program it executes afterwards (as root) never has them. For a
// child between fork and exec.
bool dropModeOverridesForGood();

} // namespace zt::test

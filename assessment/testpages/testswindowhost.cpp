/*
 * Holds the one current host in a plain pointer, null until set and never deleted here.
 */
#include "assessment/testpages/testswindowhost.h"

namespace zt {

namespace {
TestsWindowHost *testswindowhostCurrent = nullptr;
}

TestsWindowHost::~TestsWindowHost() = default;

void setTestsWindowHost(TestsWindowHost *host)
{
    testswindowhostCurrent = host;
}

TestsWindowHost *testsWindowHost()
{
    return testswindowhostCurrent;
}

} // namespace zt

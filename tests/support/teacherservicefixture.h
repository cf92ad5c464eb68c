#pragma once
// The web-service stand-in's answers to a teacher's calls about tests and
// exercise maps, from values a test holds: getUserGroups answers the group
// text, pubTest and createRecogData their result fields, getSolutionSwitches
// the table of switched-off solutions. The values are read
// when a call comes, so a test may change them between calls (not while one
// runs).

#include "net/service/solutionswitches.h"

#include <QByteArray>
#include <QHash>

#include <memory>

namespace zt::test {

class WebServiceStandIn;

struct TeacherServiceAnswers {
    QByteArray groups;      // "<id>:<name>" pieces joined by "#"
    QByteArray published;   // the pubTest result field (int32Field of the code)
    QByteArray recognition; // the createRecogData result field
    QHash<QString, SolutionSwitch> solutionSwitches; // by document key
};

// Installs the four answers; the stand-in keeps the values alive.
void installTeacherServiceAnswers(WebServiceStandIn &standIn, const std::shared_ptr<TeacherServiceAnswers> &answers);

} // namespace zt::test

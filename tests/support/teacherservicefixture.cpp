/*
 * Connects four service calls to one shared set of values. The lambdas capture the shared_ptr by
 * value, so they share ownership and see later changes.
 */
#include "teacherservicefixture.h"

#include "support/webservicestandin.h"

namespace zt::test {

void installTeacherServiceAnswers(WebServiceStandIn &standIn, const std::shared_ptr<TeacherServiceAnswers> &answers)
{
    standIn.setAnswer(QStringLiteral("getUserGroups"),
                      [answers](const WebServiceStandIn::Call &) { return answers->groups; });
    standIn.setAnswer(QStringLiteral("pubTest"),
                      [answers](const WebServiceStandIn::Call &) { return answers->published; });
    standIn.setAnswer(QStringLiteral("createRecogData"),
                      [answers](const WebServiceStandIn::Call &) { return answers->recognition; });
    // The switches are held as a table and encoded anew on every call, while the other three
    // answers are returned as stored bytes.
    standIn.setAnswer(QStringLiteral("getSolutionSwitches"), [answers](const WebServiceStandIn::Call &) {
        return encodeSolutionSwitches(answers->solutionSwitches);
    });
}

} // namespace zt::test

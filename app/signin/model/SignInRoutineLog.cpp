/*
 * Writes the log lines for one report of a sign-in request, choosing the second line by the
 * routine's state; a report that is neither sending nor failed gets the answer line alone.
 */
#include "app/signin/model/SignInRoutineLog.h"

#include "app/service/log/ZtLogPrint.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/Format.h"

void logSignInRoutine(const char* source, const std::string& modelName, ApiRoutine& routine) {
    // Leaving early also saves building the answer and request texts when no log is written.
    if (!ZtLogIsWriting()) return;
    ZtLogWriteMessage(source, __LINE__, pf::format("--------------api:%@", routine.answerText()));
    if (routine.state() == pf::fw::MessageState::Sending)
        ZtLogWriteMessage(source, __LINE__, pf::format("%@", routine.request->toJson()));
    else if (routine.state() == pf::fw::MessageState::Failed)
        ZtLogWriteMessage(source, __LINE__,
                          pf::format("%@.ApiRoutine.failed  >  %@", modelName, routine.resClassName.str()));
}

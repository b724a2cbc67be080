/*
 * Turns seconds into date-and-time text, building the formatter on a thread's first call.
 */
#include "devserver/src/RouteValues.h"

#include "platform/foundation/DateFormat.h"

namespace devserver {

std::string stamp(double seconds) {
    thread_local const pf::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    return formatter.format(pf::Date{seconds});
}

}  // namespace devserver

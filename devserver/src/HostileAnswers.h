#pragma once
// What a lying training server does to its answers, for trying every screen against one: the
// devserver's `--hostile KIND` turns each JSON answer of the training server so before it leaves.
// The account service's answers stay honest, so that a learner can still sign in, and so do the
// launch's (the project list, the project's information with its modules, the server time), so
// that the learner reaches the main screen and every screen past it; `--hostile-launch` turns
// those too.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace devserver {

enum class Hostility {
    None,
    GiantStrings,  // every text of the data a quarter of a megabyte long, up to a few megabytes an answer
    WrongTypes,    // numbers as words, texts as numbers, objects as lists of themselves
    Nulls,         // every value of the data null, the keys kept
    HugeLists,     // every non-empty list of the data 100,000 rows long
};

std::optional<Hostility> hostilityNamed(std::string_view name);  // "giant-strings", ...
std::string hostilityName(Hostility kind);

// The answer as the lying server sends it. The envelope's "Code" and "Message" stay as they were,
// so the client reads the turned data as a success; an answer that is not a JSON object, or that
// comes from the account service (or from the launch, where `reach` spares it), goes unchanged.
enum class HostileReach { PastTheLaunch, LaunchToo };
std::string hostileBody(const std::string& path, const std::string& body, Hostility kind,
                        HostileReach reach = HostileReach::LaunchToo);

}  // namespace devserver

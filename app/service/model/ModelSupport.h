#pragma once
// What both model families share: the class name that cache keys and log lines carry, the loading
// tip shown on a view or on the model's first observer, the per-account parts of their keys, and
// the parts of a request: optional parameter values, the project's path and encoded path segments.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "platform/foundation/Value.h"
#include "platform/framework/Responder.h"

class ApiRoutine;

namespace pf::ui {
class View;
}

// The unqualified name of the object's dynamic class ("CourseListModel").
std::string modelClassName(const std::type_info& type);

// The answer's debug line: "<Model>.ApiRoutine.succeed<succeedTag>>  <class>", or the failed form
// with `failedTag`; nothing for other states.
void logModelAnswer(const std::type_info& model, const ApiRoutine& routine, const std::string& succeedTag = "  ",
                    const std::string& failedTag = "  ");

// The loading tip without text on `view`, or, without one, on the observer when it is a screen
// (a board) or a view. Anything else shows nothing.
void showModelWaiting(pf::ui::View* view, const std::shared_ptr<pf::fw::Responder>& observer);
// Dismisses the tips of `view`, or of the observer as above.
void dismissModelWaiting(pf::ui::View* view, const std::shared_ptr<pf::fw::Responder>& observer);
// A message tip on the observer (a board or a view), else on the key window.
void showModelMessageTip(const std::string& text, const std::shared_ptr<pf::fw::Responder>& observer);

// The account name stored under "lastLoginAccount", or nothing.
std::optional<std::string> lastLoginAccount();
// The account name as the platform's "%@" prints it: "(null)" when none is stored.
std::string lastLoginAccountText();

// A parameter value, or none, which leaves the parameter out of the request.
std::optional<pf::Value> textValue(const std::optional<std::string>& text);
std::optional<pf::Value> numberValue(const std::optional<std::int64_t>& number);

// "v1/<project>/<tail>", the project as "%@" prints it ("(null)" when none is configured).
std::string projectPath(const std::string& tail);
// The text percent-encoded as one path segment, so "/", "..", "?" and "#" in an id stay inside it;
// "(null)" for none, as the path format prints it.
std::string pathSegment(const std::optional<std::string>& text);

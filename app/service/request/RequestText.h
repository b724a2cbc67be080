#pragma once
// What both request families share: the answer's JSON reading, the User-Agent of every request and
// the indented answer text of the debug log.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

// Every run of four double quotes becomes two, then the text is read as lenient JSON; an empty
// text gives no value. With `describedLength`, a plain JSON text's value comes with the length
// of its description, counted while reading (see pf::parsePlainJson); it stays as it was when
// the text needed more than the plain reading.
std::optional<pf::Value> readAnswerJson(std::string_view answer, std::size_t* describedLength = nullptr);

// "corvane_<bundle id>/<version> (<model>; <system name> <system version>; <locale>)", computed
// from the bundle and the device profile as they are now.
std::string trainingUserAgentText();
// The same text computed once per launch and set on the shared HTTP client (again whenever the
// shared client was replaced).
void installTrainingUserAgent();

// "<base>/<path>" with every run of slashes after the scheme's "://" reduced to one.
std::string joinRequestUrl(const std::string& base, const std::string& path);

// Answer dumps for the debug log: the value of every key naming a secret ("SharedSecret",
// "client_secret", ...) masked, as JSON ("key":"******") and as a description (key = ******;).
// The sink's own masking covers tokens, passwords and codes.
std::string maskAnswerSecrets(std::string text);
// Whether maskAnswerSecrets could change the description of the value read from this answer:
// only when the answer holds "ecret", or a \u00 escape that might spell part of it.
bool answerMayNameSecrets(std::string_view answer);

// Line breaks and indentation for the debug log only.
std::string indentAnswerText(const std::string& text);

#pragma once
// The servers chosen at start-up (`--server` / TC_SERVER for the training server, TC_ACCOUNT_SERVER
// for the account service) and the addresses of the shipped configuration that must follow them:
// a web page configured on the shipped training-server base loads from the chosen server instead.
#include <optional>
#include <string>
#include <string_view>

namespace ChosenServer {

// The account service's base from TC_ACCOUNT_SERVER, when set and not empty.
std::optional<std::string> accountServerOverride();

// `address` with `shippedBase` in front replaced by `chosenBase`. The base must end where the
// address does or before a "/", "?" or "#", so "http://h:80" does not match "http://h:8090".
std::string rebase(std::string_view address, std::string_view shippedBase, std::string_view chosenBase);

// An address of the configuration as the chosen servers see it: on the shipped training-server
// base `shippedTrainingBase` it follows the chosen training server; on the shipped account-service
// bases (YOAConfig.plist) it follows TC_ACCOUNT_SERVER. Without a choice, or on another host, it
// stays as it is.
std::string follow(std::string_view address, std::string_view shippedTrainingBase,
                   const std::optional<std::string>& chosenTrainingBase);

}  // namespace ChosenServer

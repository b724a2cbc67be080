/*
 * Moves configured addresses from the shipped servers to the ones chosen at start-up. follow tries
 * the training base first and then the shipped account bases, and stops at the first attempt that
 * changes the address. Where a server was chosen, rebase does the matching and swaps the prefix;
 * otherwise the address passes through as it came.
 */
#include "app/account/ChosenServer.h"

#include <cstdlib>

#include "platform/foundation/Bundle.h"

namespace ChosenServer {

namespace {

bool endsBase(std::string_view address, std::size_t at) {
    return at == address.size() || address[at] == '/' || address[at] == '?' || address[at] == '#';
}

std::string rebased(std::string_view address, std::string_view shipped, const std::optional<std::string>& chosen) {
    return chosen ? rebase(address, shipped, *chosen) : std::string(address);
}

}  // namespace

std::optional<std::string> accountServerOverride() {
    if (const char* server = std::getenv("TC_ACCOUNT_SERVER"); server && *server) return std::string(server);
    return std::nullopt;
}

std::string rebase(std::string_view address, std::string_view shippedBase, std::string_view chosenBase) {
    while (shippedBase.ends_with('/')) shippedBase.remove_suffix(1);
    while (chosenBase.ends_with('/')) chosenBase.remove_suffix(1);
    // An empty shipped base would be a prefix of any address, so it is ruled out first.
    // starts_with must hold before endsBase looks at the character after the base.
    if (shippedBase.empty() || !address.starts_with(shippedBase) || !endsBase(address, shippedBase.size()))
        return std::string(address);
    // Shipped "h:80/" and chosen "k:90/" turn "h:80/web" into "k:90/web"; trimming both bases
    // keeps the slash from being lost or doubled.
    return std::string(chosenBase).append(address.substr(shippedBase.size()));
}

std::string follow(std::string_view address, std::string_view shippedTrainingBase,
                   const std::optional<std::string>& chosenTrainingBase) {
    std::string moved = rebased(address, shippedTrainingBase, chosenTrainingBase);
    if (moved != address) return moved;
    auto account = accountServerOverride();
    auto settings = pf::Bundle::main().propertyList("YOAConfig.plist");
    for (const char* key : {"AccountServer", "AccountServerTest"}) {
        const pf::Value* shipped = settings ? settings->get(key) : nullptr;
        if (shipped && shipped->isText()) moved = rebased(address, *shipped->text(), account);
        if (moved != address) return moved;
    }
    return moved;
}

}  // namespace ChosenServer

#pragma once
// Generic-password items by item name ("lastSystemLoginPassword", "reg_password", ...), kept in a
// secure store of their own: by default a ProtectedStore in Library/Keychain under the app root,
// with its own key, apart from the records of SecureStore::standard().
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/ProtectedStore.h"

namespace pf {

class Keychain {
public:
    static Keychain& standard();
    // Tests give the standard keychain an InMemorySecureStore (or a ProtectedStore of their own).
    static void setStandardStoreForTests(std::shared_ptr<SecureStore> store);
    static void resetForTests();

    explicit Keychain(std::shared_ptr<SecureStore> store, std::string service = "training-client");

    std::optional<std::string> password(std::string_view item) const;
    bool setPassword(std::string_view item, std::string_view password);
    bool deletePassword(std::string_view item);

private:
    std::string storeName(std::string_view item) const;

    std::shared_ptr<SecureStore> store_;
    std::string service_;
};

}  // namespace pf

#include "platform/foundation/Keychain.h"

#include <mutex>

#include "platform/foundation/AppPaths.h"

namespace pf {
namespace {

std::unique_ptr<Keychain>& standardKeychain() {
    static std::unique_ptr<Keychain> keychain;
    return keychain;
}

// Creation is guarded so a first use from two threads makes one keychain.
std::mutex& keychainMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

Keychain& Keychain::standard() {
    std::lock_guard lock(keychainMutex());
    auto& keychain = standardKeychain();
    if (!keychain) keychain = std::make_unique<Keychain>(std::make_shared<ProtectedStore>(AppPaths::library() / "Keychain"));
    return *keychain;
}

void Keychain::setStandardStoreForTests(std::shared_ptr<SecureStore> store) {
    standardKeychain() = std::make_unique<Keychain>(std::move(store));
}

void Keychain::resetForTests() { standardKeychain().reset(); }

Keychain::Keychain(std::shared_ptr<SecureStore> store, std::string service)
    : store_(std::move(store)), service_(std::move(service)) {}

// The service name keeps one program's items apart from another's in a shared store.
std::string Keychain::storeName(std::string_view item) const { return "genp:" + service_ + ":" + std::string(item); }

std::optional<std::string> Keychain::password(std::string_view item) const { return store_->readText(storeName(item)); }

bool Keychain::setPassword(std::string_view item, std::string_view password) {
    return store_->writeText(storeName(item), password);
}

bool Keychain::deletePassword(std::string_view item) { return store_->remove(storeName(item)); }

}  // namespace pf

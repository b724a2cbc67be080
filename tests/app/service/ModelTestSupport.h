#pragma once
// The request models' test ground: the test world (the stub as the shared client, a temporary
// data root and user defaults) and a bundle of project 37 whose server is "http://server" and
// whose build is "152".
#include <memory>

#include "platform/foundation/Value.h"
#include "tests/app/service/ServiceTestSupport.h"

namespace service_test {

class ModelFixture : public RoutineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Stores the account name under "lastLoginAccount" (nothing for none).
    static void signInAs(const char* account);

    std::unique_ptr<TestBundle> bundle;
};

}  // namespace service_test

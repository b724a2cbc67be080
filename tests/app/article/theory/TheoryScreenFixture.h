#pragma once
// The ground of the theory screen tests: the question tests' fixture with the network reachable
// and a navigation controller as the window's root, for the screens to be pushed on.
#include <memory>

#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/discuss/DiscussTestSupport.h"

namespace theory_test {

class TheoryScreens : public discuss_test::QAFixture {
protected:
    void SetUp() override {
        QAFixture::SetUp();
        pf::net::Reachability::shared().setStatusForTests(2);
        navigation = pf::ui::make<pf::ui::NavigationController>(pf::ui::make<pf::ui::ViewController>());
        window->setRootViewController(navigation);
    }
    void TearDown() override {
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        navigation.reset();
        QAFixture::TearDown();
    }
    std::shared_ptr<pf::ui::NavigationController> navigation;
};

}  // namespace theory_test

// End to end over libcurl against the devserver: the user's project list, the chosen project kept
// per account across a relaunch, and the application information with its user agreement.
#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppInfoModel.h"
#include "app/service/config/GetProjectListModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// Keeps the state of the latest finished message. The optional stays empty until then, which
// separates no answer from an answer that failed.
class ProjectDataFinals : public pf::fw::Responder {
public:
    ProjectDataFinals() {
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) {
            if (m.isFinished()) last = m.state();
        });
    }
    std::optional<pf::fw::MessageState> last;
};

class ProjectDataE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        signInAs("alice");
        // The token is planted directly, so no sign-in request is needed, and its text can be
        // looked for in what the server received.
        ZAVIRO::setAccessToken(std::string("tok-e2e"), std::string("r"), std::string("0"), std::string("7200"),
                               std::string("1"));
    }
    // Hides the base world's helper of the same name, which takes a password. This one sends
    // nothing and only changes the stored account name, which is enough to switch whose project is
    // loaded.
    static void signInAs(const char* account) { pf::UserDefaults::standard().set("lastLoginAccount", pf::Value(account)); }

    static std::shared_ptr<ProjectListEntity> project(std::int64_t id, const char* title) {
        auto entity = std::make_shared<ProjectListEntity>();
        entity->Id = id;
        entity->Title = title;
        return entity;
    }

    // True for any final state, failure included, so the tests check for Succeeded separately.
    static bool finish(const ProjectDataFinals& finals) {
        return waitFor([&] { return finals.last.has_value(); });
    }
};

TEST_F(ProjectDataE2E, ProjectListDecodesProjectsWithTheirModulesAndCachesThem) {
    auto finals = std::make_shared<ProjectDataFinals>();
    auto model = GetProjectListModel::modelWithObserver<GetProjectListModel>(finals);
    model->getMyProList();
    ASSERT_TRUE(finish(*finals));
    ASSERT_EQ(finals->last, pf::fw::MessageState::Succeeded) << model->mpApi->errorCode();

    ASSERT_EQ(model->resultArray.size(), 2u);
    auto first = std::dynamic_pointer_cast<ProjectListEntity>(model->resultArray[0]);
    ASSERT_TRUE(first && first->Modules);
    EXPECT_EQ(first->Id, 37);
    EXPECT_EQ(first->Title, "新员工入职培训");
    ASSERT_EQ(first->Modules->size(), 3u);
    auto ranks = first->Modules->at(1).as<ModuleItem>();
    ASSERT_TRUE(ranks);
    EXPECT_EQ(ranks->Alias, "排行");
    EXPECT_EQ(ranks->Enable, 1);
    // A module that is switched off stays in the list with Enable at 0; it is not filtered out
    // while decoding.
    EXPECT_EQ(first->Modules->at(2).as<ModuleItem>()->Enable, 0);

    auto received = server.receivedAt("/v1/app/getprojectlist");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].formValue("accessToken"), "tok-e2e");
    EXPECT_TRUE(received[0].formValue("version"));
    // Reads the store directly under the model's own key, so the two entries found are what was
    // saved and not the model's array in memory.
    auto cached = pf::fw::ObjectStore::shared().loadList(ProjectListEntity::staticClass(), model->getCacheKey());
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->size(), 2u);
}

TEST_F(ProjectDataE2E, EachAccountKeepsItsChosenProjectAcrossARelaunch) {
    auto model = GetProjectListModel::modelWithObserver<GetProjectListModel>(nullptr);
    // Saved under alice, whom the set-up signed in. The same model is then used for bob, so
    // loading must leave projectEntity empty and not keep alice's project.
    model->saveProjectEntity(project(52, "管理能力提升"));
    signInAs("bob");
    model->loadProjectEntity();
    EXPECT_FALSE(model->projectEntity) << "bob has chosen nothing yet";
    model->saveProjectEntity(project(37, "新员工入职培训"));
    // Saving null must not erase the stored choice: bob's project 37 is still expected after the
    // relaunch.
    model->saveProjectEntity(nullptr);

    pf::UserDefaults::relaunchStandardForTests();
    // A new model holds nothing from before, so what it loads must come from the stored defaults.
    // The account name is kept there too, which is why bob's project is loaded first without
    // signing in again.
    auto later = GetProjectListModel::modelWithObserver<GetProjectListModel>(nullptr);
    later->loadProjectEntity();
    ASSERT_TRUE(later->projectEntity);
    EXPECT_EQ(later->projectEntity->Id, 37);
    signInAs("alice");
    later->loadProjectEntity();
    ASSERT_TRUE(later->projectEntity);
    EXPECT_EQ(later->projectEntity->Id, 52);
    EXPECT_EQ(later->projectEntity->Title, "管理能力提升");
}

TEST_F(ProjectDataE2E, ApplicationInformationCarriesTheUserAgreement) {
    auto finals = std::make_shared<ProjectDataFinals>();
    auto model = AppInfoModel::modelWithObserver<AppInfoModel>(finals);
    model->getDataFromUrl();
    ASSERT_TRUE(finish(*finals));
    ASSERT_EQ(finals->last, pf::fw::MessageState::Succeeded);
    ASSERT_TRUE(model->appInfo);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // agreement begins without fixing the rest of its text.
    EXPECT_EQ(model->appInfo->UserProtocol.value_or("").rfind("欢迎使用网络培训学院。", 0), 0u);
    EXPECT_EQ(model->appInfo->DefaultProjectId, "37");
    // Unlike the project list, this answer is held only in appInfo: the result array stays empty
    // and nothing is written to the object store under the model's key.
    EXPECT_TRUE(model->resultArray.empty());
    EXPECT_FALSE(pf::fw::ObjectStore::shared().contains(AppInfo::staticClass(), model->getCacheKey()));

    auto received = server.receivedAt("/v1/app/getappinfo");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].formValue("id"), "1");
    EXPECT_EQ(received[0].formValue("terminalType"), "2");
}

}  // namespace

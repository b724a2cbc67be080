// The main screen's modules: the project's module list as item dictionaries for the module grid,
// and where a tapped module leads.
#include <utility>

#include "app/account/view/VisitConfig.h"
#include "app/article/view/hometown/HomePageViewCtrl.h"
#include "app/article/view/RurIviduMainViewController.h"
#include "app/article/view/TheoryViewController.h"
#include "app/course/view/CourseAllViewController.h"
#include "app/course/view/CourseCenterVCViewController.h"
#include "app/discuss/view/DiscussMainViewController.h"
#include "app/profile/model/CUser.h"
#include "app/rank/view/RankViewController.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/notice/MessageNocticeViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/ui/NavigationController.h"

using Item = ModuleItemDictionary;

namespace {

// These keys tie a tile to its screen: getProjectKey writes one into the item dictionary and the
// tap handler compares against it, so both must use the same constants.
constexpr const char* kStudyCenter = "MainViewControll_StudyCenter";
constexpr const char* kRurIvidu = "MainViewControll_RurIvidu";
constexpr const char* kDiscuss = "MainViewControll_Discuss";
constexpr const char* kStudyRank = "MainViewControll_StudyRank";
constexpr const char* kNew = "MainViewControll_New";
constexpr const char* kNotice = "MainViewControll_Notice";

// An absent string becomes empty text, so the entry exists even when there is no value.
pf::fw::Object text(const std::optional<std::string>& value) { return pf::fw::Object(pf::Value(value.value_or(""))); }

// The learner's organisation: the last "组织" entry of the record's extra items wins.
std::optional<std::string> organisation(const CUser* user) {
    std::optional<std::string> found;
    // A missing user or list is walked as an empty one, which gives no organisation.
    for (const auto& entry : user && user->InfosJson ? *user->InfosJson : pf::fw::ObjectList{}) {
        auto info = entry.as<CInfosJson>();
        if (info && info->Name == "组织") found = info->Value;
    }
    return found;
}

// Keeps the order of the project's list and drops entries that are not rank boards; a null project
// gives an empty list.
std::vector<std::shared_ptr<RankEntity>> rankBoards(const GetProjectInfoEntity* project) {
    std::vector<std::shared_ptr<RankEntity>> boards;
    for (const auto& entry : project && project->Ranks ? *project->Ranks : pf::fw::ObjectList{})
        if (auto board = entry.as<RankEntity>()) boards.push_back(board);
    return boards;
}

}  // namespace

// A type without a key, such as 4, still gets its tile, but with an empty key that matches no
// branch of the tap handler, so tapping it opens nothing.
std::optional<std::string> MainViewController::getProjectKey(std::int64_t type) {
    switch (type) {
    case 0: return kStudyCenter;
    case 1: return kRurIvidu;
    case 2: return kHometownKey;
    case 3: return kDiscuss;
    case 5: return kStudyRank;
    case 6: return kNew;
    case 99: return kNotice;
    default: return std::nullopt;
    }
}

// Makes a new dictionary on each call, because the items are shared pointers and a reused one
// would let one module overwrite another. Image, title and key start as empty text.
ModuleDic MainViewController::returnInitDic() {
    auto dic = std::make_shared<Item>();
    for (const char* key : {Item::kImage, Item::kTitle, Item::kKey}) dic->entries[key] = text(std::nullopt);
    return dic;
}

// Turns each module record into one item in the server's order. Optional fields are copied only
// when present, so a reader can tell a missing id or visitor flag from a zero one.
std::vector<ModuleDic> MainViewController::getProjectDicArray(const GetProjectInfoEntity* project) {
    std::vector<ModuleDic> items;
    for (const auto& entry : project && project->Modules ? *project->Modules : pf::fw::ObjectList{}) {
        auto module = entry.as<ModulesEntity>();
        if (!module) continue;
        auto dic = returnInitDic();
        auto& entries = dic->entries;
        // A module without a type is looked up as -1, which is no known type and so gives the
        // empty key.
        entries[Item::kKey] = text(getProjectKey(module->Type.value_or(-1)));
        if (module->IsOpenVisitor) entries[Item::kIsOpenVisitor] = pf::fw::Object(pf::Value(*module->IsOpenVisitor));
        if (module->ImgUrl) entries[Item::kImage] = text(module->ImgUrl);
        if (module->Id) entries[Item::kFirstId] = pf::fw::Object(pf::Value(*module->Id));
        // Unlike the image, a missing title removes the prepared empty entry, so no title and an
        // empty title stay different for the screens that receive it.
        if (module->Title) entries[Item::kTitle] = text(module->Title);
        else entries.erase(Item::kTitle);
        // The child list is stored only when it has members, so the presence of this entry means
        // there is a second level.
        if (module->Child && !module->Child->empty()) entries[Item::kSecId] = pf::fw::Object(*module->Child);
        items.push_back(std::move(dic));
    }
    return items;
}

// Without project information the grid is given an empty list, which clears earlier tiles. The cut
// keeps the front of the list: of 60 modules the first 48 remain.
void MainViewController::setBottomScrollView() {
    if (!scrollView) return;
    auto project = getProjectInfoModel ? getProjectInfoModel->firstResult() : nullptr;
    auto modules = getProjectDicArray(project.get());
    if (modules.size() > kMaxModuleTiles) modules.resize(kMaxModuleTiles);
    scrollView->setDicArray(std::move(modules));
    scrollView->reset();
}

// Each branch only prepares a screen; the single push at the end shows it. Branches closed to
// visitors return as soon as visitOpen() is true. Where an event is recorded, that happens before
// the visitor check, so a visitor's refused tap is counted too.
void MainViewController::btnClick_MainBottomScrollView(const ModuleDic& dic, MainBottomScrollView*) {
    if (!dic) return;
    const std::string key = dic->text(Item::kKey).value_or("");
    const auto title = dic->text(Item::kTitle);
    auto& analytics = UMengAnalysisManager::sharedInstance();
    std::shared_ptr<pf::ui::ViewController> screen;
    if (key == kStudyCenter) {
        analytics.analysisEvent(2004);
        // A missing id and an id of 0 both lead to the full course list, while an id such as 12
        // opens the course centre for that first level. The id is passed on unchanged in either
        // case.
        const auto firstId = dic->contains(Item::kFirstId) ? std::optional<std::int64_t>(dic->integer(Item::kFirstId)) : std::nullopt;
        if (firstId.value_or(0) != 0) {
            auto centre = pf::fw::makeBoard<CourseCenterVCViewController>();
            centre->setFirstLevelId(firstId);
            centre->setTitleName(title);
            screen = centre;
        } else {
            auto all = pf::fw::makeBoard<CourseAllViewController>();
            all->setFirstLevelId(firstId);
            all->setTitleName(title);
            screen = all;
        }
    } else if (key == kRurIvidu) {
        analytics.analysisEvent(2005);
        if (visitOpen()) return;
        auto party = pf::fw::makeBoard<RurIviduMainViewController>();
        // The department is set only when the learner's record names one; otherwise the screen
        // keeps its own default.
        if (auto department = organisation(userEntity.get())) party->setDepartMent(department);
        party->setMyTitle(title);
        screen = party;
    } else if (key == kHometownKey) {
        analytics.analysisEvent(2006);
        auto home = pf::fw::makeBoard<HomePageViewCtrl>();
        home->setMyTitle(title);
        auto& defaults = pf::UserDefaults::standard();
        // The stored title follows the module last opened: when this one has no title the old
        // value is removed, so the share sheet cannot pick up a stale one.
        if (title) defaults.set(kHometownKey, pf::Value(*title));
        else defaults.remove(kHometownKey);
        screen = home;
    } else if (key == kDiscuss) {
        analytics.analysisEvent(2008);
        if (visitOpen()) return;
        auto boards = pf::fw::makeBoard<DiscussMainViewController>();
        boards->setMyTitle(title);
        screen = boards;
    } else if (key == kNew) {
        // The order of the tests matters: visitOpen() is reached only for a visitor and a module
        // whose visitor flag is 0. Learners, and visitors on a module with a non-zero flag, go
        // straight to the screen.
        if (isVisit() && dic->integer(Item::kIsOpenVisitor) == 0 && visitOpen()) return;
        auto theory = pf::fw::makeBoard<TheoryViewController>();
        theory->setDic(dic);
        screen = theory;
    } else if (key == kStudyRank) {
        analytics.analysisEvent(2007);
        if (visitOpen()) return;
        auto ranks = pf::fw::makeBoard<RankViewController>();
        ranks->setRanks(rankBoards(getProjectInfoEntity.get()));
        screen = ranks;
    } else if (key == kNotice) {
        if (visitOpen()) return;
        screen = pf::fw::makeBoard<MessageNocticeViewController>();
    }
    // An unknown or empty key leaves screen null, and the tap then does nothing.
    if (screen && navigationController()) navigationController()->pushViewController(screen, true);
}

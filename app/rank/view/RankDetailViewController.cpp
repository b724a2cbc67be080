/*
 * Runs one plan rank page, where `rankTag` decides which pair of models is used: one for the
 * place, one for the list. `loadData` makes the pair, replays the stored answers and posts both
 * requests; the routines come back through `onPrjApiRoutine`, which hands each to the model that
 * owns it. A place answer fills the detail view, a list answer goes through the shared list
 * handling and then sets the footer. The place model has to be made before the list model, since
 * the list within the organisation takes its user id from it.
 */
#include "app/rank/view/RankDetailViewController.h"

#include "app/rank/model/RankFigures.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

namespace {

// The place's rates written as the list writes its rows', back into the place.
template <class Place>
void rewriteRates(Place& place) {
    // The record is shared with the model's `resultArray`, so the model holds the rewritten text
    // afterwards. A second pass over the same record would feed `rateText` its own output.
    place.StudyRate = rank_figures::rateText(place.StudyRate);
    place.ExamRate = rank_figures::rateText(place.ExamRate);
}

}  // namespace

std::shared_ptr<RankDetailViewController> RankDetailViewController::initWithFrame(Rect frame, std::optional<std::int64_t> planId,
                                                                                   std::int64_t rankPlanTag) {
    return pf::fw::makeBoard<RankDetailViewController>(frame, planId, rankPlanTag);
}

void RankDetailViewController::reloadData(std::optional<std::int64_t> plan) {
    // Set before loading because the models copy the plan id when they are made; one that already
    // exists keeps the plan it was made with.
    planId = plan;
    loadData();
}

// Only makes the list model and fills in its ids; nothing is sent until the caller asks. A kind
// other than 0, 1 or 2 leaves every slot as it was.
void RankDetailViewController::makeListModel() {
    auto self = observer();
    if (rankTag == 0) {
        replace(personalRankListModel, ZTDataModel::modelWithObserver<UserPlanPersonalRankListModel>(self));
        personalRankListModel->planId = planId;
    } else if (rankTag == 1) {
        replace(inIndepRankListModel, ZTDataModel::modelWithObserver<UserPlanPersonalIndepRankListModel>(self));
        inIndepRankListModel->planId = planId;
        // Takes the id the place was asked with, so that after a pull-down the list still ranks
        // the same learner as the header above it. The stored id is read only when there is no
        // place model.
        inIndepRankListModel->queryUserId = inIndepRankModel ? inIndepRankModel->queryUserId : storedId("userId");
    } else if (rankTag == 2) {
        replace(departRankListModel, ZTDataModel::modelWithObserver<UserPlanDepartmentRankListModel>(self));
        departRankListModel->planId = planId;
    }
}

void RankDetailViewController::loadData() {
    auto self = observer();
    // The base pointer lets the three kinds share the load and send steps below; the model itself
    // is owned by its slot.
    RankRequest* position = nullptr;
    if (rankTag == 0) {
        replace(personalRankModel, ZTDataModel::modelWithObserver<UserPlanPersonalRankModel>(self));
        personalRankModel->queryUserId = storedId("userId");
        personalRankModel->planId = planId;
        position = personalRankModel.get();
    } else if (rankTag == 1) {
        replace(inIndepRankModel, ZTDataModel::modelWithObserver<UserPlanPersonalIndepRankModel>(self));
        inIndepRankModel->queryUserId = storedId("userId");
        inIndepRankModel->planId = planId;
        position = inIndepRankModel.get();
    } else if (rankTag == 2) {
        replace(departRankModel, ZTDataModel::modelWithObserver<UserPlanDepartmentRankModel>(self));
        departRankModel->departmentId = storedId("departmentId");
        departRankModel->planId = planId;
        position = departRankModel.get();
    } else {
        return;
    }
    // The stored answer is replayed before the request goes out, so that the page has something to
    // show while waiting and the fresh answer comes after it.
    position->loadCache();
    position->getDataFromUrl();
    makeListModel();
    // `listModel()` cannot be null here: any other kind has returned above, and `makeListModel`
    // has just filled the slot of this one.
    listModel()->loadCache();
    listModel()->getDataFromUrl();
}

void RankDetailViewController::QLTableViewDelegate_beginLoadData_Header() {
    // The place model is left alone and the stored rows are not replayed. The rows on screen live
    // in `rankList`, not in the replaced model, so they stay until the new answer succeeds.
    makeListModel();
    if (auto* list = listModel()) list->getDataFromUrl();
}

RankListModel* RankDetailViewController::listModel() const {
    // Even for a known kind the result is null until `makeListModel` has run, so callers that may
    // come earlier have to check it.
    switch (rankTag) {
    case 0: return personalRankListModel.get();
    case 1: return inIndepRankListModel.get();
    case 2: return departRankListModel.get();
    default: return nullptr;
    }
}

void RankDetailViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Loading fills only the two slots of the page's kind, so the null checks skip the others. A
    // routine that belongs to none of the models is ignored.
    if (inIndepRankModel && inIndepRankModel->isSelfApi(routine)) procPositionModel(routine, *inIndepRankModel);
    else if (inIndepRankListModel && inIndepRankListModel->isSelfApi(routine)) procListModel(routine, *inIndepRankListModel);
    else if (departRankModel && departRankModel->isSelfApi(routine)) procPositionModel(routine, *departRankModel);
    else if (departRankListModel && departRankListModel->isSelfApi(routine)) procListModel(routine, *departRankListModel);
    else if (personalRankModel && personalRankModel->isSelfApi(routine)) procPositionModel(routine, *personalRankModel);
    else if (personalRankListModel && personalRankListModel->isSelfApi(routine)) procListModel(routine, *personalRankListModel);
}

void RankDetailViewController::procPositionModel(PrjApiRoutine& routine, const RankRequest& model) {
    // While the request is on its way, or after it failed, the place already shown stays.
    if (routine.state() != pf::fw::MessageState::Succeeded || !detailView) return;
    // Casting a null pointer gives null, so an empty answer passes the three casts and ends in the
    // last branch, which clears the header.
    const auto first = model.resultArray.empty() ? nullptr : model.resultArray.front();
    if (auto inside = std::dynamic_pointer_cast<UserPlanPersonalIndepRankResp>(first)) {
        rewriteRates(*inside);
        // This record holds its organisation id and place as numbers, hence `idText`; the
        // organisation's record below hands its own over as they are.
        detailView->setRankDetailView(idText(inside->DepartmentId), idText(inside->Index), inside->DepartmentName,
                                      inside->StudyRate, inside->ExamRate, inside->Exceed);
    } else if (auto organisation = std::dynamic_pointer_cast<UserPlanDepartmentRankResp>(first)) {
        rewriteRates(*organisation);
        detailView->setRankDetailView(organisation->DepartmentId, organisation->Index, organisation->DepartmentName,
                                      organisation->StudyRate, organisation->ExamRate, organisation->Exceed);
    } else if (auto personal = std::dynamic_pointer_cast<UserPlanPersonalRankResp>(first)) {
        rewriteRates(*personal);
        detailView->setRankDetailView(std::nullopt, personal->Index, std::nullopt, personal->StudyRate, personal->ExamRate,
                                      personal->Exceed);
    } else {
        detailView->setRankDetailView(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
}

void RankDetailViewController::procListModel(PrjApiRoutine& routine, const PlanRankListModel& model) {
    // Must come first: it moves the new rows into `rankList`, which `isLoadingFinish` then counts.
    // With 20 rows of a total of 45 the footer stays on for the next page; with 45 of 45 it goes
    // off.
    listAnswered(routine, model.items);
    if (routine.state() == pf::fw::MessageState::Succeeded) rankListTable->setAutoRefreshHeader_footer(true, !isLoadingFinish());
}

std::shared_ptr<pf::ui::View> RankDetailViewController::sectionHeader() const {
    const double width = pf::ui::mainScreenBounds().size.width;
    const double height = 25;
    auto bar = pf::ui::make<pf::ui::View>(Rect(0, 0, width, height));
    bar->setBackgroundColor(pf::ui::Color::hex(0xF8F8F8));
    auto place = sectionCaption("排名", 11, height);
    place->setFrame(Rect(15, 0, place->frame().size.width, height));
    auto name = sectionCaption("用户名", 11, height);
    name->setFrame(Rect(place->frame().maxX() + 30, 0, name->frame().size.width, height));
    auto exam = sectionCaption("考试合格率", 11, height);
    exam->textAlignment = pf::ui::TextAlignment::Right;
    // The right-hand columns are laid out from the right edge inwards, so this one needs its frame
    // before the next. On a width of 375 with both captions 55 wide, it starts at 305 and the
    // study caption at 305 - 15 - 55 = 235.
    exam->setFrame(Rect(width - 15 - exam->frame().size.width, 0, exam->frame().size.width, height));
    auto study = sectionCaption("学习完成率", 11, height);
    study->textAlignment = pf::ui::TextAlignment::Right;
    study->setFrame(Rect(exam->frame().origin.x - 15 - study->frame().size.width, 0, study->frame().size.width, height));
    auto line = pf::ui::make<pf::ui::View>(Rect(0, height - 0.5, width, 0.5));
    line->setBackgroundColor(pf::ui::Color::hex(0xDBDBDB));
    if (rankTag == 2) {
        // Has to equal what `sectionHeight()` returns for kind 2, as the table reserves that
        // height for this view.
        const double tall = 39;
        ViewFrameUtil::setHeight(bar.get(), tall);
        // The frame measured for the three-character caption is kept; it is wide enough for these
        // two characters.
        name->setText("组织");
        // The width of four characters makes the seven-character captions below break into two
        // lines, four characters and three.
        const double twoLineWidth = sectionCaption("平均学习", 11, tall)->frame().size.width;
        for (auto [label, text] : {std::pair{study.get(), "平均学习完成率"}, std::pair{exam.get(), "平均考试合格率"}}) {
            label->setText(text);
            label->numberOfLines = 2;
            label->textAlignment = pf::ui::TextAlignment::Center;
            // Only the width and height change; the left edge stays where the one-line layout put
            // it.
            label->setFrame(Rect(label->frame().origin.x, 0, twoLineWidth, tall));
        }
        for (auto* label : {place.get(), name.get()}) ViewFrameUtil::setHeight(label, tall);
        ViewFrameUtil::setTop(line.get(), tall - 0.5);
    }
    for (const auto& label : {place, name, study, exam}) bar->addSubview(label);
    bar->addSubview(line);
    return bar;
}

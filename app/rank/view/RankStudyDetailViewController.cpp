/*
 * Runs one study-hour rank page for the kinds 100 (overall), 101 (within the organisation) and 102
 * (among organisations). `loadData` makes the place model and then the list model, and for each
 * replays the stored answer before posting the request. `onPrjApiRoutine` matches a routine to its
 * model: a place answer is turned into header texts, and a list answer goes with the model's rows
 * to the shared list handling. A pull-down makes a new list model and leaves the place as it is.
 */
#include "app/rank/view/RankStudyDetailViewController.h"

#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/Format.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

namespace {

constexpr std::int64_t kTopCount = 100;

std::optional<std::string> numberText(const std::optional<double>& number) {
    // An unset number stays unset rather than turning into "0", so the header can tell a missing
    // value from a real zero.
    return number ? std::optional<std::string>(pf::Value(*number).toText()) : std::nullopt;
}

std::optional<std::string> shareOf(const std::optional<double>& exceed) {
    // Turns a share of 0 to 1 into a whole percentage without the sign: 0.873 becomes "87".
    // Rounding means 0.996 already reads "100".
    return exceed ? std::optional<std::string>(pf::format("%.0f", *exceed * 100)) : std::nullopt;
}

}  // namespace

std::shared_ptr<RankStudyDetailViewController> RankStudyDetailViewController::initWithFrame(Rect frame, std::int64_t rankStudyTag) {
    return pf::fw::makeBoard<RankStudyDetailViewController>(frame, rankStudyTag);
}

void RankStudyDetailViewController::makeListModel() {
    auto self = observer();
    // Only the slot of the page's kind is replaced, and nothing is sent yet. The kinds must match
    // those in `listModel()`, which looks the new model up again.
    if (rankTag == 100) {
        replace(totalRankListModel, ZTDataModel::modelWithObserver<PersonalRankListModel>(self));
        totalRankListModel->setTopCount(kTopCount);
    } else if (rankTag == 101) {
        replace(inDeparRankListModel, ZTDataModel::modelWithObserver<InDeparmentRankList>(self));
        // Read from the stored settings each time, so a pull-down uses the id stored at that
        // moment.
        inDeparRankListModel->setQueryUserId(storedId("userId"));
    } else if (rankTag == 102) {
        replace(deparRankListModel, ZTDataModel::modelWithObserver<DepartmentRankListModel>(self));
        deparRankListModel->setTopCount(kTopCount);
    }
}

void RankStudyDetailViewController::loadData() {
    auto self = observer();
    if (rankTag == 100) {
        replace(totalRankModel, ZTDataModel::modelWithObserver<PersonalRankDetailModel>(self));
        totalRankModel->setQueryUserId(storedId("userId"));
        totalRankModel->loadCache();
        // Without a stored "userId" this sends nothing, and only a stored answer could fill the
        // header; the list below is requested all the same.
        totalRankModel->getDataFromUrl();
    } else if (rankTag == 101) {
        replace(inDeparRankModel, ZTDataModel::modelWithObserver<InDeparmentRank>(self));
        inDeparRankModel->setQueryUserId(storedId("userId"));
        inDeparRankModel->loadCache();
        inDeparRankModel->getDataFromUrl();
    } else if (rankTag == 102) {
        replace(deparRankModel, ZTDataModel::modelWithObserver<DepartmentRankDetailModel>(self));
        deparRankModel->setDepartmentId(storedId("departmentId"));
        deparRankModel->loadCache();
        // The organisation's place is sent by a method of its own, not by `getDataFromUrl`, which
        // is why each branch does its own loading instead of sharing a call through the base
        // class.
        deparRankModel->getDepartmentRankDetail();
    } else {
        // Leaving here for other kinds is what allows the `listModel()` calls below to go without
        // a null check.
        return;
    }
    makeListModel();
    listModel()->loadCache();
    listModel()->getDataFromUrl();
}

void RankStudyDetailViewController::QLTableViewDelegate_beginLoadData_Header() {
    // The new list model is not given the stored rows; the page keeps showing its own copy in
    // `rankList` until the request succeeds.
    makeListModel();
    if (auto* list = listModel()) list->getDataFromUrl();
}

RankListModel* RankStudyDetailViewController::listModel() const {
    switch (rankTag) {
    case 100: return totalRankListModel.get();
    case 101: return inDeparRankListModel.get();
    case 102: return deparRankListModel.get();
    default: return nullptr;
    }
}

void RankStudyDetailViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Slots of the other kinds are still null and are skipped, so at most the two models made for
    // this page are asked whether the routine is theirs.
    if (inDeparRankModel && inDeparRankModel->isSelfApi(routine)) positionAnswered(routine, *inDeparRankModel);
    else if (inDeparRankListModel && inDeparRankListModel->isSelfApi(routine)) listAnswered(routine, inDeparRankListModel->rankListArray);
    else if (deparRankModel && deparRankModel->isSelfApi(routine)) positionAnswered(routine, *deparRankModel);
    else if (deparRankListModel && deparRankListModel->isSelfApi(routine)) listAnswered(routine, deparRankListModel->rankListArray);
    else if (totalRankModel && totalRankModel->isSelfApi(routine)) positionAnswered(routine, *totalRankModel);
    else if (totalRankListModel && totalRankListModel->isSelfApi(routine)) listAnswered(routine, totalRankListModel->rankListArray);
}

void RankStudyDetailViewController::positionAnswered(PrjApiRoutine& routine, const RankRequest& model) {
    // A request under way or failed leaves the header as it was, so a place replayed from storage
    // survives a lost connection.
    if (routine.state() != pf::fw::MessageState::Succeeded || !detailView) return;
    const auto first = model.resultArray.empty() ? nullptr : model.resultArray.front();
    // InDeparmentRankEntity derives from PersonalRankDetailSet, so it has to be tried before it;
    // the other way round the personal branch would take both and the organisation id would never
    // reach the header. DepartmentRankDetailSet is related to neither, so its turn does not
    // matter.
    if (auto place = std::dynamic_pointer_cast<DepartmentRankDetailSet>(first)) {
        detailView->setRankDetailView(idText(place->DepartmentId), idText(place->Index), place->DepartmentName,
                                      idText(place->JoinRankCount), numberText(place->AvgUserHour), shareOf(place->Exceed));
    } else if (auto inside = std::dynamic_pointer_cast<InDeparmentRankEntity>(first)) {
        detailView->setRankDetailView(idText(inside->DepartmentId), idText(inside->Index), std::nullopt, std::nullopt,
                                      numberText(inside->UserHour), shareOf(inside->Exceed));
    } else if (auto personal = std::dynamic_pointer_cast<PersonalRankDetailSet>(first)) {
        detailView->setRankDetailView(std::nullopt, idText(personal->Index), std::nullopt, std::nullopt,
                                      numberText(personal->UserHour), shareOf(personal->Exceed));
    } else {
        // Reached when the answer succeeded without a record: all six values are unset, so no
        // earlier place is left standing.
        detailView->setRankDetailView(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
}

std::shared_ptr<pf::ui::View> RankStudyDetailViewController::sectionHeader() const {
    const double width = pf::ui::mainScreenBounds().size.width;
    auto bar = pf::ui::make<pf::ui::View>(Rect(0, 0, width, 25));
    bar->setBackgroundColor(pf::ui::Color::hex(0xF8F8F8));
    auto place = sectionCaption("排名", 15, 25);
    ViewFrameUtil::setLeft(place.get(), 15);
    bar->addSubview(place);
    auto name = sectionCaption("用户名", 15, 25);
    ViewFrameUtil::setLeft(name.get(), 66);
    auto hours = sectionCaption("获得学时", 15, 25);
    hours->textAlignment = pf::ui::TextAlignment::Right;
    // Placed from the right edge by its measured width: 60 wide on a screen of 375, it starts at
    // 300 and ends 15 short of the edge.
    hours->setFrame(Rect(width - 15 - hours->frame().size.width, 0, hours->frame().size.width, 25));
    if (rankTag == 102) {
        name->setText("组织");
        name->setFrame(Rect(65, 0, name->frame().size.width, 25));
        // Has four characters like the caption it replaces, so the frame measured above still fits
        // and is not computed again.
        hours->setText("人均学时");
    }
    bar->addSubview(name);
    bar->addSubview(hours);
    // Half a point high at 24.5, so it ends exactly at the bar's lower edge of 25.
    auto line = pf::ui::make<pf::ui::View>(Rect(0, 24.5, width, 0.5));
    line->setBackgroundColor(pf::ui::Color::hex(0xDBDBDB));
    bar->addSubview(line);
    return bar;
}

#include "app/rank/view/RankStudyDetailViewController.h"

#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/Format.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

namespace {

constexpr std::int64_t kTopCount = 100;

std::optional<std::string> textOf(const std::optional<std::int64_t>& number) {
    return number ? std::optional<std::string>(std::to_string(*number)) : std::nullopt;
}

std::optional<std::string> textOf(const std::optional<double>& number) {
    return number ? std::optional<std::string>(pf::Value(*number).toText()) : std::nullopt;
}

std::optional<std::string> shareOf(const std::optional<double>& exceed) {
    return exceed ? std::optional<std::string>(pf::format("%.0f", *exceed * 100)) : std::nullopt;
}

std::shared_ptr<pf::ui::Label> caption(const char* text, double x) {
    auto label = pf::ui::make<pf::ui::Label>(Rect(x, 0, 0, 25));
    label->setFont(pf::ui::Font::systemFont(15));
    label->textColor = pf::ui::Color::hex(0x777777);
    label->setText(text);
    label->setFrame(Rect(x, 0, label->sizeThatFits({0, 25}).width, 25));
    return label;
}

}  // namespace

std::shared_ptr<RankStudyDetailViewController> RankStudyDetailViewController::initWithFrame(Rect frame, std::int64_t rankStudyTag) {
    return pf::fw::makeBoard<RankStudyDetailViewController>(frame, rankStudyTag);
}

void RankStudyDetailViewController::makeListModel() {
    auto self = observer();
    if (rankTag == 100) {
        replace(totalRankListModel, ZTDataModel::modelWithObserver<PersonalRankListModel>(self));
        totalRankListModel->setTopCount(kTopCount);
    } else if (rankTag == 101) {
        replace(inDeparRankListModel, ZTDataModel::modelWithObserver<InDeparmentRankList>(self));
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
        deparRankModel->getDepartmentRankDetail();
    } else {
        return;
    }
    makeListModel();
    listModel()->loadCache();
    listModel()->getDataFromUrl();
}

void RankStudyDetailViewController::QLTableViewDelegate_beginLoadData_Header() {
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
    if (inDeparRankModel && inDeparRankModel->isSelfApi(routine)) positionAnswered(routine, *inDeparRankModel);
    else if (inDeparRankListModel && inDeparRankListModel->isSelfApi(routine)) listAnswered(routine, inDeparRankListModel->rankListArray);
    else if (deparRankModel && deparRankModel->isSelfApi(routine)) positionAnswered(routine, *deparRankModel);
    else if (deparRankListModel && deparRankListModel->isSelfApi(routine)) listAnswered(routine, deparRankListModel->rankListArray);
    else if (totalRankModel && totalRankModel->isSelfApi(routine)) positionAnswered(routine, *totalRankModel);
    else if (totalRankListModel && totalRankListModel->isSelfApi(routine)) listAnswered(routine, totalRankListModel->rankListArray);
}

void RankStudyDetailViewController::positionAnswered(PrjApiRoutine& routine, const RankRequest& model) {
    if (routine.state() != pf::fw::MessageState::Succeeded || !detailView) return;
    const auto first = model.resultArray.empty() ? nullptr : model.resultArray.front();
    if (auto place = std::dynamic_pointer_cast<DepartmentRankDetailSet>(first)) {
        detailView->setRankDetailView(textOf(place->DepartmentId), textOf(place->Index), place->DepartmentName,
                                      textOf(place->JoinRankCount), textOf(place->AvgUserHour), shareOf(place->Exceed));
    } else if (auto inside = std::dynamic_pointer_cast<InDeparmentRankEntity>(first)) {
        detailView->setRankDetailView(textOf(inside->DepartmentId), textOf(inside->Index), std::nullopt, std::nullopt,
                                      textOf(inside->UserHour), shareOf(inside->Exceed));
    } else if (auto personal = std::dynamic_pointer_cast<PersonalRankDetailSet>(first)) {
        detailView->setRankDetailView(std::nullopt, textOf(personal->Index), std::nullopt, std::nullopt,
                                      textOf(personal->UserHour), shareOf(personal->Exceed));
    } else {
        detailView->setRankDetailView(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
}

std::shared_ptr<pf::ui::View> RankStudyDetailViewController::sectionHeader() const {
    const double width = pf::ui::mainScreenBounds().size.width;
    auto bar = pf::ui::make<pf::ui::View>(Rect(0, 0, width, 25));
    bar->setBackgroundColor(pf::ui::Color::hex(0xF8F8F8));
    bar->addSubview(caption("排名", 15));
    auto name = caption("用户名", 66);
    auto hours = caption("获得学时", 0);
    hours->textAlignment = pf::ui::TextAlignment::Right;
    hours->setFrame(Rect(width - 15 - hours->frame().size.width, 0, hours->frame().size.width, 25));
    if (rankTag == 102) {
        name->setText("组织");
        name->setFrame(Rect(65, 0, name->frame().size.width, 25));
        hours->setText("人均学时");
    }
    bar->addSubview(name);
    bar->addSubview(hours);
    auto line = pf::ui::make<pf::ui::View>(Rect(0, 24.5, width, 0.5));
    line->setBackgroundColor(pf::ui::Color::hex(0xDBDBDB));
    bar->addSubview(line);
    return bar;
}

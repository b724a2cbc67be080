#pragma once
// One party-affairs article ("党务详情"), opened with the article's id by the module's list, its
// search and push routing. The stored article shows at once and is replaced by the fresh one when
// the network is reachable; the comment bar at the bottom sends comments and its count button
// opens the article's comments. An article the server no longer has covers the screen, bar
// included, with "您查看的内容已不存在".
//
// A comment counts as sent only when the server answers Code 0: a refusal keeps the typed text
// (the sensitive-word alert, or the server's message as a failure tip) and reloads nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/article/model/party/RurIviduModels.h"
#include "app/article/view/party/RurIviduArticleDetailView.h"
#include "app/article/view/comment/CommentBarDetailController.h"
#include "platform/ui/NavigationController.h"

class PrjApiRoutine;

class RurIviduDetailViewController : public CommentBarDetailController {
public:
    static constexpr const char* kNeedUpdate = "RurIviduDetailViewController_NeedUpdate";
    static constexpr const char* kSourcePath = "view_iPhone/RurIvidu/RurIviduDetailViewController";
    static constexpr unsigned kCommentEvent = 5005;

    RurIviduDetailViewController();
    ~RurIviduDetailViewController() override;
    std::string className() const override { return "RurIviduDetailViewController"; }
    std::string traceSourcePath() const override { return kSourcePath; }

    std::int32_t articleId = 0;
    void setArticleId(std::int32_t id) { articleId = id; }
    // Pushes the page of a listed article, animated; nothing without a navigation controller.
    static void pushFor(pf::ui::NavigationController* navigation, const RurIviduArticleUnit& article);

    std::shared_ptr<RurIviduDetailModel> detailModel;
    std::shared_ptr<RurIviduArticleDetailView> detailView;
    std::shared_ptr<EmptyView> noneView;

    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    // Fetches the detail again, online or not.
    void emptyViewClick();
    void noneViewClick() {}

    void myRelyConfiger_sendBtnClick(ReplyBarController& controller) override;
    void RurIviduReplyBtnClick(MyRelyConfiger& configer) override;

private:
    void createViews() override;
    void loadData() override;
    void freeData() override;
    void processDetailModel(PrjApiRoutine& routine);
    void showDetail(const std::shared_ptr<RurIviduDetailUnit>& detail);
    void commentOper(PrjApiRoutine& routine);
    void commentAnswered(PrjApiRoutine& routine);
    std::shared_ptr<pf::fw::Responder> asObserver() { return responderRef().lock(); }
};

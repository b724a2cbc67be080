#pragma once
// The theory article page ("文章详情"), opened with the article's id (and, from the lists, its
// picture for sharing): the stored copy at once, then the server's, laid out by ArticleDetailView
// over the theory comment bar (comment, like, the comment list). A removed article shows the gone
// view over everything; sharing works before the article has arrived.
//
// A comment or like counts only when the server accepts it (Code 0; a like given before is told
// apart); a refusal shows the server's message and reloads nothing, and a blocked word keeps the
// typed text in the bar.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/article/model/DetailInfo.h"
#include "app/article/model/theory/ArticleFavorModel.h"
#include "app/article/model/theory/GetArticleDetailModel.h"
#include "app/article/view/theory/ArticleDetailView.h"
#include "app/discuss/model/CommentModels.h"
#include "app/discuss/view/reply/MyTheoryRelyConfiger.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/widget/EmptyView.h"

class PrjApiRoutine;

class ArticleDetailViewController : public BaseViewController, public MyTheoryRelyConfigerDelegate {
public:
    static constexpr const char* kNeedUpdate = "ArticleDetailViewController_NeedUpdate";
    static constexpr double kBarHeight = 45.5;

    ArticleDetailViewController();
    ~ArticleDetailViewController() override;
    std::string className() const override { return "ArticleDetailViewController"; }

    std::optional<std::int64_t> articleId;
    std::optional<std::string> image;
    void setArticleId(std::optional<std::int64_t> id) { articleId = id; }
    void setImage(std::optional<std::string> address) { image = std::move(address); }

    std::shared_ptr<GetArticleDetailModel> articleDetailModel;
    std::shared_ptr<ArticleEntity> entity;
    std::shared_ptr<ArticleDetailView> detailView;
    std::shared_ptr<EmptyView> noneView;
    std::shared_ptr<MyTheoryRelyConfiger> myRelyConfiger;
    std::shared_ptr<CreatecommentModel> commentModel;
    std::shared_ptr<CreateDiggModel> createDiggModel;
    std::shared_ptr<AddFavorModel> addFavorModel;
    std::shared_ptr<RemoveFavorModel> removeFavorModel;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void emptyViewClick();
    void noneViewClick() {}

    // Comment bar.
    void myRelyConfiger_sendBtnClick(ReplyBarController& controller) override;
    void articleReplyBtnClick(MyTheoryRelyConfiger&) override;
    void articlePraiseBtnClick(MyTheoryRelyConfiger&) override;
    bool isChooseUserName() override { return false; }
    std::string getItemUserName() override { return {}; }
    void initSelectIndexPath() override {}
    std::shared_ptr<pf::ui::AlertViewDelegate> visitorPromptDelegate() override { return alertDelegate(); }
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    void onPrjApiRoutine(PrjApiRoutine& routine);
    // What the share sheet is given: the title as text, the picture when known, the page address.
    std::shared_ptr<DetailInfo> shareInfo() const;

private:
    void createViews();
    void loadData();
    std::shared_ptr<EmptyView> coverView(const char* image, const char* text);
    void processDetailModel(PrjApiRoutine& routine);
    void showArticle(const std::shared_ptr<ArticleEntity>& article);
    void commentAnswered(PrjApiRoutine& routine);
    void diggAnswered(PrjApiRoutine& routine);
    void share();
    void freeData();
};

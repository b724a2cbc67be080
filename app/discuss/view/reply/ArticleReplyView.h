#pragma once
// The theory article bar: a short comment field, then a praise button and a comment button, each
// with its count and icon. The controller sets the counts and then asks for rejustFrame, which
// gives each button the width of its title.
#include "app/discuss/view/reply/ReplyView.h"

class ArticleReplyView : public ReplyView {
public:
    static constexpr const char* kUnpraised = "theory_article_unpraise";
    static constexpr const char* kPraised = "theory_article_praise";
    static constexpr const char* kReplyIcon = "theory_article_reply";

    using ReplyView::ReplyView;
    std::string className() const override { return "ArticleReplyView"; }

    static std::shared_ptr<ArticleReplyView> createSelf(pf::ui::View& parent) { return place<ArticleReplyView>(parent); }

    std::shared_ptr<pf::ui::Button> praiseBtn;
    std::shared_ptr<pf::ui::ImageView> praiseIcon;
    std::shared_ptr<pf::ui::Button> replyBtn;
    std::shared_ptr<pf::ui::ImageView> replyIcon;

    void addsubViews() override;
    void addPraiseBtn();
    void addReplyBtn();
    // Right to left from the bar's right margin: the comment button, the praise button, the field.
    void rejustFrame();

private:
    static double buttonWidth(pf::ui::Button& button);
};

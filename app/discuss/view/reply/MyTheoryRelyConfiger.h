#pragma once
// The bar controller of the theory article detail: the theory bar with its praise and comment
// counts. Over 300 characters it lets the keyboard down before the alert.
#include "app/discuss/view/reply/ArticleReplyView.h"
#include "app/discuss/view/reply/ReplyBarController.h"

class MyTheoryRelyConfiger;

class MyTheoryRelyConfigerDelegate : public ReplyBarDelegate {
public:
    // The theory bar's buttons; a screen that does not answer them leaves them doing nothing.
    virtual void articleReplyBtnClick(MyTheoryRelyConfiger&) {}
    virtual void articlePraiseBtnClick(MyTheoryRelyConfiger&) {}
};

class MyTheoryRelyConfiger : public ReplyBarController {
public:
    std::weak_ptr<MyTheoryRelyConfigerDelegate> delegate;
    void setDelegate(std::weak_ptr<MyTheoryRelyConfigerDelegate> d) { delegate = std::move(d); }

    std::optional<std::int64_t> praiseCount;
    bool isPraiseMyself = false;

    void addArticleReplyView();
    void articleBtnClick();
    void praiseBtnClick();
    void setCommentCount(std::int64_t count);
    void setPraiseCount(std::int64_t count, bool praisedByMe);
    // Lays the bar's buttons out for their new titles.
    void reset();

    // Four blanks and the count, from 10000 on in 万 with one decimal.
    static std::string countTitle(std::int64_t count);

protected:
    ReplyBarDelegate* barDelegate() const override { return delegate.lock().get(); }
    void beforeOverLimitWarn() override;

private:
    ArticleReplyView* bar() const { return dynamic_cast<ArticleReplyView*>(replyView.get()); }
};

#pragma once
// The bar controller of the comment lists, the topic detail and the party-affairs and hometown
// details: the plain bar, or the party bar whose count button opens the comment list.
#include "app/discuss/view/reply/ReplyBarController.h"
#include "app/discuss/view/reply/RurIviduReplyView.h"

class MyRelyConfiger;

class MyRelyConfigerDelegate : public ReplyBarDelegate {
public:
    // The party bar's count button; a screen without a comment list leaves it doing nothing.
    virtual void RurIviduReplyBtnClick(MyRelyConfiger&) {}
};

class MyRelyConfiger : public ReplyBarController {
public:
    std::weak_ptr<MyRelyConfigerDelegate> delegate;
    void setDelegate(std::weak_ptr<MyRelyConfigerDelegate> d) { delegate = std::move(d); }

    void addRurIviduReplyView();
    void rurIviduBtnClick();
    // "%@评论" on the party bar's count button.
    void setCommentCount(std::int64_t count);

protected:
    ReplyBarDelegate* barDelegate() const override { return delegate.lock().get(); }
};

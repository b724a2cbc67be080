#pragma once
// The post editor, presented modally: type 1 writes a new topic (in a board, or tied to a course
// item when `fromCourse`), 2 a new reply, 3 changes a topic, 4 changes a reply. It checks the
// lengths (UTF-16 units: title 100, topic 4000, reply 300), sends through the matching request
// model, tells the lists by notification and closes itself.
//
// A new topic that got no answer from the server (offline, a time-out, a status other than 200)
// waits in the offline queue and the editor closes; one the server refused stays in the editor
// with its text: 50004 shows the server's message, any other refusal "发表失败".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/discuss/model/QuizcreateModel.h"
#include "app/qa/model/QAWriteModels.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class MyQACreateViewController : public BaseViewController, public pf::ui::TextViewDelegate {
public:
    static constexpr const char* kBoardListNeedToUpdate = "QAlistNeedToUpdate_Borad";
    static constexpr const char* kMyQAListNeedToUpdate = "myQAlistNeedToUpdate";
    static constexpr const char* kReplyListNeedToUpdate = "ReplyListNeedToUpdate";
    static constexpr const char* kLetMeReplyButtonNeedToHide = "letMeReplyButtonNeefToHide";
    static constexpr const char* kQueuedTip = "讨论将在网络通畅时自动提交";
    static constexpr std::size_t kTitleLimit = 100;
    static constexpr int kTitleTag = 200;
    static constexpr int kContentTag = 300;
    static constexpr std::uint32_t kGrey = 0x999999;

    explicit MyQACreateViewController(int type = 1) : type(type) {}
    static std::shared_ptr<MyQACreateViewController> initWithType(int type);
    std::string className() const override { return "MyQACreateViewController"; }

    const int type;
    bool fromCourse = false;
    std::optional<std::int64_t> boardId;
    std::optional<std::string> boardTitle;
    std::optional<std::string> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::string> titleText;
    std::optional<std::string> contentText;
    std::optional<std::int64_t> myQuizId;
    std::optional<std::int64_t> myReplyId;
    std::optional<std::string> isReply;
    void setFromCourse(bool course) { fromCourse = course; }
    void setBoardId(std::optional<std::int64_t> id) { boardId = id; }
    void setBoardTitle(std::optional<std::string> text) { boardTitle = std::move(text); }
    void setCourseId(std::optional<std::string> id) { courseId = std::move(id); }
    void setCatalogId(std::optional<std::int64_t> id) { catalogId = id; }
    void setTitleText(std::optional<std::string> text) { titleText = std::move(text); }
    void setContentText(std::optional<std::string> text) { contentText = std::move(text); }
    void setMyQuizId(std::optional<std::int64_t> id) { myQuizId = id; }
    void setMyReplyId(std::optional<std::int64_t> id) { myReplyId = id; }
    void setIsReply(std::optional<std::string> flag) { isReply = std::move(flag); }

    // The white area under the bar that holds the fields and the counter strip.
    std::shared_ptr<pf::ui::View> contentView;
    std::shared_ptr<pf::ui::TextView> titleTextView;
    std::shared_ptr<pf::ui::Label> titleTishiLab;
    std::shared_ptr<pf::ui::View> titleLine;
    std::shared_ptr<pf::ui::TextView> textViewComment;
    std::shared_ptr<pf::ui::Label> lableTishi;
    std::shared_ptr<pf::ui::View> labelAllowedView;
    std::shared_ptr<pf::ui::View> stripLine;
    std::shared_ptr<pf::ui::Label> boardLabel;
    std::shared_ptr<pf::ui::Label> labelAllowed;
    std::shared_ptr<pf::ui::ImageView> loadingImage;

    std::shared_ptr<QuizcreateModel> mYQACreateModel;
    std::shared_ptr<PursueQuizModel> pursueQuizModel;
    std::shared_ptr<QAChangeModel> myQAChangeModel;

    // The title of each type on the bar, and its content limit.
    static std::string titleOfType(int type);
    std::size_t contentLimit() const { return isTopic() ? 4000 : 300; }
    bool showsTitleField() const { return isTopic() && !fromCourse; }

    void submitTap();
    void cancleTap();
    void ApiRoutine(::ApiRoutine& routine);
    void textViewDidBeginEditing(pf::ui::TextView* textView) override;
    void textViewDidChange(pf::ui::TextView* textView) override;
    void keyboardDidShow(const pf::ui::Rect& keyboardFrame);
    void keyboardDidHide();

    void defaultMsgCenter(int command) override;
    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void viewDidLoad() override;
    void touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    bool isTopic() const { return type == 1 || type == 3; }
    std::shared_ptr<pf::fw::Responder> asObserver();
    void makeModels();
    void observeKeyboard();
    void createViews();
    void buildBar();
    void buildTitleField(double width);
    void buildContentField(double width);
    void buildStrip(double width);
    void countField(const pf::ui::TextView& field);
    void setSendActive(bool active);
    void sendOfType(const std::string& content);
    void topicAnswered(::ApiRoutine& routine);
    void replyAnswered(::ApiRoutine& routine);
    void changeAnswered(::ApiRoutine& routine);
    // The sensitive-word alert, or "发表失败" with the send button back, for a reply or a change.
    void writeFailed(::ApiRoutine& routine);
    void showAlertWithOneButton(const std::string& title, const std::string& message);
    void emptyAfterSuccess();
    void closeAfterOneSecond();
    pf::ui::Button* sendButton() const;
};

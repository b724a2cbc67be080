#pragma once
// One note read in full, pushed by a host: a title line and a time, the note as a web page, and a
// bottom bar to change it (the note edit screen, whose success this page follows at once) or to
// delete it (after a confirmation; the note lists reload and the page pops).
//
// The body loads only its own page; its debug line tells the note's length, never its text; the
// delete that waits half a second does nothing once the page has gone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/qa/model/NoteModels.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"

class NoteDetailView : public BaseViewController, public pf::ui::ActionSheetDelegate, public pf::ui::WebViewDelegate {
public:
    static constexpr const char* kDeleted = "删除成功";
    static constexpr double kDeleteDelay = 0.5;

    std::string className() const override { return "NoteDetailView"; }
    ~NoteDetailView() override;

    std::optional<std::string> courseLabelText;
    std::optional<std::string> titleLabelText;
    std::optional<std::string> timeLableText;
    std::optional<std::string> contentLabelText;
    std::optional<std::int64_t> noteId;
    std::optional<std::string> courseId;
    std::shared_ptr<DeleteModel> deleteData;

    std::shared_ptr<pf::ui::View> contentView;
    std::shared_ptr<pf::ui::Label> titleLabel;
    std::shared_ptr<pf::ui::Label> timeLabel;
    std::shared_ptr<pf::ui::WebView> bodyWebView;
    std::shared_ptr<pf::ui::ImageView> bottomBar;
    std::shared_ptr<pf::ui::Button> editButton;
    std::shared_ptr<pf::ui::Button> deleteButton;

    void deleteNote();
    void deleteAction();
    void editNote();
    void backToNoteList();
    void refreData(const pf::Notification& notification);
    void defaultMsgCenter(int command) override;
    void ApiRoutine(::ApiRoutine& routine);

    void viewDidLoad() override;
    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) override;
    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType type) override;
    void webViewDidFinishLoad(pf::ui::WebView* webView) override;

private:
    void createViews();
    void buildBottomBar(double width, double height);
    void loadBody();
    void stopObserving();
};

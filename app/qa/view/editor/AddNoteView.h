#pragma once
// The editor of a new note on a course and a catalogue item, presented modally. A note that fails
// while the device has no network waits in the offline queue; with a network the failure is shown
// and the text stays for another try.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/qa/model/NoteModels.h"
#include "app/qa/view/editor/QAEditorScreen.h"

class AddNoteView : public QAEditorScreen {
public:
    static constexpr const char* kNoteListNeedToUpdate = "notelistNeedToUpdate";

    std::string className() const override { return "AddNoteView"; }

    std::optional<std::string> courseId;
    std::optional<std::int64_t> catalogId;
    int isVLC = 0;
    bool isLandscape = false;
    bool isFromDoc = false;
    std::shared_ptr<ModelAdd> mYNoteCreateModel;

    void submitTap() override;
    void cancleTap() override;
    void ApiRoutine(::ApiRoutine& routine);
    void handleKeyboardDidShow(const pf::ui::Rect& keyboardFrame) override;
    void handleKeyboardDidHidden() override;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void viewDidLoad() override;
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation orientation) const override;

private:
    void createViews();
    void didAppear();
    void placeTextTop();
    void answerFailed(::ApiRoutine& routine);
    void addObservers();
};

#pragma once
// The screen that changes the text of an existing note, presented modally. On success it tells
// the note lists and the note detail and closes at once; a failure keeps the text (never queued).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/qa/model/NoteModels.h"
#include "app/qa/view/editor/QAEditorScreen.h"
#include "platform/foundation/Value.h"

class NoteEditView : public QAEditorScreen {
public:
    static constexpr const char* kNoteDetailNeedToUpdate = "noteDetailNeedToUpdate";

    std::string className() const override { return "NoteEditView"; }

    std::optional<std::string> courseId;
    std::optional<std::int64_t> noteId;
    std::optional<std::string> contentText;
    std::shared_ptr<EditNoteModel> editNoteModel;
    pf::ValueObject noteContent;

    void submitTap() override;
    void cancleTap() override;
    void ApiRoutine(::ApiRoutine& routine);
    void handleKeyboardDidShow(const pf::ui::Rect& keyboardFrame) override;
    void handleKeyboardDidHidden() override;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void viewDidLoad() override;

private:
    void createViews();
    void scrollToEnd();
};

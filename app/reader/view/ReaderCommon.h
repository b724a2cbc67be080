#pragma once
// What every document reader does alike: opening the note or the question editor over itself for
// the document's course and catalogue item, placing the header's two editor buttons for the
// orientation, and telling the course page that the reader has gone.
#include <cstdint>
#include <memory>
#include <string>

#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/reader/view/DocumentHeaderView.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Orientation.h"
#include "platform/ui/ViewController.h"

namespace document_reader {

inline constexpr const char* kMsgCenter = "DocumentCtrl_msgCenter";
inline constexpr const char* kMsgCenterKey = "MsgCenter_Key";
inline constexpr const char* kPopResourceCtrl = "popResourceCtrl";

// The editor, landscape-only when the reader is in landscape, typing at once, presented animated.
template <class Editor>
std::shared_ptr<Editor> presentEditor(pf::ui::ViewController& reader, std::shared_ptr<Editor> editor,
                                      pf::ui::InterfaceOrientation orientation, std::int64_t courseId,
                                      std::int64_t catalogId) {
    editor->isLandscape = pf::ui::isLandscape(orientation);
    editor->courseId = std::to_string(static_cast<std::int32_t>(courseId));
    editor->catalogId = static_cast<std::int32_t>(catalogId);
    editor->isFromDoc = true;
    editor->view();
    if (editor->textViewComment) editor->textViewComment->becomeFirstResponder();
    reader.presentViewController(editor, true);
    return editor;
}

inline std::shared_ptr<AddNoteView> noteEditor() { return pf::fw::makeBoard<AddNoteView>(); }
inline std::shared_ptr<MyQACreateCtrl> questionEditor() { return MyQACreateCtrl::initWithType(1); }

// The note button at x 270 and the question button at 220 in portrait; in landscape 50 and 100
// points from the right edge of a view `width` wide.
void placeEditorButtons(DocumentHeaderView& header, bool landscape, double width);

// The document's required reading seconds: "RatedSeconds" × "Duration" of its stored catalogue
// entry (32-bit product), 0 without one.
std::int32_t requiredSeconds(const std::string& course, const std::string& catalog, const std::string& document);

// A reading report that failed, handed to the offline queue as study time.
void queueStudyTime(const ApiRoutine& routine);

// The one-second study timer, in the common modes so that it ticks while pages are dragged; the
// tick runs while `owner` lives.
template <class Owner>
std::shared_ptr<pf::Timer> startStudyTimer(const std::shared_ptr<Owner>& owner, void (Owner::*tick)()) {
    std::weak_ptr<Owner> weak = owner;
    return pf::Timer::scheduled(1.0, true, [weak, tick](pf::Timer&) {
        if (auto self = weak.lock()) ((*self).*tick)();
    }, pf::RunLoopMode::Common);
}
void stopStudyTimer(std::shared_ptr<pf::Timer>& timer);
// Holds (false) or resumes (true) a running timer.
void runStudyTimer(const std::shared_ptr<pf::Timer>& timer, bool run);

// "DocumentCtrl_msgCenter" with {"MsgCenter_Key": "popResourceCtrl"}.
void postPopResource();

}  // namespace document_reader

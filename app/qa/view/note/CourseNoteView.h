#pragma once
// The learner's notes of one course (or of every course without a course id), one row per note,
// paged by scrolling, refreshed by pulling down, with an add button floating over the list. The
// list fetches, pages and deletes by itself; adding and editing go to its owner.
//
// A visitor never causes a request: the stored rows or the empty view show, the empty view and the
// owner's operations give the sign-in prompt, and a visitor's pull-down ends at once.
#include <memory>
#include <optional>
#include <string>

#include "app/qa/model/NoteModels.h"
#include "app/qa/view/note/CourseNoteTableViewCell.h"
#include "app/qa/view/CourseTabListView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"

class CourseNoteViewDelegate {
public:
    virtual ~CourseNoteViewDelegate() = default;
    virtual void scrollHeaderView(pf::ui::TableView*) {}
    virtual void recordNote() {}
    virtual void editNote(pf::ui::Button&) {}
    virtual void deleteNote() {}
};

class CourseNoteView : public CourseTabListView,
                       public CourseNoteTableViewCellDelegate,
                       public pf::ui::ActionSheetDelegate {
public:
    static constexpr int kPageSize = 10;

    explicit CourseNoteView(pf::ui::Rect frame) : CourseTabListView(frame) {}
    // Makes the list with its request models and views.
    static std::shared_ptr<CourseNoteView> initWithFrame(pf::ui::Rect frame);
    ~CourseNoteView() override;
    std::string className() const override { return "CourseNoteView"; }

    std::optional<std::string> courseId;
    std::weak_ptr<CourseNoteViewDelegate> delegate;
    std::shared_ptr<NoteListModel> noteList;
    std::shared_ptr<DeleteModel> deleteData;
    std::shared_ptr<pf::ui::Button> recordButton;
    std::shared_ptr<CourseNoteTableViewCell> currentCell;
    // The note of currentCell when its sheet was shown: a reload under the sheet hands the row
    // another note.
    std::optional<std::int64_t> confirmingNoteId;

    // The stored rows of the course; a request only when none are stored and not a visitor.
    void loadData();
    // The empty view's tap: the first page, or the sign-in prompt for a visitor.
    void noteListUpdate();
    void ApiRoutine(::ApiRoutine& routine);

    // Table
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override;
    void myscrollViewDidScroll(pf::ui::ScrollView* scrollView) override;
    void loadingNextPage() override;
    bool isLoadingFinish() override;

    void onEditButtonPressed(pf::ui::Button& button) override;
    void onDeleteButtonPressed(pf::ui::Button& button) override;
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) override;

    // The row that holds a view (a row's button): the nearest CourseNoteTableViewCell above it.
    static std::shared_ptr<CourseNoteTableViewCell> enclosingRow(pf::ui::View& view);

private:
    void buildViews();
    void emptyViewTapped() override { noteListUpdate(); }
    void requestFirstPage();
    void listAnswered(::ApiRoutine& routine);
    void deleteAnswered(::ApiRoutine& routine);
    void showEmptyWhenNoRows();
};

/*
 * Shows a course summary as one table row holding a single long-lived label, with an empty view
 * for a missing summary. The table is its own data source and delegate. loadBriefView picks
 * between the two states, fits the label and reloads; the row count then follows the empty view's
 * hidden flag, and the row height follows the label's frame. Scrolling is passed on to
 * cellDelegate.
 */
#include "app/course/view/header/CourseBriefView.h"

#include <algorithm>

#include "app/screen/extension/LabelZtLabel.h"

using pf::ui::Color;
using pf::ui::Rect;

// Views are built after make returns rather than in the constructor, because buildViews needs the
// shared owner of this object to register it as delegate. An instance made any other way has no
// contentLabel, which the other methods use unchecked.
std::shared_ptr<CourseBriefView> CourseBriefView::initWithFrame(Rect frame) {
    auto brief = pf::ui::make<CourseBriefView>(frame);
    brief->buildViews();
    return brief;
}

void CourseBriefView::buildViews() {
    const Rect bounds{0, 0, frame().size.width, frame().size.height};
    separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    std::shared_ptr<QLTableView_Delegate> self(shared(), static_cast<QLTableView_Delegate*>(this));
    set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    auto empty = pf::ui::make<EmptyView>(bounds);
    empty->setEmptyImg(std::string("course_empty"), std::string(kNoBrief), std::string(""));
    empty->setBackgroundColor(Color::whiteColor());
    empty->setHidden(true);
    addSubview(empty);
    setEmptyView(empty);
    contentLabel = pf::ui::make<pf::ui::Label>(Rect{15, 15, bounds.size.width - 30, bounds.size.height});
    contentLabel->tag = kLabelTag;
    contentLabel->textColor = Color::hex(0x777777);
    contentLabel->setFont(pf::ui::Font::systemFont(15));
    contentLabel->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    contentLabel->numberOfLines = 0;
}

bool CourseBriefView::showsEmpty() const { return emptyView() && !emptyView()->hidden(); }

// A missing summary and an empty string are treated alike.
void CourseBriefView::loadBriefView(const std::optional<std::string>& summary) {
    auto* empty = dynamic_cast<EmptyView*>(emptyView().get());
    if (!summary || summary->empty()) {
        if (empty) empty->setHidden(false);
        return;
    }
    // This has to come before reloadData, because the row count is 0 while the empty view shows.
    if (empty) empty->setHidden(true);
    const double width = frame().size.width - 30;
    contentLabel->setFrame({15, 15, width, frame().size.height});
    contentLabel->setText(*summary);
    // Text and line spacing are both applied before the label is measured below, so the height
    // found includes them.
    LabelZtLabel::setLabelSpeceWithLine(contentLabel.get(), 8, 15);
    // Fitted within the tab's width, so the text wraps instead of running off the page.
    contentLabel->setFrame({15, 15, width, contentLabel->sizeThatFits({width, 0}).height});
    reloadData();
}

// The 15-point top margin counts towards the height. In a tab 400 high, a label of 500 gives a row
// of 515, while one of 200 ends at 215 and the row stays at 400.
double CourseBriefView::rowHeight() const {
    const Rect label = contentLabel->frame();
    return std::max(label.origin.y + label.size.height, frame().size.height);
}

int CourseBriefView::tableView_numberOfRowsInSection(pf::ui::TableView*, int) { return showsEmpty() ? 0 : 1; }

std::shared_ptr<pf::ui::TableViewCell> CourseBriefView::tableView_cellForRowAtIndexPath(pf::ui::TableView*,
                                                                                       const pf::ui::IndexPath&) {
    auto cell = dequeueReusableCellWithIdentifier("CourseBriefCell");
    if (!cell) {
        cell = pf::ui::make<pf::ui::TableViewCell>(pf::ui::TableViewCellStyle::Default, "CourseBriefCell");
        cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    }
    // There is one label for the whole view, so it is attached to whichever cell is handed out,
    // and left alone when that cell already holds it.
    if (contentLabel->superview() != cell->contentView().get()) cell->contentView()->addSubview(contentLabel);
    return cell;
}

void CourseBriefView::myscrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    if (auto owner = cellDelegate.lock()) owner->scrollHeaderView(scrollView);
}

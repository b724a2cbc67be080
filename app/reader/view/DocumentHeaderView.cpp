/*
 * Builds the bar at the top of the screen and turns its button taps into delegate calls. load()
 * has the registered builder make the header, awakeFromNib creates the buttons and the title, and
 * each wired button ends in send(), which calls one delegate operation. The header decides nothing
 * about a tap and holds its delegate weakly, so taps after the delegate has gone are dropped.
 */
#include "app/reader/view/DocumentHeaderView.h"

#include "app/shell/CommonData.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"

namespace {

constexpr double kTop = 20;  // room for the status bar
constexpr double kButtonWidth = 50, kButtonHeight = 44;

std::shared_ptr<pf::ui::Image> headerImage(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }

void buildHeaderLayout(pf::ui::LayoutLoad& load) {
    auto header = load.make<DocumentHeaderView>(
        pf::ui::Rect(0, 0, pf::ui::mainScreenBounds().width(), DocumentHeaderView::kHeight));
    // Stays at the top and follows the parent's width; the spare height goes below the bar.
    header->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleBottomMargin;
    load.addTopLevel(header);
}

PF_REGISTER_LAYOUT(DocumentHeaderView::kLayout, buildHeaderLayout);

}  // namespace

std::shared_ptr<DocumentHeaderView> DocumentHeaderView::load() {
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout);
    // Null when nothing was built or the first object is not a header, so the result needs a check
    // before use.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<DocumentHeaderView>(objects.front());
}

// Takes the operation as a member pointer, so the check for a living delegate is written once for
// all the buttons.
void DocumentHeaderView::send(void (DocumentHeaderViewDelegate::*operation)()) {
    if (auto d = delegate.lock()) ((*d).*operation)();
}

// Makes a button with an icon and a small caption and adds it to the header. The flexible left
// margin keeps its distance from the right edge when the width changes.
std::shared_ptr<pf::ui::Button> DocumentHeaderView::captionButton(double x, const char* title, const char* normal,
                                                                 const char* pressed) {
    auto button = std::make_shared<pf::ui::Button>(pf::ui::Rect(x, kTop, kButtonWidth, kButtonHeight));
    button->setBackgroundColor(pf::ui::Color::clear());
    button->setTitle(std::string(title));
    button->titleLabel().setFont(pf::ui::Font::systemFont(10));
    button->setTitleColor(pf::ui::Color::white(1));
    button->setTitleColor(pf::ui::Color::white(1, 0.5), pf::ui::ControlStateHighlighted);
    button->setImage(headerImage(normal));
    button->setImage(headerImage(pressed), pf::ui::ControlStateHighlighted);
    // The caption sits under the icon.
    button->setTitleEdgeInsets({15, -20, -10, 0});
    // The negative top inset raises the icon to leave room for the caption, and the left inset
    // moves it to the right.
    button->setImageEdgeInsets({-16, 12, 0, 0});
    button->autoresizingMask = pf::ui::FlexibleLeftMargin;
    addSubview(button);
    return button;
}

void DocumentHeaderView::awakeFromNib() {
    const double width = bounds().width();
    setBackgroundColor(pf::ui::Color::hex(0x111111, 0.8));

    btnBack = std::make_shared<pf::ui::Button>(pf::ui::Rect(7, kTop, kButtonWidth, kButtonHeight));
    btnBack->setImage(headerImage("nav_back"));
    btnBack->contentHorizontalAlignment = pf::ui::ContentHorizontalAlignment::Left;
    btnBack->accessibilityLabel = "返回";
    addSubview(btnBack);

    // The buttons are laid out from the right edge in steps of 50: at a width of 320, notes start
    // at 270, discussion at 220 and progress at 170.
    btnNote = captionButton(width - 50, "笔记", "answer_nav_note_normal", "answer_nav_note_click");
    btnQuestion = captionButton(width - 100, "讨论", "answer_nav_qa_normal", "answer_nav_qa_click");

    btnProgress = std::make_shared<pf::ui::Button>(pf::ui::Rect(width - 150, kTop, kButtonWidth, kButtonHeight));
    // Disabled and left out of the wiring below, so it only shows its picture.
    btnProgress->setEnabled(false);
    btnProgress->setImage(headerImage("document_read_total_progress"));
    btnProgress->autoresizingMask = pf::ui::FlexibleLeftMargin;
    addSubview(btnProgress);

    // At a width of 320 the title runs from 40 to 210, which overlaps the back button (7 to 57)
    // and the progress button (170 to 220).
    labelTitle = std::make_shared<pf::ui::Label>(pf::ui::Rect(40, kTop, width - 150, kButtonHeight));
    labelTitle->setText("");
    labelTitle->setFont(pf::ui::Font::systemFont(20));
    labelTitle->textColor = pf::ui::Color::hex(0xE1E1E1);
    labelTitle->setBackgroundColor(pf::ui::Color::clear());
    labelTitle->autoresizingMask = pf::ui::FlexibleWidth;
    addSubview(labelTitle);
    // The title lies under the buttons, which take its ends' taps.
    sendSubviewToBack(labelTitle.get());

    std::weak_ptr<View> weak = weak_from_this();
    // The header owns the buttons, so their actions capture it weakly; a strong capture would keep
    // the header alive for good.
    auto wire = [weak](pf::ui::Button& button, void (DocumentHeaderViewDelegate::*operation)()) {
        button.addTarget(&button, [weak, operation](pf::ui::Control&, pf::ui::ControlEvent) {
            if (auto self = std::static_pointer_cast<DocumentHeaderView>(weak.lock())) self->send(operation);
        }, pf::ui::ControlEventTouchUpInside);
    };
    // Wiring comes last because it dereferences the buttons, which must all have been made by now.
    wire(*btnBack, &DocumentHeaderViewDelegate::backTap);
    wire(*btnNote, &DocumentHeaderViewDelegate::noteTap);
    wire(*btnQuestion, &DocumentHeaderViewDelegate::questionTap);
}

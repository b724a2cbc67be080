/*
 * Adds a title and a board name to the base class's topic row. In reset the title is measured and
 * the text moved under it before the base class runs; the pinned mark and the board's name follow,
 * because they are placed by frames read after that call. fromMyPublic chooses between the two
 * board placements.
 */
#include "app/discuss/view/own/MyDiscussCell.h"

#include "app/discuss/view/DiscussText.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

MyDiscussCell::MyDiscussCell() {
    addTitleLabel();
    addBoardTitleLab();
}

void MyDiscussCell::addTitleLabel() {
    titleLabel = DissListCellConfig::makeTextLabel(pf::ui::mainScreenBounds().size.width - 30);
    contentView()->addSubview(titleLabel);
}

void MyDiscussCell::addBoardTitleLab() {
    boardTitleLab = pf::ui::make<pf::ui::Label>(Rect{15, 40, 200, 20});
    boardTitleLab->setFont(pf::ui::Font::systemFont(11));
    boardTitleLab->textColor = Color::hex(0x777777);
    boardTitleLab->setBackgroundColor(Color::clear());
    contentView()->addSubview(boardTitleLab);
}

std::string MyDiscussCell::boardText(const std::string& board) {
    if (pf::utf16Length(board) <= kBoardLength) return board;
    return pf::utf16Cut(board, kBoardLength) + "…";
}

void MyDiscussCell::rejustTitleLabelSize() { DissListCellConfig::fitHeight(*titleLabel); }

void MyDiscussCell::reset() {
    // Without a record the row keeps what it last showed.
    if (!item) return;
    const std::string board = boardText(item->BoardTitle.value_or(""));
    boardTitleLab->setText(board);
    rightImageView->setHidden(true);
    contentLabel->setTextColor(Color::hex(0xB1B1B1));
    const std::string title = item->Title.value_or("");
    titleLabel->setText(discuss::learnerMarkup(title));
    // Needs the title's text already set; its new bottom edge then gives the text's top.
    rejustTitleLabelSize();
    titleLabel->setHidden(title.empty());
    Rect text = contentLabel->frame();
    // An empty title takes no room: the text starts at 15 instead of 15 below the title.
    text.origin.y = title.empty() ? 15 : titleLabel->frame().maxY() + 15;
    contentLabel->setFrame(text);
    DiscussListTableViewCell::reset();
    // The pinned mark stands in the text's blank room, which a title moves down.
    Rect stick = stickImgView->frame();
    stick.origin.y = contentLabel->frame().origin.y;
    stickImgView->setFrame(stick);
    if (fromMyPublic) placeBoardForPublished(board);
    else placeBoardForJoined(board);
}

// Every published topic is the learner's own: the board's name takes the author's picture and
// name, which would otherwise overlap it.
void MyDiscussCell::placeBoardForPublished(const std::string& board) {
    logoImage->setHidden(true);
    userNameLabel->setHidden(true);
    managerImgView->setHidden(true);
    boardTitleLab->setBackgroundColor(Color::clear());
    boardTitleLab->textColor = Color::hex(0x777777);
    boardTitleLab->setText(board);
    boardTitleLab->setFrame(Rect{15, 0, 200, 20});
    // The picture is hidden, but its frame still marks the author row's middle.
    ViewFrameUtil::setCenterY(boardTitleLab.get(), logoImage->frame().midY());
}

void MyDiscussCell::placeBoardForJoined(const std::string& board) {
    const double width = pf::ui::mainScreenBounds().size.width;
    logoImage->setHidden(false);
    userNameLabel->setHidden(false);
    // The strip hangs from the author's picture: with the picture's bottom at 100 it runs from 110
    // to 130, and the line stands at 145.
    boardTitleLab->setFrame(Rect{15, logoImage->frame().maxY() + 10, width - 30, 20});
    boardTitleLab->setFont(pf::ui::Font::systemFont(11));
    boardTitleLab->textColor = Color::hex(0xA6A6A6);
    boardTitleLab->setBackgroundColor(Color::hex(0xF0F0F0));
    // The two blanks keep the name off the grey strip's left edge.
    boardTitleLab->setText("  " + board);
    Rect bottom = line->frame();
    bottom.origin.y = boardTitleLab->frame().maxY() + 15;
    line->setFrame(bottom);
    Rect cell = frame();
    // The row's own frame has to grow too, so that it reaches down to the moved line.
    cell.size.height = bottom.maxY();
    setFrame(cell);
}

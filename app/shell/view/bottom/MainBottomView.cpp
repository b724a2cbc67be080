/*
 * Tiles are built from dicArray and closed by a footer whose bottom edge sets the view's height.
 * In reset, buildTiles runs when the number of tiles differs from the list's, then the tiles are
 * laid out, and placeFooter comes last because it measures from the last tile. A tap comes in
 * through btnClick and is passed to the weakly held delegate.
 */
#include "app/shell/view/bottom/MainBottomView.h"

#include "app/service/config/AppConfig.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "app/shell/view/ShortScreen.h"

using pf::ui::Rect;

double MainBottomView::rowHeight() { return isShortScreen() ? 104 : 120; }

int MainBottomView::columns(int count) { return count == 1 || count == 2 || count == 4 ? 2 : 3; }

MainBottomView::MainBottomView(Rect frame) : View(frame) {
    bottomLabel = pf::ui::make<pf::ui::RichTextLabel>(Rect(0, 0, frame.size.width, 0));
    bottomLabel->setBackgroundColor(pf::ui::Color::clear());
    bottomLabel->setFont(pf::ui::Font::systemFont(9));
    bottomLabel->setTextColor(pf::ui::Color::rgb255(119, 119, 119));
    bottomLabel->setLineSpacing(7);
    bottomLabel->setTextAlignment(pf::ui::TextAlignment::Center);
    addSubview(bottomLabel);
}

void MainBottomView::reset() {
    count = static_cast<int>(dicArray.size());
    // An empty list builds nothing, and the footer then starts 5 points from the top.
    if (static_cast<int>(btns.size()) != count && count >= 1) buildTiles(columns(count));
    for (const auto& tile : btns) tile->reset();
    placeFooter();
}

void MainBottomView::buildTiles(int cols) {
    const double width = frame().size.width, h = rowHeight(), w = width / cols;
    auto self = std::dynamic_pointer_cast<MainBottomItemDelegate>(shared());
    for (int i = 0; i < count; ++i) {
        auto tile = pf::ui::make<MainBottomItem>(Rect(0, 0, cols == 2 ? w : width / 3, h));
        addSubview(tile);
        btns.push_back(tile);
        // With three columns, tile 4 gets c = 1 and r = 1, the middle of the second row.
        const int c = i % cols, r = i / cols;
        tile->setFrame(Rect(c * w, r * h, w, h));
        tile->setDic(dicArray[static_cast<std::size_t>(i)]);
        // Top and left lines always; bottom where nothing lies below, right on the last column
        // and on the last tile.
        tile->bottomLine->setHidden(i + cols < count);
        // Of five tiles in three columns, 0 and 1 hide their bottom line because 3 and 4 lie
        // below, while 2, 3 and 4 show theirs; the right line shows on 2 and 4.
        tile->rightLine->setHidden(!(c == cols - 1 || i == count - 1));
        tile->delegate = self;
        tile->reset();
    }
}

void MainBottomView::placeFooter() {
    // The record is only read from the cache here, so the model gets no observer; a missing record
    // or footer text gives an empty label.
    auto model = ZTDataModel::modelWithObserver<GetProjectInfoModel>(nullptr);
    model->setProId(AppConfig::shareInstance().projectId);
    model->loadCache();
    auto project = model->firstResult();
    bottomLabel->setText(project ? project->AppFooter.value_or("") : std::string());
    const double width = frame().size.width;
    const double top = btns.empty() ? 5 : btns.back()->frame().maxY() + 5;
    bottomLabel->setFrame(Rect(0, top, width, bottomLabel->optimumSize().height));
    Rect bar = frame();
    bar.size.height = bottomLabel->frame().maxY();
    setFrame(bar);
}

void MainBottomView::btnClick(const ModuleDic& dic) {
    if (auto target = delegate.lock()) target->btnClick(dic);
}

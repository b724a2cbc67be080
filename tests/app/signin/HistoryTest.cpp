// The "党史上的今天" list below the calendar: pages of five in order, the row heights with and
// without pictures and past the end, the row's frames and picture addresses, a reused row keeping
// only the new entry's pictures, and the reader it opens: count, photos, titles, none past the end.
#include <gtest/gtest.h>

#include "app/signin/model/HistoryTodayListModel.h"
#include "app/signin/view/history/HistoryConfig.h"
#include "app/signin/view/history/HistoryTodayCell.h"
#include "platform/framework/CachingImageView.h"
#include "tests/app/signin/SignInTestSupport.h"

using namespace signin_test;

namespace {

class History : public SignInFixture {
protected:
    static std::shared_ptr<HistoryTodayEntity> entry(const char* title, const char* content, int pictures) {
        auto json = entries(1, 1, pictures)[0];
        json.set("Title", title);
        json.set("Content", content);
        return std::static_pointer_cast<HistoryTodayEntity>(HistoryTodayEntity::staticClass().fromJson(json));
    }
    static std::shared_ptr<HistoryTodayCell> cellFor(const HistoryTodayEntity& item) {
        auto cell = pf::ui::make<HistoryTodayCell>(pf::ui::TableViewCellStyle::Default, HistoryTodayCell::kReuseIdentifier);
        cell->Title = item.Title;
        cell->Content = item.Content;
        cell->ImgUrls = HistoryConfig::pictures(&item);
        cell->reset();
        return cell;
    }
    static std::vector<pf::fw::CachingImageView*> pictures(HistoryTodayCell& cell) {
        std::vector<pf::fw::CachingImageView*> out;
        for (const auto& view : cell.subviews())
            if (view->tag == HistoryTodayCell::kPictureTag) out.push_back(static_cast<pf::fw::CachingImageView*>(view.get()));
        return out;
    }
};

TEST_F(History, PagesOfFiveFollowOneAnotherInOrder) {
    stub->onSequence("POST", kHistory, {page(12, entries(1, 5)), page(12, entries(6, 5))});
    auto model = ZTDataModel::modelWithObserver<HistoryTodayListModel>(nullptr);
    model->getData_FirstPage_WithRowsPerPage(10);
    settle();
    EXPECT_EQ(stub->last(kHistory).formValue("pageIndex"), "0");
    EXPECT_EQ(stub->last(kHistory).formValue("pageSize"), "5") << "five rows whatever the first page asked";
    EXPECT_EQ(stub->last(kHistory).formValue("accessToken"), "tok");
    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(stub->last(kHistory).formValue("pageIndex"), "1");
    ASSERT_EQ(model->resultArray.size(), 2u);
    auto second = std::static_pointer_cast<HistoryTodayListInfo>(model->resultArray[1]);
    EXPECT_EQ((*second->Items)[0].as<HistoryTodayEntity>()->Title, "标题6");
    signIn("wang", "tok2");
    auto other = ZTDataModel::modelWithObserver<HistoryTodayListModel>(nullptr);
    other->loadCache();
    EXPECT_TRUE(other->resultArray.empty()) << "each account keeps its own pages";
}

TEST_F(History, RowHeightsAddTheTextsAndTwoHundredFifteenPerPicture) {
    HistoryConfig config;
    config.setResultArray({entry("标题", "正文", 0), entry("标题", "正文", 2), entry("", "", 0)});
    const double title = HistoryConfig::textHeight("标题");
    const double text = HistoryConfig::textHeight("正文");
    EXPECT_GT(title, 0);
    EXPECT_DOUBLE_EQ(config.getHeightFromeIndex(0), title + text + 63);
    EXPECT_DOUBLE_EQ(config.getHeightFromeIndex(1) - config.getHeightFromeIndex(0), 430);
    EXPECT_DOUBLE_EQ(config.getHeightFromeIndex(2), 63) << "both texts empty";
    EXPECT_DOUBLE_EQ(config.getHeightFromeIndex(3), 63) << "past the end counts as empty";
    EXPECT_GT(HistoryConfig::textHeight(std::string(40, 'A') + " " + std::string(40, 'B') + " " + std::string(40, 'C')),
              title) << "a long text wraps within the row";
}

TEST_F(History, ARowLaysTitleTextPicturesAndLineOut) {
    auto item = entry("标题", "正文", 2);
    auto cell = cellFor(*item);
    HistoryConfig config;
    config.setResultArray({item});
    const double textBottom = cell->contentLabel->frame().maxY();
    EXPECT_DOUBLE_EQ(cell->titleLabel->frame().origin.y, 15);
    EXPECT_DOUBLE_EQ(cell->contentLabel->frame().origin.y, cell->titleLabel->frame().maxY() + 15);
    const auto shown = pictures(*cell);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->frame(), pf::ui::Rect(10, textBottom + 15, 300, 200));
    EXPECT_EQ(shown[1]->frame(), pf::ui::Rect(10, textBottom + 230, 300, 200));
    EXPECT_EQ(shown[0]->address(), "http://server/h1_0.png!t600x400.jpg");
    EXPECT_EQ(shown[0]->contentMode, pf::ui::ContentMode::ScaleAspectFill);
    EXPECT_DOUBLE_EQ(cell->line->frame().origin.y, config.getHeightFromeIndex(0) - 4) << "4 points above the row's bottom";
    EXPECT_EQ(cell->titleLabel->textColor, pf::ui::Color::hex(0x444444));
    EXPECT_EQ(cell->contentLabel->textColor, pf::ui::Color::hex(0x999999));
}

TEST_F(History, AReusedRowShowsOnlyTheNewEntrysPictures) {
    auto cell = cellFor(*entry("甲", "一", 3));
    ASSERT_EQ(pictures(*cell).size(), 3u);
    auto next = entry("乙", "二", 1);
    cell->Title = next->Title;
    cell->Content = next->Content;
    cell->ImgUrls = HistoryConfig::pictures(next.get());
    cell->reset();
    EXPECT_EQ(pictures(*cell).size(), 1u);
    EXPECT_EQ(pf::ui::findViewsByClass(*cell, "Button").size(), 1u) << "one tap area";
}

TEST_F(History, APictureOpensTheReaderWithTheRowsPictures) {
    auto cell = cellFor(*entry("标题", "正文", 3));
    auto host = push(std::make_shared<pf::ui::ViewController>());
    host->view()->addSubview(cell);
    auto* second = cell->viewWithTag(1).get();
    ASSERT_NE(dynamic_cast<pf::ui::Button*>(second), nullptr);
    pf::ui::tap(*second);
    settle(1);
    auto reader = std::dynamic_pointer_cast<ImageGroupReader>(stack().topViewController());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->currentIndex(), 1u);
    EXPECT_TRUE(reader->displayActionButton);
    EXPECT_EQ(cell->numberOfPhotosInPhotoBrowser(*reader), 3u);
    EXPECT_EQ(cell->photoBrowser_photoAtIndex(*reader, 2)->address(), "http://server/h1_2.png!f720x0.jpg");
    EXPECT_EQ(cell->photoBrowser_photoAtIndex(*reader, 3), nullptr);
    EXPECT_EQ(cell->photoBrowser_titleForPhotoAtIndex(*reader, 1), "2/3");
}

}  // namespace

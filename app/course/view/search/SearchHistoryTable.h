#pragma once
// The recent searches of a search screen ("最近搜索"), newest first, at most five a history key,
// with a button that clears them. Every search screen may show it with a key of its own; the
// keys share one dictionary of the user defaults ("SearchHistory"), the same for every account
// of the device. Picking a keyword records it again (it moves to the front) and tells the screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"

class SearchHistoryTableDelegate {
public:
    virtual ~SearchHistoryTableDelegate() = default;
    virtual void didSelectRow(const std::string& keyword) = 0;
    virtual void clearHistory() = 0;
};

class SearchHistoryTable : public pf::ui::TableView,
                           public pf::ui::TableViewDataSource,
                           public pf::ui::TableViewDelegate {
public:
    static constexpr const char* kStoreKey = "SearchHistory";
    static constexpr std::size_t kMostKeywords = 5;
    static constexpr double kBandHeight = 44;
    static constexpr const char* kClearTitle = "清除搜索记录";

    explicit SearchHistoryTable(pf::ui::Rect frame = {});
    std::string className() const override { return "SearchHistoryTable"; }
    // White, without separators, its own data source and delegate, empty until filled.
    static std::shared_ptr<SearchHistoryTable> initWithFrame(pf::ui::Rect frame);

    std::weak_ptr<SearchHistoryTableDelegate> searchDele;
    std::vector<std::string> keyHistoryArr;
    std::string historyKey;

    void setSearchDele(std::weak_ptr<SearchHistoryTableDelegate> d) { searchDele = std::move(d); }
    // Records the keyword under the key (when one is given) and shows the key's keywords.
    void fillSearchHistory(const std::optional<std::string>& keyword, const std::string& key);
    // Shown in front when the key has keywords, else hidden.
    void setSearchHistoryHidden();
    // The stored keywords of a key, newest first.
    static std::vector<std::string> storedKeywords(const std::string& key);

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override {
        return kBandHeight;
    }
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return kBandHeight; }
    std::optional<double> tableView_heightForFooterInSection(pf::ui::TableView*, int) override { return kBandHeight; }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::View> tableView_viewForFooterInSection(pf::ui::TableView*, int) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

    void clearButtonPressed();

private:
    static void record(const std::string& keyword, const std::string& key);
};

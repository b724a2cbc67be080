/*
 * Keeps a ranked list in step with the pages the base holds in resultArray. An answer passes
 * through the base first, then extendRows turns pages without rows into records, and then the
 * cache is saved. The built rows are kept apart from the subclass's list, which lets the list be
 * refilled if it was emptied in between. loadCache resets this bookkeeping, so the next answer
 * rebuilds from the pages.
 */
#include "app/rank/model/RankListModel.h"

#include "platform/framework/ObjectStore.h"

namespace {

const pf::ValueList* itemsOf(const pf::Value& page) {
    const pf::Value* items = page.get("Items");
    return items ? items->listValue() : nullptr;
}

std::optional<std::int64_t> totalOf(const pf::Value& page) {
    const pf::Value* total = page.get("TotalCount");
    if (!total || total->isNull()) return std::nullopt;
    return total->toInt();
}

}  // namespace

void RankListModel::sendPage(const std::vector<Param>& ids) {
    if (mpApi) {
        mpApi->delParam_key("topCount");
        mpApi->addParam_key(std::string("pageIndex"), pf::Value(static_cast<std::int64_t>(curPage)));
        mpApi->addParam_key(std::string("pageSize"), pf::Value(kPageSize));
    }
    sendRank(action(), ids);
}

void RankListModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    RankRequest::onPrjApiRoutine(routine);
    // The base has handled the message by now; only a success of this model's own request may
    // change the rows.
    if (!isSelfApi(routine) || routine.state() != pf::fw::MessageState::Succeeded) return;
    if (!answersAction(routine, action())) return;
    // Rows come before the save, because writeCache stores what rows() holds.
    extendRows();
    saveCache();
}

// Example: page 0 gave 20 rows, so builtPages_ is 1 and shownRows_ 20. When page 1 arrives with
// old data kept, only its items are made into rows and appended, giving 40.
void RankListModel::extendRows() {
    // The base started over (a first page, or earlier pages not kept): so do the rows.
    const bool startsOver = curPage == 0 || !keepOldData || resultArray.size() < builtPages_;
    if (startsOver) {
        built_.clear();
        builtPages_ = 0;
    }
    auto& list = rows();
    // A list emptied meanwhile (the organisation's list empties it as it sends) gets all rows again.
    const bool extendsShown = !startsOver && list.size() == shownRows_;
    for (; builtPages_ < resultArray.size(); ++builtPages_) {
        const auto& page = resultArray[builtPages_];
        // An empty entry is skipped but still counted as built.
        if (!page) continue;
        const pf::Value json = page->toJson();
        if (const auto* items = itemsOf(json)) {
            for (pf::Value item : *items) {
                if (!item.objectValue()) continue;
                formatRow(item);
                if (auto row = rowClass().fromJson(item)) {
                    built_.push_back(row);
                    if (extendsShown) list.push_back(std::move(row));
                }
            }
        }
        // The page read last decides, so one without a total clears the earlier total.
        totalCount = totalOf(json);
    }
    // Covers both a fresh start and a list whose size changed since it was last shown.
    if (!extendsShown) list = built_;
    shownRows_ = list.size();
}

void RankListModel::writeCache(const std::string& key) {
    RankRequest::writeCache(key);
    // Without a page class there is nothing to store the list as, so only the base's pages are
    // written.
    if (!resultClass2) return;
    pf::ValueList items;
    for (const auto& row : rows())
        if (row) items.push_back(row->toJson());
    pf::Value page = pf::Value::object({{"Items", pf::Value(std::move(items))}});
    if (totalCount) page.set("TotalCount", pf::Value(*totalCount));
    if (auto record = resultClass2->fromJson(page)) pf::fw::ObjectStore::shared().save(*record, getCacheKey1());
}

void RankListModel::loadCache(int dataType) {
    auto& list = rows();
    list.clear();
    totalCount.reset();
    auto stored = resultClass2 ? pf::fw::ObjectStore::shared().load(*resultClass2, getCacheKey1()) : nullptr;
    if (stored) {
        const pf::Value json = stored->toJson();
        totalCount = totalOf(json);
        if (const auto* items = itemsOf(json))
            for (const auto& item : *items)
                if (auto row = rowClass().fromJson(item)) list.push_back(row);
    }
    // The stored pages and the stored rows are two entries: the next answer makes every row again
    // from the pages, so that the rows always follow the pages.
    built_.clear();
    builtPages_ = 0;
    // No real list has this size, so the next extendRows replaces the restored rows instead of
    // appending to them.
    shownRows_ = SIZE_MAX;
    RankRequest::loadCache(dataType);
}

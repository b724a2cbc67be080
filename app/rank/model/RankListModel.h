#pragma once
// The base of the six ranked lists. Pages of 20 from 0, "pageIndex" and "pageSize" as numbers
// and never a "topCount". After each answer of its own action the list is rebuilt from every
// page kept by the base (so a next page asked for with the rows kept extends it), each row's
// figures written by the subclass's rule, and `totalCount` is the last page's. Rows are made
// once per page, so each page costs only its own rows. The list and the
// total are stored as one page of the list's own class under the subclass's key, and read back
// by loadCache before the base replays its stored pages to the observer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/rank/model/RankRequest.h"

class RankListModel : public RankRequest {
public:
    static constexpr std::int64_t kPageSize = 20;

    std::optional<std::int64_t> totalCount;

    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    void loadCache(int dataType) override;
    using PrjDataModel::loadCache;

    // The rows shown: the subclass's list.
    virtual std::vector<pf::fw::ActiveObjectPtr>& rows() = 0;
    // The key of the stored list (the system's `getCacheKey1`).
    virtual std::string getCacheKey1() const = 0;

protected:
    virtual std::string action() const = 0;
    virtual const pf::fw::ClassInfo& rowClass() const = 0;
    // The row's figures in the list's form, on the row as received.
    virtual void formatRow(pf::Value& row) const = 0;

    // The paging parameters, then the ids.
    void sendPage(const std::vector<Param>& ids);
    // The pages with the list and the total beside them.
    void writeCache(const std::string& key) override;

private:
    // Makes rows of the pages that have none yet, so that a page costs its own rows only.
    void extendRows();

    // The rows made of the first `builtPages_` pages of resultArray, and how many rows the list
    // held after they were last shown.
    std::vector<pf::fw::ActiveObjectPtr> built_;
    std::size_t builtPages_ = 0;
    std::size_t shownRows_ = 0;
};

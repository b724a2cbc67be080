/*
 * Maps server JSON onto typed records and gives typed access to their lists. A list field stays a
 * generic object list, and the hook named after it tells the mapping which class its elements
 * have. Accessors such as types(), items() and months() go through party::recordsIn, and
 * imageUrls() through party::textsIn. They build a new vector at each call and cache nothing, so a
 * changed field shows in the next call.
 */
#pragma once
// The party-affairs records of the training server: listed articles with their type tags, pages
// of the list, the filter's types, one article's detail and the monthly counts. Every field is
// optional; a missing key leaves it empty.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

namespace party {

// The records of `T` in a list field, whether the mapping already made them or left JSON objects.
template <class T>
std::vector<std::shared_ptr<T>> recordsIn(const std::optional<pf::fw::ObjectList>& list) {
    // Order is kept, and an element that is neither a T nor a JSON object that decodes to one is
    // dropped. A T, a number and a decodable object therefore give two records.
    std::vector<std::shared_ptr<T>> records;
    for (const auto& item : list.value_or(pf::fw::ObjectList{})) {
        // A record made from JSON is not written back into the list, so the next call makes
        // another one; changes to it are lost unless the caller keeps it.
        if (auto record = item.as<T>()) records.push_back(record);
        else if (item.value() && item.value()->isObject())
            if (auto made = pf::fw::fromJson<T>(*item.value())) records.push_back(made);
    }
    return records;
}

// The texts of a list of picture addresses; other values are skipped.
std::vector<std::string> textsIn(const std::optional<pf::fw::ObjectList>& list);

}  // namespace party

// The type tag of a listed article. The hook in RurIviduArticleUnit names this class by text, so
// renaming it means changing that string too.
class RurIviduArticleTypeUnit : public PrjDataEntity {
    PF_ACTIVE_OBJECT(RurIviduArticleTypeUnit, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    PF_FIELDS(Id, Title)
};
PF_REGISTER_CLASS(RurIviduArticleTypeUnit)

class RurIviduArticleUnit : public PrjDataEntity {
    PF_ACTIVE_OBJECT(RurIviduArticleUnit, PrjDataEntity)
public:
    // Unset is not the same as an id of 0, so readers have to check for a value first.
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> MeetingSummary;
    // The server's own date text; the lists sort on it as text.
    std::optional<std::string> MeetingTime;
    // An element that is not a text stays in this field but is missing from imageUrls().
    std::optional<pf::fw::ObjectList> ImgUrls;
    std::optional<std::int64_t> ReadCount;
    std::optional<std::string> CreateMonth;
    // A number here, while the field of the same name in RurIviduArticleCountSet is a list of
    // records.
    std::optional<std::int64_t> MonthCount;
    // The hook below and types() both name the element class of this list, and the two must agree.
    std::optional<pf::fw::ObjectList> Types;
    PF_FIELDS(Id, Title, MeetingSummary, MeetingTime, ImgUrls, ReadCount, CreateMonth, MonthCount, Types)
    static std::string convertPropertyClassFor_Types() { return "RurIviduArticleTypeUnit"; }

    // Empty when the field is unset as well as when it holds nothing usable; the result does not
    // tell the two apart.
    std::vector<std::shared_ptr<RurIviduArticleTypeUnit>> types() const {
        return party::recordsIn<RurIviduArticleTypeUnit>(Types);
    }
    std::vector<std::string> imageUrls() const { return party::textsIn(ImgUrls); }
};
PF_REGISTER_CLASS(RurIviduArticleUnit)

class RurIviduArticleListSet : public PrjDataEntity {
    PF_ACTIVE_OBJECT(RurIviduArticleListSet, PrjDataEntity)
public:
    std::optional<std::int64_t> TotalCount;
    // The articles that match the request's types and keyword.
    std::optional<std::int64_t> SearchCount;
    std::optional<pf::fw::ObjectList> Items;
    PF_FIELDS(TotalCount, SearchCount, Items)
    static std::string convertPropertyClassFor_Items() { return "RurIviduArticleUnit"; }

    // Reads Items alone. Neither count is consulted, so the vector's size may differ from both.
    std::vector<std::shared_ptr<RurIviduArticleUnit>> items() const {
        return party::recordsIn<RurIviduArticleUnit>(Items);
    }
};
PF_REGISTER_CLASS(RurIviduArticleListSet)

class RurIviduTypeUnit : public PrjDataEntity {
    PF_ACTIVE_OBJECT(RurIviduTypeUnit, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    PF_FIELDS(Id, Title)
};
PF_REGISTER_CLASS(RurIviduTypeUnit)

class RurIviduDetailUnitUser : public PrjDataEntity {
    PF_ACTIVE_OBJECT(RurIviduDetailUnitUser, PrjDataEntity)
public:
    // The key is UserId here, not the Id that the article and type records use.
    std::optional<std::int64_t> UserId;
    std::optional<std::string> Title;
    std::optional<std::string> UserLogo;
    PF_FIELDS(UserId, Title, UserLogo)
};
PF_REGISTER_CLASS(RurIviduDetailUnitUser)

class RurIviduDetailUnitType : public PrjDataEntity {
    PF_ACTIVE_OBJECT(RurIviduDetailUnitType, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    PF_FIELDS(Id, Title)
};
PF_REGISTER_CLASS(RurIviduDetailUnitType)

// The participants, the summary and the plain content are kept with the record but shown nowhere.
class RurIviduDetailUnit : public PrjDataEntity {
    PF_ACTIVE_OBJECT(RurIviduDetailUnit, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> MeetingSummary;
    std::optional<std::string> MeetingTime;
    std::optional<std::int64_t> ReadCount;
    std::optional<std::string> Content;
    std::optional<std::string> RichTextContent;
    std::optional<std::string> CreateTime;
    std::optional<pf::fw::ObjectList> Users;
    std::optional<pf::fw::ObjectList> ImgUrls;
    // The tags are RurIviduDetailUnitType, not the list's RurIviduArticleTypeUnit, although both
    // hold an Id and a Title; a pointer to one does not cast to the other.
    std::optional<pf::fw::ObjectList> Types;
    std::optional<std::int64_t> CommentCount;
    PF_FIELDS(Id, Title, MeetingSummary, MeetingTime, ReadCount, Content, RichTextContent, CreateTime, Users, ImgUrls,
              Types, CommentCount)
    static std::string convertPropertyClassFor_Users() { return "RurIviduDetailUnitUser"; }
    static std::string convertPropertyClassFor_Types() { return "RurIviduDetailUnitType"; }

    // Asking recordsIn for another class than the hook names would skip records already mapped,
    // since they are neither that class nor JSON objects.
    std::vector<std::shared_ptr<RurIviduDetailUnitType>> types() const {
        return party::recordsIn<RurIviduDetailUnitType>(Types);
    }
    std::vector<std::shared_ptr<RurIviduDetailUnitUser>> users() const {
        return party::recordsIn<RurIviduDetailUnitUser>(Users);
    }
    std::vector<std::string> imageUrls() const { return party::textsIn(ImgUrls); }
};
PF_REGISTER_CLASS(RurIviduDetailUnit)

class RurIviduArticleCountUnit : public PrjDataEntity {
    PF_ACTIVE_OBJECT(RurIviduArticleCountUnit, PrjDataEntity)
public:
    std::optional<std::int64_t> Count;
    std::optional<std::string> Month;
    PF_FIELDS(Count, Month)
};
PF_REGISTER_CLASS(RurIviduArticleCountUnit)

class RurIviduArticleCountSet : public PrjDataEntity {
    PF_ACTIVE_OBJECT(RurIviduArticleCountSet, PrjDataEntity)
public:
    std::optional<std::int64_t> TotalCount;
    // Nothing here checks that the counts of these entries add up to TotalCount.
    std::optional<pf::fw::ObjectList> MonthCount;
    PF_FIELDS(TotalCount, MonthCount)
    static std::string convertPropertyClassFor_MonthCount() { return "RurIviduArticleCountUnit"; }

    // The months keep the order of the field; they are neither sorted nor merged, so a month
    // listed twice appears twice.
    std::vector<std::shared_ptr<RurIviduArticleCountUnit>> months() const {
        return party::recordsIn<RurIviduArticleCountUnit>(MonthCount);
    }
};
PF_REGISTER_CLASS(RurIviduArticleCountSet)

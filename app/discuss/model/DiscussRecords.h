#pragma once
// The discussion answers: boards, topics as list rows, one topic in full and its replies, each
// with its author record, and the pages that carry them (the rows on the server over all pages,
// and this page's rows, made into their records by the element class each page names). Booleans
// arrive as numbers 0/1; times as local "yyyy-MM-dd HH:mm:ss".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

// The author of a row: the same four fields under three names, one per answer.
#define TC_DISCUSS_USER(Name)                                          \
    class Name : public pf::fw::ActiveObject {                         \
        PF_ACTIVE_OBJECT(Name, pf::fw::ActiveObject)                   \
    public:                                                            \
        std::optional<std::string> UserId;                             \
        std::optional<std::string> UserName;                           \
        std::optional<std::string> UserLogo;                           \
        std::optional<std::int64_t> IsManager;                         \
        PF_FIELDS(UserId, UserName, UserLogo, IsManager)               \
    };                                                                 \
    PF_REGISTER_CLASS(Name)

TC_DISCUSS_USER(QuizUser)
TC_DISCUSS_USER(QuizgetUser)
TC_DISCUSS_USER(ReplylistUser)

class BoardItem : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(BoardItem, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> BoardLogo;
    std::optional<std::int64_t> TotalCount;
    std::optional<std::int64_t> TodayCount;
    // Members may start topics here: enables the topic list's create button.
    std::optional<std::int64_t> CreateEnabled;
    std::optional<std::int64_t> IsOpenReply;
    PF_FIELDS(Id, Title, BoardLogo, TotalCount, TodayCount, CreateEnabled, IsOpenReply)
};
PF_REGISTER_CLASS(BoardItem)

class QuizItem : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(QuizItem, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Content;
    std::shared_ptr<QuizUser> User;
    std::optional<std::int64_t> ReplyCount;
    std::optional<std::string> UpdateTime;
    // Shown in place of UpdateTime when present and not empty.
    std::optional<std::string> LastReplyTime;
    std::optional<std::string> CourseTitle;
    std::optional<std::string> CatalogTitle;
    std::optional<std::int64_t> DiggCount;
    std::optional<std::int64_t> IsDigg;
    std::optional<std::int64_t> IsStick;
    std::optional<std::string> Title;
    std::optional<std::string> BoardTitle;
    PF_FIELDS(Id, Content, User, ReplyCount, UpdateTime, LastReplyTime, CourseTitle, CatalogTitle, DiggCount, IsDigg,
              IsStick, Title, BoardTitle)
};
PF_REGISTER_CLASS(QuizItem)

class QuizgetItem : public PrjDataEntity {
    PF_ACTIVE_OBJECT(QuizgetItem, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Content;
    std::shared_ptr<QuizgetUser> User;
    std::optional<std::int64_t> ReplyCount;
    std::optional<std::string> UpdateTime;
    std::optional<std::string> LastReplyTime;
    std::optional<std::string> CourseTitle;
    std::optional<std::string> CatalogTitle;
    std::optional<std::int64_t> DiggCount;
    std::optional<std::int64_t> IsDigg;
    std::optional<std::int64_t> IsStick;
    // Display names of the users who liked the topic, in server order.
    std::optional<pf::fw::ObjectList> DiggUser;
    // Started from a course page: its change has no title field.
    std::optional<std::int64_t> IsCourse;
    std::optional<std::int64_t> IsOpenReply;
    PF_FIELDS(Id, Title, Content, User, ReplyCount, UpdateTime, LastReplyTime, CourseTitle, CatalogTitle, DiggCount,
              IsDigg, IsStick, DiggUser, IsCourse, IsOpenReply)
};
PF_REGISTER_CLASS(QuizgetItem)

class ReplylistItem : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ReplylistItem, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Content;
    std::shared_ptr<ReplylistUser> User;
    std::optional<std::string> CreateTime;
    std::optional<std::string> UpdateTime;
    // The user this reply answers; absent or UserId 0 for a reply to the topic itself.
    std::shared_ptr<ReplylistUser> ToUser;
    std::optional<std::int64_t> DiggCount;
    std::optional<std::int64_t> IsDigg;
    std::optional<pf::fw::ObjectList> DiggUser;
    PF_FIELDS(Id, Content, User, CreateTime, UpdateTime, ToUser, DiggCount, IsDigg, DiggUser)
};
PF_REGISTER_CLASS(ReplylistItem)

// One page of a list: the rows on the server over all pages, and this page's rows.
#define TC_DISCUSS_PAGE(Name, Row)                                                 \
    class Name : public PrjDataEntity {                                            \
        PF_ACTIVE_OBJECT(Name, PrjDataEntity)                                      \
    public:                                                                        \
        std::optional<std::int64_t> TotalCount;                                    \
        std::optional<pf::fw::ObjectList> Items;                                   \
        PF_FIELDS(TotalCount, Items)                                               \
        static std::string convertPropertyClassFor_Items() { return #Row; }        \
    };                                                                             \
    PF_REGISTER_CLASS(Name)

TC_DISCUSS_PAGE(BoardlistInfo, BoardItem)
TC_DISCUSS_PAGE(QuizlistInfo, QuizItem)
TC_DISCUSS_PAGE(MyjoinlistInfo, QuizItem)
TC_DISCUSS_PAGE(MycreatelistInfo, QuizItem)
TC_DISCUSS_PAGE(ReplylistInfo, ReplylistItem)

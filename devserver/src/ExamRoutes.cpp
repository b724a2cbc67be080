// The "exam" area: timed exams from devserver/data/exams.json, each learner's attempts kept in
// memory. Times of the samples are offsets from the server clock at the first exam request
// ("OpensIn", "ClosesIn"), so an exam stays open, not yet open or ended whenever the server runs,
// also on a clock set after start-up (a test's pinned time). A start
// opens an attempt (a new paper id, the begin time by the server clock) or gives back the open
// one; saveanswers keeps the answers of the open attempt's paper and echoes them; end scores the
// objective questions, waits for marking when a short answer was given, and counts the attempt.
// An answer after the time allowed (and a minute's grace) is refused: the server judges the limit.
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"
#include "platform/foundation/Text.h"

namespace devserver {
namespace {

// Shared by several refusals: a start outside the exam's window, saving or ending without a
// fitting open attempt, and answers past the time limit.
constexpr std::int64_t kClosed = 3;
constexpr std::int64_t kNoAttemptsLeft = 2;
// Added to the limit when answers are saved: with "LimitSeconds" 600, a save is taken up to and
// including 660 seconds after the begin time.
constexpr double kGraceSeconds = 60;

std::string examText(const pf::Value& object, const char* key) {
    const pf::Value* value = object.get(key);
    return value ? value->toText() : std::string();
}

// Reads the leading number of a text, so "12abc" gives 12. Text without one, or one out of range,
// makes stod throw and counts as 0, so a malformed id or score in a request does not end in an
// exception.
double examNumber(const std::string& text) {
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Milliseconds since 1970, rounded: 1.5 seconds become "/Date(1500+0800)/". The zone is only a
// suffix; the number is not shifted by it.
std::string examDateText(double seconds) { return "/Date(" + std::to_string(std::llround(seconds * 1000)) + "+0800)/"; }

// A whole score is written without a decimal point, 7.0 as "7". Others lose the trailing zeros of
// to_string: "7.500000" becomes "7.5".
std::string scoreText(double score) {
    const double whole = std::floor(score);
    if (score == whole) return std::to_string(static_cast<long long>(whole));
    std::string out = std::to_string(score);
    out.erase(out.find_last_not_of('0') + 1);
    return out;
}

struct ExamAttempt {
    std::int64_t paperId = 0;
    double begin = 0;
    // Saving a question again replaces its whole list; questions not named in that save keep
    // theirs.
    std::map<std::string, pf::ValueList> answers;  // question id to the answer texts
};

// One learner's standing in one exam. An attempt counts in `ended` only when it is finished, not
// when it is opened.
struct Record {
    std::int64_t ended = 0;
    std::optional<ExamAttempt> open;
    // `last` also takes the objective points of an attempt still waiting for marking, while `best`
    // takes only attempts that need none. Both are empty until an attempt sets them.
    std::optional<double> last, best;
    bool waiting = false;
};

// Each handler takes mutex_ for its whole run, because even reading requests may create a record
// or fix the start time. The private helpers rely on that lock and must not take it themselves.
// Exams are loaded in the constructor and not changed later, so the pointers from find stay valid.
class ExamService {
public:
    explicit ExamService(DevServer& server) : server_(server) {
        const pf::Value data = server.data("exams.json").value_or(pf::Value());
        if (const pf::Value* list = data.get("Questions"); list && list->listValue())
            for (const auto& question : *list->listValue()) questions_[integer(question, "Id")] = question;
        if (const pf::Value* list = data.get("Exams"); list && list->listValue())
            for (const auto& exam : *list->listValue()) exams_[integer(exam, "ExamId")] = exam;
    }

    void info(const Request& req, Response& res) {
        std::lock_guard lock(mutex_);
        auto who = learner(req, res);
        const pf::Value* exam = who ? find(req, res) : nullptr;
        if (!exam) return;
        // The index operator creates an empty record on a learner's first look, which then reads
        // as status 0 with no scores.
        const Record& kept = records_[{*who, integer(*exam, "ExamId")}];
        // The order decides: an open attempt wins over a waiting one, and waiting wins over
        // finished. A learner who starts again while the last attempt awaits marking therefore
        // shows 1, not 2.
        const std::int64_t status = kept.open ? 1 : kept.waiting ? 2 : kept.ended > 0 ? 3 : 0;
        res.setEnvelope(pf::Value::object({{"Title", examText(*exam, "Title")},
                                           {"CanResitTimes", integer(*exam, "ResitTimes") - kept.ended},
                                           {"LastScore", kept.waiting ? "-1" : kept.last ? scoreText(*kept.last) : "-1"},
                                           {"BestScore", kept.best ? scoreText(*kept.best) : "-1"},
                                           {"LimitSeconds", integer(*exam, "LimitSeconds")},
                                           {"PassScore", examText(*exam, "PassScore")},
                                           {"Mode", integer(*exam, "Mode") != 0},
                                           {"BeginTime", examDateText(opens(*exam))},
                                           {"EndTime", examDateText(closes(*exam))},
                                           {"HasCourseHours", integer(*exam, "HasCourseHours") != 0},
                                           {"IsEnoughHours", integer(*exam, "IsEnoughHours") != 0},
                                           {"UserStatus", status},
                                           {"ServerTime", examDateText(server_.now())}}));
    }

    void start(const Request& req, Response& res) {
        std::lock_guard lock(mutex_);
        auto who = learner(req, res);
        const pf::Value* exam = who ? find(req, res) : nullptr;
        if (!exam) return;
        Record& kept = records_[{*who, integer(*exam, "ExamId")}];
        const double now = server_.now();
        // The window and the attempts are checked only for a new attempt. An open one is given
        // back with its paper id, begin time and answers, even after the exam has closed, so
        // calling start again neither resets the clock nor uses up an attempt.
        if (!kept.open) {
            // The opening moment itself is inside the window, the closing moment is outside.
            if (now < opens(*exam) || now >= closes(*exam)) return res.setEnvelope(pf::Value(), kClosed, "不在考试时间内");
            // With "ResitTimes" 2, a start passes with 0 or 1 attempts ended and is refused with
            // 2.
            if (kept.ended >= integer(*exam, "ResitTimes")) return res.setEnvelope(pf::Value(), kNoAttemptsLeft, "考试次数已用完");
            // The counter is shared by all learners and exams of this service, so no two attempts
            // get the same paper id.
            kept.open = ExamAttempt{nextPaper_++, now, {}};
        }
        const pf::Value* parts = exam->get("PaperPart");
        res.setEnvelope(pf::Value::object({{"PaperId", kept.open->paperId},
                                           {"Title", examText(*exam, "Title")},
                                           {"Summary", examText(*exam, "Summary")},
                                           {"QuestionCount", static_cast<std::int64_t>(idsOf(*exam).size())},
                                           {"TotalScore", totalScore(*exam)},
                                           {"BeginTime", examDateText(kept.open->begin)},
                                           {"UserExamStatus", 1},
                                           {"PaperPart", parts ? *parts : pf::Value::list({})},
                                           {"exerciseType", 5}}));
    }

    void questions(const Request& req, Response& res) {
        std::lock_guard lock(mutex_);
        auto who = learner(req, res);
        const pf::Value* exam = who ? find(req, res) : nullptr;
        if (!exam) return;
        std::vector<std::int64_t> asked;
        // The ids come from the address, where the name may be repeated, so the pairs are walked
        // instead of taking a single value.
        for (const auto& [name, value] : req.query)
            if (name == "questionIds") asked.push_back(static_cast<std::int64_t>(examNumber(value)));
        // Without any ids, the exam's whole paper is answered.
        if (asked.empty()) asked = idsOf(*exam);
        pf::ValueList found;
        // The answer follows the order asked; ids without a question are left out, so it can be
        // shorter than the request.
        for (auto id : asked)
            if (auto it = questions_.find(id); it != questions_.end()) found.push_back(it->second);
        res.setEnvelope(pf::Value(std::move(found)));
    }

    void saveAnswers(const Request& req, Response& res) {
        std::lock_guard lock(mutex_);
        auto who = learner(req, res);
        const pf::Value* exam = who ? find(req, res) : nullptr;
        if (!exam) return;
        Record& kept = records_[{*who, integer(*exam, "ExamId")}];
        const std::string paper = req.param("paperId").value_or("");
        // The paper id must be that of the open attempt, so a late save for an earlier paper
        // cannot alter the answers of a newer one.
        if (!kept.open || std::to_string(kept.open->paperId) != paper) return res.setEnvelope(pf::Value(), kClosed, "考试未开始或已结束");
        // Counted from the attempt's own begin time, not from the exam's closing time, so an
        // attempt opened shortly before closing still gets its full limit.
        if (server_.now() > kept.open->begin + integer(*exam, "LimitSeconds") + kGraceSeconds)
            return res.setEnvelope(pf::Value(), kClosed, "考试时间已到");
        auto body = pf::parseJson(req.body);
        // Refused before anything is stored, so a body that is no list leaves earlier answers
        // untouched.
        if (!body || !body->isList()) return res.setEnvelope(pf::Value(), 1, "答案格式不正确");
        pf::ValueList echo;
        for (const auto& element : *body->listValue()) {
            const std::string id = examText(element, "questionId");
            const pf::Value* answers = element.get("answers");
            // An element without a list of answers is stored as an empty list, which clears what
            // was saved for that question.
            pf::ValueList texts = answers && answers->isList() ? *answers->listValue() : pf::ValueList();
            // Stored by copy, as the echo below moves `texts` away; the two steps cannot be
            // swapped.
            kept.open->answers[id] = texts;
            echo.push_back(pf::Value::object({{"QuestionId", id},
                                              {"AnswerTime", stamp(server_.now())},
                                              {"Answers", pf::Value(std::move(texts))}}));
        }
        res.setEnvelope(pf::Value(std::move(echo)));
    }

    // Closes the attempt and scores what saveAnswers has kept. The time limit is not tested again,
    // as late answers were already turned away when they were saved.
    void end(const Request& req, Response& res) {
        std::lock_guard lock(mutex_);
        auto who = learner(req, res);
        const pf::Value* exam = who ? find(req, res) : nullptr;
        if (!exam) return;
        Record& kept = records_[{*who, integer(*exam, "ExamId")}];
        if (!kept.open) return res.setEnvelope(pf::Value(), kClosed, "考试未开始或已结束");
        bool waiting = false;
        double score = 0;
        for (auto id : idsOf(*exam)) {
            const pf::Value& question = questions_[id];
            // An unanswered question gets an empty list here and earns nothing. The id is turned
            // into text because saveAnswers keys the answers by the text the client sent.
            const auto& given = kept.open->answers[std::to_string(id)];
            // This type earns no points here. A non-empty first answer makes the whole attempt
            // wait for marking; left blank, it does not hold up the result.
            if (integer(question, "BaseQuestionType") == 25) {
                waiting = waiting || (!given.empty() && !given.front().toText().empty());
                continue;
            }
            score += scoreOf(question, given);
        }
        ++kept.ended;
        // Only after the loop, since `given` refers into the open attempt's answers.
        kept.open.reset();
        kept.waiting = waiting;
        kept.last = score;
        // With a best of 80, a new 70 leaves best at 80 while last becomes 70. An attempt that
        // waits for marking does not touch best, whatever its objective points.
        if (!waiting && (!kept.best || score > *kept.best)) kept.best = score;
        const bool passed = !waiting && score >= examNumber(examText(*exam, "PassScore"));
        res.setEnvelope(pf::Value::object({{"HasMarked", !waiting},
                                           {"CurrentScore", score},
                                           {"CanResitTimes", integer(*exam, "ResitTimes") - kept.ended},
                                           {"IsPass", passed}}));
    }

private:
    std::optional<std::string> learner(const Request& req, Response& res) const {
        auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!who) res.setEnvelope(pf::Value(), kSignedOut, "请先登录");
        return who;
    }

    // A missing or unreadable examId is looked up as 0. On null the refusal is already written,
    // and the caller only returns.
    const pf::Value* find(const Request& req, Response& res) const {
        auto found = exams_.find(static_cast<std::int64_t>(examNumber(req.param("examId").value_or(""))));
        if (found != exams_.end()) return &found->second;
        res.setEnvelope(pf::Value(), kNotFound, "考试不存在");
        return nullptr;
    }

    // Under the lock, as every request is.
    double startedAt() {
        // Fixed when a window is first worked out, then kept, so moving the clock later changes
        // `now` but not the windows. From 1000, "OpensIn" -100 and "ClosesIn" 3600 give a window
        // of 900 to 4600.
        if (!startedAt_) startedAt_ = server_.now();
        return *startedAt_;
    }
    double opens(const pf::Value& exam) { return startedAt() + static_cast<double>(integer(exam, "OpensIn")); }
    double closes(const pf::Value& exam) { return startedAt() + static_cast<double>(integer(exam, "ClosesIn")); }

    // The question ids of all parts in paper order, repeats kept. The question count, the total
    // and the scoring all rest on this list, so they agree on what the paper holds.
    static std::vector<std::int64_t> idsOf(const pf::Value& exam) {
        std::vector<std::int64_t> ids;
        if (const pf::Value* parts = exam.get("PaperPart"); parts && parts->listValue())
            for (const auto& part : *parts->listValue())
                if (const pf::Value* list = part.get("QuestionIds"); list && list->listValue())
                    for (const auto& id : *list->listValue()) ids.push_back(id.toInt());
        return ids;
    }

    std::int64_t totalScore(const pf::Value& exam) {
        std::int64_t total = 0;
        for (auto id : idsOf(exam))
            if (const pf::Value* scores = questions_[id].get("Scores"); scores && scores->listValue())
                for (const auto& score : *scores->listValue()) total += score.toInt();
        return total;
    }

    // Each sub-question's points when its answer is the key; a fill-in earns them when the learner
    // says he knows it (the first of the two self-assessment options).
    static double scoreOf(const pf::Value& question, const pf::ValueList& given) {
        const pf::Value* subs = question.get("SubQuestions");
        const pf::Value* scores = question.get("Scores");
        if (!subs || !subs->listValue()) return 0;
        double score = 0;
        // Answers are matched to sub-questions by position and the loop stops at the shorter list,
        // so missing answers earn nothing and surplus ones are ignored.
        for (std::size_t j = 0; j < subs->listValue()->size() && j < given.size(); ++j) {
            const pf::Value& sub = (*subs->listValue())[j];
            const std::string key = integer(sub, "BaseQuestionType") == 20 ? std::string("A") : examText(sub, "Answer");
            if (given[j].toText() != key) continue;
            // With keys A and B, scores 2 and 3 and the answers A and C, the result is 2. A right
            // answer with no score at its position adds nothing.
            if (scores && scores->listValue() && j < scores->listValue()->size()) score += (*scores->listValue())[j].toDouble();
        }
        return score;
    }

    DevServer& server_;
    std::optional<double> startedAt_;
    std::map<std::int64_t, pf::Value> questions_;
    std::map<std::int64_t, pf::Value> exams_;
    std::map<std::pair<std::string, std::int64_t>, Record> records_;
    std::int64_t nextPaper_ = 9001;
    std::mutex mutex_;
};

void installExamRoutes(DevServer& server) {
    // The handlers share this one service, so an attempt opened by start is the one that
    // saveanswers and end find. It lives as long as the routes that hold it.
    auto service = std::make_shared<ExamService>(server);
    using Operation = void (ExamService::*)(const Request&, Response&);
    const std::pair<const char*, Operation> routes[] = {
        {"/v1/([^/]+)/exam/getexaminfo", &ExamService::info},
        {"/v1/([^/]+)/exam/start", &ExamService::start},
        {"/v1/([^/]+)/exam/getquestions", &ExamService::questions},
        {"/v1/([^/]+)/exam/saveanswers", &ExamService::saveAnswers},
        {"/v1/([^/]+)/exam/end", &ExamService::end},
    };
    for (const auto& route : routes) {
        const Operation operation = route.second;
        server.route("POST", route.first, [service, operation](const Request& req, Response& res) {
            (service.get()->*operation)(req, res);
        });
    }
}

const RouteArea examRoutesArea("exam", &installExamRoutes);

}  // namespace
}  // namespace devserver

// The "exercise" area: course exercises from devserver/data/exercises.json with the questions of
// devserver/data/questions.json (a paper part may add generated copies of a sample question, for a
// paper of more than 100), and the in-video questions and answers. Everything is per learner, the
// one behind the access token: a start issues a serial id and the paper; an answer batch is kept
// only under a serial id issued to that learner and not finished (else Code 3); the finish grades
// the kept answers against the sample's and closes the attempt; the best result is the best of
// the finished attempts. An exercise's "Seed" is each learner's status before any attempt.
// In-video answers are kept per learner under the serial id of the video's question set.
// The offline package of an exercise posts one id group at a time ("qIds" a form field of ids
// joined by ","); devserver/data/download_questions.json adds questions with pictures of the
// download area for it, and a group naming an id the server lacks answers Code 1.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

namespace devserver {
namespace {

// Answers the exercise and in-video question requests out of one shared service object. Its
// constructor loads questions and exercises into two maps that do not change afterwards. What
// changes per learner is the attempts, the video answers and the serial counter, all used under
// one mutex. A request first has its token turned into a learner, then its exercise or attempt
// looked up, and each lookup that fails has written the error reply or leaves it to its caller.
// Start creates an attempt, saveBatch fills it, finish freezes its counts, and status and
// bestResult read those back.
constexpr std::int64_t kTooMany = 5;
// Limit on the "qIds" query parameters of one questionList request; the 101st turns the whole
// reply into kTooMany.
constexpr std::size_t kMaxIds = 100;

// Reads an id out of request text, with 0 standing for missing, empty, non-numeric or overflowing
// input, so callers need no error path of their own. std::stoll stops at the first character that
// is no digit, so "12abc" gives 12.
std::int64_t exerciseNumber(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    try {
        return std::stoll(*text);
    } catch (const std::exception&) {
        return 0;
    }
}

// One result in figures: questions in the paper, questions answered, and questions answered
// correctly. The field order matters, since other methods build it by position.
struct Counts {
    std::int64_t total = 0;
    std::int64_t done = 0;
    std::int64_t correct = 0;
    pf::Value json() const {
        return pf::Value::object({{"TotalCount", total}, {"DoneCount", done}, {"CorrectCount", correct}});
    }
};

// An exercise ready to serve. The parts go out to the client as they are, while ids is the same
// set of questions flattened over all parts, whose size is the total in each result.
struct Exercise {
    std::int64_t unit = 0;
    std::int64_t course = 0;
    pf::Value sample;                 // as in the data file
    pf::ValueList parts;              // {Title, Summary, QuestionIds}, generated ids written out
    std::vector<std::int64_t> ids;    // in paper order
};

// One try at an exercise by one learner, keyed in attempts_ by its serial. While finished is false
// the answers may still change and counts stays at zero; finish fills counts and then no more
// answers are accepted.
struct ExerciseAttempt {
    std::string learner;
    std::int64_t unit = 0;
    // Holds an empty list when the client sent no usable answer, which counted() treats as not
    // done.
    std::map<std::int64_t, pf::Value> answers;  // question id to its answer texts
    std::map<std::int64_t, std::int64_t> costs;
    bool finished = false;
    Counts counts;
};

// Holds the area's data and per-learner state for one server. Methods that touch attempts or video
// answers take mutex_ themselves, and the private helpers that read attempts_ expect it to be held
// already.
class ExerciseService {
public:
    // The order of loading matters: exercises come last because generate() looks up the question
    // to copy in questions_. A question in the second file replaces one with the same id from the
    // first, and a data file that can't be had simply adds nothing.
    explicit ExerciseService(DevServer& server) : server_(server) {
        const pf::Value questions = server.data("questions.json").value_or(pf::Value());
        if (const pf::Value* list = questions.get("Data"); list && list->listValue())
            for (const auto& question : *list->listValue()) questions_[integer(question, "Id")] = question;
        const pf::Value pictured = server.data("download_questions.json").value_or(pf::Value());
        if (const pf::Value* list = pictured.get("Data"); list && list->listValue())
            for (const auto& question : *list->listValue()) questions_[integer(question, "Id")] = question;
        const pf::Value exercises = server.data("exercises.json").value_or(pf::Value());
        if (const pf::Value* list = exercises.get("Exercises"); list && list->listValue())
            for (const auto& sample : *list->listValue()) addExercise(sample);
    }

    // Picks the status in order of precedence: an open attempt gives 1 with its answers graded so
    // far, otherwise a best finished result gives 2, otherwise the seed's own figures and status.
    // So a learner who starts again sees 1 even with an earlier finished result.
    void status(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const Exercise* exercise = find(req, res);
        if (!exercise) return;
        const ExerciseAttempt* open = openAttempt(*who, exercise->unit);
        const auto best = bestOf(*who, *exercise);
        pf::Value data;
        if (open) data = withStatus(counted(*exercise, *open), 1);
        else if (best) data = withStatus(*best, 2);
        else data = withStatus(seedCounts(*exercise), integer(seed(*exercise), "Status"));
        res.setEnvelope(std::move(data));
    }

    // Serves both looking at an exercise and beginning it. Without isStart "true" nothing is
    // created, and the reply describes the latest attempt, if there is one.
    void start(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const Exercise* exercise = find(req, res);
        if (!exercise) return;
        const bool starting = req.param("isStart").value_or("") == "true";
        std::string serial = lastSerial(*who, exercise->unit);
        // A new attempt is made only if there is none or the latest is finished, so starting again
        // with one open resumes it under its old serial. This keeps at most one open attempt per
        // learner and exercise, which openAttempt relies on.
        if (starting && (serial.empty() || attempts_.at(serial).finished)) {
            // The counter is shared by all learners and exercises, so serials stay unique and
            // later ones have higher numbers. Unit 12 with the counter at 3 gives "EX12-3".
            serial = pf::format("EX%@-%@", pf::Value(exercise->unit), pf::Value(nextSerial_++));
            attempts_[serial] = ExerciseAttempt{*who, exercise->unit, {}, {}, false, {}};
        }
        // LastStatus is 0 with no attempt, 1 with an open one and 2 with a finished one. An
        // attempt created just above therefore reports 1 and an empty LastUserResult.
        pf::Value data = pf::Value::object({{"PaperPart", pf::Value(exercise->parts)},
                                            {"Summary", text(exercise->sample, "Summary")},
                                            {"LastStatus", serial.empty() ? 0 : attempts_.at(serial).finished ? 2 : 1},
                                            {"LastUserResult", lastResult(serial)}});
        if (!serial.empty()) data.set("SerialId", serial);
        res.setEnvelope(std::move(data));
    }

    // Two request shapes end here: a form field with joined ids goes to questionGroup, while
    // repeated query parameters are collected below. No lock is needed for either, since
    // questions_ is only read after construction.
    void questionList(const Request& req, Response& res) {
        if (!learner(req, res)) return;
        if (auto group = req.formValue("qIds")) return questionGroup(*group, res);
        pf::ValueList found;
        std::size_t asked = 0;
        for (const auto& [name, value] : req.query) {
            if (name != "qIds") continue;
            // Counts the ids asked for, before the lookup, so unknown ids use up the limit too.
            // Below the limit an unknown id is just left out of the reply.
            if (++asked > kMaxIds) return res.setEnvelope(pf::Value(), kTooMany, "一次最多获取100题");
            if (auto question = this->question(exerciseNumber(value))) found.push_back(*question);
        }
        res.setEnvelope(pf::Value(std::move(found)));
    }

    // Picture addresses of the sample data name the server as "{server}".
    void questionGroup(const std::string& group, Response& res) const {
        pf::ValueList found;
        for (const auto& id : pf::split(group, ",")) {
            auto question = this->question(exerciseNumber(id));
            if (!question) return res.setEnvelope(pf::Value(), 1, "题目不存在");
            found.push_back(*question);
        }
        res.setEnvelope(pf::Value(std::move(found)));
        // Works on the finished reply text, so the placeholder is replaced wherever it occurs in
        // any question, without walking the values. The 8 is the length of "{server}", and the
        // search goes on from the place just replaced.
        for (std::size_t at = res.body.find("{server}"); at != std::string::npos; at = res.body.find("{server}", at))
            res.body.replace(at, 8, server_.baseUrl());
    }

    // Takes a JSON array of answers in the body and the serial from the query. Batches add up: an
    // answer to a question already answered replaces the earlier one, and questions not in this
    // batch keep theirs.
    void saveBatch(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        auto body = pf::parseJson(req.body);
        if (!body || !body->listValue()) return res.setEnvelope(pf::Value(), kNotFound, "答案格式不正确");
        std::lock_guard lock(mutex_);
        // The result points into attempts_, so the lock must stay held until the last use of it
        // below.
        ExerciseAttempt* attempt = ownAttempt(*who, req.queryValue("serialId").value_or(""));
        if (!attempt || attempt->finished) return res.setEnvelope(pf::Value(), kNotYours, "答题记录不存在");
        pf::ValueList kept;
        for (const auto& entry : *body->listValue()) {
            const std::int64_t id = integer(entry, "questionId");
            const pf::Value* texts = entry.get("answers");
            // Anything but a list is stored as an empty list, so posting a question without
            // answers clears what was kept and it no longer counts as done.
            attempt->answers[id] = texts && texts->listValue() ? *texts : pf::Value(pf::ValueList{});
            attempt->costs[id] = integer(entry, "costSecond");
            kept.push_back(savedAnswer(id, attempt->costs[id], attempt->answers[id]));
        }
        res.setEnvelope(pf::Value(std::move(kept)));
    }

    // Grades once and stores the figures, so bestOf compares fixed results and need not grade
    // again. A second finish of the same serial is refused like an unknown one.
    void finish(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        ExerciseAttempt* attempt = ownAttempt(*who, req.param("serialId").value_or(""));
        if (!attempt || attempt->finished) return res.setEnvelope(pf::Value(), kNotYours, "答题记录不存在");
        // The at() finds its exercise because start creates attempts only for a unit that find()
        // returned, and exercises are not removed.
        attempt->counts = counted(exercises_.at(attempt->unit), *attempt);
        attempt->finished = true;
        res.setEnvelope(attempt->counts.json());
    }

    void bestResult(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        std::lock_guard lock(mutex_);
        const Exercise* exercise = find(req, res);
        if (!exercise) return;
        const auto best = bestOf(*who, *exercise);
        // With no finished result, the reply is the paper's size with zero done and correct. A
        // seed counts here only when its status is 2, through bestOf.
        res.setEnvelope(best ? best->json() : Counts{static_cast<std::int64_t>(exercise->ids.size()), 0, 0}.json());
    }

    // Looks up a single id, and answers an unknown one with an empty list rather than an error.
    void videoQuestions(const Request& req, Response& res) {
        if (!learner(req, res)) return;
        pf::ValueList found;
        if (auto question = this->question(exerciseNumber(req.param("qIds")))) found.push_back(*question);
        res.setEnvelope(pf::Value(std::move(found)));
    }

    // Unlike saveBatch, this takes the serial from the body and creates the record on first use,
    // with no start or finish around it. A missing serial or an answers field that is no list is
    // refused before anything is stored.
    void saveVideoAnswer(const Request& req, Response& res) {
        auto who = learner(req, res);
        if (!who) return;
        auto body = pf::parseJson(req.body);
        const std::string serial = body ? text(*body, "serialId") : std::string();
        const pf::Value* answers = body ? body->get("userAnswers") : nullptr;
        if (serial.empty() || !answers || !answers->listValue())
            return res.setEnvelope(pf::Value(), kNotFound, "答案格式不正确");
        std::lock_guard lock(mutex_);
        // The learner is part of the key, so two learners who answer the same question set under
        // one serial keep separate answers.
        auto& kept = videoAnswers_[*who + "\n" + serial];
        pf::ValueList saved;
        for (const auto& entry : *answers->listValue()) {
            const std::int64_t id = exerciseNumber(text(entry, "questionId"));
            const pf::Value* texts = entry.get("answers");
            kept[id] = savedAnswer(id, integer(entry, "costSecond"), texts ? *texts : pf::Value(pf::ValueList{}));
            saved.push_back(kept[id]);
        }
        // Adds the answers kept from earlier posts after those just saved, so the reply covers the
        // whole set. With 1 and 2 kept and 2 and 3 posted, it lists 2, 3, then 1.
        for (const auto& entry : kept) {
            const std::int64_t id = entry.first;
            if (std::none_of(saved.begin(), saved.end(), [id](const pf::Value& s) { return integer(s, "QuestionId") == id; }))
                saved.push_back(entry.second);
        }
        res.setEnvelope(pf::Value(std::move(saved)));
    }

private:
    // Missing and null fields both give the empty string, and other values are turned into text,
    // so a question id may be posted as a number or a string.
    static std::string text(const pf::Value& object, const char* key) {
        const pf::Value* value = object.get(key);
        return value && !value->isNull() ? value->toText() : std::string();
    }

    // Writes the generated ids into the part's own list before copying them to the flat list, so
    // both hold the same ids in the same order. A second sample with the same unit replaces the
    // first.
    void addExercise(const pf::Value& sample) {
        Exercise exercise{integer(sample, "UnitResourceId"), integer(sample, "CourseId"), sample, {}, {}};
        if (const pf::Value* parts = sample.get("PaperPart"); parts && parts->listValue()) {
            for (const auto& part : *parts->listValue()) {
                pf::ValueList ids;
                if (const pf::Value* listed = part.get("QuestionIds"); listed && listed->listValue()) ids = *listed->listValue();
                if (const pf::Value* generated = part.get("Generated")) generate(*generated, ids);
                for (const auto& id : ids) exercise.ids.push_back(id.toInt());
                exercise.parts.push_back(pf::Value::object(
                    {{"Title", text(part, "Title")}, {"Summary", text(part, "Summary")}, {"QuestionIds", pf::Value(std::move(ids))}}));
            }
        }
        exercises_[exercise.unit] = std::move(exercise);
    }

    // Copies of a sample question under new ids, each stem numbered.
    void generate(const pf::Value& rule, pf::ValueList& ids) {
        auto like = questions_.find(integer(rule, "Like"));
        if (like == questions_.end()) return;
        const std::int64_t first = integer(rule, "FirstId");
        for (std::int64_t n = 0; n < integer(rule, "Count"); ++n) {
            pf::Value copy = like->second;
            copy.set("Id", first + n);
            questions_[first + n] = std::move(copy);
            ids.emplace_back(first + n);
        }
    }

    std::optional<pf::Value> question(std::int64_t id) const {
        auto found = questions_.find(id);
        if (found == questions_.end()) return std::nullopt;
        return found->second;
    }

    // When it returns nothing, the signed-out reply is already written, so the caller must return
    // without touching the response.
    std::optional<std::string> learner(const Request& req, Response& res) const {
        auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!who) res.setEnvelope(pf::Value(), kSignedOut, "请先登录");
        return who;
    }

    // The exercise of the request's unit resource on the path's course.
    const Exercise* find(const Request& req, Response& res) const {
        auto found = exercises_.find(exerciseNumber(req.param("unitResourceId")));
        if (found == exercises_.end() || std::to_string(found->second.course) != req.matches.at(1)) {
            res.setEnvelope(pf::Value(), kNotFound, "练习不存在");
            return nullptr;
        }
        return &found->second;
    }

    static const pf::Value& seed(const Exercise& exercise) {
        // Static so that the reference returned for an exercise without a seed outlives the call.
        static const pf::Value none = pf::Value::object({});
        const pf::Value* seed = exercise.sample.get("Seed");
        return seed ? *seed : none;
    }
    static Counts seedCounts(const Exercise& exercise) {
        return {static_cast<std::int64_t>(exercise.ids.size()), integer(seed(exercise), "DoneCount"),
                integer(seed(exercise), "CorrectCount")};
    }
    static pf::Value withStatus(const Counts& counts, std::int64_t status) {
        pf::Value data = counts.json();
        data.set("Status", status);
        return data;
    }

    // Gives the same null for an unknown serial and for another learner's, so the reply doesn't
    // tell the two apart.
    ExerciseAttempt* ownAttempt(const std::string& who, const std::string& serial) {
        auto found = attempts_.find(serial);
        return found == attempts_.end() || found->second.learner != who ? nullptr : &found->second;
    }
    const ExerciseAttempt* openAttempt(const std::string& who, std::int64_t unit) const {
        for (const auto& [serial, attempt] : attempts_)
            if (attempt.learner == who && attempt.unit == unit && !attempt.finished) return &attempt;
        return nullptr;
    }
    // The learner's latest attempt at the exercise (serials count up), or "".
    std::string lastSerial(const std::string& who, std::int64_t unit) const {
        std::string last;
        std::int64_t lastNumber = -1;
        for (const auto& [serial, attempt] : attempts_) {
            if (attempt.learner != who || attempt.unit != unit) continue;
            // The map sorts serials as text, where "EX12-10" comes before "EX12-9", so the number
            // after the dash is compared instead of taking the last entry.
            const std::int64_t n = exerciseNumber(serial.substr(serial.find('-') + 1));
            if (n <= lastNumber) continue;
            lastNumber = n;
            last = serial;
        }
        return last;
    }

    // The best finished attempt by right answers, the seed's finished result included.
    std::optional<Counts> bestOf(const std::string& who, const Exercise& exercise) const {
        std::optional<Counts> best;
        if (integer(seed(exercise), "Status") == 2) best = seedCounts(exercise);
        for (const auto& [serial, attempt] : attempts_)
            if (attempt.learner == who && attempt.unit == exercise.unit && attempt.finished &&
                (!best || attempt.counts.correct > best->correct))
                best = attempt.counts;
        return best;
    }

    // Right when every sub-question's text is the sample's answer.
    Counts counted(const Exercise& exercise, const ExerciseAttempt& attempt) const {
        Counts counts{static_cast<std::int64_t>(exercise.ids.size()), 0, 0};
        for (const auto& [id, texts] : attempt.answers) {
            const pf::ValueList* given = texts.listValue();
            if (!given || given->empty()) continue;
            ++counts.done;
            auto sample = question(id);
            const pf::Value* subs = sample ? sample->get("SubQuestions") : nullptr;
            // A different number of answers can't be right, and this check also keeps the index
            // below inside both lists.
            if (!subs || !subs->listValue() || subs->listValue()->size() != given->size()) continue;
            bool right = true;
            for (std::size_t i = 0; i < given->size(); ++i)
                right = right && (*given)[i].toText() == text((*subs->listValue())[i], "Answer");
            if (right) ++counts.correct;
        }
        return counts;
    }

    pf::Value lastResult(const std::string& serial) const {
        pf::ValueList result;
        if (serial.empty()) return pf::Value(std::move(result));
        for (const auto& [id, texts] : attempts_.at(serial).answers)
            result.push_back(pf::Value::object({{"QuestionId", id}, {"Answers", texts}}));
        return pf::Value(std::move(result));
    }

    // Builds the record sent back for a saved answer. The list becomes an object keyed by position
    // from 1, so "A", "C" turns into "1": "A" and "2": "C"; lastResult, by contrast, returns the
    // plain list.
    pf::Value savedAnswer(std::int64_t id, std::int64_t cost, const pf::Value& texts) const {
        pf::Value answers = pf::Value::object({});
        if (const pf::ValueList* list = texts.listValue())
            for (std::size_t i = 0; i < list->size(); ++i) answers.set(std::to_string(i + 1), (*list)[i]);
        return pf::Value::object({{"QuestionId", id},
                                  {"CostSeconds", cost},
                                  {"AnswerTime", stamp(server_.now())},
                                  {"Answers", std::move(answers)}});
    }

    DevServer& server_;
    std::map<std::int64_t, pf::Value> questions_;
    std::map<std::int64_t, Exercise> exercises_;
    // Guards attempts_, videoAnswers_ and nextSerial_. The questions and exercises above it are
    // filled in the constructor and only read later.
    std::mutex mutex_;
    std::map<std::string, ExerciseAttempt> attempts_;
    // The outer key is the learner, a line break and the serial; the inner key is the question id.
    std::map<std::string, std::map<std::int64_t, pf::Value>> videoAnswers_;
    std::int64_t nextSerial_ = 1;
};

void installExerciseRoutes(DevServer& server) {
    // Each route's handler holds a share of this pointer, so the service lives as long as the
    // routes do and all of them see the same attempts.
    auto service = std::make_shared<ExerciseService>(server);
    using Operation = void (ExerciseService::*)(const Request&, Response&);
    const std::pair<const char*, Operation> routes[] = {
        {"/v1/([^/]+)/([^/]+)/exercise/status", &ExerciseService::status},
        {"/v1/([^/]+)/([^/]+)/exercise/start", &ExerciseService::start},
        {"/v1/([^/]+)/([^/]+)/exercise/questionlist", &ExerciseService::questionList},
        {"/v1/([^/]+)/([^/]+)/exercise/savebatch", &ExerciseService::saveBatch},
        {"/v1/([^/]+)/([^/]+)/exercise/finish", &ExerciseService::finish},
        {"/v1/([^/]+)/([^/]+)/exercise/getbestresult", &ExerciseService::bestResult},
        {"/v1/([^/]+)/([^/]+)/video/videoquestionlist", &ExerciseService::videoQuestions},
        {"/v1/([^/]+)/([^/]+)/video/savevideoanswer", &ExerciseService::saveVideoAnswer},
    };
    for (const auto& route : routes) {
        const Operation operation = route.second;
        server.route("POST", route.first, [service, operation](const Request& req, Response& res) {
            (service.get()->*operation)(req, res);
        });
    }
}

const RouteArea exerciseRoutesArea("exercise", &installExerciseRoutes);

}  // namespace
}  // namespace devserver

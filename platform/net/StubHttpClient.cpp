/*
 * Stands in for a network: send records the request, picks an answer from the rules and schedules
 * its delivery on the main run loop. An entry in pending_ lives from send until deliver or cancel
 * removes it, and whichever comes first decides whether the completion runs. The records in
 * requests_ are separate and stay after the request ends, so tests can inspect them; the request
 * id links the two. Rules are tried in the order they were added.
 */
#include "platform/net/StubHttpClient.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/net/Reachability.h"

namespace pf::net {

namespace {

bool pathMatches(const std::string& pattern, const std::string& path) {
    std::string want = normalisePath(pattern);
    if (!want.empty() && want.back() == '*') return path.starts_with(want.substr(0, want.size() - 1));
    return path == want;
}

bool methodMatches(const std::string& pattern, const std::string& method) {
    return pattern == "*" || equalsIgnoringCase(pattern, method);
}

std::optional<std::string> findPair(const Pairs& pairs, const std::string& name) {
    for (const auto& [n, v] : pairs)
        if (n == name) return v;
    return std::nullopt;
}

// A copy of the answer to send, its body with room to spare past its end as the body of a real
// answer has (it grew while it arrived), so that a reader of the answer can parse it in place.
StubAnswer arriving(StubAnswer& answer) {
    constexpr std::size_t kSpareRoom = 256;
    // The body is taken out while the other fields are copied, so it is copied once and into the
    // roomy buffer. It goes back afterwards because a rule may give the same answer again.
    std::string body = std::move(answer.body);
    StubAnswer copy = answer;
    // Reserving must come before assign, which keeps the larger capacity: a body of 1000 bytes
    // gets room for at least 1256.
    copy.body.reserve(body.size() + kSpareRoom);
    copy.body.assign(body);
    answer.body = std::move(body);
    return copy;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// ---- StubAnswer ----

StubAnswer StubAnswer::text(std::string body, int status) {
    StubAnswer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

StubAnswer StubAnswer::json(const Value& value, int status) {
    return text(writeJson(value), status).withHeader("Content-Type", "application/json; charset=utf-8");
}

StubAnswer StubAnswer::envelope(Value data, std::int64_t code, std::string message) {
    return json(Value::object({{"Code", code}, {"Message", std::move(message)}, {"Detail", ""}, {"Data", std::move(data)}}));
}

StubAnswer StubAnswer::failure(std::string errorText) {
    StubAnswer a;
    // No HTTP status exists for a failed transport; deliver passes on the error text and leaves
    // the response empty.
    a.status = 0;
    a.transportError = true;
    a.errorText = std::move(errorText);
    return a;
}

StubAnswer StubAnswer::silence() {
    StubAnswer a;
    a.silent = true;
    return a;
}

StubAnswer StubAnswer::after(double seconds) const {
    // Works on a copy, so one prepared answer can serve several rules with different delays, and
    // calls can be chained.
    StubAnswer a = *this;
    a.delay = seconds;
    return a;
}

StubAnswer StubAnswer::withHeader(std::string name, std::string value) const {
    StubAnswer a = *this;
    a.headers.emplace_back(std::move(name), std::move(value));
    return a;
}

// ---- RecordedRequest ----

std::optional<std::string> RecordedRequest::formValue(const std::string& name) const { return findPair(form, name); }

std::optional<std::string> RecordedRequest::queryValue(const std::string& name) const { return findPair(query, name); }

std::optional<std::string> RecordedRequest::header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (equalsIgnoringCase(n, name)) return v;
    return std::nullopt;
}

const RecordedPart* RecordedRequest::part(const std::string& name) const {
    for (const auto& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

// ---- StubHttpClient ----

StubHttpClient::StubHttpClient() { fallback_ = StubAnswer::text("", 404); }

// Scheduled tasks hold a bare this, so they must be cancelled before the object goes. Their
// completions never run.
StubHttpClient::~StubHttpClient() { cancelAll(); }

void StubHttpClient::on(const std::string& method, const std::string& path, StubAnswer answer) {
    // Added at the end, so an earlier rule that matches the same request still wins; clearRules
    // makes way for a new one.
    rules_.push_back({method, path, {std::move(answer)}});
}

void StubHttpClient::onSequence(const std::string& method, const std::string& path, std::vector<StubAnswer> answers) {
    // answerFor indexes up to size() - 1, which would wrap round for an empty list.
    if (answers.empty()) throw std::invalid_argument("StubHttpClient::onSequence needs at least one answer");
    rules_.push_back({method, path, std::move(answers)});
}

StubAnswer StubHttpClient::answerFor(const std::string& method, const std::string& path) {
    for (auto& rule : rules_) {
        if (!methodMatches(rule.method, method) || !pathMatches(rule.path, path)) continue;
        // With three answers next runs 0, 1, 2 and stops at 3, where min(3, 2) keeps giving the
        // third. A single answer from on repeats by the same rule.
        StubAnswer& answer = rule.answers[std::min(rule.next, rule.answers.size() - 1)];
        if (rule.next < rule.answers.size()) ++rule.next;
        return arriving(answer);
    }
    return arriving(fallback_);
}

RecordedRequest StubHttpClient::record(RequestId id, const HttpRequest& request) const {
    RecordedRequest r;
    r.id = id;
    r.method = request.method;
    // The pairs of a GET end up in the URL and so in query below; with no body, form stays empty
    // in the record.
    r.url = request.method == "GET" ? appendQuery(request.url, request.form) : request.url;
    RequestTarget target = requestTarget(r.url);
    r.path = std::move(target.path);
    r.query = std::move(target.query);
    r.headers = effectiveHeaders(request);
    r.tag = request.tag;
    r.userInfo = request.userInfo;
    switch (request.bodyKind) {
    case BodyKind::Form:
        // Through the wire form, so the record shows what a server would decode.
        r.body = formEncode(request.form);
        // A plus sign stands for a space in form encoding, so it is decoded that way here.
        r.form = formDecode(r.body, PlusSign::Space);
        break;
    case BodyKind::Json:
        r.body = request.body;
        r.json = parseJson(request.body);
        break;
    case BodyKind::Raw: r.body = request.body; break;
    case BodyKind::Multipart:
        // Plain fields become parts without a file name, and are kept in form as well so that
        // formValue finds them.
        for (const auto& [name, value] : request.form) r.parts.push_back({name, std::nullopt, "", value});
        // Files are read now, so changing or deleting one after send does not alter the record.
        for (const auto& f : request.files) r.parts.push_back({f.fieldName, f.fileName, f.contentType, readFile(f.path)});
        r.form = request.form;
        break;
    case BodyKind::None: break;
    }
    return r;
}

HttpClient::RequestId StubHttpClient::send(HttpRequest request, Completion completion) {
    RequestId id = nextId_++;
    requests_.push_back(record(id, request));
    // The rule is consulted even when the network is cut, so a request that fails for that reason
    // still uses up one answer of a sequence.
    StubAnswer answer = answerFor(request.method, requests_.back().path);
    // The whole answer is replaced, delay and silence included: even a silent rule then fails with
    // no delay.
    if (Reachability::shared().isNetworkCut()) answer = StubAnswer::failure(Reachability::kNetworkCutText);
    Pending pending{0, std::move(completion)};
    if (!answer.silent) {
        double delay = answer.delay;  // read before the closure takes the answer
        pending.task = RunLoop::main().schedule(
            delay, [this, id, request, answer = std::move(answer)]() mutable { deliver(id, request, std::move(answer)); },
            RunLoopMode::Common);
    }
    // A silent request is entered too, with task 0: it counts as in flight and can be cancelled,
    // but no task will deliver it.
    pending_.emplace(id, std::move(pending));
    return id;
}

void StubHttpClient::deliver(RequestId id, const HttpRequest& request, StubAnswer&& answer) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Completion completion = std::move(it->second.completion);
    // The entry goes before the completion is called, so the completion may send or cancel freely
    // and no longer sees this request in flight.
    pending_.erase(it);
    // The record may be gone after clearRecord; the answer is still delivered.
    if (auto* rec = findRecord(id)) rec->answered = true;
    HttpResult result;
    result.transportError = answer.transportError;
    if (answer.transportError) {
        result.errorText = answer.errorText;
    } else {
        result.response.status = answer.status;
        result.response.headers = std::move(answer.headers);
        result.response.body = std::move(answer.body);
    }
    // Logging comes first because the completion may move the body out of the result.
    log(request, result);
    if (completion) completion(std::move(result));
}

RecordedRequest* StubHttpClient::findRecord(RequestId id) {
    for (auto& r : requests_)
        if (r.id == id) return &r;
    return nullptr;
}

void StubHttpClient::cancel(RequestId id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // A silent request has no task to cancel. Erasing the entry then destroys the completion
    // without running it.
    if (it->second.task) RunLoop::main().cancel(it->second.task);
    pending_.erase(it);
    if (auto* rec = findRecord(id)) rec->cancelled = true;
}

void StubHttpClient::cancelAll() {
    // The ids are gathered first because cancel erases from pending_, which would invalidate the
    // iterator of a loop over it.
    std::vector<RequestId> ids;
    for (const auto& [id, p] : pending_) ids.push_back(id);
    for (auto id : ids) cancel(id);
}

void StubHttpClient::cancelPath(const std::string& path) {
    // The path must match in full: a trailing "*" has no special meaning here, unlike in rules and
    // record lookups.
    std::string want = normalisePath(path);
    std::vector<RequestId> ids;
    for (const auto& [id, p] : pending_)
        if (auto* rec = findRecord(id); rec && rec->path == want) ids.push_back(id);
    for (auto id : ids) cancel(id);
}

std::vector<RecordedRequest> StubHttpClient::requestsTo(const std::string& path, const std::string& method) const {
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_)
        if (methodMatches(method, r.method) && pathMatches(path, r.path)) out.push_back(r);
    return out;
}

std::size_t StubHttpClient::count(const std::string& path, const std::string& method) const {
    return requestsTo(path, method).size();
}

const RecordedRequest& StubHttpClient::last() const {
    if (requests_.empty()) throw std::logic_error("StubHttpClient: no request was sent");
    // The reference points into requests_, so a later send or clearRecord can invalidate it; copy
    // the record to keep it longer.
    return requests_.back();
}

const RecordedRequest& StubHttpClient::last(const std::string& path) const {
    // Searching from the back finds the latest match.
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (pathMatches(path, it->path)) return *it;
    throw std::logic_error("StubHttpClient: no request to " + path + "; sent:\n" + describe());
}

std::string StubHttpClient::describe() const {
    std::ostringstream out;
    for (const auto& r : requests_) {
        // Field names only: a dump never shows a value that might be a credential.
        out << r.method << ' ' << r.path;
        // The first field gets the heading and later ones a comma; a request without form fields
        // prints neither.
        const char* sep = " fields: ";
        for (const auto& [name, value] : r.form) {
            out << sep << name;
            sep = ", ";
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace pf::net

// The "document" area: the records of the sample course's documents (devserver/data/documents.json)
// with addresses on this server's media area, and per learner (the account behind the access token)
// and document the last page and the seconds read: those a document says were read before
// ("ReadBefore") and those of the reports the server accepted. A document with "RefuseReports" n
// answers each learner's first n reports with Result false and counts none of them.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

// The code answered when the asked id is not among the loaded documents.
constexpr std::int64_t kNoDocument = 4;

struct Reading {
    std::int64_t page = 0;
    std::int64_t seconds = 0;
    // Reports turned down so far; it stops growing once it reaches the document's "RefuseReports".
    std::int64_t refused = 0;
};

// The documents are filled in by the constructor and not changed afterwards, so handlers read them
// without the lock and the pointers from find stay valid. The readings change with requests, and
// mutex_ guards them.
class DocumentService {
public:
    // Documents are keyed by id: a later entry with the same id replaces the earlier one, and an
    // entry without an id is kept under 0.
    explicit DocumentService(DevServer& server) : server_(server) {
        const auto data = server.data("documents.json").value_or(pf::Value());
        if (const auto* list = data.get("Documents"); list && list->listValue())
            for (const auto& document : *list->listValue())
                documents_[document.get("DocumentId") ? document.get("DocumentId")->toInt() : 0] = document;
    }

    void urls(const Request& req, Response& res) {
        // The document is looked up only for a known learner, so just one of the two refusals is
        // written, and a null here means the response is already complete.
        const pf::Value* document = learner(req, res) ? find(req, res) : nullptr;
        if (!document) return;
        pf::Value data = pf::Value::object({});
        const auto files = document->get("Files");
        // Count is derived from the list itself, 0 when "Files" is missing or is no list.
        data.set("Count", pf::Value(static_cast<std::int64_t>(files && files->listValue() ? files->listValue()->size() : 0)));
        for (const char* key : {"Hosts", "Files", "SourceFileName"})
            if (const pf::Value* field = document->get(key)) data.set(key, *field);
        res.setEnvelope(withServer(data, serverAddress(req)));
    }

    void lastViewPage(const Request& req, Response& res) {
        auto who = learner(req, res);
        const pf::Value* document = who ? find(req, res) : nullptr;
        if (!document) return;
        // Works on a copy taken under the lock, so page and seconds belong to the same moment even
        // while a report comes in.
        const Reading reading = readingOf(*who, *document);
        res.setEnvelope(pf::Value::object({{"PageIndex", reading.page}, {"WatchedDuration", reading.seconds}}));
    }

    void stat(const Request& req, Response& res) {
        auto who = learner(req, res);
        const pf::Value* document = who ? find(req, res) : nullptr;
        if (!document) return;
        // The lock spans the refusal test and the update, so two reports at once cannot both use
        // the same refusal. It calls readingLocked because readingOf would lock the same
        // non-recursive mutex again.
        std::lock_guard lock(mutex_);
        Reading& reading = readingLocked(*who, *document);
        // With "RefuseReports" 2, the reports that find refused at 0 and 1 get false and change
        // neither page nor seconds; the third finds 2 and is counted.
        if (reading.refused < field(*document, "RefuseReports")) {
            ++reading.refused;
            return res.setEnvelope(pf::Value::object({{"Result", false}}));
        }
        // The page is replaced, also by a lower one, and stays when the report names none. Seconds
        // add up, a negative figure counting as 0: from 100, reports of 30 and -5 leave 130.
        if (req.param("currentPage")) reading.page = number(req.param("currentPage"));
        reading.seconds += std::max<std::int64_t>(0, number(req.param("seconds")));
        res.setEnvelope(pf::Value::object({{"Result", true}}));
    }

    void seconds(const Request& req, Response& res) {
        auto who = learner(req, res);
        const pf::Value* document = who ? find(req, res) : nullptr;
        if (!document) return;
        const Reading reading = readingOf(*who, *document);
        // The seconds required are the product of two document fields: "RatedSeconds" 5 and
        // "Duration" 60 give 300. Either one missing makes it 0.
        res.setEnvelope(pf::Value::object({{"FinishSeconds", reading.seconds},
                                           {"RatedSeconds", field(*document, "RatedSeconds") * field(*document, "Duration")}}));
    }

private:
    std::optional<std::string> learner(const Request& req, Response& res) const {
        auto who = server_.accountOfToken(req.param("accessToken").value_or(""));
        if (!who) res.setEnvelope(pf::Value(), kSignedOut, "请先登录");
        return who;
    }

    const pf::Value* find(const Request& req, Response& res) const {
        const auto found = documents_.find(number(req.param("documentId")));
        if (found != documents_.end()) return &found->second;
        res.setEnvelope(pf::Value(), kNoDocument, "文档不存在");
        return nullptr;
    }

    static std::int64_t field(const pf::Value& document, const char* key) {
        return document.get(key) ? document.get(key)->toInt() : 0;
    }

    // The learner's reading of a document, starting from what the document says was read before.
    Reading& readingLocked(const std::string& who, const pf::Value& document) {
        // The caller must hold mutex_, for the lookup and for as long as it uses the returned
        // reference. Later insertions do not move the entry, as map nodes stay in place.
        auto key = std::make_pair(who, field(document, "DocumentId"));
        auto found = readings_.find(key);
        // "ReadBefore" seeds the seconds only when the entry is made; from then on the reports
        // alone change them.
        if (found == readings_.end()) found = readings_.emplace(key, Reading{0, field(document, "ReadBefore"), 0}).first;
        return found->second;
    }

    Reading readingOf(const std::string& who, const pf::Value& document) {
        std::lock_guard lock(mutex_);
        return readingLocked(who, document);
    }

    DevServer& server_;
    std::map<std::int64_t, pf::Value> documents_;
    std::mutex mutex_;
    std::map<std::pair<std::string, std::int64_t>, Reading> readings_;
};

void installDocumentRoutes(DevServer& server) {
    // Each handler holds a share of the one service, which keeps it alive as long as the routes
    // and lets a report on one route show in the others. Another server gets its own service, with
    // readings starting afresh.
    auto documents = std::make_shared<DocumentService>(server);
    using Operation = void (DocumentService::*)(const Request&, Response&);
    const std::pair<const char*, Operation> routes[] = {
        {"/v1/[^/]+/[^/]+/document/getdocumenturls", &DocumentService::urls},
        {"/v1/[^/]+/[^/]+/document/getlastviewpage", &DocumentService::lastViewPage},
        {"/v1/[^/]+/[^/]+/document/documentstat", &DocumentService::stat},
        {"/v1/[^/]+/[^/]+/course/userdocument", &DocumentService::seconds},
    };
    for (const auto& route : routes) {
        const Operation operation = route.second;
        server.route("POST", route.first,
                     [documents, operation](const Request& req, Response& res) { (documents.get()->*operation)(req, res); });
    }
}

const RouteArea documentRoutesArea("document", &installDocumentRoutes);

}  // namespace
}  // namespace devserver

#pragma once
// What a message asks of the HTTP client. Kept as plain data so that a request can be copied out
// of a message and stored (the offline queue) and turned back into one later.
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"

namespace pf::fw {

struct MessageRequest {
    std::string baseUrl;             // the server's base address
    std::string path;                // relative to the base, may carry a query
    std::string url;                 // when set, sent as is in place of baseUrl + "/" + path
    std::string method = "GET";      // GET, POST, PUT, DELETE
    pf::net::BodyKind bodyKind = pf::net::BodyKind::None;
    pf::ValueObject parameters;      // one value per name; travel as text (numbers in decimal)
    pf::net::Pairs headers;          // a later value for a name replaces the earlier
    std::string body;                // Json and Raw bodies; an empty Json body sends the parameters
    std::vector<pf::net::FilePart> files;  // Multipart
    std::string answerClass;         // name of the class the answer is decoded into

    void setParameter(std::string name, pf::Value value) { parameters.set(std::move(name), std::move(value)); }
    void setHeader(const std::string& name, const std::string& value);

    // The address the request goes to.
    std::string fullUrl() const;
    // Parameters go to the query (None), the form (Form, Multipart) or the JSON body (Json).
    pf::net::HttpRequest toHttpRequest() const;

    // A JSON form and back, for storage. File parts keep their paths.
    pf::Value toValue() const;
    static MessageRequest fromValue(const pf::Value& value);

    friend bool operator==(const MessageRequest&, const MessageRequest&);
};

}  // namespace pf::fw

#pragma once
// The head images learners have uploaded, per account, in memory for the server's life: the
// personal-centre area stores them and serves them back; the learner's record names the newest.
// Each server keeps its own, so that two servers of one process (a test's, the next test's) share
// none.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

class HeadImages {
public:
    // Stores the picture and answers the path it is served at ("/headimage/<n>.jpg").
    std::string store(const std::string& account, std::string bytes, const std::string& contentType);
    // The path of the account's newest picture, if any.
    std::optional<std::string> pathOf(const std::string& account);
    // The picture and its content type at a served path's number.
    std::optional<std::pair<std::string, std::string>> picture(int number);

private:
    std::mutex lock_;
    std::vector<std::pair<std::string, std::string>> pictures_;  // bytes, content type
    std::map<std::string, int> newest_;
};

}  // namespace devserver

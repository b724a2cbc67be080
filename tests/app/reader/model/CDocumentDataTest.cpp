// The address builders of a document record: the addresses of a kind per host, the three-screen
// package address and the page group's image addresses; missing parts give empty results.
#include <gtest/gtest.h>

#include "app/reader/model/CDocumentData.h"
#include "platform/framework/ActiveObject.h"

namespace {

using pf::Value;
using Addresses = std::vector<std::string>;

// Decodes document records from JSON-shaped values and checks the addresses they build. Each
// record passes through one helper that places host and file lists under their keys and runs them
// through fromJson, so decoding is exercised together with the address builders. A parameterised
// suite covers the lookup by kind, and plain tests cover the package address, the image group and
// the way back through toJson. The tests share no state, so they may run in any order.
std::shared_ptr<CDocumentData> record(Value hosts, Value files) {
    return pf::fw::fromJson<CDocumentData>(Value::object({{"Hosts", std::move(hosts)}, {"Files", std::move(files)}}));
}

// "Urls" holds one text despite its plural name. The names default to an empty list because just
// the image group cases need them.
Value file(const char* type, const char* urls, Value names = Value::list({})) {
    return Value::object({{"Type", type}, {"Urls", urls}, {"FileNames", std::move(names)}});
}

// The name becomes the suffix of the generated test, so it must be unique in the suite and hold
// only letters, digits and underscores. An empty expected list means that no address is built.
struct KindCase {
    const char* name;
    Value hosts;
    Value files;
    std::string kind;
    Addresses expected;
};

class DocumentAddressTest : public ::testing::TestWithParam<KindCase> {};

// The whole list is compared, so the addresses must also come in the order of the hosts.
TEST_P(DocumentAddressTest, OneAddressPerHostForTheFirstFileOfTheKind) {
    const auto& c = GetParam();
    EXPECT_EQ(record(c.hosts, c.files)->getDocumentUrlArrWithType(c.kind), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DocumentAddressTest,
    ::testing::Values(
        KindCase{"hostWithSlashAndHostNamingAFile", Value::list({"http://h1/doc/", "http://h2/copy/a.pdf"}),
                 Value::list({file("pdf", "c/a.pdf")}), "pdf", {"http://h1/doc/c/a.pdf", "http://h2/copy/a.pdf"}},
        KindCase{"hostWithoutSlashGetsExactlyOne", Value::list({"http://h1/doc"}), Value::list({file("pdf", "a.pdf")}),
                 "pdf", {"http://h1/doc/a.pdf"}},
        KindCase{"aDottedHostNameNamesNoFile", Value::list({"http://files.example.com"}),
                 Value::list({file("pdf", "a.pdf")}), "pdf", {"http://files.example.com/a.pdf"}},
        KindCase{"aQueryWithADotNamesNoFile", Value::list({"http://h1/doc?v=1.2"}),
                 Value::list({file("pdf", "a.pdf")}), "pdf", {"http://h1/doc?v=1.2/a.pdf"}},
        KindCase{"theFilesKindIsLowered", Value::list({"http://h1/"}), Value::list({file("HTML", "html")}), "html",
                 {"http://h1/html"}},
        KindCase{"theAskedKindIsNotLowered", Value::list({"http://h1/"}), Value::list({file("html", "html")}), "HTML", {}},
        KindCase{"onlyTheFirstMatchingFile", Value::list({"http://h1/"}),
                 Value::list({file("image", "first"), file("image", "second")}), "image", {"http://h1/first"}},
        KindCase{"noMatchingFile", Value::list({"http://h1/"}), Value::list({file("pdf", "a.pdf")}), "image", {}},
        KindCase{"noHosts", Value::list({}), Value::list({file("pdf", "a.pdf")}), "pdf", {}},
        KindCase{"anEmptyFirstHost", Value::list({"", "http://h2/"}), Value::list({file("pdf", "a.pdf")}), "pdf", {}},
        KindCase{"noFiles", Value::list({"http://h1/"}), Value::list({}), "pdf", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The address comes from the host, not from the files: the third check has no file entry and still
// gets one. A host that is absent or empty yields nullopt rather than a bare ".ths".
TEST(DocumentPackageAddressTest, TheThreeScreenPackageDropsOnlyATrailingSlash) {
    const Value files = Value::list({file("threescreen", "p")});
    EXPECT_EQ(record(Value::list({"http://h1/pack/"}), files)->getThreeScreenPackageUrl(), "http://h1/pack.ths");
    EXPECT_EQ(record(Value::list({"http://h1/pack"}), files)->getThreeScreenPackageUrl(), "http://h1/pack.ths");
    EXPECT_EQ(record(Value::list({"http://h1/"}), Value::list({}))->getThreeScreenPackageUrl(), "http://h1.ths");
    EXPECT_EQ(record(Value::list({}), files)->getThreeScreenPackageUrl(), std::nullopt);
    EXPECT_EQ(record(Value::list({""}), files)->getThreeScreenPackageUrl(), std::nullopt);
}

// "2.jpg/large" and "2.jpg/small" are both cut to "2.jpg" and both stay, so four names give four
// addresses with one repeated.
TEST(DocumentPackageAddressTest, OneImageAddressPerFileNameCutAtItsFirstSlash) {
    const Value names = Value::list({"1.jpg", "2.jpg/large", "2.jpg/small", "3.jpg"});
    auto group = record(Value::list({"http://h1/doc", "http://h2/"}),
                        Value::list({file("imagegroup", "slides", names), file("pdf", "a.pdf")}));
    EXPECT_EQ(group->getImageGroupPackageUrls(),
              (Addresses{"http://h1/doc/slides/1.jpg", "http://h1/doc/slides/2.jpg", "http://h1/doc/slides/2.jpg",
                         "http://h1/doc/slides/3.jpg"}));
    auto slashed = record(Value::list({"http://h1/"}), Value::list({file("imagegroup", "/slides/", Value::list({"a.jpg"}))}));
    EXPECT_EQ(slashed->getImageGroupPackageUrls(), (Addresses{"http://h1/slides/a.jpg"}));
    EXPECT_TRUE(record(Value::list({}), Value::list({file("imagegroup", "s", names)}))->getImageGroupPackageUrls().empty());
    EXPECT_TRUE(record(Value::list({"http://h1/"}), Value::list({}))->getImageGroupPackageUrls().empty());
}

TEST(DocumentRecordTest, TheFilesBecomeFileRecordsAndSurviveARoundTrip) {
    auto data = record(Value::list({"http://h1/"}), Value::list({file("pdf", "a.pdf", Value::list({"x"}))}));
    // Stops the test here on a wrong count, since front() on an empty list would be undefined.
    ASSERT_EQ(data->files().size(), 1u);
    EXPECT_EQ(data->files().front()->Type, "pdf");
    auto again = pf::fw::fromJson<CDocumentData>(data->toJson());
    ASSERT_TRUE(again);
    // Building this address needs both the host and the file entry, so it shows that both lists
    // came through toJson.
    EXPECT_EQ(again->getDocumentUrlArrWithType("pdf"), (Addresses{"http://h1/a.pdf"}));
}

}  // namespace

// poppler on the sample course document that devserver/tools writes: opening (and refusing what
// cannot be read), page count and size, a page drawn for real, the links where the file puts
// them, and the reading state kept under Library.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/FileManager.h"
#include "platform/pdf/PdfDocument.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::pdf::PdfDocument;

// The tests open the sample or a small file built here as a string, then compare what PdfDocument
// reports with the pixels it draws. pdfOf joins numbered objects into a file, linkedPage and
// lockedPdf supply the objects, and hexOf, md5Of and rc4 compute the entries of the encryption
// dictionary. Pages count from 1, and points given to linkAt and pixelAt are measured from the top
// left of the page as shown, while link rectangles inside a file have y running upwards. The
// fixture gives each test its own root folder, so reading state saved by one test does not reach
// another.
const std::filesystem::path kSample = std::filesystem::path(TC_SAMPLE_MEDIA_DIR) / "document" / "sample.pdf";

// A file of the given objects (numbered from 1, the first the catalogue) with its
// cross-reference table, as a writer would make it.
std::string pdfOf(const std::vector<std::string>& objects, const std::string& trailer = "") {
    std::string out = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the first digit of its header. The
        // first object starts at 9, just after the header line.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    // Entry 0 is the head of the free list that the format requires, hence one more entry than
    // there are objects: four objects give "0 5".
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::string number = std::to_string(offset);
        // Each entry must be exactly 20 bytes, because readers find entry n by multiplying. Offset
        // 9 becomes "0000000009", and the space before the newline completes the length.
        out += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R " + trailer + ">>\n";
    return out + "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// One page turned by `rotate`, with a web link over a black box drawn where the link's rectangle lies.
std::string linkedPage(const std::string& mediaBox, int rotate, pf::ui::Rect link) {
    // Cuts to a whole number, so callers pass whole coordinates; to_string on a double would write
    // six decimals.
    auto text = [](double v) { return std::to_string(static_cast<int>(v)); };
    // The drawing operator takes x, y, width and height, while /Rect takes two opposite corners. A
    // link of {20, 30, 40, 20} gives "20 30 40 20 re f" here and "20 30 60 50" below. No colour is
    // set, so the fill is the default black.
    const std::string box = text(link.x()) + " " + text(link.y()) + " " + text(link.width()) + " " +
                            text(link.height()) + " re f";
    const std::string corners =
        text(link.minX()) + " " + text(link.minY()) + " " + text(link.maxX()) + " " + text(link.maxY());
    // References such as "4 0 R" rely on position in this list: catalogue, page tree, page,
    // content. /Length counts the drawing text alone, without the newline before endstream.
    return pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [" + mediaBox + "] /Rotate " + text(rotate) +
                      " /Contents 4 0 R /Annots [<< /Type /Annot /Subtype /Link /Rect [" + corners +
                      "] /A << /S /URI /URI (http://a.example/) >> >>] >>",
                  "<< /Length " + std::to_string(box.size()) + " >>\nstream\n" + box + "\nendstream"});
}

std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, because a negative char would shift to an index before the start of the
    // table.
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

// Turns the 32 hex digits of the digest into its 16 raw bytes, since the cipher keys are cut from
// the bytes and not from their text.
std::string md5Of(const std::string& bytes) {
    const std::string hex = pf::md5Upper(bytes);
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// The data is XORed with a key stream, so the same call both encrypts and decrypts. The key must
// not be empty, as its length is used as a divisor.
std::string rc4(const std::string& key, std::string data) {
    unsigned char state[256];
    for (int i = 0; i < 256; ++i) state[i] = static_cast<unsigned char>(i);
    // Key setup: shuffles the table under the key, repeating the key as often as needed to cover
    // 256 steps.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + static_cast<unsigned char>(key[static_cast<std::size_t>(i) % key.size()])) & 255;
        std::swap(state[i], state[j]);
    }
    // Both indices start again from zero, but the table stays as the key setup left it.
    int i = 0, j = 0;
    for (char& c : data) {
        i = (i + 1) & 255;
        j = (j + state[i]) & 255;
        std::swap(state[i], state[j]);
        c = static_cast<char>(c ^ state[(state[i] + state[j]) & 255]);
    }
    return data;
}

// A one-page file locked by the standard security handler (40-bit RC4), with an owner password
// and a user password, either of which may be empty. It holds no strings or streams to encrypt.
std::string lockedPdf(const std::string& user, const std::string& owner) {
    // The length is given because the text contains zero bytes; without it the string would end at
    // the first of them, after nine bytes.
    const std::string padding("\x28\xBF\x4E\x5E\x4E\x75\x8A\x41\x64\x00\x4E\x56\xFF\xFA\x01\x08"
                              "\x2E\x2E\x00\xB6\xD0\x68\x3E\x80\x2F\x0C\xA9\xFE\x64\x53\x69\x7A",
                              32);
    // Brings a password to exactly 32 bytes: "owner" is followed by the first 27 bytes of padding,
    // and an empty password becomes the padding itself.
    auto padded = [&](const std::string& password) { return (password + padding).substr(0, 32); };
    // The permissions are -4 as four bytes, lowest first, and must agree with the /P entry below
    // because they go into the hash. The id likewise is hashed raw here and written in hex in the
    // trailer.
    const std::string id = "0123456789abcdef", permissions("\xFC\xFF\xFF\xFF", 4);
    // The /O entry is the padded user password encrypted under a key from the owner password. Five
    // bytes of the digest make the 40-bit key.
    const std::string o = rc4(md5Of(padded(owner)).substr(0, 5), padded(user));
    // This hash includes the /O value, so o has to be computed first. A reader repeats the
    // calculation with the password it was given and compares the result with /U, which is how an
    // empty user password opens the file unasked.
    const std::string u = rc4(md5Of(padded(user) + o + permissions + id).substr(0, 5), padding);
    // Object 4 is the encryption dictionary, reached from the trailer. /O and /U are written in
    // hex, as their raw bytes could include brackets or backslashes that end or alter a literal
    // string.
    return pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] >>",
                  "<< /Filter /Standard /V 1 /R 2 /O <" + hexOf(o) + "> /U <" + hexOf(u) + "> /P -4 >>"},
                 "/Encrypt 4 0 R /ID [<" + hexOf(id) + "> <" + hexOf(id) + ">] ");
}

class PdfDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { pf::AppPaths::setRoot(root_.path()); }
    void TearDown() override { pf::AppPaths::resetForTests(); }
    // Binary mode keeps the byte offsets in the cross-reference table true, and the temporary
    // stream is closed before the path is returned. A name used twice overwrites the earlier file.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        const auto file = root_.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    tc::test::TempDir root_;
};

TEST_F(PdfDocumentTest, TheSampleHasItsDozenPagesOfItsSize) {
    auto document = PdfDocument::open(kSample);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 12);
    EXPECT_EQ(document->pageSize(1), (pf::ui::Size{420, 595}));
    EXPECT_EQ(document->pageSize(12), (pf::ui::Size{420, 595}));
    // A page number outside 1 to 12 gives an empty size and no failure.
    EXPECT_EQ(document->pageSize(0), pf::ui::Size{});
    EXPECT_EQ(document->pageSize(13), pf::ui::Size{});
    EXPECT_EQ(document->pageNumber(), 1);
    EXPECT_FALSE(document->guid().empty());
    EXPECT_EQ(document->fileSize(), std::filesystem::file_size(kSample));
}

TEST_F(PdfDocumentTest, WhatCannotBeReadOpensNothing) {
    EXPECT_FALSE(PdfDocument::open(root_.path() / "missing.pdf"));
    EXPECT_FALSE(PdfDocument::open(root_.path()));
    EXPECT_FALSE(PdfDocument::open(write("text.pdf", "not a document")));
    // The sample opens without a password, yet giving one it does not have is refused.
    EXPECT_FALSE(PdfDocument::open(kSample, "secret"));
}

// Only the owner's rights are restricted: every reader opens such a file without asking.
TEST_F(PdfDocumentTest, AFileThatNeedsNoPasswordToReadOpensThoughItIsEncrypted) {
    auto restricted = PdfDocument::open(write("restricted.pdf", lockedPdf("", "owner")));
    ASSERT_TRUE(restricted);
    EXPECT_EQ(restricted->pageCount(), 1);
    EXPECT_EQ(restricted->pageSize(1), (pf::ui::Size{200, 300}));
    auto page = restricted->renderPage(1, 1);
    ASSERT_TRUE(page);
    // The page has no content, so its middle is plain opaque white.
    EXPECT_EQ(*page->pixelAt({100, 150}), (pf::ui::Rgba{255, 255, 255, 255}));
    // Here the user password is set and none is passed to open, so the file stays closed.
    EXPECT_FALSE(PdfDocument::open(write("locked.pdf", lockedPdf("reader", "owner"))));
}

TEST_F(PdfDocumentTest, APageIsDrawnWithItsRealPixels) {
    auto document = PdfDocument::open(kSample);
    ASSERT_TRUE(document);
    auto image = document->renderPage(3, 1);
    ASSERT_TRUE(image && image->hasPixels());
    // Shown from poppler's own drawing, not from a copy of it.
    EXPECT_TRUE(image->drawnRaster());
    EXPECT_EQ(image->pixelWidth(), 420);
    EXPECT_EQ(image->pixelHeight(), 595);
    // The coloured band at the top, the page's big number in the middle, white paper at the bottom.
    const auto band = *image->pixelAt({10, 10});
    // White paper has green at 255 and equal red and blue, so these two checks fail if the band is
    // not drawn.
    EXPECT_LT(band.g, 200);
    EXPECT_GT(band.b, band.r);
    auto dark = [](pf::ui::Rgba p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    // Looks only in the area from (100, 150) to (350, 330), so that other dark text on the page
    // cannot stand in for the number.
    const auto number = tc::test::inkBox(*image, dark, {100, 150, 250, 180});
    EXPECT_GT(number.width(), 30);
    EXPECT_GT(number.height(), 60);
    EXPECT_EQ(*image->pixelAt({10, 580}), (pf::ui::Rgba{255, 255, 255, 255}));
    // A scale of 2 doubles the pixels, 420 to 840, while the image's size remains that of the
    // page.
    auto sharp = document->renderPage(3, 2);
    ASSERT_TRUE(sharp);
    EXPECT_EQ(sharp->pixelWidth(), 840);
    EXPECT_EQ(sharp->size(), (pf::ui::Size{420, 595}));
    EXPECT_FALSE(document->renderPage(13, 1));
}

TEST_F(PdfDocumentTest, LinksAreFoundWhereTheFileDrawsThem) {
    auto document = PdfDocument::open(kSample);
    ASSERT_TRUE(document);
    // The same point is tried on several pages: page 1 has a web link there, page 2 a jump to page
    // 5 and page 3 nothing.
    const pf::ui::Point onLink{200, 490};
    auto web = document->linkAt(1, onLink);
    ASSERT_TRUE(web);
    EXPECT_EQ(web->url, "www.example.com/course");
    auto page = document->linkAt(2, onLink);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->page, 5);
    // One miss keeps the x of the link and changes y, the next keeps y and changes x, so both
    // extents are tested.
    EXPECT_FALSE(document->linkAt(1, {200, 300}));
    EXPECT_FALSE(document->linkAt(1, {40, 490}));
    EXPECT_FALSE(document->linkAt(3, onLink));
    EXPECT_FALSE(document->linkAt(0, onLink));
}

TEST_F(PdfDocumentTest, LinksOfATurnedPageAreFoundWhereThePageIsDrawn) {
    // Unturned, the link {20, 30, 40, 20} on a page 300 high is shown at x 20 to 60, y 250 to 270.
    // Turned by 90 it is at x 30 to 50, y 20 to 60, and the page's sides swap to 300 by 200. The
    // last case moves the media box and the link by the same (100, 50), so it must look like the
    // plain 90 case.
    struct Case {
        int rotate;
        const char* mediaBox;
        pf::ui::Rect link;  // in the page's own space
        pf::ui::Size shown;
    } cases[] = {
        {0, "0 0 200 300", {20, 30, 40, 20}, {200, 300}},   {90, "0 0 200 300", {20, 30, 40, 20}, {300, 200}},
        {180, "0 0 200 300", {20, 30, 40, 20}, {200, 300}}, {270, "0 0 200 300", {20, 30, 40, 20}, {300, 200}},
        {-90, "0 0 200 300", {20, 30, 40, 20}, {300, 200}}, {90, "100 50 300 350", {120, 80, 40, 20}, {300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rotate) + " " + c.mediaBox);
        auto document = PdfDocument::open(write("turned.pdf", linkedPage(c.mediaBox, c.rotate, c.link)));
        ASSERT_TRUE(document);
        EXPECT_EQ(document->pageSize(1), c.shown);
        auto image = document->renderPage(1, 1);
        ASSERT_TRUE(image);
        // The expected place comes from the drawn black box, so the test needs no rotation
        // arithmetic of its own and checks that links and drawing agree.
        const auto drawn = tc::test::inkBox(*image, [](pf::ui::Rgba p) { return p.r < 60; });
        ASSERT_FALSE(drawn.isEmpty());
        // A missing link falls back to an empty target, so the comparison fails with a message
        // instead of reading an empty optional.
        EXPECT_EQ(document->linkAt(1, {drawn.midX(), drawn.midY()}).value_or(pf::pdf::LinkTarget{}).url,
                  "http://a.example/");
        // Two points in from opposite corners show that the whole rectangle answers, while staying
        // clear of its edges.
        EXPECT_TRUE(document->linkAt(1, {drawn.minX() + 2, drawn.minY() + 2}));
        EXPECT_TRUE(document->linkAt(1, {drawn.maxX() - 2, drawn.maxY() - 2}));
        EXPECT_FALSE(document->linkAt(1, {drawn.maxX() + 5, drawn.midY()}));
        EXPECT_FALSE(document->linkAt(1, {drawn.midX(), drawn.maxY() + 5}));
        // The point opposite through the page's centre must miss, which catches a half-turn error:
        // unturned, (40, 260) becomes (160, 40).
        EXPECT_FALSE(document->linkAt(1, {c.shown.width - drawn.midX(), c.shown.height - drawn.midY()}));
    }
}

// The page tree counts a page it does not hold, and a stray later copy of the tree, such as an
// unfinished update leaves behind, gives that page a link.
TEST_F(PdfDocumentTest, APageTheTreeCannotGiveHasNoSizePixelsNorLinks) {
    std::string file = pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 2 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] >>"});
    // Appended after the end marker and absent from the cross-reference table, so a reader
    // following the table keeps the first tree, while one scanning for object headers meets this
    // copy.
    file += "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
            "4 0 obj << /Type /Page /MediaBox [0 0 200 300] /Annots [<< /Subtype /Link /Rect [0 0 200 300]"
            " /A << /S /URI /URI (http://a.example/) >> >>] >> endobj\n";
    auto document = PdfDocument::open(write("damaged.pdf", file));
    ASSERT_TRUE(document);
    // The count comes from /Count, not from the one page that /Kids holds, so page 2 is within
    // range and still has to be handled as absent.
    ASSERT_EQ(document->pageCount(), 2);
    EXPECT_EQ(document->pageSize(2), pf::ui::Size{});
    EXPECT_FALSE(document->renderPage(2, 1));
    // The stray link covers the whole page, so this point would hit it if links were given for a
    // page that cannot be loaded.
    EXPECT_FALSE(document->linkAt(2, {100, 150}));
}

TEST_F(PdfDocumentTest, TheReadingStateIsKeptForTheNextOpening) {
    auto document = PdfDocument::open(kSample);
    ASSERT_TRUE(document);
    const std::string guid = document->guid();
    document->setPageNumber(7);
    document->setLastOpen(pf::Date{1700000000});
    ASSERT_TRUE(document->saveState());
    // The first document is still open here; the second has to pick up the page, date and guid
    // that saveState stored.
    auto again = PdfDocument::open(kSample);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pageNumber(), 7);
    EXPECT_EQ(again->lastOpen(), pf::Date{1700000000});
    EXPECT_EQ(again->guid(), guid);
    EXPECT_TRUE(std::filesystem::is_directory(PdfDocument::stateFolder()));
    EXPECT_EQ(PdfDocument::stateFolder().parent_path(), pf::AppPaths::library());
}

TEST_F(PdfDocumentTest, AStoredPageOutsideTheDocumentOpensOnTheFirst) {
    auto document = PdfDocument::open(kSample);
    ASSERT_TRUE(document);
    // Saving page 40 of 12 succeeds, and the next opening starts on page 1, not on the last page.
    document->setPageNumber(40);
    ASSERT_TRUE(document->saveState());
    EXPECT_EQ(PdfDocument::open(kSample)->pageNumber(), 1);
}

}  // namespace

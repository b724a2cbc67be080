// The link annotations read from a file's own objects: indirect and direct annotations, web
// actions, explicit and named destinations, and damaged input that yields nothing.
#include <gtest/gtest.h>

#include "platform/pdf/PdfLinks.h"

namespace {

using pf::pdf::readPdfLinks;

// A two-page file written by hand, without a cross-reference table: the reader finds objects by
// their headers.
const char* const kTwoPages = R"(%PDF-1.4
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /Annots 5 0 R >> endobj
4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300]
  /Annots [<< /Subtype /Link /Rect [50 60 10 20] /Dest [3 0 R /Fit] >>] >> endobj
5 0 obj [6 0 R 7 0 R 8 0 R] endobj
6 0 obj << /Type /Annot /Subtype /Link /Rect [10 20 50 60]
  /A << /S /URI /URI (http://a.example/\(x\)) >> >> endobj
7 0 obj << /Subtype /Link /Rect [0 0 5 5] /A << /S /GoTo /D (chapter#20two) >> >> endobj
8 0 obj << /Subtype /Text /Rect [0 0 5 5] >> endobj
trailer << /Root 1 0 R >>
%%EOF
)";

TEST(PdfLinksTest, LinksOfEveryPageWithTheirTargets) {
    const auto links = readPdfLinks(kTwoPages);
    ASSERT_EQ(links.size(), 2u);
    const auto& first = links.at(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].uri, "http://a.example/(x)");
    EXPECT_EQ((std::vector<double>{first[0].x1, first[0].y1, first[0].x2, first[0].y2}),
              (std::vector<double>{10, 20, 50, 60}));
    EXPECT_EQ(first[1].named, "chapter#20two");
    const auto& second = links.at(2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].page, 1);
    EXPECT_EQ((std::vector<double>{second[0].x1, second[0].y1, second[0].x2, second[0].y2}),
              (std::vector<double>{10, 20, 50, 60}));
}

TEST(PdfLinksTest, DamagedOrLoopingFilesGiveNothingAndEndQuickly) {
    EXPECT_TRUE(readPdfLinks("").empty());
    EXPECT_TRUE(readPdfLinks("1 0 obj << /Type /Catalog /Pages 1 0 R >> endobj").empty());
    EXPECT_TRUE(readPdfLinks("1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj 2 0 obj << /Kids [2 0 R] >>").empty());
    EXPECT_TRUE(readPdfLinks("1 0 obj << /Type /Catalog /Pages [[[[[[[[ ").empty());
    std::string deep = "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj 2 0 obj ";
    for (int i = 0; i < 10000; ++i) deep += "[";
    EXPECT_TRUE(readPdfLinks(deep).empty());
}

}  // namespace

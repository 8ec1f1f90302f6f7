// Tests of mending the character maps of PDF files: radicals named for
// shared glyphs read back as the ideographs drawn.
#include "platform/pdf_text_map.h"

#include <gtest/gtest.h>

namespace hozokko {
namespace {

TEST(PdfTextMapTest, RadicalsBecomeTheirIdeographsInEveryFormOfTheMap) {
    struct Case {
        const char* map;
        const char* mended;
    };
    const Case cases[] = {
        // A single glyph, a list, a character entry; other characters stay.
        {"1 beginbfrange\n<000B> <000B> <2F4A>\nendbfrange\n",
         "1 beginbfrange\n<000B> <000B> <6728>\nendbfrange\n"},
        {"1 beginbfrange\n<0003> <0005> [<006D> <2F2F> <2F4A> ]\nendbfrange\n",
         "1 beginbfrange\n<0003> <0005> [<006D> <5DE5> <6728> ]\nendbfrange\n"},
        {"1 beginbfchar\n<2F4A> <2F4A>\nendbfchar\n", "1 beginbfchar\n<2F4A> <6728>\nendbfchar\n"},
        // A range of consecutive characters touching a radical becomes a list.
        {"1 beginbfrange\n<0010> <0011> <2F49>\nendbfrange\n",
         "1 beginbfrange\n<0010> <0011> [<6708> <6728> ]\nendbfrange\n"},
        // Glyph codes that look like radicals are codes, not characters.
        {"1 beginbfrange\n<2F4A> <2F4A> <0041>\nendbfrange\n",
         "1 beginbfrange\n<2F4A> <2F4A> <0041>\nendbfrange\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapRadicalsToIdeographs(c.map), c.mended);
    EXPECT_EQ(ideographOfRadical(U'\u2F4A'), U'\u6728');
    EXPECT_EQ(ideographOfRadical(U'木'), U'木');
}

// A file of two objects: the map grows, so the second object, the table and
// its start move.
TEST(PdfTextMapTest, OffsetsFollowTheMendedMap) {
    const std::string map = "begincmap /Ordering (UCS)\n1 beginbfrange\n<0001> <0002> <2F49>\n"
                            "endbfrange\n";
    std::string pdf = "%PDF-1.4\n1 0 obj\n<< /Length " + std::to_string(map.size()) +
                      " >>\nstream\n" + map + "endstream\nendobj\n";
    const std::size_t second = pdf.size();
    pdf += "2 0 obj\n<< >>\nendobj\n";
    const std::size_t table = pdf.size();
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", second);
    pdf += "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n" + std::string(entry) +
           "trailer\n<< /Size 3 >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";

    const std::string mended = readablePdfText(pdf);
    const std::size_t grown = mended.size() - pdf.size();
    ASSERT_GT(grown, 0u);
    EXPECT_NE(mended.find("[<6708> <6728> ]"), std::string::npos);
    const std::size_t newSecond = mended.find("2 0 obj");
    EXPECT_EQ(newSecond, second + grown);
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", newSecond);
    EXPECT_NE(mended.find(entry), std::string::npos);
    EXPECT_NE(mended.find("startxref\n" + std::to_string(mended.find("xref\n0 3"))),
              std::string::npos);
    // A file without radicals is left as it is.
    EXPECT_EQ(readablePdfText("%PDF-1.4\nno maps\n"), "%PDF-1.4\nno maps\n");
}

} // namespace
} // namespace hozokko

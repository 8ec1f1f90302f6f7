/*
 * Checks the text download helpers: which request component gets made, how line ends are
 * rewritten, how URL paths are escaped, and what fetchText returns and reports on failure and on
 * success. Each failure case builds its own fixture and scripted web, so a dialog message from one
 * case cannot show up in the next.
 */
#include <gtest/gtest.h>

#include "browser/sample_fixture.h"
#include "browser/web_text.h"
#include "platform/web.h"

namespace hozokko {
namespace {

TEST(WebText, TheFirstComponentThatCanBeMadeServesTheRequest) {
    ScriptedWeb web;
    web.availableComponents = {"MSXML2.XMLHTTP", "MSXML2.XMLHTTP.3.0", "MSXML.XMLHTTPRequest"};
    // Only the second listed name is expected in createdComponents, so the first name is not the
    // one made here, and no name is tried after a component is made.
    ASSERT_NE(createRequestComponent(web), nullptr);
    EXPECT_EQ(web.createdComponents, std::vector<std::string>{"MSXML2.XMLHTTP.3.0"});

    web.availableComponents.clear();
    EXPECT_EQ(createRequestComponent(web), nullptr);
}

// A lone \n gains a \r, an existing \r\n pair stays as it is, and a lone \r is dropped: "a\rb\r"
// becomes "ab".
TEST(WebText, LineEndsBecomeCrLfPairs) {
    const struct {
        std::string body;
        std::string text;
    } cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb"},
        {"a\rb\r", "ab"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withCrLfLineEnds(c.body), c.text) << c.body;
}

TEST(WebText, PathsAreEscapedAsUtf8) {
    EXPECT_EQ(escapeUrlPath("img/ST_本棚"), "img/ST_%E6%9C%AC%E6%A3%9A");
    // Space, percent, hash and question mark are escaped, while the slash and dot stay literal, as
    // in the first call.
    EXPECT_EQ(escapeUrlPath("a b%#?.dtz"), "a%20b%25%23%3F.dtz");
}

// Every way a text request can fail gives an empty text; the user hears of
// all but a request that got no answer at all.
TEST(WebText, FailuresGiveAnEmptyTextAndTheirMessage) {
    const std::string url = "http://server/list.txt";
    const struct {
        const char* name;
        bool components;
        WebResponse response;
        std::string message; // empty: none
    } cases[] = {
        {"no component", false, {}, "XMLHTTP オブジェクトを作成できませんでした。"},
        {"no answer", true, {false, 0, {}, {}, "Connection refused"}, ""},
        {"server error",
         true,
         {true, 503, "Service Unavailable", "busy", {}},
         "インターネットの接続に失敗しました。\n503: Service Unavailable"},
        {"not CP932", true, {true, 200, "OK", "\x82", {}}, ""},
    };
    for (const auto& c : cases) {
        testing::SampleFixture fixture;
        ScriptedWeb web;
        // With no component available, fetchText fails before any request, which is the first
        // case.
        if (!c.components)
            web.availableComponents.clear();
        web.responses[url] = c.response;
        EXPECT_EQ(fetchText(fixture.state.sampleContext(), web, url), "") << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(fixture.dialogs.messages.empty()) << c.name;
        } else {
            ASSERT_EQ(fixture.dialogs.messages.size(), 1u) << c.name;
            EXPECT_EQ(fixture.dialogs.messages[0].text, c.message) << c.name;
        }
    }
}

TEST(WebText, SuccessDecodesCp932) {
    testing::SampleFixture fixture;
    ScriptedWeb web;
    web.serve("http://server/a", "\x96\x7b\x92\x49\n[data]"); // "本棚"
    EXPECT_EQ(fetchText(fixture.state.sampleContext(), web, "http://server/a"), "本棚\r\n[data]");
    // A status of 299 still counts as success, so the range that decodes the body reaches past
    // 200.
    web.responses["http://server/a"].status = 299;
    EXPECT_EQ(fetchText(fixture.state.sampleContext(), web, "http://server/a"), "本棚\r\n[data]");
}

} // namespace
} // namespace hozokko

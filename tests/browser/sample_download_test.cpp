/*
 * Tests the sample download feature. checkNewSamples fetches index.txt from the sample server,
 * reads its entries into fixture.state.samples and builds the offer the user sees.
 * downloadNewSamples then uses that same list to fetch each new work, with its rule file and
 * thumbnail, into the samples folder, so a check must come first. LocalHttpServer serves files
 * over real HTTP through CurlWebComponents, while ScriptedWeb answers from its own table without a
 * socket. Each SampleFixture gives a test a fresh state, folder and record of dialogs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/item_reader.h"
#include "base/text_encoding.h"
#include "browser/local_http_server.h"
#include "browser/sample_download.h"
#include "browser/sample_fixture.h"
#include "browser/work_browser_model.h"
#include "platform/web.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

std::string readFirstItem(const fs::path& file) {
    // Starts as <missing>, so a file that cannot be opened fails the comparison instead of
    // matching an empty item.
    std::string item = "<missing>";
    if (auto reader = ItemReader::open(file))
        reader->read(item);
    return item;
}

// Keeps only the text of each recorded message, in the order shown.
std::vector<std::string> messageTexts(const ScriptedDialogs& dialogs) {
    std::vector<std::string> texts;
    for (const auto& message : dialogs.messages)
        texts.push_back(message.text);
    return texts;
}

// The server's sample folder: an old work, two new ones (one named in lower
// case), a work that answers an error page and has no rule file and no
// picture, a name that climbs out of the folder, and an entry after the
// empty date that ends the list.
class SampleDownload : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.state.samples.serverAddress = server.address("/samples/");
        // The list and the ST_本棚 files are served with LF line ends and tb_table with CR LF, so
        // both forms must reach disk as CR LF.
        server.answer("/samples/index.txt",
                      utf8ToCp932("\"hozokko samples\"\n\"2012/06/01\"\n\"works\"\n"
                                  "\"2009/12/01\",\"ST_old.dtz\"\n"
                                  "\"2011/05/05\",\" ST_本棚.dtz \"\n"
                                  "\"2012/06/01\",\"tb_table.dtz\"\n"
                                  "\"2011/06/01\",\"ZZ_broken.dtz\"\n"
                                  "\"2011/07/01\",\"../x.dtz\"\n"
                                  "\"\",\"\"\n"
                                  "\"2012/01/01\",\"CH_after.dtz\"\n"));
        server.answer("/samples/ST_本棚.dtz", utf8ToCp932("\"[data]\"\n\"本棚\"\n"));
        server.answer("/samples/ST_本棚.dtz._",
                      utf8ToCp932("\"[H1.0.2]\"\n\"[Name.]\"\n\"本棚\"\n"));
        // The picture is served as raw bytes, so any text conversion on the way would show up in
        // the byte comparison.
        server.answer("/samples/img/ST_本棚img0.bmp", picture);
        server.answer("/samples/tb_table.dtz", "\"[data]\"\r\n");
        server.answer("/samples/tb_table.dtz._", "\"[H1.0.2]\"\r\n\"[Name.]\"\r\n\"table\"\r\n");
        server.answer("/samples/img/TB_tableimg0.bmp", "BM-table");
        // ZZ_broken gets an HTML page as its work and has no rule file or picture answer, so it is
        // the one new entry that fails.
        server.answer("/samples/ZZ_broken.dtz", "<html>Server error</html>");
    }

    testing::SampleFixture fixture;
    testing::LocalHttpServer server;
    CurlWebComponents web;
    // A picture with bytes a text conversion would change.
    const std::string picture = std::string("BM\0\0\r\n\xff\x82", 8);
};

TEST_F(SampleDownload, OnlyTheNewWorksLandAndTheListDateIsKept) {
    // Of the five entries before the empty one, ST_old is older than the stored last update and
    // ../x.dtz is rejected by name, which leaves three new works.
    const SampleOffer offer = checkNewSamples(fixture.state.sampleContext(), web);
    EXPECT_EQ(offer.label, "新しい作品が 3件 見つかりました。");
    EXPECT_TRUE(offer.buttonEnabled);
    // The check alone does not move update.txt; it reaches the list date only after the download,
    // as the check further down shows.
    EXPECT_EQ(readFirstItem(fixture.samples() / "update.txt"), "2010/04/01");
    // The fetched list is saved with CR LF line ends, so its first 20 bytes show the title
    // followed by CR LF.
    EXPECT_EQ(fixture.temp.read("data/def/index.txt").substr(0, 20), "\"hozokko samples\"\r\n\"");
    EXPECT_THAT(fixture.state.samples.rejectedNames, ElementsAre("../x.dtz"));

    std::vector<int> progress;
    downloadNewSamples(fixture.state.sampleContext(), web,
                       [&](int done) { progress.push_back(done); });
    // The callback gets a running count once for each work tried, the broken one included.
    EXPECT_THAT(progress, ElementsAre(1, 2, 3));

    // Stored as CP932 with CR LF line ends; the picture byte for byte.
    EXPECT_EQ(fixture.temp.read("data/def/ST_本棚.dtz"), "\"[data]\"\r\n\"本棚\"\r\n");
    EXPECT_EQ(fixture.temp.read("data/def/ST_本棚.dtz._"),
              "\"[H1.0.2]\"\r\n\"[Name.]\"\r\n\"本棚\"\r\n");
    EXPECT_EQ(testing::SampleFixture::bytesOf(fixture.samples() / "img/ST_本棚img0.bmp"), picture);
    // tb_table keeps its lower-case name on disk, while its thumbnail takes the upper-case TB tag.
    EXPECT_TRUE(fs::exists(fixture.samples() / "tb_table.dtz"));
    EXPECT_EQ(testing::SampleFixture::bytesOf(fixture.samples() / "img/TB_tableimg0.bmp"),
              "BM-table");
    // The broken work leaves neither of its files. Nothing is written for the old work or for the
    // rejected name, either in the samples folder or one level up.
    EXPECT_FALSE(fs::exists(fixture.samples() / "ZZ_broken.dtz"));
    EXPECT_FALSE(fs::exists(fixture.samples() / "ZZ_broken.dtz._"));
    EXPECT_FALSE(fs::exists(fixture.samples() / "ST_old.dtz"));
    EXPECT_FALSE(fs::exists(fixture.samples() / "x.dtz"));
    EXPECT_FALSE(fs::exists(fixture.temp / "data/x.dtz"));

    // The server was never asked for the old work, the entry after the end of the list, or the
    // rejected name.
    const auto requested = server.requestedPaths();
    EXPECT_THAT(requested, Not(Contains("/samples/ST_old.dtz")));
    EXPECT_THAT(requested, Not(Contains("/samples/CH_after.dtz")));
    EXPECT_TRUE(std::none_of(requested.begin(), requested.end(), [](const std::string& path) {
        return path.find("x.dtz") != std::string::npos;
    }));

    EXPECT_EQ(readFirstItem(fixture.samples() / "update.txt"), "2012/06/01");
    // Both failure messages come from ZZ_broken, the only entry missing answers. The closing
    // notice follows once the download is done.
    EXPECT_THAT(messageTexts(fixture.dialogs),
                ElementsAre("インターネットの接続に失敗しました。\n404: Not Found",
                            "HTML の取得に失敗しました。",
                            "作品が追加されました。ほぞっこvozezを一度終了して下さい。"));

    // The next check offers nothing, yet the works of the list date stay new.
    const SampleOffer after = checkNewSamples(fixture.state.sampleContext(), web);
    EXPECT_EQ(after.label, "");
    EXPECT_EQ(after.buttonCaption, "新しい作品はありません。");
    EXPECT_FALSE(after.buttonEnabled);
    // One new work remains: tb_table, whose date equals the list date. ST_本棚, dated earlier, is no
    // longer new.
    EXPECT_EQ(fixture.state.samples.newWorkCount, 1);
    EXPECT_TRUE(isNewWork(fixture.state.samples, "tb_table.dtz"));
    EXPECT_FALSE(isNewWork(fixture.state.samples, "ST_本棚.dtz"));
}

TEST_F(SampleDownload, AServerWithoutAListDisablesTheOffer) {
    // A 404 for index.txt and a refused connection give the same label and a disabled button, and
    // neither writes update.txt; only the 404 shows a message.
    const struct {
        const char* name;
        std::string address;
        std::vector<std::string> messages;
    } cases[] = {
        {"no list",
         server.address("/elsewhere/"),
         {"インターネットの接続に失敗しました。\n404: Not Found"}},
        // Port 1 on the loopback refuses at once.
        {"no connection", "http://127.0.0.1:1/samples/", {}},
    };
    for (const auto& c : cases) {
        testing::SampleFixture local;
        local.state.samples.serverAddress = c.address;
        const SampleOffer offer = checkNewSamples(local.state.sampleContext(), web);
        EXPECT_EQ(offer.label, "新しい作品の情報が取得出来ませんでした。") << c.name;
        EXPECT_FALSE(offer.buttonEnabled) << c.name;
        EXPECT_EQ(messageTexts(local.dialogs), c.messages) << c.name;
        EXPECT_FALSE(fs::exists(local.samples() / "update.txt")) << c.name;
    }
}

TEST_F(SampleDownload, BodiesOverTheCapAreRefused) {
    WebLimits limits;
    // A body of exactly maxBodyBytes is accepted, while one byte more is refused with sent false
    // and an empty body.
    limits.maxBodyBytes = 7;
    CurlWebComponents capped(limits);
    server.answer("/seven", "1234567");
    server.answer("/eight", "12345678");
    const WebResponse seven =
        capped.createComponent(requestComponentNames[0])->get(server.address("/seven"));
    const WebResponse eight =
        capped.createComponent(requestComponentNames[0])->get(server.address("/eight"));
    EXPECT_TRUE(seven.sent);
    EXPECT_EQ(seven.body, "1234567");
    EXPECT_FALSE(eight.sent);
    EXPECT_EQ(eight.body, "");
}

TEST(SampleList, DatesBeforeTheLastUpdateAreOldAndAnEqualListDateOffersNothing) {
    // The second item of the first line is the list date. A work counts as new when its date is
    // not earlier than lastUpdate. With lastUpdate equal to the list date, one work still counts
    // but nothing is offered, and a later lastUpdate leaves none.
    const std::string list = "x,2011/05/05,y\r\n2009/12/01,ST_a.dtz\r\n2011/05/05,ST_b.dtz\r\n";
    const struct {
        const char* lastUpdate;
        int count;
        int offer;
    } cases[] = {
        {"2010/04/01", 1, 1},
        {"2011/05/05", 1, 0},
        {"2012/01/01", 0, 0},
    };
    for (const auto& c : cases) {
        SampleState samples;
        samples.lastUpdateDate = c.lastUpdate;
        readSampleList(samples, list);
        EXPECT_EQ(samples.listDate, "2011/05/05");
        EXPECT_EQ(samples.newWorkCount, c.count) << c.lastUpdate;
        EXPECT_EQ(samples.newWorkOffer, c.offer) << c.lastUpdate;
    }
}

TEST(SampleList, OnlyPlainWorkFileNamesAreAccepted) {
    // Accepted names have two letters in either case, an underscore, a non-empty stem that may
    // hold dots, and a .dtz or .dtf ending in either case. Separators, a drive prefix and control
    // characters are refused.
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"ST_本棚.dtz", true},   {"st_box.DTF", true},
        {"ZZ_a.b.dtz", true},    {"../x.dtz", false},
        {"ST_../x.dtz", false},  {"ST_a/b.dtz", false},
        {"ST_a\\b.dtz", false},  {"/ST_a.dtz", false},
        {"C:ST_a.dtz", false},   {"ST_a\x01.dtz", false},
        {"ST_a\x7f.dtz", false}, {"ST_.dtz", false},
        {"ST_a.txt", false},     {"STa_b.dtz", false},
        {"1T_a.dtz", false},     {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlainWorkFileName(c.name), c.accepted) << c.name;
}

TEST(SampleList, ThumbnailsTakeAnUpperCaseTag) {
    // The two-letter tag is upper-cased, the extension dropped and img0.bmp appended, while the
    // rest of the name keeps its case.
    EXPECT_EQ(thumbnailFileName("st_box.dtz"), "ST_boximg0.bmp");
    EXPECT_EQ(thumbnailFileName("ST_本棚.dtf"), "ST_本棚img0.bmp");
}

TEST(SampleDownloadTexts, TheOfferSpeaksEnglish) {
    // With the fixture built with true, the texts are in English. Clearing web.responses makes the
    // second check fail with a 404, which shows both the failure label and the message.
    testing::SampleFixture fixture(true);
    ScriptedWeb web;
    fixture.state.samples.serverAddress = "http://server/";
    web.serve("http://server/index.txt",
              "x,2011/05/05,y\n2011/05/05,ST_a.dtz\n2011/05/06,ST_b.dtz\n");
    EXPECT_EQ(checkNewSamples(fixture.state.sampleContext(), web).label, "2 new works found.");
    web.responses.clear();
    EXPECT_EQ(checkNewSamples(fixture.state.sampleContext(), web).label,
              "The list of new works could not be fetched.");
    EXPECT_EQ(fixture.dialogs.messages.back().text,
              "The connection to the server failed.\n404: Not Found");
}

// Without a configured server nothing is asked, nothing is written and the
// offer stays out of sight: no failure line on every start.
TEST(SampleDownloadTexts, NoServerNoRequestAndNothingShown) {
    testing::SampleFixture fixture(true);
    ScriptedWeb web;
    // sampleServerAddress takes its value from the lookup function; an empty result stays empty,
    // and a non-empty one gets a trailing slash.
    fixture.state.samples.serverAddress =
        sampleServerAddress([](const std::string&) { return std::string(); });
    EXPECT_EQ(fixture.state.samples.serverAddress, "");
    const SampleOffer offer = checkNewSamples(fixture.state.sampleContext(), web);
    EXPECT_FALSE(offer.shown);
    EXPECT_EQ(offer.label, "");
    EXPECT_TRUE(web.requests.empty());
    EXPECT_TRUE(web.createdComponents.empty());
    EXPECT_TRUE(fixture.dialogs.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(fixture.samples() / "index.txt"));
    EXPECT_EQ(sampleServerAddress([](const std::string&) { return std::string("http://h/s"); }),
              "http://h/s/");
}

// A thumbnail is written as received, up to the largest picture accepted.
TEST(SampleThumbnail, WrittenAsReceivedUpToTheLimit) {
    const struct {
        std::size_t size;
        bool written;
    } cases[] = {{3, true}, {thumbnailByteLimit, true}, {thumbnailByteLimit + 1, false}};
    for (const auto& c : cases) {
        testing::SampleFixture fixture;
        fixture.state.samples.newWorks = {{"2011/05/05", "gd_bench.dtz"}};
        fixture.state.samples.newWorkCount = 1;
        ScriptedWeb web;
        const std::string body(c.size, 'B');
        web.serve("http://server/img/GD_benchimg0.bmp", body);
        // downloadThumbnail builds the picture address by appending img0.bmp to the given prefix,
        // stores the picture under img in the samples folder, and returns whether the file was
        // written.
        EXPECT_EQ(
            downloadThumbnail(fixture.state.sampleContext(), web, "http://server/img/GD_bench", 1),
            c.written);
        const fs::path file = fixture.samples() / "img/GD_benchimg0.bmp";
        EXPECT_EQ(fs::exists(file), c.written) << c.size;
        if (c.written)
            EXPECT_EQ(fs::file_size(file), c.size);
        else
            EXPECT_EQ(fixture.dialogs.messages.at(0).text, "HTML の取得に失敗しました。");
    }
}

} // namespace
} // namespace hozokko

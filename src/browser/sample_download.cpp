// The check for new sample works and their download.
#include "browser/sample_download.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "browser/browser_texts.h"
#include "browser/web_text.h"
#include "rules/resize_rule_file.h"
#include "shell/application_state.h"
#include "shell/item_reader.h"
#include "shell/item_writer.h"
#include "shell/number_format.h"
#include "shell/paths.h"
#include "shell/text_encoding.h"

namespace hozokko {

namespace fs = std::filesystem;

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    const auto tail = text.substr(text.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return asciiUpper(a) == asciiUpper(b); });
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

fs::path updateFilePath(const ApplicationState& app) {
    return sampleFolder(app) / "update.txt";
}

void writeUpdateFile(const ApplicationState& app, const std::string& date) {
    ItemWriter writer;
    writer.writeLine(date);
    std::error_code ignored;
    fs::create_directories(sampleFolder(app), ignored);
    writer.saveTo(updateFilePath(app));
}

// Errors of the local files are ignored: the check goes on with what it has.
void readLastUpdateDate(ApplicationState& app) {
    SampleState& samples = app.samples;
    std::error_code error;
    if (!fs::exists(updateFilePath(app), error)) {
        samples.lastUpdateDate = firstUpdateDate;
        writeUpdateFile(app, samples.lastUpdateDate);
        return;
    }
    if (auto reader = ItemReader::open(updateFilePath(app)))
        reader->read(samples.lastUpdateDate);
}

void writeTextFile(const fs::path& path, const std::string& text) {
    replaceFileAtomically(path, utf8ToCp932(text));
}

// The work file, its rule file and its thumbnail; each is written only when
// it came and looks like what it should be.
void downloadWork(ApplicationState& app, WebComponents& web, const std::string& fileName,
                  int index) {
    const std::string address = app.samples.serverAddress + escapeUrlPath(fileName);
    const std::string work = fetchText(app, web, address);
    if (work.find("[data]") != std::string::npos)
        writeTextFile(sampleFolder(app) / fileName, work);
    const std::string rules = fetchText(app, web, address + "._");
    if (rules.find("[Name.]") != std::string::npos)
        writeTextFile(ruleFilePath(app.shell.settings.systemDataPath, fileName), rules);

    const std::string thumbnail = thumbnailFileName(fileName);
    const std::string stem =
        thumbnail.substr(0, thumbnail.size() - std::string_view("img0.bmp").size());
    downloadThumbnail(app, web, app.samples.serverAddress + "img/" + escapeUrlPath(stem), index);
}

} // namespace

std::string sampleServerAddress(const EnvironmentLookup& variable) {
    std::string address = variable("HOZOKKO_SAMPLE_SERVER");
    if (address.empty())
        address = defaultSampleServer;
    if (!address.ends_with('/'))
        address += '/';
    return address;
}

fs::path sampleFolder(const ApplicationState& app) {
    return toFilesystemPath(joinPath(app.shell.settings.systemDataPath, "\\data\\def"));
}

bool isPlainWorkFileName(std::string_view name) {
    if (name.size() < 8 || !isAsciiLetter(name[0]) || !isAsciiLetter(name[1]) || name[2] != '_')
        return false;
    if (!endsWithIgnoringCase(name, ".dtz") && !endsWithIgnoringCase(name, ".dtf"))
        return false;
    if (name.find("..") != std::string_view::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

std::string thumbnailFileName(std::string_view workFileName) {
    std::string name(
        workFileName.substr(0, workFileName.size() >= 4 ? workFileName.size() - 4 : 0));
    for (std::size_t i = 0; i < std::min<std::size_t>(2, name.size()); ++i)
        name[i] = asciiUpper(name[i]);
    return name + "img0.bmp";
}

void readSampleList(SampleState& samples, const std::string& listText) {
    samples.newWorks.clear();
    samples.rejectedNames.clear();
    ItemReader reader(utf8ToCp932(listText));
    reader.skip();
    reader.read(samples.listDate);
    reader.skip();
    constexpr std::size_t capacity = std::numeric_limits<int16_t>::max();
    while (samples.newWorks.size() < capacity) {
        std::string date;
        std::string fileName;
        if (reader.read(date) == ReadStatus::endOfFile)
            break;
        date = trimmed(date);
        if (date.empty() || reader.read(fileName) == ReadStatus::endOfFile)
            break;
        fileName = trimmed(fileName);
        if (date < samples.lastUpdateDate)
            continue;
        if (!isPlainWorkFileName(fileName)) {
            samples.rejectedNames.push_back(fileName);
            continue;
        }
        samples.newWorks.push_back({date, fileName});
    }
    samples.newWorkCount = static_cast<int16_t>(samples.newWorks.size());
    samples.newWorkOffer = samples.lastUpdateDate == samples.listDate ? 0 : samples.newWorkCount;
}

SampleOffer checkNewSamples(ApplicationState& app, WebComponents& web) {
    const LanguageTable& language = app.shell.language;
    SampleOffer offer;
    offer.buttonCaption = browserText(language, texts::addNewWorks);
    const std::string list = fetchText(app, web, app.samples.serverAddress + "index.txt");
    if (list.empty()) {
        offer.label = browserText(language, texts::listUnavailable);
        return offer;
    }
    std::error_code ignored;
    fs::create_directories(sampleFolder(app), ignored);
    writeTextFile(sampleFolder(app) / "index.txt", list + "\r\n");
    readLastUpdateDate(app);
    readSampleList(app.samples, list);

    if (app.samples.newWorkOffer == 0) {
        offer.buttonCaption = browserText(language, texts::noNewWorks);
        return offer;
    }
    offer.label = browserText(language, texts::newWorksFoundBefore) +
                  formatNumber(app.samples.newWorkOffer, "###") +
                  browserText(language, texts::newWorksFoundAfter);
    offer.buttonEnabled = true;
    return offer;
}

void downloadNewSamples(ApplicationState& app, WebComponents& web,
                        const DownloadProgress& progress) {
    SampleState& samples = app.samples;
    std::error_code ignored;
    fs::create_directories(sampleFolder(app), ignored);
    const int offered =
        std::min<int>(samples.newWorkOffer, static_cast<int>(samples.newWorks.size()));
    for (int i = 1; i <= offered; ++i) {
        // A copy: the messages below run window events while the loop goes on.
        const std::string fileName = samples.newWorks[static_cast<std::size_t>(i - 1)].fileName;
        // The list is checked when read; a name from anywhere else is too.
        if (isPlainWorkFileName(fileName))
            downloadWork(app, web, fileName, i);
        if (progress)
            progress(i);
    }
    samples.lastUpdateDate = samples.listDate;
    writeUpdateFile(app, samples.lastUpdateDate);
    app.dialogs.showMessage(browserText(app.shell.language, texts::worksAdded), {},
                            MessageIcon::information);
}

bool downloadThumbnail(ApplicationState& app, WebComponents& web, const std::string& url,
                       int index) {
    const LanguageTable& language = app.shell.language;
    auto request = createRequestComponent(web);
    if (!request) {
        app.dialogs.showMessage(browserText(language, texts::noRequestComponent), {},
                                MessageIcon::critical);
        return false;
    }
    const WebResponse response = request->get(url + "img0.bmp");
    if (!response.sent)
        return false;
    if (response.status != 200 || response.body.size() > thumbnailByteLimit) {
        app.dialogs.showMessage(browserText(language, texts::pictureFailed), {},
                                MessageIcon::critical);
        return false;
    }
    const auto& works = app.samples.newWorks;
    if (index < 1 || index > static_cast<int>(works.size()))
        return false;
    const std::string& fileName = works[static_cast<std::size_t>(index - 1)].fileName;
    if (!isPlainWorkFileName(fileName))
        return false;
    const fs::path folder = sampleFolder(app) / "img";
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path file = folder / thumbnailFileName(fileName);
    return !replaceFileAtomically(file, response.body);
}

} // namespace hozokko

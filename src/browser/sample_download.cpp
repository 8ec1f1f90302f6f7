// The check for new sample works and their download.
#include "browser/sample_download.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "base/item_reader.h"
#include "base/item_writer.h"
#include "base/number_format.h"
#include "base/paths.h"
#include "base/text_encoding.h"
#include "browser/browser_texts.h"
#include "browser/sample_state.h"
#include "browser/web_text.h"
#include "platform/dialogs.h"
#include "rules/resize_rule_file.h"
#include "shell/shell_state.h"

namespace hozokko {

namespace fs = std::filesystem;

namespace {

// Only the 26 ASCII letters in either case count; bytes of CP932 double-byte characters never do,
// whatever their sign as char.
bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Only 'a' to 'z' change; every other byte passes through as it is, so multibyte characters stay
// intact.
char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The length test comes first: without it the start offset would wrap around for a short text.
// Example: "ST_BOX.DTZ" ends with ".dtz".
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    const auto tail = text.substr(text.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return asciiUpper(a) == asciiUpper(b); });
}

// Only spaces and tabs are stripped; a line of nothing but blanks gives an empty string, which
// readSampleList takes as the end of the list.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// update.txt holds one line: the list date of the last finished download.
fs::path updateFilePath(const SampleContext& context) {
    return sampleFolder(context.shell.settings.systemDataPath) / "update.txt";
}

void writeUpdateFile(const SampleContext& context, const std::string& date) {
    ItemWriter writer;
    writer.writeLine(date);
    std::error_code ignored;
    // The folder may not exist yet on the first check; an error here is not reported.
    fs::create_directories(sampleFolder(context.shell.settings.systemDataPath), ignored);
    writer.saveTo(updateFilePath(context));
}

// Errors of the local files are ignored: the check goes on with what it has.
void readLastUpdateDate(const SampleContext& context) {
    SampleState& samples = context.samples;
    std::error_code error;
    // exists reports false on an error too, so an unreadable state is treated like a missing file:
    // firstUpdateDate is assumed and written for the next check.
    if (!fs::exists(updateFilePath(context), error)) {
        samples.lastUpdateDate = firstUpdateDate;
        writeUpdateFile(context, samples.lastUpdateDate);
        return;
    }
    // When the file cannot be opened, lastUpdateDate keeps whatever value it had.
    if (auto reader = ItemReader::open(updateFilePath(context)))
        reader->read(samples.lastUpdateDate);
}

void writeTextFile(const fs::path& path, const std::string& text) {
    // Local files are stored in CP932, the same encoding readSampleList hands to ItemReader.
    replaceFileAtomically(path, utf8ToCp932(text));
}

// The work file, its rule file and its thumbnail; each is written only when
// it came and looks like what it should be.
void downloadWork(const SampleContext& context, WebComponents& web, const std::string& fileName,
                  int index) {
    // The rule file is fetched from this same address with "._" appended.
    const std::string address = context.samples.serverAddress + escapeUrlPath(fileName);
    const std::string work = fetchText(context, web, address);
    // An error page or empty answer lacks the marker, so an existing local file is left as it was.
    if (work.find("[data]") != std::string::npos)
        writeTextFile(sampleFolder(context.shell.settings.systemDataPath) / fileName, work);
    const std::string rules = fetchText(context, web, address + "._");
    if (rules.find("[Name.]") != std::string::npos)
        writeTextFile(ruleFilePath(context.shell.settings.systemDataPath, fileName), rules);

    const std::string thumbnail = thumbnailFileName(fileName);
    // Example: "st_box.dtz" gives "ST_boximg0.bmp", whose stem "ST_box" becomes server +
    // "img/ST_box"; downloadThumbnail appends "img0.bmp" again.
    const std::string stem =
        thumbnail.substr(0, thumbnail.size() - std::string_view("img0.bmp").size());
    downloadThumbnail(context, web, context.samples.serverAddress + "img/" + escapeUrlPath(stem),
                      index);
}

} // namespace

std::string sampleServerAddress(const EnvironmentLookup& variable) {
    // An unset or empty variable leaves the address empty, which turns the whole check off;
    // "x/samples" becomes "x/samples/".
    std::string address = variable("HOZOKKO_SAMPLE_SERVER");
    if (!address.empty() && !address.ends_with('/'))
        address += '/';
    return address;
}

fs::path sampleFolder(const std::string& systemDataPath) {
    return toFilesystemPath(joinPath(systemDataPath, "\\data\\def"));
}

bool isPlainWorkFileName(std::string_view name) {
    // The shortest name that passes has 8 characters, as "ab_c.dtz". The cheap checks run before
    // the full scan; "ST_../a.dtz" fails on "..", "ST_a/b.dtz" on the slash.
    if (name.size() < 8 || !isAsciiLetter(name[0]) || !isAsciiLetter(name[1]) || name[2] != '_')
        return false;
    if (!endsWithIgnoringCase(name, ".dtz") && !endsWithIgnoringCase(name, ".dtf"))
        return false;
    if (name.find("..") != std::string_view::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // The byte is read unsigned, so high bytes of CP932 characters are allowed and only
        // control codes, DEL and path separators reject a name.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

std::string thumbnailFileName(std::string_view workFileName) {
    // The last four characters, the dot and the extension, are dropped; a name shorter than four
    // leaves nothing, giving just "img0.bmp".
    std::string name(
        workFileName.substr(0, workFileName.size() >= 4 ? workFileName.size() - 4 : 0));
    for (std::size_t i = 0; i < std::min<std::size_t>(2, name.size()); ++i)
        name[i] = asciiUpper(name[i]);
    return name + "img0.bmp";
}

void readSampleList(SampleState& samples, const std::string& listText) {
    // Both lists are cleared so that a second check does not add to the first.
    samples.newWorks.clear();
    samples.rejectedNames.clear();
    ItemReader reader(utf8ToCp932(listText));
    // Layout: one skipped item, the list date, one more skipped item, then pairs of date and file
    // name until the end.
    reader.skip();
    reader.read(samples.listDate);
    reader.skip();
    // The cap keeps the size within int16_t for newWorkCount below.
    constexpr std::size_t capacity = std::numeric_limits<int16_t>::max();
    while (samples.newWorks.size() < capacity) {
        std::string date;
        std::string fileName;
        if (reader.read(date) == ReadStatus::endOfFile)
            break;
        date = trimmed(date);
        // An empty date, or a date without a file name after it, ends the list.
        if (date.empty() || reader.read(fileName) == ReadStatus::endOfFile)
            break;
        fileName = trimmed(fileName);
        // Dates compare as text: with a last update of "2011/04/01", a work dated "2011/03/31" is
        // skipped while one dated that very day is kept.
        if (date < samples.lastUpdateDate)
            continue;
        if (!isPlainWorkFileName(fileName)) {
            samples.rejectedNames.push_back(fileName);
            continue;
        }
        samples.newWorks.push_back({date, fileName});
    }
    samples.newWorkCount = static_cast<int16_t>(samples.newWorks.size());
    // An unchanged list date means the last download already took this list, so nothing is offered
    // even if works of that day were kept.
    samples.newWorkOffer = samples.lastUpdateDate == samples.listDate ? 0 : samples.newWorkCount;
}

SampleOffer checkNewSamples(const SampleContext& context, WebComponents& web) {
    const LanguageTable& language = context.shell.language;
    SampleOffer offer;
    // The label stays empty and the button disabled unless the steps below change them.
    offer.buttonCaption = text(language, texts::addNewWorks);
    // Without a server there is nothing to ask and nothing to offer.
    if (context.samples.serverAddress.empty()) {
        offer.shown = false;
        return offer;
    }
    const std::string list = fetchText(context, web, context.samples.serverAddress + "index.txt");
    // A failed fetch leaves the bar shown, with its disabled button and this label.
    if (list.empty()) {
        offer.label = text(language, texts::listUnavailable);
        return offer;
    }
    std::error_code ignored;
    fs::create_directories(sampleFolder(context.shell.settings.systemDataPath), ignored);
    // The list is kept with a line end appended; the folder is made first since it may not exist
    // yet.
    writeTextFile(sampleFolder(context.shell.settings.systemDataPath) / "index.txt", list + "\r\n");
    // The last update date must be read before the list, whose filter compares against it.
    readLastUpdateDate(context);
    readSampleList(context.samples, list);

    if (context.samples.newWorkOffer == 0) {
        // No offer: the caption says so and the button stays disabled.
        offer.buttonCaption = text(language, texts::noNewWorks);
        return offer;
    }
    offer.label = text(language, texts::newWorksFoundBefore) +
                  formatNumber(context.samples.newWorkOffer, "###") +
                  text(language, texts::newWorksFoundAfter);
    offer.buttonEnabled = true;
    return offer;
}

void downloadNewSamples(const SampleContext& context, WebComponents& web,
                        const DownloadProgress& progress) {
    SampleState& samples = context.samples;
    std::error_code ignored;
    fs::create_directories(sampleFolder(context.shell.settings.systemDataPath), ignored);
    // The bound guards against an offer larger than the list; i counts from 1, the index
    // downloadThumbnail expects.
    const int offered =
        std::min<int>(samples.newWorkOffer, static_cast<int>(samples.newWorks.size()));
    for (int i = 1; i <= offered; ++i) {
        // A copy: the messages below run window events while the loop goes on.
        const std::string fileName = samples.newWorks[static_cast<std::size_t>(i - 1)].fileName;
        // The list is checked when read; a name from anywhere else is too.
        if (isPlainWorkFileName(fileName))
            downloadWork(context, web, fileName, i);
        // Progress is reported for each offered work, downloaded or not, so the bar reaches its
        // end.
        if (progress)
            progress(i);
    }
    // The date is stored only after the loop, so a download that stops early is offered again at
    // the next check.
    samples.lastUpdateDate = samples.listDate;
    writeUpdateFile(context, samples.lastUpdateDate);
    context.dialogs.showMessage(text(context.shell.language, texts::worksAdded), {},
                                MessageIcon::information);
}

bool downloadThumbnail(const SampleContext& context, WebComponents& web, const std::string& url,
                       int index) {
    // Each failure returns false; only a missing component and a bad answer tell the user, while
    // an unsent request or a bad index stay silent.
    const LanguageTable& language = context.shell.language;
    auto request = createRequestComponent(web);
    if (!request) {
        context.dialogs.showMessage(text(language, texts::noRequestComponent), {},
                                    MessageIcon::critical);
        return false;
    }
    const WebResponse response = request->get(url + "img0.bmp");
    if (!response.sent)
        return false;
    if (response.status != 200 || response.body.size() > thumbnailByteLimit) {
        context.dialogs.showMessage(text(language, texts::pictureFailed), {},
                                    MessageIcon::critical);
        return false;
    }
    // The local name comes from the list entry, not from the URL, and is checked again before it
    // becomes a path.
    const auto& works = context.samples.newWorks;
    if (index < 1 || index > static_cast<int>(works.size()))
        return false;
    const std::string& fileName = works[static_cast<std::size_t>(index - 1)].fileName;
    if (!isPlainWorkFileName(fileName))
        return false;
    const fs::path folder = sampleFolder(context.shell.settings.systemDataPath) / "img";
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path file = folder / thumbnailFileName(fileName);
    // replaceFileAtomically gives a false value on success, so this is true only when the file was
    // written.
    return !replaceFileAtomically(file, response.body);
}

} // namespace hozokko

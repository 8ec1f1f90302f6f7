// The sample works on the sample server: the check at start-up for works
// added since the last download, and the download of those works with their
// rule files and thumbnails into the sample folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "browser/sample_state.h"
#include "platform/system.h"
#include "platform/web.h"

namespace hozokko {

struct SampleContext;

// The date the first check assumes when update.txt is missing.
inline constexpr const char* firstUpdateDate = "2010/04/01";
// The largest thumbnail accepted, in bytes.
inline constexpr std::size_t thumbnailByteLimit = 1'900'001;

// The sample folder on the server: HOZOKKO_SAMPLE_SERVER when set, else our
// default; always ending in "/".
std::string sampleServerAddress(const EnvironmentLookup& variable = processEnvironmentVariable);

// systemDataPath/data/def: the works the browser shows first, the lists and
// the downloads.
std::filesystem::path sampleFolder(const std::string& systemDataPath);

// True only for the plain file name of a work: two ASCII letters, "_", a
// name, ".dtz" or ".dtf"; no folder parts, no "..", no control characters.
// A name from the server list is used as a local path only when it is one.
bool isPlainWorkFileName(std::string_view name);

// The thumbnail kept for a work: its first two characters in upper case,
// the extension replaced by "img0.bmp" ("st_box.dtz" -> "ST_boximg0.bmp").
std::string thumbnailFileName(std::string_view workFileName);

// Reads a list text into `samples`: `listDate` and, as `newWorks`, every
// work dated no earlier than `lastUpdateDate`; the counts follow. Names that
// are not plain work file names go to `rejectedNames` instead.
void readSampleList(SampleState& samples, const std::string& listText);

// What the main window shows beside its download button.
struct SampleOffer {
    std::string label;
    std::string buttonCaption;
    bool buttonEnabled = false;
    // False when no sample server is configured: button and label stay hidden.
    bool shown = true;
};

// Fetches the list, stores it as index.txt, reads update.txt (made when
// missing) and decides what to offer.
SampleOffer checkNewSamples(const SampleContext& context, WebComponents& web);

// Called after each work with the number done, so the window can show
// progress and let pending events run.
using DownloadProgress = std::function<void(int done)>;

// Downloads the offered works, their rule files and thumbnails; a work or
// rule file is written only when its body has the file's marker. Then
// update.txt takes the list date and the user is told.
void downloadNewSamples(const SampleContext& context, WebComponents& web,
                        const DownloadProgress& progress = {});

// GET of url + "img0.bmp", written as received to the thumbnail of entry
// `index` (from 1) of `newWorks`. False when nothing was written.
bool downloadThumbnail(const SampleContext& context, WebComponents& web, const std::string& url,
                       int index);

} // namespace hozokko

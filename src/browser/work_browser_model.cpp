// The thumbnail browser's model.
#include "browser/work_browser_model.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "base/paths.h"
#include "browser/browser_texts.h"
#include "browser/sample_names.h"
#include "browser/sample_state.h"
#include "rules/resize_rule_file.h"
#include "shell/shell_state.h"
#include "work/part_record.h"

namespace hozokko {

namespace fs = std::filesystem;

namespace {

char asciiLower(char c) {
    // Only A–Z change; every other byte, those of multibyte UTF-8 text included, passes through
    // unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLowerCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), asciiLower);
    return result;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The size check comes first, so a text shorter than the prefix never matches and substr
    // always takes the full prefix length.
    return text.size() >= prefix.size() &&
           asciiLowerCase(text.substr(0, prefix.size())) == asciiLowerCase(prefix);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           asciiLowerCase(text.substr(text.size() - suffix.size())) == asciiLowerCase(suffix);
}

// Thumbnails of one folder, found without regard to ASCII case: downloads
// name them with an upper-case tag whatever the case of the work's name.
class ThumbnailFinder {
public:
    explicit ThumbnailFinder(fs::path folder) : folder_(std::move(folder)) {}

    // The last four characters are taken as the extension: "ST_box.dtz" looks for
    // "ST_boximg0.bmp"; names of four characters or fewer get no thumbnail.
    fs::path find(std::string_view workFileName) {
        if (workFileName.size() <= 4)
            return {};
        const std::string name =
            std::string(workFileName.substr(0, workFileName.size() - 4)) + "img0.bmp";
        std::error_code error;
        const fs::path exact = folder_ / name;
        // The exact name costs one file check; the folder is read only when that fails.
        if (fs::is_regular_file(exact, error))
            return exact;
        // The folder is read at most once per finder, and each rebuild makes a new finder, so a
        // rebuild sees files added since.
        if (!scanned_)
            scan();
        const auto found = byLowerName_.find(asciiLowerCase(name));
        return found != byLowerName_.end() ? found->second : fs::path();
    }

private:
    void scan() {
        scanned_ = true;
        std::error_code error;
        // A folder that cannot be opened or read leaves the map with what was read so far. Names
        // differing only in case share a key, and emplace keeps the first one listed.
        for (fs::directory_iterator entry(folder_, error), end; !error && entry != end;
             entry.increment(error))
            byLowerName_.emplace(asciiLowerCase(entry->path().filename().string()), entry->path());
    }

    fs::path folder_;
    bool scanned_ = false;
    std::map<std::string, fs::path> byLowerName_;
};

} // namespace

// Case is ignored, so "st_box.DTF" matches tag "ST", while "STX_box.dtz" fails at the "_" check.
bool matchesCategory(std::string_view fileName, std::string_view tag) {
    // The shortest match is tag + "_" + ".dtz".
    return fileName.size() >= tag.size() + 5 && startsWithIgnoringCase(fileName, tag) &&
           fileName[tag.size()] == '_' &&
           (endsWithIgnoringCase(fileName, ".dtf") || endsWithIgnoringCase(fileName, ".dtz"));
}

namespace {

void sortWorks(std::vector<std::string>& works) {
    // Names equal without case fall back to byte order, so "A.dtz" sorts before "a.dtz" whatever
    // order the folder listing gives.
    std::sort(works.begin(), works.end(), [](const std::string& a, const std::string& b) {
        const std::string lowerA = asciiLowerCase(a);
        const std::string lowerB = asciiLowerCase(b);
        return lowerA != lowerB ? lowerA < lowerB : a < b;
    });
}

// The sorted names of the regular files in `folder` that `wanted` accepts.
template <typename Wanted>
std::vector<std::string> listWorks(const fs::path& folder, const Wanted& wanted) {
    std::vector<std::string> works;
    if (folder.empty())
        return works;
    std::error_code error;
    // An error opening or advancing the iterator ends the listing with the names found so far;
    // nothing is reported.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        // Entries whose type cannot be read count as not regular and are skipped.
        if (!entry->is_regular_file(typeError))
            continue;
        std::string name = entry->path().filename().string();
        if (wanted(name))
            works.push_back(std::move(name));
    }
    sortWorks(works);
    return works;
}

} // namespace

std::vector<std::string> listAllWorks(const fs::path& folder) {
    return listWorks(folder, [](const std::string& name) {
        // A bare ".dtz" has no name to show or to open.
        return name.size() > 4 &&
               (endsWithIgnoringCase(name, ".dtz") || endsWithIgnoringCase(name, ".dtf"));
    });
}

std::vector<std::string> listCategoryWorks(const fs::path& folder, std::string_view tag) {
    return listWorks(folder, [tag](const std::string& name) { return matchesCategory(name, tag); });
}

bool isNewWork(const SampleState& samples, std::string_view fileName) {
    // Only the first newWorkCount entries count; the count is clamped to 0..newWorks.size(), so a
    // negative count gives no new works and a count past the list uses the whole list.
    const auto count =
        std::min<std::size_t>(std::max<int>(samples.newWorkCount, 0), samples.newWorks.size());
    return std::any_of(samples.newWorks.begin(),
                       samples.newWorks.begin() + static_cast<std::ptrdiff_t>(count),
                       [&](const NewWork& work) {
                           return work.fileName == fileName && work.date >= samples.lastUpdateDate;
                       });
}

GridLayout layoutGrid(int workCount) {
    GridLayout grid;
    // The column of the last work: a column that is just full does not add
    // an empty column to scroll to.
    grid.lastColumn = workCount > 0 ? (workCount - 1) / WorkBrowserModel::rows : 0;
    grid.gridColumns = (grid.lastColumn < 4 ? 5 : grid.lastColumn) + 1;
    // 15 works end in column 4 and fit the five visible columns, so scrollMax is 0; 16 works put
    // one in column 5, giving scrollMax 1.
    grid.scrollMax = grid.lastColumn > 4 ? grid.lastColumn - 4 : 0;
    return grid;
}

WorkBrowserModel::WorkBrowserModel(ShellState& shell, const SampleState& samples, WorkTables& work)
    : shell_(shell), samples_(samples), work_(work) {
    // The list is built at once, so cells() and grid() are valid before any setter; folder_ is
    // still empty, so a category tab lists nothing until setFpath.
    rebuild();
}

void WorkBrowserModel::setFpath(std::string_view folder) {
    folder_ = normalizeSeparators(folder);
    rebuild();
}

void WorkBrowserModel::selectTab(int tab) {
    // Out-of-range tabs are clamped: -1 becomes 0 and 9 becomes myWorksTab.
    tab_ = std::clamp(tab, 0, browserTabCount - 1);
    rebuild();
}

void WorkBrowserModel::setShowFileNames(bool shown) {
    showFileNames_ = shown;
    rebuild();
}

void WorkBrowserModel::rebuild() {
    ++rebuildCount_;
    cells_.clear();
    // Hover, selection and border are indexes into the old list, so they go back to 0 (none).
    hoverIndex_ = 0;
    selectedIndex_ = 0;
    borderedIndex_ = 0;
    const fs::path folder = toFilesystemPath(listedFolder());
    const auto works =
        tab_ == myWorksTab
            ? listAllWorks(folder)
            : listCategoryWorks(folder, workCategories[static_cast<std::size_t>(tab_)].tag);
    ThumbnailFinder thumbnails(folder / "img");
    const std::string newMark = text(shell_.language, texts::newMark);
    cells_.reserve(works.size());
    for (const std::string& fileName : works) {
        BrowserCell cell;
        // Cells are numbered from 1 and fill each column top to bottom: index 4 is column 1, row
        // 0.
        cell.index = static_cast<int>(cells_.size()) + 1;
        cell.fileName = fileName;
        cell.column = (cell.index - 1) / rows;
        cell.row = (cell.index - 1) % rows;
        cell.thumbnail = thumbnails.find(fileName);
        // The user's own works are known by the names they were saved under;
        // several may come from one sample and share its display name.
        if (showFileNames_)
            cell.caption = fileName;
        else if (tab_ == myWorksTab)
            cell.caption = fileName.substr(0, fileName.size() - 4);
        else
            cell.caption = sampleDisplayName(
                shell_.language, fileName, readWorkName(shell_.settings.systemDataPath, fileName));
        cell.isNew = isNewWork(samples_, fileName);
        if (cell.isNew)
            cell.caption = newMark + cell.caption;
        cells_.push_back(std::move(cell));
    }
    grid_ = layoutGrid(fileCount());
    // scrollValue_ survives the rebuild but is clamped to the new range, so a shorter list pulls
    // the view back.
    scrollValue_ = std::clamp(scrollValue_, 0, grid_.scrollMax);
}

std::string WorkBrowserModel::listedFolder() const {
    // The My works tab lists userDataPath and ignores folder_, which stays as set for the category
    // tabs.
    return tab_ == myWorksTab ? normalizeSeparators(shell_.settings.userDataPath) : folder_;
}

void WorkBrowserModel::setScrollValue(int value) {
    scrollValue_ = std::clamp(value, 0, grid_.scrollMax);
    // Hover is cleared because the cell under the mouse changes when the columns move.
    hoverIndex_ = 0;
}

int WorkBrowserModel::cellIndexAt(int x, int y) const {
    if (x < 0 || y < 0)
        return 0;
    // The window starts scrollValue_ columns in and columns fill first: x=180, y=10 is column 1,
    // row 0, index 4 at scroll 0, and index 10 at scroll 2.
    const int column = scrollValue_ + x / cellPixels;
    const int row = y / cellPixels;
    // Points below the third row, like points past the last work, give 0.
    if (row >= rows)
        return 0;
    const int index = column * rows + row + 1;
    return index <= fileCount() ? index : 0;
}

bool WorkBrowserModel::setHover(int index) {
    // An index outside 0..fileCount() counts as leaving every cell.
    if (index < 0 || index > fileCount())
        index = 0;
    if (index == hoverIndex_)
        return false;
    hoverIndex_ = index;
    // Entering a thumbnail gives it the border and takes it from all others,
    // the selected one included.
    if (index != 0)
        borderedIndex_ = index;
    return true;
}

bool WorkBrowserModel::select(int index) {
    // Index 0 and indexes past the list leave selection and border unchanged.
    if (index < 1 || index > fileCount())
        return false;
    selectedIndex_ = index;
    borderedIndex_ = index;
    return true;
}

void WorkBrowserModel::storeSelection(int index) {
    // Needs a valid 1-based index; both callers reach this only after select accepted it.
    const std::string& fileName = cells_[static_cast<std::size_t>(index - 1)].fileName;
    work_.workFileName = fileName;
    work_.workTitle = fileName;
    // The folder stored is the one the current tab lists, so a choice on My works records
    // userDataPath, not folder_.
    shell_.settings.currentWorkFolder = listedFolder();
}

bool WorkBrowserModel::clickThumbnail(int index) {
    if (!select(index))
        return false;
    storeSelection(index);
    return true;
}

void WorkBrowserModel::clickCaption(int index) {
    select(index);
}

bool WorkBrowserModel::doubleClickCaption(int index) {
    if (!select(index))
        return false;
    storeSelection(index);
    return true;
}

} // namespace hozokko

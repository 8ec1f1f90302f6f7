// What the thumbnail browser shows and decides: the works of one folder in
// five category tabs, their captions and new marks, the grid that fills
// columns of three, its scroll range, the hovered and the selected work.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/texts.h"

#include "browser/sample_state.h"

namespace hozokko {

struct SampleState;
struct ShellState;
struct WorkTables;

struct WorkCategory {
    LanguageText caption; // the tab's caption
    std::string_view tag; // file-name prefix before "_"
};

inline constexpr std::array<WorkCategory, 5> workCategories{{
    {{"収納(棚・箱)", 97}, "ST"},
    {{"机・テーブル", 98}, "TB"},
    {{"椅子", 100}, "CH"},
    {{"ガーデニング", 101}, "GD"},
    {{"その他", 102}, "ZZ"},
}};

// The tab after the categories: the works the user saved (`userDataPath`),
// whatever their names.
inline constexpr int myWorksTab = static_cast<int>(workCategories.size());
inline constexpr int browserTabCount = myWorksTab + 1;

// tag + "_*.dtf" or tag + "_*.dtz", without regard to ASCII case, as the
// file lists of the works' first home matched them.
bool matchesCategory(std::string_view fileName, std::string_view tag);

// The works of the category in `folder`, sorted by name without regard to
// ASCII case. A missing or unreadable folder lists nothing.
std::vector<std::string> listCategoryWorks(const std::filesystem::path& folder,
                                           std::string_view tag);

// Every work file (.dtz, .dtf) in `folder`, sorted as the categories are.
std::vector<std::string> listAllWorks(const std::filesystem::path& folder);

// True when the new-works list holds the file with a date no earlier than
// the date the list was taken against.
bool isNewWork(const SampleState& samples, std::string_view fileName);

// Columns of the grid for `workCount` works filled three to a column.
struct GridLayout {
    int lastColumn = 0;  // the column of the last work
    int gridColumns = 6; // width of the grid in cells
    int scrollMax = 0;   // scroll range 0..scrollMax, one column per step
};
GridLayout layoutGrid(int workCount);

struct BrowserCell {
    int index = 0; // from 1, in list order
    std::string fileName;
    std::string caption;
    bool isNew = false; // caption in red
    int column = 0;
    int row = 0;
    // The thumbnail file; empty when there is none (the placeholder shows).
    std::filesystem::path thumbnail;
};

class WorkBrowserModel {
public:
    static constexpr int rows = 3;
    static constexpr int visibleColumns = 5;
    // Sizes of the cells in pixels (2595 and 50 twips at 15 twips a pixel).
    static constexpr int cellPixels = 173;
    static constexpr int captionOffsetPixels = 3;

    // Opening a cell names the work in `work` and its folder in `shell`.
    WorkBrowserModel(ShellState& shell, const SampleState& samples, WorkTables& work);

    // `fpath`: the folder to list; a full rebuild.
    void setFpath(std::string_view folder);
    const std::string& folder() const { return folder_; }
    // The folder the current tab lists: `fpath`, or the user's works on
    // the My works tab.
    std::string listedFolder() const;

    // A tab click (0..browserTabCount - 1) or a toggle of the file-name
    // captions: one rebuild each, also when nothing changed.
    void selectTab(int tab);
    int currentTab() const { return tab_; }
    void setShowFileNames(bool shown);
    bool showFileNames() const { return showFileNames_; }

    const std::vector<BrowserCell>& cells() const { return cells_; }
    int fileCount() const { return static_cast<int>(cells_.size()); }
    const GridLayout& grid() const { return grid_; }
    int rebuildCount() const { return rebuildCount_; }

    int scrollValue() const { return scrollValue_; }
    // Clamped to the range; hides the hover frame.
    void setScrollValue(int value);

    // The work at a point of the visible window (pixels), 0 when none.
    int cellIndexAt(int x, int y) const;

    int hoverIndex() const { return hoverIndex_; }
    // False when the hovered work stays the same.
    bool setHover(int index);

    int selectedIndex() const { return selectedIndex_; }
    // The one thumbnail with a border: the last one hovered or chosen.
    int borderedIndex() const { return borderedIndex_; }
    // A click on a picture selects the work and stores it as the chosen work;
    // true when the host is to be told. Indices past the list do nothing.
    bool clickThumbnail(int index);
    // A click on a caption selects without storing.
    void clickCaption(int index);
    // A double click on a caption selects and stores; the host opens the
    // stored work when the browser's tab is left. False past the list.
    bool doubleClickCaption(int index);

private:
    void rebuild();
    bool select(int index);
    void storeSelection(int index);

    ShellState& shell_;
    const SampleState& samples_;
    WorkTables& work_;
    std::string folder_;
    int tab_ = 0;
    bool showFileNames_ = false;
    std::vector<BrowserCell> cells_;
    GridLayout grid_;
    int rebuildCount_ = 0;
    int scrollValue_ = 0;
    int hoverIndex_ = 0;
    int selectedIndex_ = 0;
    int borderedIndex_ = 0;
};

} // namespace hozokko

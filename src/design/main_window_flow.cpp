// What the main window decides on its own, kept apart from its widgets.
#include "design/main_window_flow.h"

#include <algorithm>
#include <filesystem>

#include "base/rounding.h"
#include "design/design_state.h"
#include "shell/language_table.h"
#include "shell/texts.h"
#include "work/part_record.h"

namespace hozokko {

// Only leaving the choose-work tab needs a decision. With nothing selected the user stays on that
// tab. A selection whose key equals `chosenWork` is the open work, so the window simply moves; any
// other selection must be opened first.
TabLeaving leaveTab(const MainWindowFlow& flow, int previousTab) {
    if (previousTab != tabChooseWork)
        return TabLeaving::go;
    if (flow.selectedWork.empty())
        return TabLeaving::refuse;
    return workKey(flow) == flow.chosenWork ? TabLeaving::go : TabLeaving::openWork;
}

// Joins the folder and the file name with the platform's separator. Folder "w" and file "a" give
// "w/a" on POSIX, and `chosenWork` holds keys built the same way.
std::string workKey(const MainWindowFlow& flow) {
    return (std::filesystem::path(flow.selectedFolder) / flow.selectedWork).string();
}

OpenWorkIdentity openWorkIdentity(const WorkTables& work, const std::string& currentWorkFolder) {
    return {currentWorkFolder, work.workFileName, work.workTitle};
}

void restoreOpenWork(const OpenWorkIdentity& identity, WorkTables& work,
                     std::string& currentWorkFolder) {
    if (identity.fileName.empty())
        return;
    currentWorkFolder = identity.folder;
    work.workFileName = identity.fileName;
    work.workTitle = identity.title;
}

// `chosenWork` is derived through `workKey` and not copied from elsewhere. Because of that, a
// later `leaveTab` compares equal for this work and returns `go`.
void markOpenWorkChosen(MainWindowFlow& flow, const OpenWorkIdentity& identity) {
    flow.selectedFolder = identity.folder;
    flow.selectedWork = identity.fileName;
    flow.chosenWork = workKey(flow);
}

// The larger Max of width and height is in tenths of a millimetre. Dividing by 10 and by 2000
// scales it against a 2000 mm work, and `cInt` rounds the result. A Max of 20000 gives 60 and
// 40000 gives 120. The default Max of 32767 gives about 98.3 before rounding.
int32_t sizeSliderMax(const DesignState& design) {
    const int32_t larger = std::max(design.sizeControls[ruleW].max, design.sizeControls[ruleH].max);
    return cInt(sizeSliderMaxNormal * static_cast<double>(larger) / 10 / 2000);
}

// A step never pushes a value that is already outside the limits further out, and never pulls it
// back in. With max 60 and step 10, a value of 58 goes to 60 and 70 stays 70. A delta of zero
// leaves the value as it is.
int32_t wheelZoom(int32_t value, int32_t min, int32_t max, int32_t smallChange, int wheelDelta) {
    if (wheelDelta < 0)
        return std::min(value + smallChange, std::max(value, max));
    if (wheelDelta > 0)
        return std::max(value - smallChange, std::min(value, min));
    return value;
}

// Parts are numbered from 1 and capped at `capacity`, so a hit of 0 or beyond the table changes
// nothing. In `selected`, -1 means selected and 0 means not.
bool selectPickedPart(WorkTables& work, int32_t hitPart, bool addToSelection) {
    if (hitPart < 1 || hitPart > std::min(work.partCount, WorkTables::capacity))
        return false;
    auto& parts = work.parts;
    const auto hit = static_cast<std::size_t>(hitPart);
    if (addToSelection) {
        // Shift toggles the hit part; the current part stays current and
        // selected whatever is hit.
        if (hitPart == work.currentPart)
            return false;
        parts[hit].selected = parts[hit].selected != 0 ? int16_t{0} : int16_t{-1};
        return true;
    }
    // `changed` starts as true when the current part moves, then picks up any flag that differs.
    // Re-clicking the lone selected current part returns false.
    bool changed = work.currentPart != hitPart;
    for (int32_t i = 1; i <= work.partCount && i <= WorkTables::capacity; ++i) {
        const int16_t wanted = i == hitPart ? int16_t{-1} : int16_t{0};
        PartRecord& part = parts[static_cast<std::size_t>(i)];
        changed = changed || part.selected != wanted;
        part.selected = wanted;
    }
    work.currentPart = hitPart;
    return changed;
}

// Hits outside the table are skipped like untextured ones, so an empty or all-invalid list yields
// 0.
int32_t firstPickablePart(const WorkTables& work, const std::vector<int32_t>& hitsFrontToBack) {
    for (const int32_t part : hitsFrontToBack)
        if (part >= 1 && part <= std::min(work.partCount, WorkTables::capacity) &&
            work.parts[static_cast<std::size_t>(part)].textured)
            return part;
    return 0;
}

int32_t selectedPartCount(const WorkTables& work) {
    int32_t count = 0;
    for (int32_t i = 1; i <= work.partCount && i <= WorkTables::capacity; ++i)
        count += work.parts[static_cast<std::size_t>(i)].selected != 0 ? 1 : 0;
    return count;
}

// `stem` drops only the last extension: "a.b.c" gives "a.b".
std::string drawingName(const std::string& fileName) {
    return std::filesystem::path(fileName).stem().string();
}

// For folder "w" and file "chair.x" the result is w/img/chairimg0.bmp.
std::filesystem::path thumbnailPath(const std::string& workFolder, const std::string& fileName) {
    return std::filesystem::path(workFolder) / "img" / (drawingName(fileName) + "img0.bmp");
}

std::filesystem::path thumbnailTarget(const std::string& currentWorkFolder,
                                      const std::filesystem::path& sampleFolder,
                                      const std::string& userDataPath,
                                      const std::string& workFileName) {
    namespace fs = std::filesystem;
    // Both folders are normalised before the comparison. `weakly_canonical` resolves links and
    // tolerates a missing tail, and with an error code it does not throw. A trailing separator
    // leaves an empty file name, so the parent is taken and "s/" matches "s".
    const auto same = [](const fs::path& a, const fs::path& b) {
        const auto normal = [](const fs::path& folder) {
            std::error_code error;
            fs::path path = fs::weakly_canonical(folder, error).lexically_normal();
            return path.has_filename() ? path : path.parent_path();
        };
        return normal(a) == normal(b);
    };
    // An empty sample folder never counts as a match, so the work stays in its own folder.
    const bool inSamples = !sampleFolder.empty() && same(currentWorkFolder, sampleFolder);
    const std::string& folder = inSamples ? userDataPath : currentWorkFolder;
    if (folder.empty() || workFileName.empty())
        return {};
    return thumbnailPath(folder, workFileName);
}

bool revealsHiddenTools(bool leftButton, bool shift, bool control, bool alt) {
    return leftButton && shift && control && alt;
}

// Returns an empty string when no site is configured. Otherwise a trailing slash is added when
// missing, then "ja/" or "en/" by language, and "samples/" for the banner only; an English banner
// for site S becomes "S/en/samples/".
std::string makerPageAddress(const LanguageTable& language, const std::string& webSite,
                             MakerPage page) {
    if (webSite.empty())
        return {};
    const std::string site = webSite.ends_with('/') ? webSite : webSite + "/";
    const std::string section = language.isJapanese() ? "ja/" : "en/";
    return site + section + (page == MakerPage::banner ? "samples/" : "");
}

// With no program the result is empty, and the caller falls back to the desktop's handler.
BrowserLaunch browserLaunch(const std::string& browserCommand, const std::string& address) {
    // The address is one argument of its own: it never passes through a shell.
    if (browserCommand.empty())
        return {};
    return {browserCommand, {address}};
}

// Each `text` call gives the Japanese wording and, for other languages, either an English string
// or a number that `text` takes in its place. `timesThree` is the same in every language.
MainWindowTexts mainWindowTexts(const LanguageTable& l) {
    MainWindowTexts t;
    t.chooseWorkFirst = text(l, {"先に図面サンプルから作品を選択して下さい。",
                                 "Please choose a work from the samples first."});
    t.chooseWorkPrompt = text(l, {"▼作品を選んで下さい。", "▼ Choose a work."});
    t.resizePrompt = text(l, {"▼作品の大きさを変えて下さい。", "▼ Change the size of the work."});
    t.drawingsPrompt = text(l, {"▼印刷したい図面を選んで下さい。", "▼ Choose a drawing to print."});
    t.savePrompt = text(l, {"▼「ほぞっこ」で編集出来る図面データを作成します。",
                            "▼ Make drawing data that the full edition can edit."});
    t.tabChoose = text(l, {"作品選択", 245});
    t.tabResize = text(l, {"サイズ変更", 56});
    t.tabDrawings = text(l, {"図面印刷", "Drawings"});
    t.tabSave = text(l, {"図面データ保管", 247});
    t.sizeFrame = text(l, {"作品サイズ(mm)", "Size of the work (mm)"});
    t.optionsFrame = text(l, {"立体表示オプション", "Display options"});
    t.controlFrame = text(l, {"3Dコントロール", "3D control"});
    t.width = text(l, {"幅", 135});
    t.height = text(l, {"高さ", "Height"});
    t.depth = text(l, {"奥行", "Depth"});
    t.openedSize = text(l, {"元のサイズ", "Opened"});
    t.newSize = text(l, {"新しいサイズ", "New"});
    t.dimensionDrawing = text(l, {"寸法図", 55});
    t.cutLayout = text(l, {"木取り図", 180});
    t.notYetAvailable =
        text(l, {"この機能は次の版で使えるようになります。", "This comes in a later version."});
    t.saveV1 = text(l, {"ほぞっこV1用図面データを保管", "Save drawing data for hozokko V1"});
    t.saveV2 = text(l, {"ほぞっこV2用図面データを保管", "Save drawing data for hozokko V2"});
    t.drawingNameFrame = text(l, {"図面名", "Drawing name"});
    t.viewTop = text(l, {"上", "Top"});
    t.viewFront = text(l, {"前", "Front"});
    t.viewRight = text(l, {"右", "Right"});
    t.viewReset = text(l, {"ﾘｾｯﾄ", "Reset"});
    t.viewFit = text(l, {"全体表示", "Fit"});
    t.viewFitTip = text(l, {"作品全体が見える大きさで表示します。 (F)",
                            "Zoom so that the whole work is in view. (F)"});
    t.viewTopTip =
        text(l, {"3D表示を上面から見た位置にセットします。", "Show the work from the top."});
    t.viewRightTip =
        text(l, {"3D表示を右側面から見た位置にセットします。", "Show the work from the right."});
    t.turnLeft = text(l, {"左回転", "Turn left"});
    t.turnRight = text(l, {"右回転", "Turn right"});
    t.turnUp = text(l, {"上回転", "Turn up"});
    t.turnDown = text(l, {"下回転", "Turn down"});
    t.wireframe = text(l, {"ワイヤー", "Wire frame"});
    t.seeThrough = text(l, {"透かし", "See-through"});
    t.byType = text(l, {"色分け", "By type"});
    t.autoTurn = text(l, {"自動回転", "Turn"});
    t.timesThree = "x3";
    t.wireframeTip = text(l, {"ワイヤーフレームで表示します。", 42});
    t.seeThroughTip = text(l, {"透かした状態で見ることが出来ます。", 57});
    t.byTypeTip = text(l, {"材料の違いを色分けして表示します。", 39});
    t.autoTurnTip = text(l, {"自動的に回転します。", 239});
    t.fartherAway = text(l, {"<-遠くから見る", "<- Farther"});
    t.closerUp = text(l, {"近くで見る->", "Closer ->"});
    t.centre = text(l, {"中心表示", "Centre"});
    t.centreTip = text(l, {"選択している材料を中心に表示します。", 43});
    t.ruleEditor = text(l, {"変化量設定", "Resize rules"});
    t.saveThumbnail = text(l, {"立体イメージ保管", "Save 3D image"});
    t.thumbnailFailed =
        text(l, {"立体イメージを保管出来ませんでした。\n", "The 3D image could not be saved.\n"});
    t.makerLink = text(l, {"ほぞっこのホームページ", "hozokko web site"});
    return t;
}

// In Japanese the caption is the title followed directly by "Ver", the build's version and a
// space. Other languages ignore `appTitle` and use the texts numbered 0 and 1, two spaces, "Ver"
// and the version.
std::string mainWindowCaption(const LanguageTable& language, const std::string& appTitle) {
    const std::string version = HOZOKKO_VERSION;
    if (language.isJapanese())
        return appTitle + "Ver " + version + " ";
    return text(language, LanguageText{"", 0}) + text(language, LanguageText{"", 1}) + "  Ver " +
           version;
}

} // namespace hozokko

// What the main window decides on its own: leaving a tab, the texts of its
// steps, the size slider's range and wheel steps, and selecting picked parts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hozokko {

struct DesignState;
struct LanguageTable;
struct WorkTables;

enum MainWindowTab { tabChooseWork = 0, tabResize = 1, tabDrawings = 2, tabSave = 3 };

// Which work the browser offers and which one is open.
struct MainWindowFlow {
    std::string selectedFolder; // folder of the work chosen in the browser
    std::string selectedWork;   // its file name; empty before the first choice
    std::string chosenWork;     // folder and file name of the open work
};

// The open work's folder, file name and title. A click in the browser
// stores its choice over them at once; they are put back before the user is
// asked about the open work's changes, which belong to the open work.
struct OpenWorkIdentity {
    std::string folder;
    std::string fileName;
    std::string title;
};
OpenWorkIdentity openWorkIdentity(const WorkTables& work, const std::string& currentWorkFolder);
// Nothing to put back before the first work is open.
void restoreOpenWork(const OpenWorkIdentity& identity, WorkTables& work,
                     std::string& currentWorkFolder);
// The open work (just opened or saved under a new name) is the chosen one:
// choosing it in the browser again does not reopen it.
void markOpenWorkChosen(MainWindowFlow& flow, const OpenWorkIdentity& identity);

enum class TabLeaving {
    go,       // move to the new tab
    refuse,   // no work chosen yet: tell the user and stay on tab 0
    openWork, // a newly chosen work: open it, then move
};

TabLeaving leaveTab(const MainWindowFlow& flow, int previousTab);

// The key that tells one chosen work from another.
std::string workKey(const MainWindowFlow& flow);

// The size slider: Min 3; Max from the larger of the width and height
// controls' Max (tenths of a millimetre), 60 for works up to 2000 mm.
constexpr int32_t sizeSliderMin = 3;
int32_t sizeSliderMax(const DesignState& design);
// With "x3" set the slider reaches three times as far.
constexpr int32_t sizeSliderMaxTimesThree = 180;
constexpr int32_t sizeSliderMaxNormal = 60;

// The slider after a wheel turn: towards the user (negative delta) one
// step up to `max`, away one step down to `min`.
int32_t wheelZoom(int32_t value, int32_t min, int32_t max, int32_t smallChange, int wheelDelta);

// A click that hit `hitPart` (0: none). A plain click selects that part
// alone and makes it current; with `addToSelection` the hit part toggles and
// the others stay. Returns false when nothing changed.
bool selectPickedPart(WorkTables& work, int32_t hitPart, bool addToSelection);

// The part a click picks from the parts hit under the mouse, front to back:
// the first with a texture (parts without one cannot be picked); 0 for none.
int32_t firstPickablePart(const WorkTables& work, const std::vector<int32_t>& hitsFrontToBack);
int32_t selectedPartCount(const WorkTables& work);

// The drawing name: the work's file name without its extension.
std::string drawingName(const std::string& fileName);

// Where "立体イメージ保管" writes the open work's thumbnail for the browser:
// img/<name>img0.bmp beside the works.
std::filesystem::path thumbnailPath(const std::string& workFolder, const std::string& fileName);

// The thumbnail of the open work (`currentWorkFolder`, `workFileName`); a work
// opened from the sample folder gets it in the user's works folder instead,
// so the picture shipped with a sample is never overwritten. Empty when
// there is no folder to write to.
std::filesystem::path thumbnailTarget(const std::string& currentWorkFolder,
                                      const std::filesystem::path& sampleFolder,
                                      const std::string& userDataPath,
                                      const std::string& workFileName);

// The width of the saved thumbnail in pixels (7500 twips).
inline constexpr int thumbnailPixelWidth = 500;

// The hidden tools appear only for a left click with Shift, Ctrl and Alt.
bool revealsHiddenTools(bool leftButton, bool shift, bool control, bool alt);

// The maker's pages: the advertisement and the banner, by interface language.
enum class MakerPage { advertisement, banner };
std::string makerPageAddress(const LanguageTable& language, const std::string& webSite,
                             MakerPage page);

// How the system browser is started for an address: the configured browser
// program with the address as its only argument. An empty program means the
// desktop's own URL handler is to be used.
struct BrowserLaunch {
    std::string program;
    std::vector<std::string> arguments;
};
BrowserLaunch browserLaunch(const std::string& browserCommand, const std::string& address);

// Texts of the main window in the interface language.
struct MainWindowTexts {
    std::string chooseWorkFirst;
    std::string chooseWorkPrompt;
    std::string resizePrompt;
    std::string drawingsPrompt;
    std::string savePrompt;
    std::string tabChoose, tabResize, tabDrawings, tabSave;
    std::string sizeFrame, optionsFrame, controlFrame;
    std::string width, height, depth, openedSize, newSize;
    std::string dimensionDrawing, cutLayout, notYetAvailable;
    std::string saveV1, saveV2, drawingNameFrame;
    std::string viewTop, viewFront, viewRight, viewReset;
    std::string viewFit, viewFitTip;
    std::string viewTopTip, viewRightTip;
    std::string turnLeft, turnRight, turnUp, turnDown;
    std::string wireframe, seeThrough, byType, autoTurn, timesThree;
    std::string wireframeTip, seeThroughTip, byTypeTip, autoTurnTip;
    std::string fartherAway, closerUp;
    std::string centre, centreTip, ruleEditor, saveThumbnail, thumbnailFailed;
    std::string makerLink;
};

MainWindowTexts mainWindowTexts(const LanguageTable& language);

// The caption of the main window: the title and the program's version.
std::string mainWindowCaption(const LanguageTable& language, const std::string& appTitle);

} // namespace hozokko

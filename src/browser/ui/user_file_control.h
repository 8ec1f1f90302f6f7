// The work browser: the works of one folder as thumbnails in five category
// tabs. It lists and selects; the host opens the chosen work when the
// browser raises DobleClick.
#pragma once

#include <QWidget>

#include "browser/work_browser_model.h"

class QCheckBox;
class QLabel;
class QScrollBar;
class QTabBar;

namespace hozokko {

struct ApplicationState;
class ThumbnailGrid;

class UserFileControl : public QWidget {
    Q_OBJECT
public:
    explicit UserFileControl(ApplicationState& state, QWidget* parent = nullptr);

    // `fpath`: the folder to show; every list is read again.
    void setFpath(const QString& folder);
    // Reads the folder again, as after a download.
    void refresh();

    const WorkBrowserModel& model() const { return model_; }
    QTabBar* categoryTabs() const { return tabs_; }
    QCheckBox* fileNameCheck() const { return fileNames_; }
    ThumbnailGrid* grid() const { return grid_; }
    QScrollBar* scrollBar() const { return scrollBar_; }
    QLabel* emptyLabel() const { return emptyLabel_; }

signals:
    // The user clicked the picture of a work; the selection is stored.
    void DobleClick(const QString& fileName);
    // The work was stored as the chosen one without leaving the browser.
    void workStored(const QString& fileName);

private:
    void showModel();

    WorkBrowserModel model_;
    QTabBar* tabs_;
    QCheckBox* fileNames_;
    ThumbnailGrid* grid_;
    QScrollBar* scrollBar_;
    QLabel* emptyLabel_;
};

} // namespace hozokko

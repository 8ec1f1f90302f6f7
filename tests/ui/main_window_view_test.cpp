// The main window's resize step as a user meets it: a newly opened work is
// shown whole and "全体表示" brings a grown work back into view; sizes typed
// in full width are taken and clamped ones are told; a size the rules keep
// fixed has its whole row disabled; the axis indicator lets the work show
// through.
#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "application/application_state.h"
#include "browser/sample_fixture.h"
#include "browser/ui/work_chooser_page.h"
#include "design/scene_builder.h"
#include "design/ui/sub_view.h"
#include "design/ui/work_view.h"
#include "design/view_fit.h"
#include "platform/web.h"
#include "ui/gui_tests.h"
#include "work/work_geometry.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

const fs::path shippedSamples = fs::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples";

// The shipped bookshelf and desk as the samples, and the window over them.
struct SampleWindow {
    explicit SampleWindow(bool english = false) : fixture(english) {
        const fs::path works = fixture.samples();
        fs::create_directories(works);
        for (const char* name : {"ST_bookshelf.dtz", "TB_desk.dtz"}) {
            fs::copy_file(shippedSamples / name, works / name);
            fs::copy_file(shippedSamples / "def" / (std::string(name) + "._"),
                          works / (std::string(name) + "._"));
        }
        window.resize(1000, 720);
        window.show();
        window.chooser()->pointBrowserAtSamples();
        // A click on a thumbnail makes its folder the works' folder.
        fixture.state.shell.settings.currentWorkFolder = works.string();
    }

    void open(const char* fileName) { window.chooseWork(fileName); }

    template <typename Widget> Widget* child(const char* name) {
        return window.findChild<Widget*>(name);
    }

    // Types into a size box as an input method does, then Enter.
    void typeSize(const char* box, const QString& text) {
        auto* edit = child<QLineEdit>(box);
        edit->setFocus();
        edit->selectAll();
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(edit, &typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    int sizeValue(int direction) const {
        return fixture.state.design.sizeControls[static_cast<std::size_t>(direction)].value;
    }

    // Whether the corners of the work's box, as the scene places them now,
    // land inside the picture of the view.
    bool projectedBoxInsideView() {
        WorkScene& scene = window.scene();
        const QImage picture = window.view()->sceneImage();
        const float scale = static_cast<float>(scene.options.size3d) / displayScaleDivisor;
        for (const vexom::Vector& corner :
             sceneBoxCorners(cornerBox(fixture.state.work), scene.displayTransform())) {
            vexom::Vector inScene;
            vexom::Vector4 pixel;
            if (!scene.workFrame().FrameToScene(
                    {corner.x * scale, corner.y * scale, corner.z * scale}, inScene) ||
                !scene.engine().SceneToViewport(inScene, pixel) || pixel.w <= 0)
                return false;
            const float x = pixel.x / pixel.w, y = pixel.y / pixel.w;
            if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
                return false;
        }
        return true;
    }

    // No part drawn on the outermost pixels of the view.
    bool edgesClear() {
        const QImage picture = window.view()->sceneImage();
        const auto white = [&](int x, int y) {
            return (picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        };
        for (int x = 0; x < picture.width(); ++x)
            if (!white(x, 0) || !white(x, picture.height() - 1))
                return false;
        for (int y = 0; y < picture.height(); ++y)
            if (!white(0, y) || !white(picture.width() - 1, y))
                return false;
        return true;
    }

    testing::SampleFixture fixture;
    ScriptedWeb web;
    SubView window{fixture.state, web};
};

class MainWindowViewTest : public QObject {
    Q_OBJECT
private slots:
    void anOpenedWorkIsShownWholeAndFitBringsAGrownOneBack() {
        SampleWindow samples;
        samples.open("ST_bookshelf.dtz");
        QCOMPARE(samples.window.tabs()->currentIndex(), 1);
        QVERIFY(samples.projectedBoxInsideView());
        QVERIFY(samples.edgesClear());

        // Twice as tall and half again as wide: it runs out of the view.
        samples.typeSize("Size_Xd", "900");
        samples.typeSize("Size_Yd", "1800");
        QCOMPARE(samples.sizeValue(ruleH), 18000);
        QVERIFY(!samples.projectedBoxInsideView());

        auto* slider = samples.child<QScrollBar>("size3d");
        const int before = slider->value();
        auto* fit = samples.child<QPushButton>("CommandFit");
        QVERIFY(fit->isVisible());
        fit->click();
        QVERIFY(slider->value() < before);
        QVERIFY(samples.projectedBoxInsideView());
        QVERIFY(samples.edgesClear());

        // Brought close with the wheel's slider, F fits it again.
        slider->setValue(slider->maximum());
        QVERIFY(!samples.projectedBoxInsideView());
        samples.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&samples.window));
        samples.window.view()->setFocus();
        QTest::keyClick(&samples.window, Qt::Key_F);
        QVERIFY(samples.projectedBoxInsideView());
        QVERIFY(samples.edgesClear());
    }

    void theDeskOpensWholeAtAnotherWindowSize() {
        SampleWindow samples(true);
        samples.window.resize(820, 600);
        samples.open("TB_desk.dtz");
        QVERIFY(samples.projectedBoxInsideView());
        QVERIFY(samples.edgesClear());
        // An F typed in a size box is text, not the fit.
        auto* slider = samples.child<QScrollBar>("size3d");
        slider->setValue(slider->maximum());
        auto* box = samples.child<QLineEdit>("Size_Xd");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F);
        QCOMPARE(slider->value(), slider->maximum());
    }

    void fullWidthDigitsAreTakenAndAClampedSizeIsTold() {
        SampleWindow samples;
        samples.open("ST_bookshelf.dtz");
        samples.typeSize("Size_Xd", "８００");
        QCOMPARE(samples.sizeValue(ruleW), 8000);
        QCOMPARE(samples.child<QLineEdit>("Size_Xd")->text(), QString("800"));
        QVERIFY(samples.window.statusBar()->currentMessage().isEmpty());

        samples.typeSize("Size_Xd", "１２．５");
        QCOMPARE(samples.sizeValue(ruleW), 4500);
        QCOMPARE(samples.window.statusBar()->currentMessage(),
                 QString("12.5 mm は範囲外のため 450 mm にしました（450 ～ 900 mm）。"));
        QCOMPARE(samples.child<QLineEdit>("Size_Xd")->toolTip(),
                 QString("450 ～ 900 mm の範囲で変えられます。"));

        // Text that is no size changes nothing and says what is wanted.
        samples.typeSize("Size_Xd", "はば");
        QCOMPARE(samples.sizeValue(ruleW), 4500);
        QCOMPARE(samples.child<QLineEdit>("Size_Xd")->text(), QString("450"));
        QCOMPARE(samples.window.statusBar()->currentMessage(),
                 QString("寸法は 450 ～ 900 mm の数値で入力して下さい。"));
    }

    void aFixedSizeHasItsBoxButtonsAndBarDisabled() {
        SampleWindow samples;
        samples.open("ST_bookshelf.dtz");
        // The bookshelf's rules keep its depth at 305.5 mm.
        for (const char* name : {"Size_Zd", "Command4_2", "Command4_5", "UpDown_Z"}) {
            auto* widget = samples.child<QWidget>(name);
            QVERIFY2(!widget->isEnabled(), name);
            QCOMPARE(widget->toolTip(), QString("この寸法は作品のルールで固定されています。"));
        }
        for (const char* name : {"Size_Xd", "Command4_0", "Command4_3", "UpDown_X"})
            QVERIFY2(samples.child<QWidget>(name)->isEnabled(), name);
    }

    void theWorkShowsThroughAroundTheAxisIndicator() {
        SampleWindow samples;
        samples.open("ST_bookshelf.dtz");
        // Brought close so that the work reaches into the indicator's corner.
        auto* slider = samples.child<QScrollBar>("size3d");
        slider->setValue(slider->maximum());
        WorkView* view = samples.window.view();
        const QImage work = view->sceneImage();
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const vexom::RgbaImage axes = samples.window.scene().axisIndicator().overlayImage();
        QVERIFY(!axes.empty());
        const int top = view->height() - axes.height;
        int backgroundPixels = 0, axisPixels = 0, workPixels = 0;
        for (int y = 0; y < axes.height; ++y)
            for (int x = 0; x < axes.width; ++x) {
                const QRgb onScreen = shown.pixel(x, top + y) & 0xFFFFFF;
                if (axes.pixel(x, y).a == 0) {
                    ++backgroundPixels;
                    QCOMPARE(onScreen, work.pixel(x, top + y) & 0xFFFFFF);
                    workPixels += onScreen != 0xFFFFFF;
                } else {
                    ++axisPixels;
                }
            }
        QVERIFY(backgroundPixels > 0);
        QVERIFY(axisPixels > 0);
        QVERIFY(workPixels > 0);
    }
};

const testing::RegisterGuiTest<MainWindowViewTest> registered;

} // namespace
} // namespace hozokko

#include "main_window_view_test.moc"

// The register of the Qt Test classes in the GUI test program, and helpers
// for windows that run their own event loop.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace hozokko::testing {

using MakeGuiTest = std::function<std::unique_ptr<QObject>()>;

inline std::vector<MakeGuiTest>& guiTests() {
    static std::vector<MakeGuiTest> tests;
    return tests;
}

template <typename Test> struct RegisterGuiTest {
    RegisterGuiTest() {
        guiTests().push_back([] { return std::make_unique<Test>(); });
    }
};

// Acts on the modal window that the next call opens, once its event loop
// runs: queued before the call, so the test waits for nothing.
inline void onNextModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] { act(QApplication::activeModalWidget()); });
}

} // namespace hozokko::testing

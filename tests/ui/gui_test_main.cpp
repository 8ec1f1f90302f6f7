// Runs every Qt Test class of the windows in one application object.
#include <QApplication>
#include <QTest>

#include "ui/gui_tests.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    int failures = 0;
    for (const auto& makeTest : hozokko::testing::guiTests()) {
        const auto test = makeTest();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

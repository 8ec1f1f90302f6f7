// Runs every Qt Test class of the windows in one application object; with
// HOZOKKO_GUI_TESTS set (class names separated by commas) only those.
#include <QApplication>
#include <QTest>

#include "ui/gui_tests.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList chosen =
        qEnvironmentVariable("HOZOKKO_GUI_TESTS").split(',', Qt::SkipEmptyParts);
    int failures = 0;
    for (const auto& makeTest : hozokko::testing::guiTests()) {
        const auto test = makeTest();
        const QString name = QString(test->metaObject()->className()).section("::", -1);
        if (!chosen.isEmpty() && !chosen.contains(name))
            continue;
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

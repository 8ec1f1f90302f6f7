// Main of the Qt surface tests: the GUI application object fonts need, on
// the offscreen platform, made as the command-line tool makes it.
#include <gtest/gtest.h>

#include "platform/qt/surface_export.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const hozokko::PaintingSession painting;
    return RUN_ALL_TESTS();
}

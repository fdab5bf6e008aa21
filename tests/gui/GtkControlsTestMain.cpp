/** @file GtkControlsTestMain.cpp
 ** The main() of the GTK controls' tests: the whole GTK backend on the display; without a
 ** display it says so and reports the tests skipped (77). **/
#include <gtest/gtest.h>

#include <cstdio>

#include "LxGtkPlatform.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!LxUseGtkPlatform(&argc, &argv)) {
        std::fprintf(stderr, "skipped: no X display to test the controls on\n");
        return 77;
    }
    return RUN_ALL_TESTS();
}

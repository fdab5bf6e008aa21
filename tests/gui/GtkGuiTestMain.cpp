/** @file GtkGuiTestMain.cpp
 ** The main() of the GTK drawing side's GUI tests: POSIX files, the GTK drawing factories, and
 ** GTK on the display; without a display it says so and reports the tests skipped (77). **/
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>

#include "LxGtkGraphics.h"
#include "LxPosixPlatform.h"

int main(int argc, char** argv) {
    LxUsePosixPlatform();
    LxPlatformFactories factories = LxInstalledPlatform();
    LxAddGtkGraphics(factories);
    LxInstallPlatform(factories);
    ::testing::InitGoogleTest(&argc, argv);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "skipped: no X display to test the clipboard on\n");
        return 77;
    }
    return RUN_ALL_TESTS();
}

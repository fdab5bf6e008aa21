/** @file main.cpp
 ** The editor's entry point: the display check, then the application's start-up and loop. **/
#include <cstdio>
#include <memory>

#include "CFolianApplication.h"
#include "CLxCommandLine.h"
#include "CLxGlobalVars.h"
#include "CLxLocalStringManager.h"
#include "LxGtkPlatform.h"
#include "LxPosixPlatform.h"

int main(int argc, char** argv) {
    // Without a display there is nothing to show windows on: say so on one line and stop.
    if (!LxUseGtkPlatform(&argc, &argv)) {
        std::fprintf(stderr, "Folian could not open a display.\n");
        return 1;
    }
    int32_t code = 0;
    {
        auto application = std::make_unique<CFolianApplication>(nullptr);
        application->Initialise();
        code = application->Run(std::make_unique<CLxCommandLine>(argc, argv));
    }
    (void)code;
    return 0;
}

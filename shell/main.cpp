/** @file main.cpp
 ** The editor's entry point: the display check, then the application's start-up and loop. **/
#include <memory>

#include "CFolianApplication.h"
#include "CLxCommandLine.h"
#include "LxGtkPlatform.h"

int main(int argc, char** argv) {
    // Without a display there is nothing to show windows on: the platform says so on one line
    // and the program stops.
    if (!LxUseGtkPlatform(&argc, &argv)) return 1;
    auto application = std::make_unique<CFolianApplication>(nullptr);
    application->Initialise();
    application->Run(std::make_unique<CLxCommandLine>(argc, argv));
    application.reset();
    return 0;
}

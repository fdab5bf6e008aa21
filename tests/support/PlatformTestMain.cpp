/** @file PlatformTestMain.cpp
 ** The main() of every test program: chooses the platform backend, then runs the tests. Built
 ** twice, for the POSIX backend and (with FOLIAN_TEST_FAULTS) for the fault backend. **/
#include <gtest/gtest.h>

#ifdef FOLIAN_TEST_FAULTS
#include "LxFaultPlatform.h"
#else
#include "LxPosixPlatform.h"
#endif

int main(int argc, char** argv) {
#ifdef FOLIAN_TEST_FAULTS
    LxUseFaultPlatform();
#else
    LxUsePosixPlatform();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

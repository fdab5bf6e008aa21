/** @file LxFaultPlatform.h
 ** Choosing the fault-injecting backend (tests only), and reaching its plan. **/
#pragma once

#include "CLxFileFaults.h"

// Installs the fault backend: POSIX files and folders, with the faults of LxFileFaults() in
// front. With no faults set it behaves exactly as the POSIX backend.
void LxUseFaultPlatform();

// The process's fault plan. Stops the program with a message when another backend is
// installed, since faults set there would silently do nothing.
CLxFileFaults& LxFileFaults();

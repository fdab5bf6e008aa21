/** @file LxSystemServices.h
 ** The program's system services for framework code that may run before an application exists. **/
#pragma once

class ILxSystemImp;

// The application's system object (CLxGlobalVars), or, while there is none, one made on first
// use and kept for the rest of the program.
ILxSystemImp& LxSystemServices();

/** @file TranslatorsTest.cpp */

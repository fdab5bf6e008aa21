/** @file ObjectHandlersTest.cpp */

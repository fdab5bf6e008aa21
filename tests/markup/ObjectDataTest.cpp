/** @file ObjectDataTest.cpp */

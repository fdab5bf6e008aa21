/** @file ObjectTablesTest.cpp */

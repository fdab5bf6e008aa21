/** @file LxBuiltinRuleSets.cpp
 ** The built-in rule texts, one rule per line: each pattern and replacement as a raw string. **/
#include "LxBuiltinRuleSets.h"

// Leading and trailing spaces inside the raw strings are part of the rules.
// clang-format off

const char kLxHtmlRuleSet1[] =
    "\rs=" R"x(\\k\\k)x" "\rr=" R"x()x"
    "\rs=" R"x(\\a160)x" "\rr=" R"x( )x"
    "\r";

const char kLxHtmlRuleSet2[] =
    "\rs=" R"x(^(\\[ciruoB]) +)x" "\rr=" R"x(\1)x"
    "\rs=" R"x(^(\\[ciruoB]) *(\\q="[^"]+") +)x" "\rr=" R"x(\1\2)x"
    "\rs=" R"x(^(\\q="[^"]+") +)x" "\rr=" R"x(\1)x"
    "\rs=" R"x( \. \. \. \?)x" "\rr=" R"x(\\a160.\\a160.\\a160.\\a160\?)x"
    "\rs=" R"x( \. \. \. )x" "\rr=" R"x(\\a160.\\a160.\\a160. )x"
    "\rs=" R"x( \. \. \.)x" "\rr=" R"x(\\a160.\\a160.\\a160.)x"
    "\rs=" R"x(\. \. \. )x" "\rr=" R"x(.\\a160.\\a160.\\a160)x"
    "\rs=" R"x("[ ]*')x" "\rr=" R"x("\\a160')x"
    "\rs=" R"x('[ ]*")x" "\rr=" R"x('\\a160")x"
    "\rs=" R"x(\\a147[ ]*\\a145)x" "\rr=" R"x(\\a147\\a160\\a145)x"
    "\rs=" R"x(\\a146[ ]*\\a148)x" "\rr=" R"x(\\a146\\a160\\a148)x"
    "\rs=" R"x(\\a151([a-zA-Z]))x" "\rr=" R"x(\\a151 \1)x"
    "\rs=" R"x(\\a151 ")x" "\rr=" R"x(\\a151")x"
    "\rs=" R"x( \\a151)x" "\rr=" R"x(\\a151)x"
    "\r";

const char kLxHtmlRuleSet3[] =
    "\rs=" R"x( +(\\[ciruoB])$)x" "\rr=" R"x(\1)x"
    "\rs=" R"x(^ *\\c *\\c *$)x" "\rr=" R"x()x"
    "\rs=" R"x(\\B([\n ])\\B)x" "\rr=" R"x(\1)x"
    "\rs=" R"x(\\i([\n ])\\i)x" "\rr=" R"x(\1)x"
    "\rs=" R"x(\n *\\([ciruoB]) *\\([ciruoB]) *\\([ciruoB]) *\n)x" "\rr=" R"x(\n\\\1\\\2\\\3)x"
    "\rs=" R"x(\n *\\([ciruoB]) *\\([ciruoB]) *\n)x" "\rr=" R"x(\n\\\1\\\2)x"
    "\rs=" R"x(\n[ ]*\\([ciruoB])[ ]*\n)x" "\rr=" R"x(\n\\\1)x"
    "\r";

// The class in rules 2 and 3 holds a raw line feed, not the two characters \n.
const char kLxHtmlRuleSet4[] =
    "\rs=" R"x( +"\\v)x" "\rr=" R"x("\\v)x"
    "\rs=" R"x(([^)x" "\n" R"x(])\\c\n)x" "\rr=" R"x(\1\n\\c)x"
    "\rs=" R"x(([^)x" "\n" R"x(])\\[r]\n)x" "\rr=" R"x(\1\n\\r)x"
    "\r";
// clang-format on

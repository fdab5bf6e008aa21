/** @file LxBuiltinRuleSets.h
 ** The four built-in rule texts of the HTML clean-up pipeline. **/
#pragma once

// NUL-terminated rule texts for CLxGenericImporter, stored byte for byte.
extern const char kLxHtmlRuleSet1[];  // drops paired small capitals, turns \a160 into spaces
extern const char kLxHtmlRuleSet2[];  // spaces after leading tags, ellipses, nested quotes, dashes
extern const char kLxHtmlRuleSet3[];  // spaces before trailing tags, empty toggles, lone tags
extern const char kLxHtmlRuleSet4[];  // comments and centred or right-aligned tags at line ends

/** @file OmlLinks.h
 ** Mending the links of converted OML so that the compiler takes them: tags out of link text,
 ** names it can hold, no links to places the document lacks. **/
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "OmlTag.h"

// The longest anchor or link name the compiler takes.
inline constexpr size_t kOmlMaxLinkName = 80;

// Tags the compiler refuses inside the text of a link (\F, \I, \X, \d, \m, \w, \x, \Sd).
bool OmlRefusedInLink(OmlTag tag);

// Each link whose text holds a refused tag is closed before that tag and opened again after it
// when link text follows; a link holding no text at all (an image alone) is dropped, its
// content kept. Links without such tags are left as they are.
std::string OmlMoveTagsOutOfLinks(std::string_view oml);

// Anchor and link names over kOmlMaxLinkName characters are shortened, the same way at the
// anchor and at every link (names compare without regard to case, as the compiler's do), and
// stay distinct from every other name of the text.
std::string OmlFitLinkNames(std::string_view oml);

// Links to a name no anchor of the text defines become their plain text; `unlinked` counts them.
std::string OmlUnlinkUndefined(std::string_view oml, size_t& unlinked);

/** @file FolianBookInfo.cpp
 ** The book information's conversions to and from the header fields as device bytes. **/
#include "FolianBookInfo.h"

#include <string>

namespace {

// Device keeps what Narrow gives. FromDevice rebuilds a CLxString from those bytes, so ToOml and
// FromOml pass each field through the same pair.
std::string Device(const CLxString& text) { return std::string(text.Narrow()); }

CLxString FromDevice(const std::string& bytes) {
    return CLxString(bytes.data(), static_cast<uint32_t>(bytes.size()), 1);
}

}  // namespace

// All five fields must match exactly under Compare; any single difference makes the infos unequal.
bool FolianBookInfo::operator==(const FolianBookInfo& other) const {
    return title.Compare(other.title) == 0 && author.Compare(other.author) == 0 &&
           publisher.Compare(other.publisher) == 0 && eisbn.Compare(other.eisbn) == 0 &&
           rights.Compare(other.rights) == 0;
}

OmlBookInfo FolianBookInfo::ToOml() const {
    OmlBookInfo info;
    info.title = Device(title);
    info.author = Device(author);
    info.publisher = Device(publisher);
    info.eisbn = Device(eisbn);
    info.copyright = Device(rights);
    return info;
}

FolianBookInfo FolianBookInfo::FromOml(const OmlBookInfo& info) {
    FolianBookInfo result;
    result.title = FromDevice(info.title);
    result.author = FromDevice(info.author);
    result.publisher = FromDevice(info.publisher);
    result.eisbn = FromDevice(info.eisbn);
    result.rights = FromDevice(info.copyright);
    return result;
}

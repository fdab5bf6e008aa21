/** @file OmlLinks.cpp
 ** Mending the links of converted OML: tags out of link text, names that fit, dangling links. **/
#include "OmlLinks.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "LxAscii.h"
#include "OmlTokenizer.h"

namespace {

// What a token is to the links, read as the compiler reads them: \q opens a link, and the next
// \q closes it whatever follows; inside a comment nothing is a link.
enum class Role : uint8_t { Other, Open, Close, InComment };

struct Step {
    OmlToken token;
    Role role = Role::Other;
    // Open: the link's target without its "#"; empty when the tag is not well formed.
    std::string_view target;
};

class LinkWalker {
public:
    explicit LinkWalker(std::string_view text)
        : m_text(text), m_tokens(text, OmlDialect::Compiler) {}

    bool Done() const { return m_pos >= m_text.size(); }
    size_t Pos() const { return m_pos; }

    Step Next() {
        Step step;
        step.token = m_tokens.Read(m_pos);
        OmlToken& token = step.token;
        if (token.end <= m_pos) token.end = m_pos + 1;
        const bool isTag = token.kind == OmlTokenKind::Tag;
        if (isTag && token.tag == OmlTag::Comment) {
            m_comment = !m_comment;
        } else if (m_comment) {
            step.role = Role::InComment;
        } else if (isTag && token.tag == OmlTag::Link) {
            if (m_link) {
                // The closing tag is the two letters alone.
                token.end = token.start + 2;
                token.argument = OmlArgument();
                step.role = Role::Close;
            } else {
                step.role = Role::Open;
                if (token.argument.status == OmlArgumentStatus::Ok &&
                    m_text[token.argument.valueStart] == '#') {
                    step.target =
                        m_text.substr(token.argument.valueStart + 1,
                                      token.argument.valueEnd - token.argument.valueStart - 1);
                }
            }
            m_link = !m_link;
        }
        m_pos = token.end;
        return step;
    }

    std::string_view Bytes(const OmlToken& token) const {
        return m_text.substr(token.start, token.end - token.start);
    }

private:
    std::string_view m_text;
    OmlTokenizer m_tokens;
    size_t m_pos = 0;
    bool m_comment = false;
    bool m_link = false;
};

bool IsRefused(const OmlToken& token) {
    return token.kind == OmlTokenKind::Tag && OmlRefusedInLink(token.tag);
}

// Something a reader sees as text: letters, escapes of characters, unknown tags shown as they
// are. Spaces, line ends and style tags are not.
bool IsLinkText(std::string_view bytes, const OmlToken& token) {
    switch (token.kind) {
        case OmlTokenKind::Text:
            return bytes.find_first_not_of(" \t") != std::string_view::npos;
        case OmlTokenKind::LineEnd:
            return false;
        case OmlTokenKind::Tag:
            return token.tag == OmlTag::Backslash || token.tag == OmlTag::CharacterCode ||
                   token.tag == OmlTag::Unicode;
        case OmlTokenKind::Unknown:
        case OmlTokenKind::Partial:
            return true;
    }
    return true;
}

// The anchor name of a well-formed \Q tag, or empty.
std::string_view AnchorName(std::string_view text, const Step& step) {
    const OmlToken& token = step.token;
    if (step.role != Role::Other || token.kind != OmlTokenKind::Tag ||
        token.tag != OmlTag::Anchor || token.argument.status != OmlArgumentStatus::Ok) {
        return {};
    }
    return text.substr(token.argument.valueStart,
                       token.argument.valueEnd - token.argument.valueStart);
}

uint32_t Fnv1a(std::string_view bytes, uint32_t salt) {
    uint32_t hash = 2166136261u ^ salt;
    for (const char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// A name of at most kOmlMaxLinkName characters for the (lower-case) `name`: its beginning, "~"
// and eight hexadecimal digits of its hash, changed until no name in `taken` has it.
std::string ShortName(const std::string& name, std::set<std::string>& taken) {
    size_t keep = kOmlMaxLinkName - 9;
    // A character code is not cut in half.
    const size_t backslash = name.rfind('\\', keep - 1);
    if (backslash != std::string::npos && backslash + 5 > keep) keep = backslash;
    for (uint32_t salt = 0;; ++salt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "~%08x", static_cast<unsigned>(Fnv1a(name, salt)));
        std::string candidate = name.substr(0, keep) + suffix;
        if (taken.insert(candidate).second) return candidate;
    }
}

}  // namespace

bool OmlRefusedInLink(OmlTag tag) {
    switch (tag) {
        case OmlTag::Footnote:
        case OmlTag::IndexItem:
        case OmlTag::LevelChapter:
        case OmlTag::BookPlate:
        case OmlTag::Image:
        case OmlTag::Rule:
        case OmlTag::Chapter:
        case OmlTag::Sidebar:
            return true;
        default:
            return false;
    }
}

std::string OmlMoveTagsOutOfLinks(std::string_view oml) {
    std::string out;
    out.reserve(oml.size());
    LinkWalker walker(oml);
    while (!walker.Done()) {
        const Step step = walker.Next();
        if (step.role != Role::Open) {
            out += walker.Bytes(step.token);
            continue;
        }
        // Look through the link's text for a refused tag.
        LinkWalker ahead = walker;
        bool refused = false;
        bool closed = false;
        while (!ahead.Done()) {
            const Step inner = ahead.Next();
            if (inner.role == Role::Close) {
                closed = true;
                break;
            }
            if (IsRefused(inner.token)) refused = true;
        }
        if (!refused || !closed) {
            out += walker.Bytes(step.token);
            continue;
        }
        // The link is opened where its text starts, and closed again before each refused tag.
        const std::string_view opening = walker.Bytes(step.token);
        bool open = false;
        while (!walker.Done()) {
            const Step inner = walker.Next();
            const std::string_view bytes = walker.Bytes(inner.token);
            if (inner.role == Role::Close) {
                if (open) out += bytes;
                break;
            }
            if (IsRefused(inner.token)) {
                if (open) out += "\\q";
                open = false;
            } else if (!open && IsLinkText(bytes, inner.token)) {
                out += opening;
                open = true;
            }
            out += bytes;
        }
    }
    return out;
}

std::string OmlFitLinkNames(std::string_view oml) {
    std::set<std::string> taken;
    std::set<std::string> longNames;
    const auto note = [&](std::string_view name) {
        std::string lower = LxAsciiLowerCopy(name);
        if (lower.size() > kOmlMaxLinkName) longNames.insert(lower);
        taken.insert(std::move(lower));
    };
    for (LinkWalker walker(oml); !walker.Done();) {
        const Step step = walker.Next();
        if (step.role == Role::Open) note(step.target);
        const std::string_view anchor = AnchorName(oml, step);
        if (!anchor.empty()) note(anchor);
    }
    if (longNames.empty()) return std::string(oml);

    std::map<std::string, std::string> shorter;
    for (const std::string& name : longNames) shorter[name] = ShortName(name, taken);

    std::string out;
    out.reserve(oml.size());
    for (LinkWalker walker(oml); !walker.Done();) {
        const Step step = walker.Next();
        const std::string_view anchor = AnchorName(oml, step);
        const std::string_view name = step.role == Role::Open ? step.target : anchor;
        const auto found =
            name.size() > kOmlMaxLinkName ? shorter.find(LxAsciiLowerCopy(name)) : shorter.end();
        if (found == shorter.end()) {
            out += walker.Bytes(step.token);
            continue;
        }
        out += step.role == Role::Open ? "\\q=\"#" : "\\Q=\"";
        out += found->second;
        out += '"';
    }
    return out;
}

std::string OmlUnlinkUndefined(std::string_view oml, size_t& unlinked) {
    unlinked = 0;
    std::set<std::string> defined;
    for (LinkWalker walker(oml); !walker.Done();) {
        const std::string_view anchor = AnchorName(oml, walker.Next());
        if (!anchor.empty()) defined.insert(LxAsciiLowerCopy(anchor));
    }
    std::string out;
    out.reserve(oml.size());
    bool dropClose = false;
    for (LinkWalker walker(oml); !walker.Done();) {
        const Step step = walker.Next();
        if (step.role == Role::Open && !step.target.empty() &&
            defined.count(LxAsciiLowerCopy(step.target)) == 0) {
            ++unlinked;
            dropClose = true;
            continue;
        }
        if (step.role == Role::Close && dropClose) {
            dropClose = false;
            continue;
        }
        if (step.role == Role::Close) dropClose = false;
        out += walker.Bytes(step.token);
    }
    return out;
}

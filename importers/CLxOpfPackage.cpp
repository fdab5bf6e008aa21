/** @file CLxOpfPackage.cpp
 ** Reading a package file with libxml2: Dublin Core metadata, manifest and spine. **/
#include "CLxOpfPackage.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "CLxFile.h"
#include "CLxImporter.h"
#include "LxAscii.h"
#include "LxSafePath.h"

namespace {

constexpr const char* kDublinCore = "http://purl.org/dc/elements/1.1/";

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

const char* Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// A Dublin Core element of that local name: in the DC namespace, or written "dc:name" in a
// package that forgot to declare the namespace.
bool IsDublinCore(const xmlNode* node, const char* local) {
    if (node->ns != nullptr && node->ns->href != nullptr &&
        std::strcmp(reinterpret_cast<const char*>(node->ns->href), kDublinCore) == 0) {
        return std::strcmp(Name(node), local) == 0;
    }
    return std::strncmp(Name(node), "dc:", 3) == 0 && std::strcmp(Name(node) + 3, local) == 0;
}

// The value of an attribute by local name, whatever its namespace; empty when absent.
std::string Attribute(const xmlNode* node, const char* local) {
    for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
        const char* name = reinterpret_cast<const char*>(attr->name);
        const char* colon = std::strchr(name, ':');  // "opf:scheme" in an undeclared namespace
        if (std::strcmp(name, local) == 0 ||
            (colon != nullptr && std::strcmp(colon + 1, local) == 0)) {
            xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attr));
            std::string out = value != nullptr ? reinterpret_cast<const char*>(value) : "";
            xmlFree(value);
            return out;
        }
    }
    return std::string();
}

// The text of an element: its text and CDATA descendants. Entities the package declares itself
// are not expanded, so a package cannot make its text grow without bound.
std::string TextOf(const xmlNode* element) {
    std::string out;
    const xmlNode* node = element->children;
    while (node != nullptr) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content != nullptr) out += reinterpret_cast<const char*>(node->content);
        } else if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
            node = node->children;
            continue;
        }
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            if (node == element) return out;
        }
        if (node != nullptr) node = node->next;
    }
    return out;
}

// The next element of a depth-first walk below `root`, without recursion.
const xmlNode* NextElement(const xmlNode* node, const xmlNode* root) {
    if (node->children != nullptr) {
        node = node->children;
    } else {
        while (node != root && node->next == nullptr) node = node->parent;
        if (node == root) return nullptr;
        node = node->next;
    }
    while (node != nullptr && node->type != XML_ELEMENT_NODE) {
        if (node->next != nullptr) {
            node = node->next;
            continue;
        }
        do {
            node = node->parent;
            if (node == root || node == nullptr) return nullptr;
        } while (node->next == nullptr);
        node = node->next;
    }
    return node;
}

// Packages written by hand use HTML's named entities ("&eacute;") without declaring them, which
// XML would drop: each one the HTML entity table knows becomes a character reference.
std::string WithHtmlEntitiesAsNumbers(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t amp = bytes.find('&', pos);
        if (amp == std::string::npos) break;
        out.append(bytes, pos, amp - pos);
        size_t end = amp + 1;
        while (end < bytes.size() && end - amp <= 32 &&
               ((bytes[end] >= 'a' && bytes[end] <= 'z') ||
                (bytes[end] >= 'A' && bytes[end] <= 'Z') ||
                (bytes[end] >= '0' && bytes[end] <= '9'))) {
            ++end;
        }
        const std::string name = bytes.substr(amp + 1, end - amp - 1);
        const htmlEntityDesc* entity =
            end < bytes.size() && bytes[end] == ';' && !name.empty()
                ? htmlEntityLookup(reinterpret_cast<const xmlChar*>(name.c_str()))
                : nullptr;
        const bool xmlOwn =
            name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
        if (entity != nullptr && !xmlOwn) {
            out += "&#" + std::to_string(entity->value) + ";";
            pos = end + 1;
        } else {
            out += '&';
            pos = amp + 1;
        }
    }
    if (pos < bytes.size()) out.append(bytes, pos, std::string::npos);
    return out;
}

}  // namespace

std::string CLxOpfPackage::NormaliseValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void CLxOpfPackage::Clear() {
    m_title.clear();
    m_creator.clear();
    m_publisher.clear();
    m_rights.clear();
    m_isbn.clear();
    m_folder.clear();
    m_files.clear();
}

LxFileStatus CLxOpfPackage::Read(const std::string& path) {
    Clear();
    std::vector<uint8_t> bytes;
    const LxFileStatus status = LxReadWholeFile(path, bytes, CLxImporter::kMaxImportSize);
    if (status != 0) return status;
    const size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    return ReadBuffer(std::string(bytes.begin(), bytes.end()), folder.empty() ? "/" : folder);
}

LxFileStatus CLxOpfPackage::ReadBuffer(const std::string& bytes, const std::string& folder) {
    Clear();
    m_folder = folder;
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return kLxNotAPackage;
    // No network, no entity substitution: the package's own DTD cannot reach out or expand.
    const int options =
        XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const std::string text = WithHtmlEntitiesAsNumbers(bytes);
    if (text.size() > static_cast<size_t>(INT32_MAX)) return kLxNotAPackage;
    std::unique_ptr<xmlDoc, DocFree> doc(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, options));
    if (!doc) return kLxNotAPackage;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (root == nullptr) return kLxNotAPackage;

    std::map<std::string, std::string> manifest;
    std::vector<std::string> spine;
    for (const xmlNode* node = root; node != nullptr; node = NextElement(node, root)) {
        const char* name = Name(node);
        std::string* field = nullptr;
        if (IsDublinCore(node, "title")) {
            field = &m_title;
        } else if (IsDublinCore(node, "creator")) {
            field = &m_creator;
        } else if (IsDublinCore(node, "publisher")) {
            field = &m_publisher;
        } else if (IsDublinCore(node, "rights")) {
            field = &m_rights;
        } else if (IsDublinCore(node, "identifier")) {
            // "ISBN", also "ISBN-13" and "ISBN-10" as some tools write it.
            const std::string scheme = Attribute(node, "scheme");
            if (scheme.size() >= 4 && LxAsciiEqualNoCase(scheme.substr(0, 4).c_str(), "isbn")) {
                field = &m_isbn;
            }
        } else if (std::strcmp(name, "item") == 0) {
            const std::string id = Attribute(node, "id");
            if (!id.empty() && manifest.count(id) == 0) manifest[id] = Attribute(node, "href");
        } else if (std::strcmp(name, "itemref") == 0) {
            spine.push_back(Attribute(node, "idref"));
        }
        // The first of each field counts.
        if (field != nullptr && field->empty()) *field = NormaliseValue(TextOf(node));
    }

    for (const std::string& id : spine) {
        const auto found = manifest.find(id);
        if (found == manifest.end() || found->second.empty()) continue;
        std::string href = found->second;
        const size_t hash = href.find('#');
        if (hash != std::string::npos) href.resize(hash);
        if (!href.empty()) m_files.push_back(LxUnescapeUri(href));
    }
    return 0;
}

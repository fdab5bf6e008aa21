/** @file FolianDocumentGlue.cpp
 ** What Make Book and the gutter ask of the document view: its file, state, book information,
 ** saving, and its OML as a save would write it. **/
#include "CBookMaker.h"
#include "CFolianGutter.h"
#include "CFolianMarkupWriter.h"
#include "CFolianRichText.h"
#include "CLxFile.h"
#include "CSaver.h"

namespace {

// Holds a reference to the view, so it must not outlive it. An empty path means the view has no
// file.
class ViewDocument : public IBookMakerDocument {
public:
    explicit ViewDocument(CFolianRichText& view) : m_view(view) {}
    std::string FilePath() const override {
        return m_view.HasFile() ? m_view.File()->Path() : std::string();
    }
    CLxString DisplayName() const override { return m_view.Name(); }
    bool Modified() const override { return m_view.IsModified(); }
    bool Loading() const override { return m_view.IsLoading(); }
    BookInfo Info() const override {
        const OmlBookInfo oml = m_view.BookInfo().ToOml();
        BookInfo info;
        info.title = oml.title;
        info.author = oml.author;
        info.publisher = oml.publisher;
        info.eisbn = oml.eisbn;
        info.copyright = oml.copyright;
        return info;
    }
    // The saver is created on the heap and started, with nothing here keeping it. True is returned
    // whatever the save later reports.
    bool StartSave(ILxMessageTarget& target) override {
        (new CSaver(m_view, target))->Start();
        return true;
    }

private:
    CFolianRichText& m_view;
};

}  // namespace

std::unique_ptr<IBookMakerDocument> MakeBookDocument(CFolianRichText& view) {
    return std::make_unique<ViewDocument>(view);
}

// Writes the view with its current book information into memory. A non-zero writer result returns
// false and leaves `oml` and `path` unchanged. The path is empty when the view has no file.
bool CFolianGutter::DocumentOml(CFolianRichText& view, std::vector<uint8_t>& oml,
                                std::string& path) {
    std::string text;
    CFolianMarkupWriter writer(view, view.BookInfo().ToOml());
    if (writer.WriteToMemory(text) != 0) return false;
    oml.assign(text.begin(), text.end());
    path = view.HasFile() ? view.File()->Path() : std::string();
    return true;
}

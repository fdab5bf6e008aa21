/** @file FileTreeTest.cpp
 ** Tests of directories and whole-file operations: listing, recursive delete, rename, move, copy.
 ***/
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "CLxFile.h"
#include "TestFolder.h"

namespace {

using FileTreeTest = TestFolder;

// The map keys each entry name to whether it is a directory. Because the map is sorted by name,
// the result does not depend on the order in which entries are listed.
std::map<std::string, bool> ListAll(const CLxFile& folder) {
    std::map<std::string, bool> entries;
    std::unique_ptr<IFileIterator> iterator;
    // A failed List is reported as a test failure but still gives back an empty map, so the
    // caller's own check fails as well.
    EXPECT_EQ(0, folder.List(iterator));
    // The iterator is left null when List fails.
    if (!iterator) return entries;
    std::string name;
    bool isDirectory = false;
    while (iterator->Next(name, isDirectory)) entries[name] = isDirectory;
    return entries;
}

TEST_F(FileTreeTest, ListNamesEntriesAndTheirKinds) {
    CLxFile folder(PathOf("book_img"));
    ASSERT_EQ(0, folder.CreateDirectory());
    EXPECT_TRUE(folder.IsDirectory());
    // A fresh folder lists nothing at all, not even entries for itself or its parent.
    EXPECT_TRUE(ListAll(folder).empty());

    WriteText(PathOf("book_img/a.png"), "png");
    ASSERT_EQ(0, mkdir(PathOf("book_img/sub").c_str(), 0755));
    // The two links check that an entry's kind is the kind of what it points to: "to-sub" counts
    // as a directory and "to-a" does not.
    ASSERT_EQ(0, symlink("sub", PathOf("book_img/to-sub").c_str()));
    ASSERT_EQ(0, symlink("a.png", PathOf("book_img/to-a").c_str()));
    const std::map<std::string, bool> expected = {
        {"a.png", false}, {"sub", true}, {"to-sub", true}, {"to-a", false}};
    EXPECT_EQ(expected, ListAll(folder));
}

TEST_F(FileTreeTest, DeleteRemovesATreeWithoutFollowingLinksOutOfIt) {
    // Outside the tree: must survive.
    ASSERT_EQ(0, mkdir(PathOf("outside").c_str(), 0755));
    WriteText(PathOf("outside/keep.txt"), "keep");
    WriteText(PathOf("keep-file"), "keep");
    // The tree: nested folders, files, links out of it, a dangling link, an empty folder.
    ASSERT_EQ(0, mkdir(PathOf("tree").c_str(), 0755));
    ASSERT_EQ(0, mkdir(PathOf("tree/a").c_str(), 0755));
    // The 0700 mode on an inner folder must not stop the recursive delete.
    ASSERT_EQ(0, mkdir(PathOf("tree/a/b").c_str(), 0700));
    ASSERT_EQ(0, mkdir(PathOf("tree/empty").c_str(), 0755));
    WriteText(PathOf("tree/top.txt"), "1");
    WriteText(PathOf("tree/a/b/deep.txt"), "2");
    // An absolute link to a folder outside the tree; deleting the tree must remove the link and
    // not the folder's contents.
    ASSERT_EQ(0, symlink(PathOf("outside").c_str(), PathOf("tree/a/out-dir").c_str()));
    // A relative link that climbs two levels to a file outside the tree.
    ASSERT_EQ(0, symlink("../../keep-file", PathOf("tree/a/out-file").c_str()));
    // A link to a name that does not exist must still be removed.
    ASSERT_EQ(0, symlink("nowhere", PathOf("tree/dangling").c_str()));

    CLxFile tree(PathOf("tree"));
    ASSERT_EQ(0, tree.Delete());
    EXPECT_FALSE(PathExists(PathOf("tree")));
    EXPECT_EQ("keep", ReadText(PathOf("outside/keep.txt")));
    EXPECT_EQ("keep", ReadText(PathOf("keep-file")));
    // Deleting again finds nothing and reports not found.
    EXPECT_EQ(kLxFileNotFound, tree.Delete());
}

TEST_F(FileTreeTest, DeleteOfALinkRemovesOnlyTheLink) {
    ASSERT_EQ(0, mkdir(PathOf("target").c_str(), 0755));
    WriteText(PathOf("target/keep.txt"), "keep");
    WriteText(PathOf("file"), "keep");
    const char* links[] = {"link", "link/", "link//"};  // a trailing slash must not follow it
    for (const char* name : links) {
        // The link is created again each round because the previous round removed it.
        ASSERT_EQ(0, symlink("target", PathOf("link").c_str()));
        CLxFile link(PathOf(name));
        EXPECT_EQ(0, link.Delete()) << name;
        EXPECT_FALSE(PathExists(PathOf("link"))) << name;
        EXPECT_EQ("keep", ReadText(PathOf("target/keep.txt"))) << name;
        // This clears any link left by a failed Delete, so the next round's symlink call does not
        // fail on an existing name.
        unlink(PathOf("link").c_str());
    }
    ASSERT_EQ(0, symlink("file", PathOf("file-link").c_str()));
    CLxFile fileLink(PathOf("file-link"));
    EXPECT_EQ(0, fileLink.Delete());
    EXPECT_EQ("keep", ReadText(PathOf("file")));
    CLxFile file(PathOf("file"));
    EXPECT_EQ(0, file.Delete());
    // Both the file and the link to it are gone; only the link's target folder remains.
    EXPECT_EQ(std::vector<std::string>{"target"}, EntriesOf(m_root));
}

// Rename and MoveTo share their contract: the object follows the file, an existing target stays.
TEST_F(FileTreeTest, RenameAndMoveNeverReplace) {
    using Operation = LxStatus (CLxFile::*)(const std::string&);
    // Both methods are called through member pointers, so the same checks run on each.
    const std::pair<const char*, Operation> operations[] = {{"Rename", &CLxFile::Rename},
                                                            {"MoveTo", &CLxFile::MoveTo}};
    for (const auto& [name, operation] : operations) {
        WriteText(PathOf("source"), "source");
        WriteText(PathOf("taken"), "taken");
        CLxFile file(PathOf("source"));
        // An existing target is refused with kLxFileExists, and neither the object's path nor the
        // target changes.
        EXPECT_EQ(kLxFileExists, (file.*operation)(PathOf("taken"))) << name;
        EXPECT_EQ(PathOf("source"), file.Path()) << name;
        EXPECT_EQ("taken", ReadText(PathOf("taken"))) << name;

        ASSERT_EQ(0, (file.*operation)(PathOf("moved"))) << name;
        EXPECT_EQ(PathOf("moved"), file.Path()) << name;
        EXPECT_FALSE(PathExists(PathOf("source"))) << name;
        EXPECT_EQ("source", ReadText(PathOf("moved"))) << name;
        // Both files are removed so the next method starts from the same two-file setup.
        unlink(PathOf("moved").c_str());
        unlink(PathOf("taken").c_str());
    }
    ASSERT_EQ(0, mkdir(PathOf("dir").c_str(), 0755));
    WriteText(PathOf("dir/inside"), "x");
    CLxFile dir(PathOf("dir"));
    // Renaming a directory carries its contents with it.
    ASSERT_EQ(0, dir.Rename(PathOf("renamed")));
    EXPECT_EQ("x", ReadText(PathOf("renamed/inside")));
}

TEST_F(FileTreeTest, MoveToAnotherFileSystemCopiesAndRemoves) {
    // ExtraFolder gives an empty string when the folder cannot be used, and the test is then
    // skipped, just as when it is on the same file system.
    const std::string other = ExtraFolder("/dev/shm");
    if (other.empty() || SameFileSystem(other, m_root)) {
        GTEST_SKIP() << "no second file system available";
    }
    WriteText(PathOf("source"), "travelling");
    ASSERT_EQ(0, chmod(PathOf("source").c_str(), 0640));
    WriteText(other + "/taken", "taken");
    CLxFile file(PathOf("source"));
    // The existing-target check holds across file systems too.
    EXPECT_EQ(kLxFileExists, file.MoveTo(other + "/taken"));
    EXPECT_EQ("taken", ReadText(other + "/taken"));
    // Across file systems the file is copied and then removed, so the permissions set above must
    // survive the copy.
    ASSERT_EQ(0, file.MoveTo(other + "/moved"));
    EXPECT_EQ(other + "/moved", file.Path());
    EXPECT_FALSE(PathExists(PathOf("source")));
    EXPECT_EQ("travelling", ReadText(other + "/moved"));
    EXPECT_EQ(0640u, PermissionsOf(other + "/moved"));

    ASSERT_EQ(0, mkdir(PathOf("dir").c_str(), 0755));
    CLxFile dir(PathOf("dir"));
    // A directory is not copied across file systems: the move is refused with kLxFileOtherVolume
    // and the directory stays where it is.
    EXPECT_EQ(kLxFileOtherVolume, dir.MoveTo(other + "/dir"));
    EXPECT_TRUE(dir.IsDirectory());
}

TEST_F(FileTreeTest, CopyTo) {
    WriteText(PathOf("source"), "short");
    ASSERT_EQ(0, chmod(PathOf("source").c_str(), 0640));
    CLxFile file(PathOf("source"));
    ASSERT_EQ(0, file.CopyTo(PathOf("copy")));
    // Unlike a move, a copy leaves the object on its source.
    EXPECT_EQ(PathOf("source"), file.Path());
    EXPECT_EQ("short", ReadText(PathOf("copy")));
    EXPECT_EQ(0640u, PermissionsOf(PathOf("copy")));

    WriteText(PathOf("longer"), "a much longer old content");
    // Copying over a longer file truncates it, so no tail of the old content remains.
    ASSERT_EQ(0, file.CopyTo(PathOf("longer")));
    EXPECT_EQ("short", ReadText(PathOf("longer")));

    // Onto itself, by its own name or through a link: refused, the content stays.
    ASSERT_EQ(0, symlink("source", PathOf("alias").c_str()));
    EXPECT_EQ(kLxFileInvalid, file.CopyTo(PathOf("source")));
    // The link resolves to the source itself, so this is refused like the direct copy.
    EXPECT_EQ(kLxFileInvalid, file.CopyTo(PathOf("alias")));
    EXPECT_EQ("short", ReadText(PathOf("source")));
}

}  // namespace

// The media copy on stored paths made to lead it out of its target: each copy lands
// inside the target under the name after the last separator, a name of dots is refused
// with a message, and no file appears anywhere else.
#include "platform/files.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "support/hostilepaths.h"
#include "workspace/editing/mediacopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace stelvane::testing {
namespace {

namespace fs = std::filesystem;

std::set<std::string> filesUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(entry.path().string());
    return files;
}

class HostileMediaPaths : public ::testing::Test {
protected:
    WorkspaceFixture f;
    Workspace& ws = f.ws;

    HostileMediaPaths() {
        for (int n : {2, 3, 4, 951}) f.setLangText(n, 'T' + std::to_string(n));
        ws.folders.CurrentMediaRoot = "C:";
        ws.project.Folder = f.program.folder();
        ws.project.FileName = f.program.path("p.KTV");
        createFolders(f.program.path("media\\a\\b\\c"));
        f.program.writeFile("media\\evil.jpg", "evil");
        f.makePageTable({{1, "Un"}});
        ws.editor.CurrentPage = 0;
        writeElements(ws.folders.playFilePath(1), {element(4, 1, "x")});
        copyFile(ws.folders.playFilePath(1), ws.folders.actionFilePath(1), false);
    }

    // Runs the copy on one picture whose file and hover picture are `stored`.
    void copyPicture(const std::string& stored) {
        ElementRecord picture = element(4, 1, stored);
        picture.HoverPicture = stored;
        writeElements(ws.folders.playFilePath(1), {picture});
        copyFile(ws.folders.playFilePath(1), ws.folders.actionFilePath(1), false);
        CopyProjectMedia(ws, CopyFoldersOf(f.program.path("target"), "p", "s", "v"));
    }
};

TEST_F(HostileMediaPaths, CopiesStayInsideTheTargetAndDotNamesAreRefused) {
    const std::string deep = f.program.path("media\\a\\b\\c").substr(2);
    const fs::path target = toNativePath(f.program.path("target"));
    for (const HostileTail& c : HostileTails()) {
        const std::string stored = deep + c.tail;
        const auto before = filesUnder(f.program.nativePath());
        // The picture's file and its hover picture are each looked at once.
        for (int field = 0; field < 2; ++field) {
            if (c.kind == HostileTail::Refused) f.prompts.expect(PromptKind::MessageOk, "T951 " + shownPath(stored), mrOk);
            if (c.kind == HostileTail::NotFound) f.prompts.expect(PromptKind::MessageOk, "T2 " + shownPath(stored) + " T3", mrOk);
        }
        f.prompts.expect(PromptKind::MessageOk, "T4", mrOk);
        copyPicture(stored);
        EXPECT_TRUE(f.prompts.allAnswered()) << c.tail;

        std::set<std::string> made;
        for (const std::string& file : filesUnder(f.program.nativePath()))
            if (!before.count(file)) made.insert(file);
        const std::set<std::string> expected = {(target / "p" / "1" / "evil.jpg").string()};
        if (c.kind == HostileTail::ReachesAFile) {
            EXPECT_EQ(made, expected) << c.tail;
            EXPECT_EQ(readElements(ws.folders.playFilePath(1)).front().Content, f.program.path("target\\p\\1\\evil.jpg").substr(2));
        } else {
            EXPECT_EQ(made, std::set<std::string>{}) << c.tail;
            EXPECT_EQ(readElements(ws.folders.playFilePath(1)).front().Content, stored) << "the element keeps its path";
        }
        fs::remove_all(target);
    }
}

// The copy is named as publishing names its own: line ends, characters Windows refuses
// and trailing dots are not carried into the project.
TEST_F(HostileMediaPaths, CopiesAreNamedAsPublishingNamesThem) {
    const struct {
        std::string name, copy;
    } cases[] = {{"line\r\nend.jpg", "lineend.jpg"}, {"w:i*l?d<c>a|rd.jpg", "wildcard.jpg"}, {"dots.jpg..", "dots.jpg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        f.program.writeFile("media\\" + c.name, "picture");
        f.prompts.expect(PromptKind::MessageOk, "T4", mrOk);
        copyPicture(f.program.path("media\\" + c.name).substr(2));
        EXPECT_TRUE(f.prompts.allAnswered());
        const std::string copy = f.program.path("target\\p\\1\\" + c.copy);
        EXPECT_EQ(readWholeFile(copy), "picture");
        EXPECT_EQ(readElements(ws.folders.playFilePath(1)).front().Content, copy.substr(2));
        EXPECT_EQ(readElements(ws.folders.playFilePath(1)).front().HoverPicture, copy.substr(2));
        fs::remove_all(toNativePath(f.program.path("target")));
    }
}

TEST_F(HostileMediaPaths, PathsOffTheMediaRootsAreLeftAlone) {
    const auto before = filesUnder(f.program.nativePath());
    for (const std::string& stored : {f.program.path("media\\evil.jpg"), toNativePath(f.program.path("media\\evil.jpg")).string()}) {
        f.prompts.expect(PromptKind::MessageOk, "T4", mrOk);
        copyPicture(stored);
        EXPECT_EQ(readElements(ws.folders.playFilePath(1)).front().Content, stored);
    }
    EXPECT_EQ(filesUnder(f.program.nativePath()), before);
}

} // namespace
} // namespace stelvane::testing

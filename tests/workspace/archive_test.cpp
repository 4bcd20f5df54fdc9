/*
 * Checks the project archive both byte by byte and through whole pack and unpack runs. The record
 * tests compare the encoder's output with 1351 bytes laid out by hand. The ArchiveTest cases write
 * play files into the work folder, pack them and read the archive with a small reader of their
 * own, or build an archive by hand and look at the files unpacking leaves. Play files and archives
 * with elements share one rule: slot 0 is a blank record, so writers count from 1 and the reader
 * skips the first. The page table is closed before each pack.
 */
#include "workspace/storage/archive.h"
#include "workspace/workspace.h"
#include "platform/paths.h"

#include "platform/files.h"
#include "support/fixtures.h"
#include "workspace/storage/pagefiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace stelvane::testing {
namespace {

// A text of exactly `n` characters, different for every field.
std::string filled(std::size_t n, char c) { return std::string(n, c); }

// The long texts fill their fields to the last character, so a field one byte too short or a
// shifted offset shows up, while \"oui\", \"non\" and \"h\" stop short and test the padding.
// Integers such as 0x01020304 have four different bytes, which makes a wrong byte order visible.
ElementRecord everyFieldSet() {
    ElementRecord r;
    r.Row = 17;
    // Negative, to cover the sign: -3 is stored as FD FF FF FF.
    r.Column = -3;
    r.Effect = filled(100, 'a');
    r.Content = filled(249, 'b');
    r.AppearMode = filled(30, 'c');
    r.Left = 0x01020304;
    r.Top = 0x05060708;
    r.Width = 0x090A0B0C;
    r.Height = 0x0D0E0F10;
    r.ActionKind = filled(100, 'd');
    r.ActionParam1 = filled(100, 'e');
    r.ActionParam2 = filled(100, 'f');
    // This value and the next are exact in binary, so they can be compared for equality after the
    // round trip.
    r.Duration = 1.5;
    r.Wait = -2.25;
    r.Colour1 = 0x11121314;
    r.AfterClick = "oui";
    r.AutoHide = "non";
    r.ExtraFlag = "gggg";
    r.InBackground = "h";
    r.Colour2 = 0x15161718;
    r.FontName = filled(150, 'i');
    r.FontStyle = filled(160, 'j');
    r.FontSize = 0x191A1B1C;
    r.Extra1 = 0x21222324;
    r.Extra2 = 0x25262728;
    r.Extra3 = 0x292A2B2C;
    r.HoverPicture = filled(249, 'k');
    r.HoverAction = 0x31323334;
    r.HoverParam1 = 0x35363738;
    r.HoverParam2 = 0x393A3B3C;
    r.RestoreOnExit = 0x41424344;
    return r;
}

// The archive layout, written out by hand from its offset table.
std::array<std::uint8_t, 1351> expectedBytes(const ElementRecord& r, std::int32_t page) {
    // Starts as zeros, so the bytes a short text leaves unused in its field are expected to be 0.
    // Fields follow each other without alignment gaps: Effect at 8 takes 101 bytes, so Content
    // starts at 109 and, with its 250, AppearMode at 359. The last integer at 1347 ends the record
    // at 1351.
    std::array<std::uint8_t, 1351> b{};
    auto integer = [&](std::size_t off, std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        b[off] = u & 0xFF;
        b[off + 1] = (u >> 8) & 0xFF;
        b[off + 2] = (u >> 16) & 0xFF;
        b[off + 3] = (u >> 24) & 0xFF;
    };
    auto real = [&](std::size_t off, double v) { std::memcpy(&b[off], &v, 8); }; // little-endian host
    auto text = [&](std::size_t off, std::size_t width, const std::string& v) {
        // The width includes the length byte, so a field of 250 holds at most 249 characters. A
        // failure here leaves only this lambda, not the whole function.
        ASSERT_LT(v.size(), width);
        b[off] = std::uint8_t(v.size());
        std::memcpy(&b[off + 1], v.data(), v.size());
    };
    integer(0, r.Row);
    integer(4, r.Column);
    text(8, 101, r.Effect);
    text(109, 250, r.Content);
    text(359, 31, r.AppearMode);
    integer(390, r.Left);
    integer(394, r.Top);
    integer(398, r.Width);
    integer(402, r.Height);
    text(406, 101, r.ActionKind);
    text(507, 101, r.ActionParam1);
    text(608, 101, r.ActionParam2);
    real(709, r.Duration);
    real(717, r.Wait);
    integer(725, r.Colour1);
    text(729, 5, r.AfterClick);
    text(734, 5, r.AutoHide);
    text(739, 5, r.ExtraFlag);
    text(744, 5, r.InBackground);
    integer(749, r.Colour2);
    text(753, 151, r.FontName);
    text(904, 161, r.FontStyle);
    integer(1065, r.FontSize);
    // The page number is no field of ElementRecord, so it comes in as an argument. It sits between
    // FontSize and Extra1, in the middle of the element's own fields.
    integer(1069, page);
    integer(1073, r.Extra1);
    integer(1077, r.Extra2);
    integer(1081, r.Extra3);
    text(1085, 250, r.HoverPicture);
    integer(1335, r.HoverAction);
    integer(1339, r.HoverParam1);
    integer(1343, r.HoverParam2);
    integer(1347, r.RestoreOnExit);
    return b;
}

TEST(PackedElementRecord, LayoutIsByteExactAndRoundTrips) {
    const ElementRecord r = everyFieldSet();
    const PackedElementRecord packed{r, 0x51525354};
    const auto bytes = packed.encode();
    const auto expected = expectedBytes(r, 0x51525354);
    ASSERT_EQ(bytes.size(), 1351u);
    // ASSERT stops at the first byte that differs, and its offset points to the field in the table
    // above.
    for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], expected[i]) << "byte " << i;
    EXPECT_EQ(PackedElementRecord::decode(bytes), packed);
}

TEST(PackedElementRecord, TextsLongerThanTheirFieldKeepTheirFirstCharacters) {
    ElementRecord r = everyFieldSet();
    r.Content = filled(300, 'z');
    r.AfterClick = "ouioui";
    const auto decoded = PackedElementRecord::decode(PackedElementRecord{r, 1}.encode());
    EXPECT_EQ(decoded.Element.Content, filled(249, 'z'));
    // The field is 5 bytes wide: one for the length and four for characters, so \"ouioui\" is cut
    // to \"ouio\". In the same way 300 characters of Content become 249.
    EXPECT_EQ(decoded.Element.AfterClick, "ouio");
    EXPECT_EQ(decoded.Element.HoverPicture, r.HoverPicture); // the neighbour is untouched
}

class ArchiveTest : public ::testing::Test {
protected:
    WorkspaceFixture f;
    // Refers into `f`, so `f` has to be declared before it.
    Workspace& ws = f.ws;

    // Records go to slots 1, 2 and so on. The first seek passes over slot 0, which stays blank.
    void writePlayFile(int page, const std::vector<ElementRecord>& records) {
        RecordFile file(ElementRecord::Size);
        file.create(ws.folders.playFilePath(page));
        long k = 1;
        for (const auto& r : records) {
            file.seek(k++);
            file.write(r.encode());
        }
    }
    // Cuts the raw bytes itself instead of calling the unpacking code, so packing is tested on its
    // own. A file of 4 records gives the 3 after the blank one, and an empty file gives none.
    std::vector<PackedElementRecord> readArchive(const std::string& path) {
        const std::string bytes = readWholeFile(path);
        EXPECT_EQ(bytes.size() % PackedElementRecord::Size, 0u);
        std::vector<PackedElementRecord> out;
        for (std::size_t k = 1; k < bytes.size() / PackedElementRecord::Size; ++k) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data()) + k * PackedElementRecord::Size;
            out.push_back(PackedElementRecord::decode(std::span<const std::uint8_t, PackedElementRecord::Size>(p, PackedElementRecord::Size)));
        }
        return out;
    }
    std::string archive() const { return f.program.path("proj.KTB"); }
};

TEST_F(ArchiveTest, PacksLivePagesInTableOrderAndSkipsDeletedPagesAndFreeRecords) {
    // The numbers are out of order on purpose: pages packed by number instead of by table position
    // would put page 1 before page 3. Page 4 has a blank title, which marks it as deleted, so its
    // play file must be left out.
    f.makePageTable({{3, "three"}, {1, "one"}, {4, " "}, {2, "two"}});
    ws.files.store.table().close();
    // Two kinds of free record: this one has content but 0 as its first value, the next has a
    // place but no content. Neither may reach the archive.
    ElementRecord freeSlot = element(0, 2, "gone.jpg");
    ElementRecord noContent = element(5, 2, "");
    writePlayFile(3, {element(4, 1, "a.jpg"), freeSlot, element(30, 2, "hello")});
    writePlayFile(1, {noContent, element(1, 1, "s.wav")});
    writePlayFile(4, {element(4, 1, "deleted-page.jpg")});
    // page 2 has no play file

    ASSERT_TRUE(PackProjectArchive(ws, archive(), ws.folders.workFolder()));
    const std::string bytes = readWholeFile(archive());
    // The blank record, two elements of page 3 and one of page 1.
    ASSERT_EQ(bytes.size(), 4 * PackedElementRecord::Size);
    EXPECT_EQ(bytes.substr(0, PackedElementRecord::Size), std::string(PackedElementRecord::Size, '\0'));
    const auto records = readArchive(archive());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].PageNumber, 3);
    EXPECT_EQ(records[0].Element.Content, "a.jpg");
    EXPECT_EQ(records[1].PageNumber, 3);
    EXPECT_EQ(records[1].Element.Content, "hello");
    EXPECT_EQ(records[2].PageNumber, 1);
    EXPECT_EQ(records[2].Element, element(1, 1, "s.wav"));
    EXPECT_FALSE(ws.files.store.table().isOpen());
    EXPECT_FALSE(ws.files.store.play().isOpen());
}

TEST_F(ArchiveTest, EmptyPageTableIsRefusedWithText9) {
    f.setLangText(9, "no page");
    // Created and closed with nothing written, which gives a table that exists but has no pages.
    ws.files.store.table().create(ws.folders.pageTablePath());
    ws.files.store.table().close();
    ws.editor.CurrentPage = 5;
    f.prompts.expect(PromptKind::MessageOk, "no page", mrOk);
    EXPECT_FALSE(PackProjectArchive(ws, archive(), ws.folders.workFolder()));
    // The refusal also resets the current page, here from 5 to 0.
    EXPECT_EQ(ws.editor.CurrentPage, 0);
    EXPECT_EQ(fileSize(archive()), 0);
}

TEST_F(ArchiveTest, UnpackGivesEachPageIdenticalPlayAndActionFilesAndTheKeywords) {
    f.makePageTable({{2, "two"}, {7, "seven"}});
    ws.files.store.table().close();
    writePlayFile(2, {element(4, 1, "a.jpg"), element(30, 3, "text")});
    writePlayFile(7, {element(62, 50, "vars")});
    writeWholeFile(ws.folders.keywordListPath(), std::string(2 * KeywordRecord::Size, 'k'));
    ASSERT_TRUE(PackProjectArchive(ws, archive(), ws.folders.workFolder()));
    EXPECT_EQ(readWholeFile(f.program.path("proj.KTG")), std::string(2 * KeywordRecord::Size, 'k'));
    const std::string jou2 = readWholeFile(ws.folders.playFilePath(2)), jou7 = readWholeFile(ws.folders.playFilePath(7));

    // Empties the work folder, so that the files compared below can come only from the archive and
    // the keyword file beside it.
    for (const auto& name : listFiles(ws.folders.workFolder())) deleteFile(ws.folders.workFile(name));
    // A leftover entry, to show that unpacking clears the list.
    ws.files.RebuildList = {9};
    ASSERT_TRUE(UnpackProjectArchive(ws, archive(), ws.folders.workFolder()));
    EXPECT_TRUE(ws.files.RebuildList.empty());
    EXPECT_EQ(readWholeFile(ws.folders.playFilePath(2)), jou2);
    // The archive holds one copy of a page's elements. Unpacking writes it twice, as the play file
    // and as the action file.
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(2)), jou2);
    EXPECT_EQ(readWholeFile(ws.folders.playFilePath(7)), jou7);
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(7)), jou7);
    EXPECT_EQ(readWholeFile(ws.folders.keywordListPath()), std::string(2 * KeywordRecord::Size, 'k'));
    EXPECT_FALSE(ws.files.store.play().isOpen());
}

TEST_F(ArchiveTest, UnpackJoinsTheRunsOfAPageInArchiveOrderAndCountsBlankRecords) {
    RecordFile file(PackedElementRecord::Size);
    file.create(archive());
    // Page 1 comes in two runs with page 2 between them, and each run of page 1 holds one blank
    // record: the second record and the fifth. The blanks don't split a run, so three runs are
    // expected.
    const std::vector<PackedElementRecord> records = {
        {element(4, 1, "first-run.jpg"), 1}, {element(0, 1, "free.jpg"), 1}, {element(5, 1, "p2.jpg"), 2},
        {element(6, 1, "second-run.jpg"), 1}, {element(7, 1, ""), 1}};
    long k = 1;
    for (const auto& r : records) {
        file.seek(k++);
        file.write(r.encode());
    }
    // Closed first, so that the records are on disk when unpacking opens the archive.
    file.close();
    std::vector<int> pages;
    ArchiveContents contents;
    // The false result reports the damage but does not stop the work: the good records are still
    // written out, as the checks below show.
    EXPECT_FALSE(UnpackProjectArchive(ws, archive(), ws.folders.workFolder(), &pages, &contents))
        << "blank records are damage";
    auto bytesOf = [](const ElementRecord& r) {
        const auto b = r.encode();
        return std::string(b.begin(), b.end());
    };
    // The blanks leave no gap. Page 1 gets its empty slot 0 and then its two good elements side by
    // side.
    const std::string page1 = std::string(ElementRecord::Size, '\0') + bytesOf(element(4, 1, "first-run.jpg")) +
                              bytesOf(element(6, 1, "second-run.jpg"));
    EXPECT_EQ(readWholeFile(ws.folders.playFilePath(1)), page1);
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(1)), page1);
    EXPECT_EQ(fileSize(ws.folders.actionFilePath(2)), long(2 * ElementRecord::Size));
    // Page 1 is listed once, at its first run, though it has two.
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    ASSERT_EQ(contents.runs.size(), 3u);
    EXPECT_EQ(contents.runs[2].page, 1);
    EXPECT_EQ(contents.blankRecords, 2);
    EXPECT_TRUE(contents.wholeRecords);
}

TEST_F(ArchiveTest, MissingArchiveCreatesNothing) {
    f.setLangText(3, "not found.");
    // The keyword file does exist here, so an empty work folder afterwards shows that the missing
    // archive also keeps the keywords from being copied.
    writeWholeFile(f.program.path("proj.KTG"), std::string(KeywordRecord::Size, 'k'));
    f.prompts.expect(PromptKind::MessageOk, shownPath(archive()) + " not found.", mrOk);
    EXPECT_FALSE(UnpackProjectArchive(ws, archive(), ws.folders.workFolder()));
    EXPECT_TRUE(listFiles(ws.folders.workFolder()).empty());
}

TEST_F(ArchiveTest, EmptyKeywordFilesAreDroppedOnBothSides) {
    // Opening: a 0-byte keyword file beside the project goes, and the archive of a project
    // without elements (0 bytes) creates no page file.
    writeWholeFile(archive(), "");
    writeWholeFile(f.program.path("proj.KTG"), "");
    ASSERT_TRUE(UnpackProjectArchive(ws, archive(), ws.folders.workFolder()));
    EXPECT_FALSE(fileExists(f.program.path("proj.KTG")));
    EXPECT_TRUE(listFiles(ws.folders.workFolder()).empty());

    // Saving: a 0-byte MOTS.KTG goes from the work folder, and no keyword file stays
    // beside the project, where an earlier save had left one.
    f.makePageTable({{1, "one"}});
    ws.files.store.table().close();
    writeWholeFile(ws.folders.keywordListPath(), "");
    writeWholeFile(f.program.path("proj.KTG"), std::string(KeywordRecord::Size, 'o'));
    ASSERT_TRUE(PackProjectArchive(ws, archive(), ws.folders.workFolder()));
    // Page 1 has no play file, so nothing is packed. This still succeeds with an archive of 0
    // bytes, unlike a table without pages, which is refused.
    EXPECT_EQ(fileSize(archive()), 0);
    EXPECT_FALSE(fileExists(ws.folders.keywordListPath()));
    EXPECT_FALSE(fileExists(f.program.path("proj.KTG")));
}

TEST_F(ArchiveTest, GridIsEmptyUntilAnyElementCellHoldsText) {
    EXPECT_TRUE(IsGridEmpty(ws.editor));
    // Cells with 0 as either index hold headings and do not count as elements, so the grid still
    // passes as empty after both of these.
    ws.editor.Grid.setCell(0, 5, "row name");
    ws.editor.Grid.setCell(7, 0, "7");
    EXPECT_TRUE(IsGridEmpty(ws.editor));
    ws.editor.Grid.setCell(50, 62, "last.jpg");
    EXPECT_FALSE(IsGridEmpty(ws.editor));
}

} // namespace
} // namespace stelvane::testing

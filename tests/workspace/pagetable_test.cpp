/*
 * Checks the page table, from single file names up to the commands that delete, copy and paste
 * whole pages. A page's record holds its number, title and file name, and a title of one blank
 * marks the page as deleted while its record stays in place. Lookups and name generation therefore
 * work on the live pages only, and sorting or compacting is what removes the dead records. File
 * names are cleaned and made distinct before use. The command tests also follow the effects on the
 * current page, the grid, the rebuild list and the page files.
 */
#include "workspace/storage/pagetable.h"
#include "workspace/workspace.h"

#include "platform/files.h"
#include "support/pagetable_fixture.h"
#include "workspace/storage/pagefiles.h"

#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

// One typed name and its cleaned result. The changed flag is what the cleaner reports, and it is
// not always the same as typed differing from expected: an empty name becomes 7.html with changed
// false.
struct CleanCase {
    std::string typed;
    std::string expected;
    bool changed;
};

TEST(CleanPageFileName, FoldsDropsAndForcesHtml) {
    // In the first case the blank turns into a hyphen, \xE9 into a plain e, and .htm into .html,
    // giving Mon-ete.html. An extension already equal to .html in any case is kept as typed. The
    // literal is split after \xDF because a hex escape would otherwise take in the c that follows,
    // and the NUL case gives its length of 7 since a plain C string would end at once.
    const std::vector<CleanCase> cases = {
        {"Mon \xE9t\xE9.htm", "Mon-ete.html", true},
        {"index.HTML", "index.HTML", false},
        {"7.html", "7.html", false},
        {"", "7.html", false},
        {"rapport", "rapport.html", true},
        {"page.php", "page.html", true},
        {"@home \xE0 \xC1\xC9\xCD\xD3\xDA\xDD\xF1\xE7\xFF\xFD.html", "ahome-a-AEIOUYncyy.html", true},
        // Underscore, comma, A grave, A ring, C cedilla, N tilde, o slash, sharp s: dropped.
        {"a_b,\xC0\xC5\xC7\xD1\xF8\xDF" "c.html", "abc.html", true},
        // Made only of dropped characters: never only an extension.
        {"_,\xC0\xC5", "7.html", true},
        {".html", "html.html", true},
        {"...", "7.html", true},
        // A NUL byte (a damaged record) is dropped like any other character, and said so.
        {std::string("\0a.html", 7), "a.html", true},
    };
    for (const CleanCase& c : cases) {
        // 7 is the page number, used to build a name when nothing usable is left of the typed one.
        const CleanedFileName cleaned = CleanPageFileName(c.typed, 7);
        EXPECT_EQ(cleaned.name, c.expected) << c.typed;
        EXPECT_EQ(cleaned.changed, c.changed) << c.typed;
    }
}

TEST(CleanPageFileName, AlwaysGivesABareNameThatFitsTheRecord) {
    // Separators and colons are dropped rather than treated as a path, so the folder names run
    // together: C:\site\a.html becomes Csitea.html. Runs of dots shrink to one and leading dots
    // go. For the long name, 95 letters and the 5 characters of .html make 100; the stem is what
    // gets cut, never the extension.
    const std::vector<CleanCase> cases = {
        {"..\\..\\evil.html", "evil.html", true},
        {"C:\\site\\a.html", "Csitea.html", true},
        {"a/../b.html", "a.b.html", true},
        {"a..html", "a.html", true},
        {".htaccess", "htaccess.html", true},
        {std::string(120, 'x') + ".html", std::string(95, 'x') + ".html", true},
        {std::string(94, 'x') + "..y", std::string(94, 'x') + ".html", true},
    };
    for (const CleanCase& c : cases) {
        const CleanedFileName cleaned = CleanPageFileName(c.typed, 7);
        EXPECT_EQ(cleaned.name, c.expected) << c.typed;
        EXPECT_EQ(cleaned.changed, c.changed) << c.typed;
        EXPECT_LE(cleaned.name.size(), kPageFileNameCapacity);
        // The checker has to accept whatever the cleaner produces, so a rule added to one has to
        // be added to the other.
        EXPECT_TRUE(IsCleanPageFileName(cleaned.name)) << cleaned.name;
    }
}

// Pages 1, 2 and 4 give 3. Once page 2 has a blank title its number is free again, and 2 is given.
// The unsorted table 2, 1, 4, 3 shows that the search cannot simply compare each record with the
// next expected number: that would offer 1, which is in use.
TEST_F(PageTableFixture, FirstFreeNumberFillsTheFirstGap) {
    makePageTable({{1, "a"}, {2, "b"}, {4, "d"}});
    EXPECT_EQ(FirstFreePageNumber(ws), 3);
    setRecord(2, 2, " ", "2.html"); // page 2 deleted
    EXPECT_EQ(FirstFreePageNumber(ws), 2);
    makePageTable({{2, "b"}, {3, "c"}});
    EXPECT_EQ(FirstFreePageNumber(ws), 1);
    makePageTable({{2, "b"}, {1, "a"}, {4, "d"}, {3, "c"}});
    EXPECT_EQ(FirstFreePageNumber(ws), 5) << "an unsorted table: no number in use is given";
    makePageTable({});
    EXPECT_EQ(FirstFreePageNumber(ws), 1);
    EXPECT_EQ(PageAppendPosition(ws), 1) << "a new page never goes on record 0";
}

// FindLivePageRecord returns the position in the table, not the page number: page 5 is at record
// 3. The bytes are compared at the end because a lookup must not write to the table.
TEST_F(PageTableFixture, LookupsSkipDeletedPagesAndLeaveTheTable) {
    makePageTable({{1, "Accueil"}, {2, " "}, {5, "Fin"}});
    const std::string table = readWholeFile(ws.folders.pageTablePath());
    EXPECT_TRUE(PageNumberUsed(ws, 5));
    EXPECT_FALSE(PageNumberUsed(ws, 2));
    EXPECT_EQ(FindLivePageRecord(ws, 5), 3);
    EXPECT_EQ(GetPageName(ws, 1), "Accueil");
    EXPECT_EQ(GetPageName(ws, 2), "");
    EXPECT_EQ(readWholeFile(ws.folders.pageTablePath()), table);
}

TEST_F(PageTableFixture, SortingATableWithADeletedPageKeepsEveryLivePage) {
    makePageTable({});
    setRecord(1, 4, "d", "4.html");
    // The deleted record has number 2, like the live page in record 4, and comes before it. A sort
    // that went by number alone could keep the wrong one, hence the check that the second record's
    // title is b.
    setRecord(2, 2, " ", "old.html"); // deleted, same number as a live page
    setRecord(3, 1, "a", "1.html");
    setRecord(4, 2, "b", "2.html");
    setRecord(5, 3, "c", "3.html");
    SortPagesFile(ws);
    EXPECT_TRUE(ws.files.store.table().isOpen());
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(records()[1].Title, "b");
    EXPECT_FALSE(fileExists(ws.folders.workFile("pages.bis")));
}

// Unlike the sort, compaction keeps the order of the remaining records, so page 3 stays ahead of
// page 2.
TEST_F(PageTableFixture, CompactionDropsDeletedPagesInOrder) {
    makePageTable({{3, "c"}, {1, " "}, {2, "b"}});
    CompactPagesFile(ws);
    EXPECT_EQ(numbers(), (std::vector<int>{3, 2}));
    EXPECT_EQ(ws.files.store.table().at(0), PageRecord::decode(PageRecord::blank())) << "record 0 carries no data";
}

// Stored names are cleaned again when they are read, so a path in an old record comes out as
// etcx.html. An empty stored name falls back to the page number. An unknown page, or a page
// argument that is not a number, gives an empty string, even in the mode that builds the name from
// the number.
TEST_F(PageTableFixture, FileNamesByModeAndUnsafeStoredNames) {
    makePageTable({});
    setRecord(1, 1, "a", "accueil.html");
    setRecord(2, 2, "b", "..\\..\\etc\\x.html"); // from an older project file
    setRecord(3, 3, "c", "");
    EXPECT_EQ(GetPageFileName(ws, "1", GenerationMode::Preview), "accueil.html");
    EXPECT_EQ(GetPageFileName(ws, "1", GenerationMode::PreviewByNumber), "1.html");
    EXPECT_EQ(GetPageFileName(ws, "2", GenerationMode::Publish), "etcx.html");
    EXPECT_EQ(GetPageFileName(ws, "3", GenerationMode::Preview), "3.html");
    EXPECT_EQ(GetPageFileName(ws, "9", GenerationMode::Preview), "");
    EXPECT_EQ(GetPageFileName(ws, "..\\x", GenerationMode::PreviewByNumber), "");
}

// The live pages are read once while the table stays as it was, and read again after any
// change: a write, or the table closed and opened again (another project).
TEST_F(PageTableFixture, TheLivePagesAreReadAgainOnlyAfterTheTableChanged) {
    makePageTable({});
    setRecord(1, 1, "a", "page.html");
    setRecord(2, 2, "b", "other.html");
    const auto first = ReadLivePageTable(ws);
    // Equality here means the same table object, not equal contents: after the reopening below, an
    // unchanged file still has to give a different one.
    EXPECT_EQ(ReadLivePageTable(ws), first);
    EXPECT_EQ(first->fileName(2), "other.html");
    EXPECT_EQ(first->find(1)->Title, "a");

    setRecord(2, 2, "b", "renamed.html");
    const auto written = ReadLivePageTable(ws);
    EXPECT_NE(written, first);
    EXPECT_EQ(written->fileName(2), "renamed.html");
    // A change makes a new table instead of altering the old one, so code in the middle of a run
    // goes on seeing one consistent set of names.
    EXPECT_EQ(first->fileName(2), "other.html") << "a run that holds the old table keeps it";

    const std::string path = ws.files.store.table().path();
    ws.files.store.table().close();
    // A closed table reads as one without pages and does not return the last pages read.
    EXPECT_TRUE(ReadLivePageTable(ws)->pages.empty());
    ws.files.store.table().open(path);
    EXPECT_NE(ReadLivePageTable(ws), written);
    EXPECT_EQ(GetPageFileName(ws, "2", GenerationMode::Preview), "renamed.html");
    EXPECT_EQ(ReadLivePageTable(ws)->fileName(3), "");
}

TEST_F(PageTableFixture, TwoPagesNeverGenerateUnderOneName) {
    makePageTable({});
    setRecord(1, 1, "a", "page.html");
    setRecord(2, 2, "b", "PAGE.html");
    setRecord(3, 3, "c", "page-2.html");
    setRecord(4, 4, "d", "4.html");
    // Names are compared without regard to case and in table order, and the later page gets its
    // number as a suffix. PAGE.html clashes with page.html and becomes PAGE-2.html; page-2.html
    // then clashes with that new name and becomes page-2-3.html. Checking against the stored names
    // alone would miss the second clash.
    const auto names = GeneratedPageFileNames(LivePages(ws));
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0].second, "page.html");
    EXPECT_EQ(names[1].second, "PAGE-2.html");
    EXPECT_EQ(names[2].second, "page-2-3.html");
    EXPECT_EQ(GetPageFileName(ws, "2", GenerationMode::Preview), "PAGE-2.html");

    // A page's own record does not count against it; another page's name does.
    EXPECT_FALSE(UniquePageFileName(ws, "4.html", 4, 4).changed);
    // The last argument is the record to leave out of the comparison; -1 leaves out none, as for a
    // page that is not in the table yet.
    const CleanedFileName taken = UniquePageFileName(ws, "4.HTML", 5, -1);
    EXPECT_TRUE(taken.changed);
    EXPECT_EQ(taken.name, "4-5.html");
}

TEST_F(PageTableFixture, DeletingTheLastPageLeavesNoPage) {
    makePageTable({{1, "Seule"}});
    openPageWith(1, {element(4, 1, "\\img\\a.jpg")});
    ws.files.RebuildList = {1};
    prompts.expect(PromptKind::YesNoCancel, "T94", mrYes);
    EXPECT_TRUE(DeletePageCommand(ws));
    EXPECT_EQ(ws.editor.CurrentPage, 0);
    EXPECT_TRUE(ws.editor.Grid.isEmpty(1, 4));
    EXPECT_TRUE(ws.editor.PageChoiceList.items.empty());
    EXPECT_TRUE(ws.files.RebuildList.empty());
    EXPECT_FALSE(fileExists(ws.folders.actionFilePath(1)));
    // Deletion only blanks the title. The record keeps its place until the table is compacted or
    // sorted.
    EXPECT_EQ(ws.files.store.table().at(1).Title, " ");
    EXPECT_TRUE(ws.project.Modified);
}

TEST_F(PageTableFixture, DeletingAPageOpensTheFirstRemaining) {
    makePageTable({{1, "Un"}, {2, "Deux"}});
    openPageWith(1, {element(4, 1, "\\img\\a.jpg")});
    // The page opened last is the current one, so it is page 2 that the command deletes.
    openPageWith(2, {element(5, 2, "\\img\\b.jpg")});
    ws.files.RebuildList = {1, 2};
    prompts.expect(PromptKind::YesNoCancel, "T94", mrYes);
    DeletePageCommand(ws);
    EXPECT_EQ(ws.editor.CurrentPage, 1);
    EXPECT_EQ(ws.editor.Grid.cell(1, 4), "a.jpg");
    EXPECT_EQ(ws.files.RebuildList, (std::vector<int>{1}));
    EXPECT_EQ(ws.editor.PageChoiceList.items, (std::vector<std::string>{"1  Un"}));
}

// Without a current page the command shows a message and never asks its question. Answering No
// must leave the page, its file and the project's modified flag as they were.
TEST_F(PageTableFixture, DeleteNeedsAPageAndAYes) {
    makePageTable({{1, "Un"}});
    ws.editor.CurrentPage = 0;
    prompts.expect(PromptKind::MessageOk, "T80", mrOk);
    EXPECT_FALSE(DeletePageCommand(ws));

    openPageWith(1, {element(4, 1, "\\img\\a.jpg")});
    prompts.expect(PromptKind::YesNoCancel, "T94", mrNo);
    EXPECT_FALSE(DeletePageCommand(ws));
    EXPECT_EQ(ws.editor.CurrentPage, 1);
    EXPECT_TRUE(fileExists(ws.folders.actionFilePath(1)));
    EXPECT_FALSE(ws.project.Modified);
}

TEST_F(PageTableFixture, PastingAPageReplacesAllItsElements) {
    makePageTable({{1, "Un"}, {2, "Deux"}});
    openPageWith(1, {element(4, 1, "\\img\\a.jpg"), element(30, 2, "Bonjour")});
    EXPECT_TRUE(CopyPageCommand(ws));
    EXPECT_TRUE(ws.files.store.actions().isOpen());
    EXPECT_TRUE(fileExists(PageClipboardPath(ws.folders)));

    openPageWith(2, {element(5, 3, "\\img\\b.jpg")});
    ws.editor.UndoEnabled = true;
    // The callback may be empty here because it is run only when no page is open.
    EXPECT_TRUE(PastePageCommand(ws, {}));
    EXPECT_TRUE(ws.editor.Grid.isEmpty(3, 5));
    EXPECT_EQ(ws.editor.Grid.cell(1, 4), "a.jpg");
    EXPECT_EQ(ws.editor.Grid.cell(2, 30), "Bonjour");
    // The undo is switched off after a page paste, even though it was on before.
    EXPECT_FALSE(ws.editor.UndoEnabled);
    EXPECT_EQ(readWholeFile(ws.folders.actionFilePath(2)), readWholeFile(ws.folders.actionFilePath(1)));
    // Three records: the reserved record 0 and the two pasted elements. The play file is thus
    // already rebuilt by the paste.
    EXPECT_EQ(fileSize(ws.folders.playFilePath(2)), static_cast<long long>(3 * ElementRecord::Size));
}

TEST_F(PageTableFixture, PasteWithoutAPageRunsTheNewPageCommand) {
    makePageTable({});
    ws.editor.CurrentPage = 0;
    prompts.expect(PromptKind::MessageOk, "T60", mrOk);
    int newPageRuns = 0;
    // The paste returns false even though the new-page command ran: nothing has been pasted at
    // that point.
    EXPECT_FALSE(PastePageCommand(ws, [&] { ++newPageRuns; }));
    EXPECT_EQ(newPageRuns, 1);
    EXPECT_FALSE(CopyPageCommand(ws));
}

} // namespace
} // namespace stelvane::testing

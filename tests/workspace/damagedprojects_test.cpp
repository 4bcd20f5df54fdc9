// Projects damaged on the way from another machine, and names the stored files cannot
// hold: each opens what is sound with a message, or is refused, and nothing is lost.
#include "platform/files.h"
#include "workspace/workspace.h"
#include "platform/paths.h"
#include "support/projectfiles_fixture.h"
#include "workspace/storage/archive.h"
#include "workspace/services/notices.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/storage/stagedfiles.h"

#include <filesystem>
#include <random>
#include <set>

namespace stelvane::testing {
namespace {

class DamagedProject : public ProjectFixture {
protected:
    // The built project saved as <folder>\<name>.KTV; the stem is returned.
    std::string saved(const std::string& name) {
        buildProject();
        const std::string stem = projectFolder() + "\\" + name;
        // A non-fatal check, because GoogleTest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_TRUE(SaveProjectAs(ws, stem + ".KTV"));
        return stem;
    }
    std::size_t elementsOfPage(int page) { return readElements(ws.folders.playFilePath(page)).size(); }
};

TEST_F(DamagedProject, AnArchiveNoProjectCanHaveIsRefusedBeforeAnythingIsTouched) {
    const std::string mine = saved("mine");
    addElements(4, {element(10, 5, "\\pics\\unsaved.jpg")}); // an unsaved change
    // Taken after the unsaved element was added, so a refused open that reloaded or cleared the
    // work folder would show up as a difference.
    const auto work = folderContents(ws.folders.workFolder());
    const std::string huge = projectFolder() + "\\huge";
    // All three files are copied, which leaves the archive's size as the one thing wrong with the
    // project.
    for (const char* ext : {".KTV", ".ini", ".KTB"}) copyFile(mine + ext, huge + ext, false);
    // Far beyond what two pages hold, and beyond memory; sparse, so the test writes nothing.
    std::filesystem::resize_file(toNativePath(huge + ".KTB"), 64LL << 30);
    // Fatal on purpose: if the size check let this archive through, the open below would go on to
    // a file of 64 GiB.
    ASSERT_FALSE(ArchiveFitsProject(huge + ".KTB", huge + ".KTV"));
    EXPECT_TRUE(ArchiveFitsProject(mine + ".KTB", mine + ".KTV"));

    f.prompts.expect(PromptKind::MessageOk, ArchiveTooLargeNotice(ws.language, huge + ".KTB"), mrOk);
    EXPECT_FALSE(OpenProject(ws, huge + ".KTV"));
    EXPECT_TRUE(folderContents(ws.folders.workFolder()) == work);
    EXPECT_EQ(ws.project.FileName, mine + ".KTV");
    EXPECT_TRUE(ws.project.Modified);
}

// Random bytes given a project's name (and a settings file beside them) are no project:
// refused with one message, the open project untouched. A table of pages from another
// machine, whose records are sound, and the same bytes beside an archive with elements
// still open.
TEST_F(DamagedProject, RandomBytesNamedAsAProjectAreRefusedAndNothingIsOpened) {
    const std::string mine = saved("mine");
    addElements(4, {element(10, 5, "\\pics\\unsaved.jpg")});
    const auto work = folderContents(ws.folders.workFolder());
    // A fixed seed makes the generator give the same bytes on every run, so a failure can be
    // repeated.
    std::mt19937 random(61);
    // A page record is 1028 bytes, so 3000 is two records and a part, 500 is less than one record,
    // and the last size is exactly three records. Neither a whole nor a broken record count may
    // make noise pass for a project.
    for (const std::size_t size : {std::size_t(3000), std::size_t(500), std::size_t(3 * PageRecord::Size)}) {
        std::string bytes(size, '\0');
        for (char& c : bytes) c = char(random());
        const std::string noise = projectFolder() + "\\noise" + std::to_string(size);
        writeWholeFile(noise + ".KTV", bytes);
        // The settings file is a sound one, which shows that it does not turn noise into a
        // project. No archive is written beside the noise.
        copyFile(mine + ".ini", noise + ".ini", false);
        f.prompts.expect(PromptKind::MessageOk, NotAProjectNotice(ws.language, noise + ".KTV"), mrOk);
        EXPECT_FALSE(OpenProject(ws, noise + ".KTV")) << size;
        EXPECT_TRUE(f.prompts.allAnswered()) << size;
        EXPECT_TRUE(folderContents(ws.folders.workFolder()) == work) << size;
        EXPECT_EQ(ws.project.FileName, mine + ".KTV");
        EXPECT_TRUE(ws.project.Modified);
    }
    // One sound page record (the first after record 0) among noise is a damaged project.
    const std::string table = readWholeFile(mine + ".KTV");
    ASSERT_GE(table.size(), 2 * PageRecord::Size);
    // Two records filled with one byte value come first and the sound record is third, so the
    // check has to look past the start of the table. No mixed.KTB exists, so the table alone must
    // be enough.
    writeWholeFile(projectFolder() + "\\mixed.KTV", std::string(2 * PageRecord::Size, '\x9D') + table.substr(PageRecord::Size, PageRecord::Size));
    EXPECT_TRUE(CouldBeProject(projectFolder() + "\\mixed.KTV", projectFolder() + "\\mixed.KTB"));
    EXPECT_TRUE(CouldBeProject(mine + ".KTV", mine + ".KTB"));
    // A table without pages: empty, or its blank record 0 alone.
    for (const std::string& pageless : {std::string(), std::string(PageRecord::Size, '\0')}) {
        writeWholeFile(projectFolder() + "\\empty.KTV", pageless);
        EXPECT_TRUE(CouldBeProject(projectFolder() + "\\empty.KTV", projectFolder() + "\\empty.KTB"));
    }
    // The reverse case: the table is pure noise, and the elements in the archive are what make it
    // a project.
    EXPECT_TRUE(CouldBeProject(projectFolder() + "\\noise3000.KTV", mine + ".KTB"));
}

TEST_F(DamagedProject, AnOpenThatFailsHalfWayLeavesACleanUntitledProject) {
    const std::string site = saved("site");
    // Taken before the failure, so the last check can show that neither the failed open nor the
    // attempted save touched the project folder.
    const auto onDisk = folderContents(projectFolder());
    // The project file cannot be read: its copy into the work folder fails.
    failFileStepAt(FileStep::Copy, 1);
    f.prompts.expect(PromptKind::MessageOk,
                     ProjectNotOpenedNotice(ws.language, site + ".KTV",
                                            "Impossible de copier le fichier : " + shownPath(site + ".KTV")),
                     mrOk);
    EXPECT_FALSE(OpenProject(ws, site + ".KTV"));
    // Unlike a refusal, which keeps the open project, a failure at this stage ends with no project
    // open: the one that saved had left open is gone too.
    EXPECT_TRUE(IsUntitled(ws));
    EXPECT_EQ(ws.editor.CurrentPage, 0);
    EXPECT_EQ(listFiles(ws.folders.workFolder()), (std::vector<std::string>{"$inip.ini", "PAGES.TAE"}));
    // The page table is left with no bytes at all, not even a blank record 0.
    EXPECT_EQ(fileSize(ws.folders.pageTablePath()), 0);
    EXPECT_EQ(ProjectSetting(ws.settings, ProjectLine::Archive), "Untitled");
    EXPECT_FALSE(SaveProject(ws)) << "an untitled project is never saved over the named one";
    EXPECT_TRUE(folderContents(projectFolder()) == onDisk);
}

TEST_F(DamagedProject, ADamagedArchiveOpensWhatIsSoundWithText16) {
    const std::string site = saved("site");
    const std::string archive = readWholeFile(site + ".KTB");
    // In table order: page 4 (background, variables), then page 2 (sound, picture, text).
    std::string offGrid = archive;
    // Skips the blank record 0 and page 4's background to reach the third record. The assertion
    // below stops the test if the saved order ever changes, since the wrong element would then be
    // damaged.
    PackedElementRecord vars = PackedElementRecord::decode(
        std::span<const std::uint8_t, PackedElementRecord::Size>(
            reinterpret_cast<const std::uint8_t*>(archive.data()) + 2 * PackedElementRecord::Size,
            PackedElementRecord::Size));
    ASSERT_EQ(vars.Element.Content, "vars");
    vars.Element.Column = 40'000'000;
    const auto bytes = vars.encode();
    // The new record has the same length as the old one, so the records behind it stay where they
    // were.
    offGrid.replace(2 * PackedElementRecord::Size, bytes.size(), reinterpret_cast<const char*>(bytes.data()),
                    bytes.size());
    struct Case {
        const char* what;
        std::string archive;
        std::size_t page4, page2;
    } cases[] = {
        {"cut short in its last record", archive.substr(0, archive.size() - 100), 2, 2},
        {"an element far off the grid", offGrid, 1, 3},
    };
    // The first case loses page 2's last element, leaving 2 and 2. The second loses page 4's
    // variables, leaving 1 and 3, and the records after the bad one are still read. The archive is
    // rewritten from memory for each case, so damage does not add up.
    for (const Case& c : cases) {
        writeWholeFile(site + ".KTB", c.archive);
        restart();
        f.prompts.expect(PromptKind::MessageOk, "text16", mrOk);
        ASSERT_TRUE(OpenProject(ws, site + ".KTV")) << c.what;
        EXPECT_EQ(elementsOfPage(4), c.page4) << c.what;
        EXPECT_EQ(elementsOfPage(2), c.page2) << c.what;
    }
}

TEST_F(DamagedProject, APageTableWithoutPagesBesideAFullArchiveGetsThemBackAndASaveKeepsTheArchive) {
    const std::string site = saved("site");
    const std::string archive = readWholeFile(site + ".KTB");
    // A record with page number 4 and a single space as its title, placed after a blank record 0.
    // Page 4 must still come back, because the archive holds elements for it.
    const std::string deletedPage = [&] {
        PageRecord gone;
        gone.PageNumber = 4;
        gone.Title = " ";
        const auto bytes = gone.encode();
        return std::string(PageRecord::Size, '\0') + std::string(bytes.begin(), bytes.end());
    }();
    for (const std::string& table : {std::string(), std::string(PageRecord::Size, '\0'), deletedPage}) {
        writeWholeFile(site + ".KTV", table);
        restart();
        f.prompts.expect(PromptKind::MessageOk,
                         DamagedProjectNotice(ws.language, {ws.language.text(Text::PagesPutBackFromArchive) + "4, 2" +
                                                   ws.language.text(Text::SentenceEnd)}),
                         mrOk);
        ASSERT_TRUE(OpenProject(ws, site + ".KTV")) << table.size();
        EXPECT_EQ(ws.editor.PageChoiceList.items.size(), 2u) << table.size();
        EXPECT_EQ(elementsOfPage(2), 3u) << table.size();
        // Set by hand so that the save does not depend on whether the open itself marked the
        // project as changed.
        ws.project.Modified = true;
        ASSERT_TRUE(SaveProject(ws)) << table.size();
        // The bytes can match only if the restored pages keep the archive's order, 4 before 2;
        // sorting them by number would move the records. An unchanged archive also gives the next
        // table the same start.
        EXPECT_TRUE(readWholeFile(site + ".KTB") == archive) << table.size();
    }
}

// A three-page project of 3000 elements whose page table was cut short: the cut is
// reported with what the archive gave back, every page is shown, and a save keeps every
// element.
TEST_F(DamagedProject, APageTableCutShortIsReportedAndASaveKeepsEveryElementTheFilesHeld) {
    StartProjectSettingsFromTemplate(ws);
    SaveProjectSettings(ws);
    f.makePageTable({{1, "un"}, {2, "deux"}, {3, "trois"}});
    for (int page = 1; page <= 3; ++page) {
        std::vector<ElementRecord> elements;
        // 50 columns by 20 rows give 1000 elements a page and 3000 in all, which with record 0
        // makes the 3001 archive records asserted below.
        for (int column = 1; column <= 50; ++column)
            for (int row = 4; row <= 23; ++row)
                elements.push_back(element(row, column, "\\pics\\p" + std::to_string(page) + ".jpg"));
        addElements(page, elements);
    }
    const std::string site = projectFolder() + "\\site";
    ASSERT_TRUE(SaveProjectAs(ws, site + ".KTV"));
    const std::string table = readWholeFile(site + ".KTV");
    const std::string archive = readWholeFile(site + ".KTB");
    ASSERT_EQ(table.size(), 4 * PageRecord::Size);
    ASSERT_EQ(archive.size(), 3001 * PackedElementRecord::Size);
    // With records of 1028 bytes, 2056 keeps record 0 and page 1 and ends on a boundary, so no cut
    // is reported. 2057 has one byte of page 2, and 3584 is three records plus 500 bytes of page
    // 3, so both are reported as cut. 0 keeps nothing, and all three pages come from the archive.
    const struct {
        std::size_t size;
        bool cutInARecord;
        std::string restored;
    } cases[] = {{2056, false, "2, 3"}, {2057, true, "2, 3"}, {3584, true, "3"}, {0, false, "1, 2, 3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        writeWholeFile(site + ".KTV", table.substr(0, c.size));
        restart();
        std::vector<std::string> details;
        if (c.cutInARecord)
            details.push_back(ws.language.text(Text::PageTableWord) + shownPath(site + ".KTV") +
                              ws.language.text(Text::PageTableCutOff));
        // The notice lists its details in a fixed order, so this one must follow the report of the
        // cut.
        details.push_back(ws.language.text(Text::PagesPutBackFromArchive) + c.restored +
                          ws.language.text(Text::SentenceEnd));
        f.prompts.expect(PromptKind::MessageOk, DamagedProjectNotice(ws.language, details), mrOk);
        ASSERT_TRUE(OpenProject(ws, site + ".KTV"));
        EXPECT_EQ(ws.editor.PageChoiceList.items.size(), 3u);
        for (int page = 1; page <= 3; ++page) EXPECT_EQ(elementsOfPage(page), 1000u) << page;
        ws.project.Modified = true;
        ASSERT_TRUE(SaveProject(ws));
        EXPECT_TRUE(readWholeFile(site + ".KTB") == archive) << "every element the files held is saved";
        // The save writes a complete table again: record 0 and three pages.
        EXPECT_EQ(fileSize(site + ".KTV"), 4 * static_cast<long long>(PageRecord::Size));
    }
}

TEST_F(DamagedProject, AnEmptyArchiveReplacesAFullOneOnlyWhenTheUserAgrees) {
    const std::string site = saved("site");
    const std::string full = readWholeFile(site + ".KTB");
    // Every page emptied.
    for (int page : {2, 4}) deleteFile(ws.folders.playFilePath(page));
    f.prompts.expect(PromptKind::YesNoCancel, site + ".KTB text90", mrNo);
    // Answering no makes the save fail and leaves the old archive as it was, so the same question
    // comes up again on the next attempt.
    EXPECT_FALSE(SaveProject(ws));
    EXPECT_EQ(readWholeFile(site + ".KTB"), full);
    f.prompts.expect(PromptKind::YesNoCancel, site + ".KTB text90", mrYes);
    EXPECT_TRUE(SaveProject(ws));
    // An archive without elements has no bytes, not even the blank record 0 that begins a filled
    // one.
    EXPECT_EQ(fileSize(site + ".KTB"), 0);
}

// Archives and tables as damage leaves them: each element the archive holds is on a live
// page after the open and in the archive after a save, or its loss is in the open's notice;
// the editor opens on a real page.
TEST_F(DamagedProject, EveryElementOfADamagedArchiveIsKeptOrItsLossIsReported) {
    const std::string site = saved("site");
    const std::string table = readWholeFile(site + ".KTV");
    // The settings of that save, which counted its five elements.
    const std::string settings = readWholeFile(site + ".ini");
    const ElementRecord bg = element(3, 1, "\\pics\\bg.jpg"), vars = element(62, 50, "vars"),
                        s = element(1, 1, "\\snd\\s.wav"), a = element(4, 1, "\\pics\\a.jpg"),
                        hello = element(30, 2, "Hello");
    auto archiveOf = [](const std::vector<PackedElementRecord>& records, std::size_t zeroed = 0) {
        // Starts with record 0 and the zeroed records, and each element is inserted just before
        // the zeroed tail. With three zeroed records the first element lands at record 1 and the
        // second at record 2, so their order is kept.
        std::string bytes(PackedElementRecord::Size * (1 + zeroed), '\0');
        for (const auto& r : records) {
            const auto b = r.encode();
            bytes.insert(bytes.size() - PackedElementRecord::Size * zeroed, reinterpret_cast<const char*>(b.data()),
                         b.size());
        }
        return bytes;
    };
    auto tableOf = [&](const std::vector<int>& numbers) {
        std::string bytes(PageRecord::Size, '\0');
        for (const int n : numbers) {
            PageRecord page;
            page.PageNumber = n;
            page.Title = "p" + std::to_string(n);
            const auto b = page.encode();
            bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        return bytes;
    };
    const Text end = Text::SentenceEnd;
    // Builds one line of the notice from the same language texts the program uses: the words
    // before, the numbers, and the words after.
    auto detail = [&](Text before, const std::string& what, Text after) {
        return ws.language.text(before) + what + ws.language.text(after);
    };
    const std::string becomes = ws.language.text(Text::BecomesPage);
    const std::vector<PackedElementRecord> sound = {{bg, 4}, {vars, 4}, {s, 2}, {a, 2}, {hello, 2}};
    // New page numbers are the lowest free ones. With pages 2 and 4 in use, -1 takes 1 and 0 takes
    // 3, and the restored pages are listed as 3, 1 because page 0's element comes first in the
    // archive. A second page 2 becomes 1. Lost elements are counted against the settings: five
    // recorded and two found gives 3. In the table of ten zeroed records the first is the normal
    // blank one, so 9 are dropped.
    const struct Case {
        const char* what;
        std::string table, archive;
        std::vector<std::string> details;
        std::size_t elements; // on live pages after the open, and in the archive after a save
        bool asksToReplace;   // the archive was read in part: its replacement is asked for
    } cases[] = {
        {"a page in two runs", table, archiveOf({{bg, 4}, {s, 2}, {vars, 4}, {a, 2}, {hello, 2}}),
         {detail(Text::SplitPageRunsJoined, "2, 4", end)}, 5, false},
        {"pages 0 and -1", table, archiveOf({{bg, 4}, {vars, 4}, {s, 2}, {a, 0}, {hello, -1}, {vars, 0}}),
         {detail(Text::NumberlessPageElementsMoved, "-1" + becomes + "1, 0" + becomes + "3", end),
          detail(Text::PagesPutBackFromArchive, "3, 1", end)},
         6, false},
        {"cut on a record boundary", table, archiveOf({{bg, 4}, {vars, 4}}),
         {detail(Text::ArchiveLacks, "3", Text::ArchiveLacksElementsLost), detail(Text::ArchiveCutOffPagesLost, "2", end)},
         2, false},
        {"a zeroed tail", table, archiveOf({{bg, 4}, {vars, 4}}, 3),
         {detail(Text::BlankArchiveRecords, "3", Text::BlankArchiveRecordsLost),
          detail(Text::ArchiveLacks, "3", Text::ArchiveLacksElementsLost), detail(Text::ArchiveCutOffPagesLost, "2", end)},
         2, true},
        {"a page listed twice, packed twice", tableOf({2, 4, 2}),
         archiveOf({{s, 2}, {a, 2}, {hello, 2}, {bg, 4}, {vars, 4}, {s, 2}, {hello, 2}}),
         {detail(Text::PagesListedTwiceRenumbered, "2" + becomes + "1", end)}, 7, false},
        {"a page listed twice, packed once", tableOf({4, 2, 2}), archiveOf(sound),
         {detail(Text::PagesListedTwiceRenumbered, "2" + becomes + "1", end)}, 5, false},
        {"a zero-filled table", std::string(10 * PageRecord::Size, '\0'), archiveOf(sound),
         {detail(Text::NumberlessRecordsDropped, "9", end), detail(Text::PagesPutBackFromArchive, "4, 2", end)}, 5,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeWholeFile(site + ".KTV", c.table);
        writeWholeFile(site + ".KTB", c.archive);
        // The save at the end of a case writes new settings, so the original ones, with their
        // count of five, are put back for the next case.
        writeWholeFile(site + ".ini", settings);
        restart();
        f.prompts.expect(PromptKind::MessageOk, DamagedProjectNotice(ws.language, c.details), mrOk);
        ASSERT_TRUE(OpenProject(ws, site + ".KTV"));
        EXPECT_NE(ws.editor.CurrentPage, 0) << "the editor opens on a real page";
        std::size_t elements = 0;
        std::set<int> numbers;
        for (const LivePage& page : LivePages(ws)) {
            EXPECT_GT(page.page.PageNumber, 0);
            // The set refuses a number it already has, which catches two live pages sharing one
            // play file.
            EXPECT_TRUE(numbers.insert(page.page.PageNumber).second) << "page " << page.page.PageNumber << " twice";
            // A live page may have no play file, as when a page listed twice was packed once and
            // one of the two is empty; it then adds nothing to the count.
            if (fileExists(ws.folders.playFilePath(page.page.PageNumber)))
                elements += elementsOfPage(page.page.PageNumber);
        }
        EXPECT_EQ(elements, c.elements);
        ws.project.Modified = true;
        // Replacing an archive that was read only in part asks first, and this question has to be
        // queued after the open's notice has been used.
        if (c.asksToReplace) f.prompts.expect(PromptKind::YesNoCancel, "text16 text90", mrYes);
        ASSERT_TRUE(SaveProject(ws));
        // One record per element plus the blank record 0: the six elements of the case with pages
        // 0 and -1 make seven records.
        EXPECT_EQ(fileSize(site + ".KTB"), static_cast<long long>((c.elements + 1) * PackedElementRecord::Size));
        // Mended once: the saved project opens without a word.
        restart();
        // No prompt is queued for this second open, because the save has to have written files
        // that need no more mending.
        ASSERT_TRUE(OpenProject(ws, site + ".KTV"));
        EXPECT_TRUE(f.prompts.allAnswered());
    }
}

TEST_F(DamagedProject, SettingsWithCrOnlyLineEndsOpen) {
    const std::string site = saved("site");
    std::string settings = readWholeFile(site + ".ini");
    // Removing the line feeds from CR LF line ends leaves bare carriage returns. Reading a single
    // setting correctly afterwards shows that the lines are still told apart.
    std::erase(settings, '\n');
    writeWholeFile(site + ".ini", settings);
    restart();
    ASSERT_TRUE(OpenProject(ws, site + ".KTV"));
    EXPECT_EQ(ProjectSetting(ws.settings, ProjectLine::PageWidth), "800");
}

TEST_F(DamagedProject, AColonIsPartOfTheProjectsName) {
    const std::string other = saved("b");
    const auto otherFiles = folderContents(projectFolder());
    // Taking the colon for a separator would leave b as the name, which is the stem of the project
    // already saved here.
    EXPECT_EQ(ProjectStemOf(projectFolder() + "\\a:b.KTV"), projectFolder() + "\\a:b");
    // No question: none of the new name's files exists, whatever "b" has.
    ASSERT_TRUE(SaveProjectAs(ws, projectFolder() + "\\a:b.KTV"));
    // Compared file by file, since the folder now also holds the new project's files and could not
    // match as a whole.
    for (const auto& [name, bytes] : otherFiles)
        EXPECT_EQ(readWholeFile(projectFolder() + "\\" + name), bytes) << name << " is the other project's";
    for (const char* ext : {".KTV", ".ini", ".KTB", ".KTG"})
        EXPECT_TRUE(fileExists(projectFolder() + "\\a:b" + ext)) << ext;
    restart();
    ASSERT_TRUE(OpenProject(ws, projectFolder() + "\\a:b.KTV"));
    // The settings record the archive with a lower-case extension, although the file is checked
    // above as .KTB.
    EXPECT_EQ(ProjectSetting(ws.settings, ProjectLine::Archive), projectFolder() + "\\a:b.ktb");
    EXPECT_NE(other, ws.project.Stem);
}

TEST_F(DamagedProject, PathsWithLineEndsAreRefusedAndNothingIsWritten) {
    buildProject();
    // Kept to show that a refused path is not recorded in the program settings either.
    const TextList programSettings = ws.settings.ProgramLines;
    // A line feed and a carriage return are tried separately, each with a save and an open,
    // because either one alone must be refused.
    for (const std::string& path : {projectFolder() + "\\a\nb.KTV", projectFolder() + "\\a\rb.KTV"}) {
        f.prompts.expect(PromptKind::MessageOk, UnstorablePathNotice(ws.language, path), mrOk);
        EXPECT_FALSE(SaveProjectAs(ws, path));
        f.prompts.expect(PromptKind::MessageOk, UnstorablePathNotice(ws.language, path), mrOk);
        EXPECT_FALSE(OpenProject(ws, path));
    }
    EXPECT_TRUE(listFiles(projectFolder()).empty());
    EXPECT_EQ(ws.settings.ProgramLines, programSettings);
    // The built project was never saved, so it has to remain untitled; a refused save must not
    // give it a name.
    EXPECT_TRUE(IsUntitled(ws));
}

} // namespace
} // namespace stelvane::testing

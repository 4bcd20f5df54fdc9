/*
 * Exercises the keyword list of a project in which pages 1 and 4 are live and page 3 is deleted:
 * opening it, checking a typed entry, storing, deleting, and the trip through a saved project. A
 * keyword is known by its record number, counted from 1, so the tests follow the live record
 * numbers to the words. The tests open the list before they store or delete, and the last one
 * closes it before comparing the file's bytes and saving.
 */
#include "support/projectfiles_fixture.h"
#include "workspace/workspace.h"
#include "workspace/storage/archive.h"
#include "workspace/storage/keywordlist.h"

#include <gtest/gtest.h>

namespace stelvane::testing {
namespace {

struct KeywordList : ProjectFixture {
    KeywordList() { f.makePageTable({{1, "one"}, {3, " "}, {4, "four"}}); }

    // Follows the live record numbers, so a deleted keyword contributes nothing; the list has to
    // be open.
    std::vector<std::string> liveKeywords() {
        std::vector<std::string> words;
        for (const long k : LiveKeywordRecords(ws.files))
            words.push_back(ws.files.Keywords.at(k).Keyword);
        return words;
    }
};

TEST_F(KeywordList, OpeningCreatesTheMissingFileEmpty) {
    OpenKeywordList(ws);
    EXPECT_TRUE(ws.files.Keywords.isOpen());
    EXPECT_EQ(fileSize(ws.folders.keywordListPath()), 0);
    EXPECT_TRUE(LiveKeywordRecords(ws.files).empty());
    CloseKeywordList(ws.files);
    EXPECT_FALSE(ws.files.Keywords.isOpen());
}

TEST_F(KeywordList, EntriesAreCheckedBeforeTheyAreStored) {
    // A page has to be a whole number naming a live page, though spaces around it are accepted: "
    // 4 " passes, "1.5" and "3" give 898. A column may be empty, otherwise it runs from 1 to 50.
    struct Case {
        KeywordRecord typed;
        int text;
        KeywordField field;
    } cases[] = {
        {{"", "1", "1"}, 34, KeywordField::Keyword},
        {{"mot", "", "1"}, 35, KeywordField::Page},
        {{"mot", "un", ""}, 898, KeywordField::Page},
        {{"mot", "1.5", ""}, 898, KeywordField::Page},
        {{"mot", "3", ""}, 898, KeywordField::Page}, // a deleted page
        {{"mot", "7", ""}, 898, KeywordField::Page}, // no such page
        {{"mot", "0", ""}, 898, KeywordField::Page},
        {{"mot", "1\");alert(1);//", ""}, 898, KeywordField::Page},
        {{"mot", "1", "0"}, 899, KeywordField::Column},
        {{"mot", "1", "51"}, 899, KeywordField::Column},
        {{"mot", "1", "2x"}, 899, KeywordField::Column},
        {{"mot", "1", "\")"}, 899, KeywordField::Column},
        {{"mot", "1", ""}, 0, KeywordField::Keyword},
        {{"mot", " 4 ", "+50"}, 0, KeywordField::Keyword},
        {{"\"<&\xE9", "4", "1"}, 0, KeywordField::Keyword},
    };
    for (const Case& c : cases) {
        const KeywordRefusal refusal = CheckKeywordEntry(ws, c.typed);
        EXPECT_EQ(refusal.text, c.text) << c.typed.TargetPage << " / " << c.typed.TargetColumn;
        // A text of 0 means the entry is accepted, and the field is then not compared.
        if (c.text) {
            EXPECT_EQ(refusal.field, c.field)
                << c.typed.TargetPage << " / " << c.typed.TargetColumn;
        }
    }
}

TEST_F(KeywordList, AppendsDeletesInPlaceAndNeverReusesAFreedRecord) {
    OpenKeywordList(ws);
    ws.files.RebuildList.clear();
    // Record 0 asks for an append and the new record's number comes back; a number above 0
    // rewrites that record.
    EXPECT_EQ(StoreKeyword(ws, 0, {"alpha", "1", ""}), 1);
    EXPECT_EQ(StoreKeyword(ws, 0, {"beta", " 4", "+2"}), 2);
    EXPECT_EQ(StoreKeyword(ws, 0, {"gamma", "4", "3"}), 3);
    EXPECT_TRUE(ws.project.Modified);
    EXPECT_EQ(ws.files.RebuildList, (std::vector<int>{1, 4})) << "every page may show the index";

    ws.project.Modified = false;
    DeleteKeyword(ws, 2);
    EXPECT_TRUE(ws.project.Modified);
    // Three records give a count of 4, the number the next append takes: the delete leaves the
    // file's length alone, and "delta" gets 4, not the freed 2.
    EXPECT_EQ(ws.files.Keywords.count(), 4);
    EXPECT_EQ(LiveKeywordRecords(ws.files), (std::vector<long>{1, 3}));
    EXPECT_EQ(ws.files.Keywords.at(2), (KeywordRecord{"", "4", "2"})) << "the other fields stay";

    EXPECT_EQ(StoreKeyword(ws, 0, {"delta", "1", "1"}), 4);
    EXPECT_EQ(StoreKeyword(ws, 3, {"gamma2", "1", "5"}), 3);
    EXPECT_EQ(liveKeywords(), (std::vector<std::string>{"alpha", "gamma2", "delta"}));
}

TEST_F(KeywordList, ASavedProjectReopensWithItsKeywords) {
    buildProject(); // pages 4 and 2, three keywords on record 1 to 3
    OpenKeywordList(ws);
    DeleteKeyword(ws, 1);
    StoreKeyword(ws, 0, {"\"quoted\" <&> \xE9t\xE9", "2", "3"});
    CloseKeywordList(ws.files);
    // These bytes include the blanked record 1, so equality after reopening shows that record
    // numbers survive too, not just the live words.
    const std::string before = readWholeFile(ws.folders.keywordListPath());

    const std::string target = projectFolder() + "\\site.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));
    restart();
    ASSERT_TRUE(OpenProject(ws, target));
    EXPECT_EQ(readWholeFile(ws.folders.keywordListPath()), before);
    OpenKeywordList(ws);
    EXPECT_EQ(liveKeywords(),
              (std::vector<std::string>{"beta", "gamma", "\"quoted\" <&> \xE9t\xE9"}));
    CloseKeywordList(ws.files);
}

} // namespace
} // namespace stelvane::testing

// The shipped language files: the program looks texts up by line number and recognises
// stored choices by comparing texts, so a file is usable only when every line carries its
// own number, every text the program shows exists, and no two choices of a list share a
// text.
#include "support/fixtures.h"
#include "workspace/document/effecttable.h"

#include <gtest/gtest.h>
#include <QFile>
#include <set>
#include <string>
#include <vector>

namespace stelvane::testing {
namespace {

// Every interface text number the program uses.
const char* const kUsedTexts[] = {
    "0-4",     "9-17",    "19",      "23-24",   "26",      "30-31",   "34-39",   "41-45",
    "49-66",   "68",      "76-84",   "86-95",   "97-99",   "101",     "108-109", "113",
    "116-118", "120-126", "130-140", "142",     "144-148", "150-157", "159-170", "174-175",
    "180-181", "187-192", "196-360", "374-383", "385",     "390",     "392",     "395-397",
    "400",     "417",     "420",     "422-423", "428",     "430-440", "448",     "456",
    "459-460", "463-464", "472",     "482-498", "500-502", "504-518", "524-525", "528-531",
    "534-543", "545-547", "549-560", "562",     "573-579", "582-586", "589-591", "600-602",
    "607",     "609-615", "618-621", "623-629", "631-638", "640-653", "655-657", "659-663",
    "665-686", "688-718", "720-727", "729",     "732-736", "738-744", "746",     "750",
    "753-755", "766-767", "771-774", "776-779", "781-785", "788-791", "795",     "803-804",
    "809-814", "819-820", "825",     "836-884", "888-890", "895",     "897-899", "910-911",
    "930-934", "950-951", "970-981", "1010-1018", "1020-1052", "1060-1084", "1120-1128", "1140-1141",
    "1143",    "1145-1156", "1160-1170", "1200-1206", "1230-1247", "1250-1252", "1300-1303"};

// Expands entries such as "9-17" or "19" into single numbers, both ends included, in the order
// given. An entry that does not begin with a number makes std::stoi throw.
std::vector<int> numbersOf(const std::vector<std::string>& ranges) {
    std::vector<int> out;
    for (const std::string& r : ranges) {
        const auto dash = r.find('-');
        // Without a dash, find gives npos and substr takes the whole entry, so "19" runs from 19
        // to 19.
        const int from = std::stoi(r.substr(0, dash));
        const int to = dash == std::string::npos ? from : std::stoi(r.substr(dash + 1));
        for (int n = from; n <= to; ++n)
            out.push_back(n);
    }
    return out;
}

// The table is in ascending order and the result keeps that order; the line test relies on it when
// it takes back() as the highest number, 1303. New entries have to go in at their place.
std::vector<int> usedTexts() {
    return numbersOf(std::vector<std::string>(std::begin(kUsedTexts), std::end(kUsedTexts)));
}

// The choice groups whose texts are stored and compared.
struct ChoiceGroup {
    const char* name;
    std::vector<int> numbers;
};

// Taken from the effect table instead of a typed list, so an effect added there is covered without
// a change here.
std::vector<int> effectTexts() {
    std::vector<int> out;
    for (Effect e : KnownEffects()) out.push_back(EffectTextNumber(e));
    return out;
}

// Built once, on the first call, and shared by the tests. A group need not be one run of numbers:
// the row names take 840 as well as 300 to 360.
const std::vector<ChoiceGroup>& choiceGroups() {
    static const std::vector<ChoiceGroup> groups = {
        {"effects", effectTexts()},
        {"appearance modes", numbersOf({"200-219"})},
        {"action kinds", numbersOf({"280-299", "374-379", "897"})},
        {"font styles", numbersOf({"130-140"})},
        {"alignments", numbersOf({"144-147"})},
        {"markers", numbersOf({"120-124"})},
        {"row names", numbersOf({"300-360", "840"})},
    };
    return groups;
}

// The parameter is the file's name with its extension. lines_ holds the raw lines, each expected
// to begin with its number, while language.text() gives the text behind that prefix.
class LanguageFile : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string file = std::string(GetParam());
        // Checked before a workspace is built on the file, so that a missing one is reported by
        // its path. GTEST_FAIL returns from SetUp, and googletest then skips the test body, which
        // would otherwise use a null ws_.
        if (!QFile::exists(QString::fromStdString(resourcesFolder() + "/lang/" + file)))
            GTEST_FAIL() << "the language file is missing: " << resourcesFolder() << "/lang/"
                         << file;
        // The fixture wants the language's name alone: "FRENCH.asc" is passed as "FRENCH".
        ws_ = std::make_unique<WorkspaceFixture>(file.substr(0, file.find('.')));
        lines_ = ws_->ws.language.Texts;
    }

    std::vector<std::string> lines_;
    std::unique_ptr<WorkspaceFixture> ws_;
};

TEST_P(LanguageFile, EveryLineStartsWithItsNumberAndAComma) {
    const int highest = usedTexts().back();
    // Lines count from 0, so a highest text of 1303 needs at least 1304 of them.
    ASSERT_GT(int(lines_.size()), highest) << "the file stops before text " << highest;
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        const std::string prefix = std::to_string(n) + ",";
        EXPECT_EQ(lines_[n].compare(0, prefix.size(), prefix), 0)
            << "line " << n << ": " << lines_[n];
        // The limit applies to the whole line, number and comma included.
        EXPECT_LE(lines_[n].size(), 250u) << "line " << n << " is longer than the format allows";
    }
}

TEST_P(LanguageFile, EveryTextTheProgramUsesIsThere) {
    const Workspace& ws = ws_->ws;
    std::vector<int> missing;
    for (int n : usedTexts())
        if (ws.language.text(Text(n)).empty()) missing.push_back(n);
    // The groups are walked as well because the effect numbers do not come from kUsedTexts. A
    // missing text that is in both lists appears twice in the message.
    for (const ChoiceGroup& g : choiceGroups())
        for (int n : g.numbers)
            if (ws.language.text(Text(n)).empty()) missing.push_back(n);
    std::string list;
    for (int n : missing)
        list += ' ' + std::to_string(n);
    EXPECT_TRUE(missing.empty()) << "empty texts:" << list;
}

TEST_P(LanguageFile, EachChoiceGroupHoldsDistinctTexts) {
    const Workspace& ws = ws_->ws;
    for (const ChoiceGroup& g : choiceGroups()) {
        // insert returns false in second for a text already in the set, so the failure names the
        // later of two equal texts. Two empty texts count as a repeat too.
        std::set<std::string> seen;
        for (int n : g.numbers)
            EXPECT_TRUE(seen.insert(ws.language.text(Text(n))).second)
                << g.name << ": text " << n << " \"" << ws.language.text(Text(n))
                << "\" repeats an earlier one";
    }
}

TEST_P(LanguageFile, FixedFormsOfTheGeneratedPages) {
    const Workspace& ws = ws_->ws;
    EXPECT_EQ(ws.language.text(Text::Apostrophe), "'");
    // The language names of the page dialog: the generator writes the code after "= ";
    // the last item is "other", whose code the page gives itself.
    for (int n = 852; n < 884; ++n) {
        const std::string text = ws.language.text(Text(n));
        // Both sides of the separator must be filled: in "French = fr" it stands at 6 and 6 + 3 is
        // below the length of 11, while "French = " has length 9 and fails.
        const auto eq = text.find(" = ");
        EXPECT_TRUE(eq != std::string::npos && eq > 0 && eq + 3 < text.size())
            << n << " is not \"name = code\": " << text;
    }
}

// The notes shipped beside the program describe it as it is here: folders written with
// "/", the program's own name, and how the interface language is chosen.
TEST(ShippedNotes, DescribeTheProgramOnThisSystem) {
    for (const char* name : {"readme.txt", "vendor.txt"}) {
        QFile file(QString::fromStdString(resourcesFolder() + "/" + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const std::string text = file.readAll().toStdString();
        EXPECT_EQ(text.find('\\'), std::string::npos) << name << " names a folder with \"\\\"";
        EXPECT_EQ(text.find(".exe"), std::string::npos) << name;
        EXPECT_NE(text.find("lang/"), std::string::npos) << name;
        EXPECT_NE(text.find("stelvane"), std::string::npos) << name << " does not name the program";
    }
    QFile readme(QString::fromStdString(resourcesFolder() + "/readme.txt"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const std::string text = readme.readAll().toStdString();
    // Plain substring searches in which letter case counts, so the "lang/" required above does not
    // satisfy "LANG".
    for (const char* word : {"korrindale.ini", "FRENCH", "ENGLISH", "LANG", "15"})
        EXPECT_NE(text.find(word), std::string::npos) << "the readme does not say " << word;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFile, ::testing::Values("FRENCH.asc", "ENGLISH.asc"),
                         [](const auto& info) {
                             // googletest allows only letters, digits and underscores in a
                             // parameter's name, so the extension and its dot are cut off.
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace stelvane::testing

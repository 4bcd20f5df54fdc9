/*
 * Sets up what the tests stand on: it finds the source tree's resources and browser tools, and
 * makes a temporary program folder with a workspace on it. TempProgramFolder keeps its location in
 * Windows form, and nativePath converts it for native callers. The workspace is built from that
 * folder and the scripted prompts, so both must be declared before it. The element, keyword and
 * page table helpers write records numbered from 1.
 */
#include "support/fixtures.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/document/storedchoice.h"
#include "workspace/storage/programsettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>

namespace stelvane::testing {

std::string resourcesFolder() {
    // Without STELVANE_SOURCE_DIR the result is ./resources, which depends on the folder the tests
    // start in.
    const char* source = std::getenv("STELVANE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/resources";
}

std::string nodeProgram() { return QStandardPaths::findExecutable("node").toStdString(); }

std::string browserFolder() { return resourcesFolder() + "/../tests/browser"; }

std::string missingBrowserTool() {
    if (nodeProgram().empty()) return "node is not installed (scripts/install-deps.sh --tests)";
    if (!QFile::exists("/usr/bin/chromium")) return "/usr/bin/chromium is not installed (scripts/install-deps.sh --tests)";
    if (!QFile::exists(QString::fromStdString(browserFolder() + "/node_modules/playwright-core/package.json")))
        return "tests/browser/node_modules is missing (npm ci in tests/browser, as ./test.sh does)";
    return {};
}

void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDir source(from);
    // Without QDir::Hidden the listing leaves dot files out, and QFile::copy does not replace a
    // file already at the target.
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            copyTree(entry.filePath(), to + "/" + entry.fileName());
        else if (entry.fileName() != "stelvane")
            QFile::copy(entry.filePath(), to + "/" + entry.fileName());
    }
}

TempProgramFolder::TempProgramFolder() {
    EXPECT_TRUE(dir_.isValid());
    const QString root = dir_.path();
    QDir().mkpath(root + "/base");
    QDir().mkpath(root + "/lang");
    for (const char* lang : {"FRENCH.asc", "ENGLISH.asc"}) {
        const QString from = QString::fromStdString(resourcesFolder()) + "/lang/" + lang;
        // A language file that does not exist gives no error here; WorkspaceFixture checks again
        // before it loads the texts.
        if (QFile::exists(from)) QFile::copy(from, root + "/lang/" + lang);
    }
    folder_ = toWindowsPath(std::filesystem::path(root.toStdString()));
}

std::string TempProgramFolder::nativePath(const std::string& relative) const {
    // path("") would end in a backslash, so an empty name takes the folder itself.
    return toNativePath(relative.empty() ? folder_ : path(relative)).string();
}

void TempProgramFolder::writeFile(const std::string& relative, const std::string& bytes) const {
    writeWholeFile(path(relative), bytes);
}

std::string TempProgramFolder::readFile(const std::string& relative) const {
    return readWholeFile(path(relative));
}

WorkspaceFixture::WorkspaceFixture(const std::string& language) : ws(program.folder(), prompts) {
    ws.language.Name = language;
    const std::string langFile = program.path("lang\\" + language + ".asc");
    if (fileExists(langFile)) ws.language.Texts = readTextLines(langFile);
}

ShippedLanguages::ShippedLanguages() {
    LoadShippedLanguageTexts(french.ws);
    LoadShippedLanguageTexts(english.ws);
}

// Entry n has the form "n,text", and its index must equal its number, so gaps are filled first.
// With 2 entries and n = 4, the loop adds "2,", "3," and "4,", and then entry 4 is replaced.
void WorkspaceFixture::setLangText(int n, const std::string& text) {
    while (int(ws.language.Texts.size()) <= n) ws.language.Texts.push_back(std::to_string(ws.language.Texts.size()) + ",");
    ws.language.Texts[n] = std::to_string(n) + "," + text;
}

void WorkspaceFixture::useShippedSettings() {
    writeWholeFile(program.path("$ini.ini"),
                   readWholeFile(toWindowsPath(resourcesFolder() + "/$ini.ini")));
    ws.settings.ProgramLines.assign(kProgramSettingsLineCount, kNotSet);
}

void WorkspaceFixture::makePageTable(const std::vector<std::pair<int, std::string>>& pages) {
    auto& table = ws.files.store.table();
    table.create(ws.folders.pageTablePath());
    long k = 1;
    for (const auto& [number, title] : pages) {
        // Records are numbered by place in the list, not by page number: pages 4 and 9 become
        // records 1 and 2, with files 4.html and 9.html.
        PageRecord p;
        p.PageNumber = number;
        p.Title = title;
        p.FileName = std::to_string(number) + ".html";
        table.put(k++, p);
    }
}

// The row comes before the column here, the reverse of Cell in the Edit commands' fixture. The box
// follows from both: row 5, column 2 gives Left 50, Top 20, 100 wide and 50 high.
ElementRecord element(int row, int column, std::string content) {
    ElementRecord r;
    r.Row = row;
    r.Column = column;
    r.Content = std::move(content);
    r.AfterClick = "non";
    r.Left = row * 10;
    r.Top = column * 10;
    r.Width = 100;
    r.Height = 50;
    return r;
}

ElementRecord element(int row, int column, std::string content, QRect box) {
    ElementRecord r = element(row, column, std::move(content));
    r.Left = box.left(), r.Top = box.top(), r.Width = box.width(), r.Height = box.height();
    return r;
}

void writeElements(const std::string& path, const std::vector<ElementRecord>& records) {
    RecordStore<ElementRecord> file;
    // Creating the file first means that an empty list still leaves a file.
    file.file.create(path);
    for (size_t i = 0; i < records.size(); ++i) file.writeAt(long(i) + 1, records[i]);
}

void writeKeywords(const std::string& path, const std::vector<KeywordRecord>& records) {
    RecordStore<KeywordRecord> file;
    file.file.create(path);
    for (size_t i = 0; i < records.size(); ++i) file.writeAt(long(i) + 1, records[i]);
}

std::vector<ElementRecord> readElements(const std::string& path) {
    RecordStore<ElementRecord> file;
    file.file.open(path);
    std::vector<ElementRecord> out;
    // The count is an exclusive bound: with a count of 4, records 1, 2 and 3 are read.
    for (long k = 1; k < file.count(); ++k) out.push_back(file.readAt(k));
    return out;
}

} // namespace stelvane::testing

/*
 * Keeps one program folder on disk for the whole run and brings it back to a known state for each
 * Session. initialise copies the shipped resources into it and must run before the first Session,
 * which reaches the folder through the shared program pointer. A Session clears the folder when it
 * is built and closes the record files when it ends, so two uses follow each other cleanly. On top
 * of that, splitParts and joinParts turn one input into several files and back, while
 * writeSampleProject makes a project through the workspace's own storage calls, whose bytes
 * sampleProject keeps for writeProject to lay out again.
 */
#include "fuzzsupport.h"
#include "workspace/workspace.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/storage/projectsettings.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <set>

namespace fs = std::filesystem;

namespace stelvane::fuzz {
namespace {

// In memory where the system has a memory file system: every input writes and removes
// dozens of files, and a disk's journal would cost more than the reading itself.
QString temporaryTemplate() {
    const QString memory = "/dev/shm";
    // The empty result sends Program to Qt's default temporary folder; otherwise Qt replaces the
    // six X's with letters of its own.
    return QFileInfo(memory).isDir() && QFileInfo(memory).isWritable()
               ? memory + "/stelvane-fuzz-XXXXXX"
               : QString();
}

struct Program {
    QTemporaryDir dir =
        temporaryTemplate().isEmpty() ? QTemporaryDir() : QTemporaryDir(temporaryTemplate());
    fs::path folder;            // native
    std::string windows;        // Windows form
    std::set<fs::path> shipped; // the names the shipped resources take in the folder
    TextList languageTexts;
};

// Made once, and removed with its folder when the run ends.
std::unique_ptr<Program> program;

// A shipped file's bytes, read once.
const std::string& sourceFile(const std::string& relative) {
    static std::map<std::string, std::string> files;
    auto [it, added] = files.try_emplace(relative);
    // True on the first request only. The returned reference stays good as more files are added,
    // because a std::map does not move its entries.
    if (added)
        it->second =
            readWholeFile(toWindowsPath(fs::path(STELVANE_SOURCE_DIR) / "resources" / relative));
    return it->second;
}

} // namespace

void initialise(int* argc, char*** argv) {
    if (program) return;
    // Set before the application object is built, since Qt picks its platform plugin in that
    // constructor.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv); // lives as long as the process
    program = std::make_unique<Program>();
    const fs::path root = program->dir.path().toStdString();
    // The data-protection key of the sealed passwords stays inside the run's folder.
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    program->folder = root / "program";
    const fs::path resources = fs::path(STELVANE_SOURCE_DIR) / "resources";
    fs::copy(resources, program->folder, fs::copy_options::recursive);
    // Top-level names only: "lang" stands for everything beneath it.
    for (const auto& entry : fs::directory_iterator(resources))
        program->shipped.insert(entry.path().filename());
    program->windows = toWindowsPath(program->folder);
    program->languageTexts = readTextLines(program->windows + "\\lang\\FRENCH.asc");
}

Session::Session() : ws(program->windows, prompts) {
    std::error_code ec;
    // The settings files the program rewrites come back as shipped; whatever else an
    // input left goes.
    for (const auto& entry : fs::directory_iterator(program->folder, ec))
        if (!program->shipped.contains(entry.path().filename())) fs::remove_all(entry.path(), ec);
    fs::create_directories(program->folder / "base", ec);
    fs::create_directories(program->folder / "projects", ec);
    // The loop above spares shipped names, so a shipped file the program rewrites is restored only
    // if it is listed here.
    for (const char* rewritten : {"$ini.ini", "korrindale.ini"})
        writeWholeFile(path(rewritten), sourceFile(rewritten));
    ws.language.Texts = program->languageTexts;
    ws.settings.ProgramLines.assign(kProgramSettingsLineCount, kNotSet);
    // Needs the language texts assigned above.
    ws.project.FileName = ws.language.text(Text::UntitledProject);
    ws.editor.CurrentPage = 0;
}

Session::~Session() {
    // Closed here so that the next Session can clear the folder without these files still open.
    ws.files.store.actions().close();
    ws.files.store.play().close();
    ws.files.store.table().close();
    ws.files.Keywords.close();
}

std::string Session::path(const std::string& name) const {
    return ws.folders.ProgramFolder + "\\" + name;
}
std::string Session::projectPath(const std::string& name) const {
    return path("projects\\" + name);
}
void Session::write(const std::string& path, const std::string& bytes) const {
    writeWholeFile(path, bytes);
}

// Gives count parts whatever the input, and one part for a count of 0. With count 2, the bytes 3 0
// 0 0 a b c d give "abc" and "d".
std::vector<std::string> splitParts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t k = 0; k + 1 < count; ++k) {
        std::size_t length = 0;
        // The offset never passes size, so this subtraction cannot wrap round.
        if (size - at >= 4) {
            length = std::size_t(data[at]) | std::size_t(data[at + 1]) << 8 |
                     std::size_t(data[at + 2]) << 16 | std::size_t(data[at + 3]) << 24;
            at += 4;
        } else {
            // One to three stray bytes are too few for a length and are dropped; this part and
            // those after it come out empty.
            at = size;
        }
        // A length larger than what is left takes the rest: 1000 with 6 bytes remaining gives a
        // part of 6.
        length = std::min(length, size - at);
        parts.emplace_back(reinterpret_cast<const char*>(data + at), length);
        at += length;
    }
    parts.emplace_back(reinterpret_cast<const char*>(data + at), size - at);
    return parts;
}

std::string joinParts(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k + 1 < parts.size()) {
            const auto n = static_cast<std::uint32_t>(parts[k].size());
            // Low byte first, as splitParts reads it: a size of 300 is written as 44, 1, 0, 0.
            for (int i = 0; i < 4; ++i)
                out.push_back(char(n >> (8 * i)));
        }
        out += parts[k];
    }
    return out;
}

void writeElements(const std::string& path, const std::vector<ElementRecord>& records) {
    RecordStore<ElementRecord> file;
    file.file.create(path);
    for (std::size_t i = 0; i < records.size(); ++i)
        file.writeAt(long(i) + 1, records[i]);
}

ElementRecord element(int row, int column, std::string content) {
    ElementRecord r;
    r.Row = row;
    r.Column = column;
    r.Content = std::move(content);
    r.AfterClick = kNo;
    r.Left = row * 10;
    r.Top = column * 10;
    r.Width = 100;
    r.Height = 50;
    r.Duration = 1.5;
    return r;
}

void writePageTable(const std::string& path,
                    const std::vector<std::pair<int, std::string>>& pages) {
    RecordStore<PageRecord> table;
    table.file.create(path);
    long k = 1;
    // Records follow the order of the list, not the page numbers: {4, "four"}, {2, "two"} puts
    // page 4 in record 1.
    for (const auto& [number, title] : pages) {
        PageRecord p;
        p.PageNumber = number;
        p.Title = title;
        p.FileName = std::to_string(number) + ".html";
        table.writeAt(k++, p);
    }
}

std::string writeSampleProject(Session& s, const std::string& name) {
    Workspace& ws = s.ws;
    StartProjectSettingsFromTemplate(ws);
    SaveProjectSettings(ws);
    writePageTable(ws.folders.pageTablePath(), {{4, "four"}, {2, "two"}});
    ws.files.store.table().open(ws.folders.pageTablePath());
    const std::vector<std::pair<int, std::vector<ElementRecord>>> pages = {
        {2,
         {element(1, 1, "\\snd\\s.wav"), element(4, 1, "\\pics\\a.jpg"), element(30, 2, "Hello")}},
        {4, {element(3, 1, "\\pics\\bg.jpg"), element(62, 50, "vars")}},
    };
    for (const auto& [page, records] : pages) {
        // A fresh Session has page 0, so the first pass closes nothing; the second closes page 2's
        // action file before page 4's is opened.
        if (ws.editor.CurrentPage != 0) ws.files.store.actions().close();
        ClearPageGrid(ws.editor);
        ws.editor.CurrentPage = page;
        OpenPageForEditing(ws, page);
        // A count of 0 or 1 both start at record 1; with a larger count the first element goes to
        // the record of that number.
        long k = std::max(1L, ws.files.store.actions().count());
        for (const ElementRecord& r : records) {
            ws.files.store.actions().put(k++, r);
            // The grid takes the column first, while element() takes the row first.
            ws.editor.Grid.setCell(r.Column, r.Row, CellLabelOf(r));
        }
        WritePlayFile(ws, page);
    }
    RecordFile keywords(KeywordRecord::Size);
    keywords.create(ws.folders.keywordListPath());
    long k = 1;
    for (const char* word : {"alpha", "beta", "gamma"}) {
        keywords.seek(k++);
        keywords.write(KeywordRecord{word, "2", "1"}.encode());
    }
    keywords.close();
    const std::string project = s.projectPath(name + ".KTV");
    SaveProjectAs(ws, project, false);
    return project;
}

// The first call builds a Session of its own, which clears the program folder, so a caller must
// not have written files there before it.
const ProjectParts& sampleProject() {
    static const ProjectParts parts = [] {
        Session s;
        const std::string project = writeSampleProject(s, "sample");
        const std::string stem = withoutExtension(project);
        // The order must match the members of ProjectParts, which are all strings and would be
        // swapped without a compile error.
        return ProjectParts{readWholeFile(project), readWholeFile(stem + ".ini"),
                            readWholeFile(stem + ".KTB"), readWholeFile(stem + ".KTG")};
    }();
    return parts;
}

// An empty table, settings or archive part still writes its file, with no bytes in it.
std::string writeProject(Session& s, const std::string& name, const ProjectParts& parts) {
    const std::string stem = s.projectPath(name);
    s.write(stem + ".KTV", parts.table);
    s.write(stem + ".ini", parts.settings);
    s.write(stem + ".KTB", parts.archive);
    if (!parts.keywords.empty()) s.write(stem + ".KTG", parts.keywords);
    return stem + ".KTV";
}

bool openEveryPage(Session& s, const std::string& project) {
    Workspace& ws = s.ws;
    if (!OpenProject(ws, project)) return false;
    // The size is read again on each pass, so the index stays in range if choosing a page changes
    // the list.
    for (int item = 0; item < int(ws.editor.PageChoiceList.items.size()); ++item)
        ChoosePageFromCombo(ws, item);
    return true;
}

} // namespace stelvane::fuzz

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    stelvane::fuzz::initialise(argc, argv);
    return 0;
}

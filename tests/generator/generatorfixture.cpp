/*
 * Sets up a project on disk, runs the page generator over it and compiles the scripts of pages
 * with node. The constructor prepares the language texts, the media folder and the shared script;
 * makeProject then writes the page table and the play files, and generate reads the project back
 * through the same workspace. The helpers at the end need no fixture: inlineScripts takes the
 * scripts out of a page, numberedScripts labels them and nodeCheck reports those that do not
 * compile.
 */
#include "generatorfixture.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "support/sampleproject.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <regex>

namespace stelvane {
// Declared in stelvane and not in testing, so that argument-dependent lookup finds it when a
// failed check prints a mode.
std::ostream& operator<<(std::ostream& os, GenerationMode mode) { return os << testing::ModeName(mode); }
} // namespace stelvane

namespace stelvane::testing {

std::string ModeName(GenerationMode mode) {
    switch (mode) {
    case GenerationMode::PreviewByNumber: return "PreviewByNumber";
    case GenerationMode::Preview: return "Preview";
    case GenerationMode::Publish: return "Publish";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn about a mode added later.
    return "?";
}
namespace {

std::string makeFolderAt(const std::string& folder) {
    createFolders(folder);
    return folder;
}

} // namespace

std::vector<std::string> generatorLanguageTexts(const std::string& language) {
    std::vector<std::string> lines(1100);
    for (std::size_t n = 0; n < lines.size(); ++n) lines[n] = std::to_string(n) + ",";
    const bool fr = language == "FRENCH";
    // The index is not checked: a number above 1099 needs a larger vector first.
    auto set = [&](int n, const std::string& text) { lines[std::size_t(n)] = std::to_string(n) + "," + text; };
    set(26, fr ? "Rangee sans dossier" : "Row without folder");
    set(60, fr ? "Choisissez d'abord une page" : "Choose a page first");
    set(122, fr ? "Disparition" : "Disappear");
    set(123, fr ? "Disparition du fond" : "Background disappear");
    set(124, fr ? "Arret du son" : "Sound stop");
    set(428, "'");
    set(1015, fr ? "Document introuvable :" : "Cannot find the document:");
    set(1016, fr ? "Image de survol introuvable :" : "Cannot find the mouse-over picture:");
    set(1017, fr ? "ligne" : "row");
    set(1018, fr ? "colonne" : "column");
    set(1076, fr ? "Nom de fichier incorrect : fichier" : "Incorrect file name: file");
    set(1077, fr ? "renomme en" : "renamed to");
    set(852, "Francais = fr");
    set(853, "English = en");
    return lines;
}

GeneratorFixture::GeneratorFixture(const std::string& language) : f(language), ws(f.ws) {
    ws.language.Name = language;
    ws.skin.EditionName = "stelvane";
    ws.language.Texts = generatorLanguageTexts(language);
    SetSampleProjectLines(ws.settings, "accueil.html");
    mediaRoot = f.program.path("media");
    ws.folders.CurrentMediaRoot = mediaRoot;
    createFolders(f.program.path("generator"));
    writeWholeFile(f.program.path("generator\\zato.js"),
                   readWholeFile(toWindowsPath(std::filesystem::path(resourcesFolder()) / "generator" / "zato.js")));
}

// Records are numbered from 1 in the order given, whatever the page numbers: pages 7 and 9 become
// records 1 and 2. The first page given becomes the current one, or 0 when there is none.
void GeneratorFixture::makeProject(const std::vector<TestPage>& pages) {
    auto& table = ws.files.store.table();
    table.create(ws.folders.pageTablePath());
    long k = 1;
    for (const TestPage& page : pages) {
        PageRecord p;
        p.PageNumber = page.number;
        p.Title = page.title;
        p.FileName = page.fileName;
        p.Description = "Description " + std::to_string(page.number);
        p.Keywords = "mots";
        p.Author = "Auteur";
        p.Email = "auteur@example.org";
        table.put(k++, p);
        if (page.withPlayFile) writePlayFile(page.number, page.elements);
    }
    table.at(1);
    ws.editor.CurrentPage = pages.empty() ? 0 : pages.front().number;
}

void GeneratorFixture::writePlayFile(int page, const std::vector<ElementRecord>& elements) {
    RecordStore<ElementRecord> play;
    play.file.create(ws.folders.playFilePath(page));
    long k = 1;
    for (const ElementRecord& r : elements) {
        play.writeAt(k++, r);
        // Only rows 3 to 29 whose content starts with a backslash name a picture file; other
        // contents in these rows, such as a choice text, get no file.
        const bool picture = r.Row >= 3 && r.Row <= 29 && r.Content.starts_with("\\");
        const std::string file = mediaRoot + r.Content;
        // A picture already there is kept, so a test can save its own before calling makeProject.
        if (!picture || fileExists(file)) continue;
        // Tests can change mediaRoot, so it is checked before anything is written under it.
        RequireInsideTemporaryFolder(mediaRoot);
        createFolders(file.substr(0, file.rfind('\\')));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(QString::fromStdString(toNativePath(file).string()), "PNG");
    }
    play.file.close();
}

// The rebuild list is replaced at each call, while progress and lists are members that successive
// calls share.
GenerationReport GeneratorFixture::generate(const std::string& folder, GenerationMode mode, std::vector<int> rebuild,
                                            const PublishSettings& publish) {
    ws.files.RebuildList = std::move(rebuild);
    PublishSettings settings = publish;
    // The pictures folder alone decides: when it is empty, all four folders are set, replacing any
    // other the caller gave.
    if (mode == GenerationMode::Publish && settings.PublishImagesFolder.empty()) {
        settings.PublishSoundsFolder = makeFolderAt(folder + "\\sounds");
        settings.PublishVideosFolder = makeFolderAt(folder + "\\videos");
        settings.PublishImagesFolder = makeFolderAt(folder + "\\images");
        settings.PublishTextsFolder = makeFolderAt(folder + "\\texts");
    }
    return GenerateProjectPages(ws, folder, progress, mode, lists, settings);
}

std::string GeneratorFixture::makeFolder(const std::string& name) const {
    const std::string folder = f.program.path(name);
    createFolders(folder);
    return folder;
}

std::vector<std::string> GeneratorFixture::filesIn(const std::string& folder) const { return listFiles(folder); }

std::string GeneratorFixture::read(const std::string& windowsPath) const { return readWholeFile(windowsPath); }

// Returns an empty string when every script compiles, otherwise one "label: message" line for each
// that does not. The scripts are compiled but never run.
std::string nodeCheck(const std::vector<LabelledScript>& scripts) {
    // Each script is compiled as node compiles a module file, inside the module wrapper's
    // parameters, which is what `node --check` parses.
    static const char* const kChecker = R"(
const fs = require('fs');
const vm = require('vm');
const params = ['exports', 'require', 'module', '__filename', '__dirname'];
for (const [label, file] of JSON.parse(fs.readFileSync(process.argv[2], 'utf8'))) {
  try { vm.compileFunction(fs.readFileSync(file, 'utf8'), params, { filename: label }); }
  catch (e) { process.stdout.write(label + ': ' + e.message + '\n'); }
}
)";
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    QJsonArray list;
    for (std::size_t k = 0; k < scripts.size(); ++k) {
        const std::string path = folder + "/script" + std::to_string(k) + ".js";
        writeWholeFile(toWindowsPath(path), scripts[k].text);
        list.append(QJsonArray{QString::fromStdString(scripts[k].label), QString::fromStdString(path)});
    }
    writeWholeFile(toWindowsPath(folder + "/scripts.json"), QJsonDocument(list).toJson().toStdString());
    writeWholeFile(toWindowsPath(folder + "/check.js"), kChecker);
    QProcess node;
    node.start(QString::fromStdString(nodeProgram()),
               {QString::fromStdString(folder + "/check.js"), QString::fromStdString(folder + "/scripts.json")});
    // Also false when node could not be started, so this text does not always mean that the two
    // minutes ran out.
    if (!node.waitForFinished(120000)) return "node did not finish";
    // The checker catches syntax errors and still exits with 0; another code means that the
    // checker itself broke down.
    if (node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0)
        return "node failed: " + node.readAllStandardError().toStdString();
    return node.readAllStandardOutput().toStdString();
}

// The arguments come as script then label, but the struct takes the label first; both are strings,
// so the compiler would not notice a swap.
std::string nodeCheck(const std::string& script, const std::string& label) {
    return nodeCheck(std::vector<LabelledScript>{{label, script}});
}

// Counts from 1: the prefix "accueil" gives "accueil script 1", an empty one "script 1".
std::vector<LabelledScript> numberedScripts(const std::vector<std::string>& scripts, const std::string& prefix) {
    std::vector<LabelledScript> labelled;
    for (std::size_t k = 0; k < scripts.size(); ++k)
        labelled.push_back({prefix + (prefix.empty() ? "" : " ") + "script " + std::to_string(k + 1), scripts[k]});
    return labelled;
}

std::vector<std::string> inlineScripts(const std::string& html) {
    std::vector<std::string> scripts;
    // The body is matched lazily, so it stops at the first closing tag and two scripts never merge
    // into one; [\s\S] lets it span lines, which a dot would not.
    static const std::regex block(R"(<script(\s[^>]*)?>([\s\S]*?)</script>)", std::regex::icase);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), block); it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[1].str();
        // A script with a src attribute is left out and not counted, so later numbers follow the
        // inline scripts only.
        if (std::regex_search(attributes, std::regex("src\\s*=", std::regex::icase))) continue;
        scripts.push_back((*it)[2].str());
    }
    return scripts;
}

} // namespace stelvane::testing

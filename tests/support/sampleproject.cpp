/*
 * Builds a repeatable project from nothing but page numbers and loop counters. WriteSampleProject
 * checks the media root, writes the pictures, then for every page puts a record into the page
 * table and fills a play file with the elements from samplePage. The interface texts and the work
 * folder must be ready before the call, since the elements take their wording from the former and
 * the files go into the latter. The settings lines are a separate step, SetSampleProjectLines.
 */
#include "support/sampleproject.h"
#include "workspace/workspace.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "workspace/document/effecttable.h"
#include "workspace/document/actionkinds.h"
#include "workspace/document/storedchoice.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace stelvane::testing {
namespace {

// The place follows from the row alone, so elements spread over the page without a random source:
// row 22 gives Left 506 % 500 = 6 and Top 374.
ElementRecord sampleElement(int row, int column, std::string content) {
    ElementRecord r;
    r.Row = row;
    r.Column = column;
    r.Content = std::move(content);
    r.AfterClick = "non";
    r.Left = (row * 23) % 500;
    r.Top = (row * 17) % 400;
    r.Width = 80;
    r.Height = 60;
    r.Duration = 0.5;
    return r;
}

// Both `pages` and `pictures` are divisors below, so they must be above zero.
std::vector<ElementRecord> samplePage(Workspace& ws, int n, int pages, int pictures) {
    const std::string plain = ContentChoiceText(ws.language, ContentChoice::PlainColour);
    const std::string clickPage = ActionKindText(ws.language, ActionKind::Page);
    const std::string fade = EffectText(ws.language, Effect::Fade);
    // Column 1: a background and 14 pictures; column 2: 5 pictures and 10 click zones.
    std::vector<ElementRecord> elements;
    ElementRecord background = sampleElement(3, 1, plain);
    background.Colour1 = 0x3080C0;
    background.Effect = fade;
    elements.push_back(background);
    for (int k = 0; k < 19; ++k) {
        // Neighbouring pages share most pictures: with 20 of them, page 1 uses photo1 to photo19
        // and page 2 uses photo2 to photo19 and photo0.
        ElementRecord picture = sampleElement(
            4 + k, k < 14 ? 1 : 2, "\\images\\photo" + std::to_string((n + k) % pictures) + ".png");
        picture.Effect = fade;
        if (k % 3 == 0) {
            picture.ActionKind = clickPage;
            // Leads to the following page and wraps at the end: of 3 pages, page 1 leads to 2 and
            // page 3 to 1.
            picture.ActionParam1 = std::to_string(n % pages + 1);
            picture.AfterClick = "oui";
        }
        elements.push_back(picture);
    }
    for (int k = 0; k < 10; ++k) {
        ElementRecord zone = sampleElement(50 + k, 2, "zone");
        zone.ActionKind = clickPage;
        zone.ActionParam1 = std::to_string((n + k) % pages + 1);
        zone.AfterClick = "oui";
        elements.push_back(zone);
    }
    // The play file holds the elements in grid order: column by column, row by row.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const ElementRecord& a, const ElementRecord& b) {
                         return a.Column != b.Column ? a.Column < b.Column : a.Row < b.Row;
                     });
    return elements;
}

} // namespace

// Only the 8-byte signature is that of a PNG; the 1024 bytes after it are a pattern, so the file
// suits copying and comparing, not decoding. Pictures whose k differ by 256 get the same bytes.
std::string SamplePictureBytes(int k) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    for (int i = 0; i < 1024; ++i)
        bytes.push_back(char((i * 31 + k * 7) & 0xFF));
    return bytes;
}

void RequireInsideTemporaryFolder(const std::string& windowsFolder) {
    namespace fs = std::filesystem;
    const auto inside = [&] {
        if (windowsFolder.empty()) return false;
        const fs::path folder = fs::weakly_canonical(fs::absolute(toNativePath(windowsFolder)));
        const fs::path temporary = fs::weakly_canonical(fs::temp_directory_path());
        // Compares whole path components, so a sibling whose name merely begins like the temporary
        // folder's does not pass. The second condition refuses the temporary folder itself.
        const auto [stop, rest] = std::mismatch(temporary.begin(), temporary.end(), folder.begin(), folder.end());
        return stop == temporary.end() && rest != folder.end();
    };
    if (!inside()) throw std::invalid_argument("test media outside the temporary folder: '" + windowsFolder + "'");
}

void SetSampleProjectLines(SettingsLines& settings, const std::string& firstPageFile) {
    settings.ProjectLines = std::vector<std::string>(24, "$");
    settings.ProjectLines[1] = "640";
    settings.ProjectLines[2] = "480";
    settings.ProjectLines[3] = "1";
    settings.ProjectLines[5] = "3";
    settings.ProjectLines[10] = firstPageFile;
    settings.ProjectLines[11] = "non";
    settings.ProjectLines[14] = "oui";
    settings.ProjectLines[15] = "clWhite";
}

void WriteSampleProject(Workspace& ws, const std::string& mediaRoot, int pages, int pictures) {
    // Comes before the first write, so a refused root leaves no file behind.
    RequireInsideTemporaryFolder(mediaRoot);
    CaseLookupScope lookup; // many new files in one folder
    createFolders(mediaRoot + "\\images");
    for (int k = 0; k < pictures; ++k)
        writeWholeFile(mediaRoot + "\\images\\photo" + std::to_string(k) + ".png",
                       SamplePictureBytes(k));
    auto& table = ws.files.store.table();
    table.create(ws.folders.pageTablePath());
    for (int n = 1; n <= pages; ++n) {
        PageRecord p;
        p.PageNumber = n;
        p.Title = "Page " + std::to_string(n);
        p.FileName = "page" + std::to_string(n) + ".html";
        p.Description = "Description de la page " + std::to_string(n);
        p.Author = "Auteur";
        // The record number equals the page number, which is why at(1) below lands on page 1.
        table.put(n, p);
        RecordStore<ElementRecord> play;
        play.file.create(ws.folders.playFilePath(n));
        long k = 1;
        for (const ElementRecord& r : samplePage(ws, n, pages, pictures))
            play.writeAt(k++, r);
    }
    table.at(1);
    ws.editor.CurrentPage = 1;
}

} // namespace stelvane::testing

/*
 * Works out from the workspace's stored element records what each page should show and at which
 * columns, then has a Node script compare that with the generated pages in a browser engine. The
 * expectation travels as a JSON manifest written to a temporary file, and the findings come back
 * as JSON on the script's standard output. The manifest is computed from the workspace as it
 * stands at the call, so the project that generated the folder must still be open. A caller with
 * no project can hand over a manifest of its own and join at the second step.
 */
#include "site/sitecheck.h"
#include "workspace/workspace.h"

#include "generator/driver.h"
#include "generator/generationcontext.h"
#include "generator/pictureoutput.h"
#include "platform/files.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "support/fixtures.h"
#include "workspace/storage/pagetable.h"
#include "workspace/document/storedchoice.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace stelvane::testing {
namespace {

QString native(const std::string& windowsPath) {
    return QString::fromStdString(toNativePath(windowsPath).string());
}

// Rows whose element is drawn in a box of its own on the page (the sound plays unseen, the
// background fills the stage, the video shows only in the old browser).
bool hasBox(int row) {
    return row >= 4 && row <= 61;
}

QJsonArray strings(const std::vector<std::string>& list) {
    QJsonArray array;
    for (const std::string& s : list)
        array.append(QString::fromStdString(s));
    return array;
}

} // namespace

std::string SiteManifest(Workspace& ws, GenerationMode mode, const SiteCheckRequest& request) {
    QJsonArray pages;
    for (const LivePage& live : LivePages(ws)) {
        // A page left empty has no play file.
        const std::string playFile = ws.folders.playFilePath(live.page.PageNumber);
        // With no play file the record list is empty, yet the page is still listed, with last
        // column 1, no elements and a null background.
        const std::vector<ElementRecord> records =
            fileExists(playFile) ? readElements(playFile) : std::vector<ElementRecord>{};
        int lastColumn = 1;
        // Per row, the columns of its disappear markers. A marker on the background row
        // clears the page: from its column on, only what belongs to the background stays.
        std::map<int, std::vector<int>> markers;
        std::vector<int> pageClears;
        // This pass must finish before any element is judged, because a marker may be stored after
        // the element it hides. Markers count towards the last column too, since the maximum is
        // taken before they are told apart.
        for (const ElementRecord& r : records) {
            lastColumn = std::max(lastColumn, r.Column);
            if (!IsBoxMarker(ws.language, r.Content)) continue;
            markers[r.Row].push_back(r.Column);
            if (r.Row == 3) pageClears.push_back(r.Column);
        }
        // The columns come in record order, so the whole list is searched for the smallest one
        // strictly greater than the given column. With markers at 7, 3 and 5, an element at column
        // 3 gets 5, and one at column 7 gets nothing.
        const auto firstAfter = [](const std::vector<int>& columns, int column) {
            std::optional<int> first;
            for (const int m : columns)
                if (m > column && (!first || m < *first)) first = m;
            return first;
        };
        // The sounds, and what the last background of the page shows.
        QJsonArray sounds;
        QJsonValue background = QJsonValue::Null;
        int backgroundColumn = 0;
        for (const ElementRecord& r : records) {
            if (r.Row == 1 && r.Content != ContentChoiceText(ws.language, ContentChoice::SoundStop))
                sounds.append(QString::number(ElementIdOf(r)));
            // Records need not be in column order, so a background left of the one already kept is
            // passed over: columns 1, 6, 4 leave the one at 6. At equal columns the later record
            // wins.
            if (r.Row != 3 || IsBoxMarker(ws.language, r.Content) || r.Column < backgroundColumn) continue;
            backgroundColumn = r.Column;
            QJsonObject shown;
            if (r.Content == ContentChoiceText(ws.language, ContentChoice::PlainColour)) {
                shown["kind"] = "colour";
                shown["colour"] = QString::fromStdString(ColourDigits(r.Colour1));
            } else {
                shown["kind"] = r.Content == ContentChoiceText(ws.language, ContentChoice::Gradient) ? "gradient" : "picture";
            }
            background = shown;
        }
        QJsonArray elements;
        for (const ElementRecord& r : records) {
            if (!hasBox(r.Row) || IsBoxMarker(ws.language, r.Content)) continue;
            // The earlier of the row's own marker and a page clear decides. An element at column 2
            // with its row's marker at 8 and a page clear at 5 is hidden at 5, but at 8 if it
            // belongs to the background.
            std::optional<int> hiddenAt = firstAfter(markers[r.Row], r.Column);
            if (r.InBackground != "oui")
                if (const auto cleared = firstAfter(pageClears, r.Column);
                    cleared && (!hiddenAt || *cleared < *hiddenAt))
                    hiddenAt = cleared;
            QJsonObject e;
            e["id"] = QString::number(ElementIdOf(r));
            e["column"] = r.Column;
            // Null means that no marker follows, so the element stays on show to the last column.
            e["hiddenAt"] = hiddenAt ? QJsonValue(*hiddenAt) : QJsonValue(QJsonValue::Null);
            elements.append(e);
        }
        const std::string file =
            cp1252ToUtf8(PageOutputFileName(mode, live.page.PageNumber, live.page.FileName));
        // An empty request list keeps every page. The names asked for are compared in UTF-8, after
        // the conversion above.
        if (!request.pages.empty() &&
            std::find(request.pages.begin(), request.pages.end(), file) == request.pages.end())
            continue;
        QJsonObject page;
        page["file"] = QString::fromStdString(file);
        page["lastColumn"] = lastColumn;
        page["elements"] = elements;
        page["sounds"] = sounds;
        page["background"] = background;
        pages.append(page);
    }
    QJsonObject manifest;
    // The address a page of the site is reached by from another: background and variables
    // passed on, as the pages' own links do.
    manifest["query"] = "?a=u&b=FFFFFF&c=0&d=1&e=0&f=0&g=0&h=0&i=0";
    manifest["external"] = strings(request.external);
    std::vector<std::string> roots;
    for (const std::string& r : request.roots)
        roots.push_back(toNativePath(r).string());
    manifest["roots"] = strings(roots);
    manifest["pages"] = pages;
    return QJsonDocument(manifest).toJson().toStdString();
}

SiteReport CheckSite(Workspace& ws, GenerationMode mode, const SiteCheckRequest& request) {
    return CheckSite(SiteManifest(ws, mode, request), request);
}

// The expectations here do not stop the function, as it has to return a report. After a failed run
// the report may be empty, and it is the failed expectation, not the problem list, that fails the
// test.
SiteReport CheckSite(const std::string& manifest, const SiteCheckRequest& request) {
    QTemporaryDir dir;
    const QString manifestFile = dir.filePath("manifest.json");
    {
        // The inner block closes the file, which flushes it to disk before the script is started
        // to read it.
        QFile file(manifestFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(manifest));
    }
    QProcess node;
    // The script is named without a folder, so Node finds it only from this working directory.
    node.setWorkingDirectory(QString::fromStdString(browserFolder()));
    node.start(QString::fromStdString(nodeProgram()),
               {"site-check.js", request.served ? "--serve" : "--files", native(request.folder),
                manifestFile, QString::fromStdString("--engine=" + request.engine)});
    // Waits up to 600000 ms, ten minutes. The result is also false when the program could not
    // start.
    const bool finished = node.waitForFinished(600000);
    const QByteArray out = node.readAllStandardOutput();
    const QByteArray err = node.readAllStandardError();
    // An engine that cannot start says why here, and the test fails.
    EXPECT_TRUE(finished && node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0)
        << request.engine << ": " << err.toStdString();
    const QJsonDocument doc = QJsonDocument::fromJson(out);
    EXPECT_TRUE(doc.isObject()) << out.toStdString() << err.toStdString();
    SiteReport report;
    // Output that is not JSON parses to a null document, whose object is empty, so both loops then
    // run zero times.
    for (const QJsonValue& v : doc.object()["problems"].toArray()) {
        const QJsonObject p = v.toObject();
        report.problems.push_back({p["page"].toString().toStdString(),
                                   p["kind"].toString().toStdString(),
                                   p["detail"].toString().toStdString()});
    }
    for (const QJsonValue& v : doc.object()["left"].toArray())
        report.left.push_back(
            {v["page"].toString().toStdString(), v["to"].toString().toStdString()});
    return report;
}

// Each problem starts on a new line, so the list reads well after a test's failure message.
std::string Describe(const std::vector<SiteProblem>& problems) {
    std::string text;
    for (const SiteProblem& p : problems)
        text += "\n  " + p.page + ": " + p.kind + ": " + p.detail;
    return text.empty() ? "no problem" : text;
}

} // namespace stelvane::testing

/*
 * Lets tests run JavaScript through node and compare what it prints, and cuts the pieces they
 * check out of the shared script and the generated lines. A test can join functions taken by
 * sharedScriptFunction with lines of its own and pass the whole to nodeRun, which reports a
 * failure as text in its result. runPageCheck instead records a test failure, so its callers only
 * need to look for an empty report.
 */
#include "outputfixture.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace stelvane::testing {

void useShippedLanguage(GeneratorFixture& g) {
    // The fixture's language name picks the file, so a fixture built with "FRENCH" reads
    // lang\FRENCH.asc; only the texts are replaced.
    g.ws.language.Texts = readTextLines(g.f.program.path("lang\\" + g.ws.language.Name + ".asc"));
}

std::string nodeRun(const std::string& script) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/run.js";
    writeWholeFile(toWindowsPath(path), script);
    QProcess node;
    node.start(QString::fromStdString(nodeProgram()), {QString::fromStdString(path)});
    if (!node.waitForFinished(30000)) return "node failed: did not finish";
    const std::string out = node.readAllStandardOutput().toStdString();
    if (node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0)
        return "node failed: " + node.readAllStandardError().toStdString();
    return out;
}

std::string sharedScriptFunction(const std::string& name) {
    const std::string script = readWholeFile(toWindowsPath(resourcesFolder() + "/generator/zato.js"));
    // The bracket is part of the search, so a name that merely begins another function's name does
    // not match it.
    const auto start = script.find("function " + name + "(");
    if (start == std::string::npos) return {};
    const auto end = script.find("\n}", start);
    // The end is the first brace at the start of a line, so inner braces must be indented. With
    // start 100 and the line break at 150, 52 characters are kept, the last being that brace.
    return end == std::string::npos ? std::string{} : script.substr(start, end + 2 - start);
}

std::string jsLiteral(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c >= 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}


QJsonObject runPageCheck(const std::string& script, const std::string& url,
                         const QStringList& arguments, const std::string& engine) {
    QProcess node;
    node.start(
        QString::fromStdString(nodeProgram()),
        QStringList{QString::fromStdString(resourcesFolder() + "/../tests/generator/" + script),
                    QString::fromStdString(url)} +
            arguments + QStringList{QString::fromStdString("--engine=" + engine)});
    if (!node.waitForFinished(180000)) {
        ADD_FAILURE() << script << " in " << engine << " did not finish";
        return {};
    }
    const QByteArray out = node.readAllStandardOutput();
    if (node.exitCode() != 0) {
        ADD_FAILURE() << script << " in " << engine << " failed: " << node.readAllStandardError().toStdString();
        return {};
    }
    const QJsonObject report = QJsonDocument::fromJson(out).object();
    if (report.isEmpty()) ADD_FAILURE() << script << " printed no report: " << out.toStdString();
    // Whatever else a check looks at, a page that warns the browser it is too old fails.
    for (const QJsonValue& error : report["errors"].toArray())
        if (error.toString().startsWith("old-browser alert"))
            ADD_FAILURE() << script << " on " << url << ": " << error.toString().toStdString();
    return report;
}

std::string lastOuterBoxFilter(const WorkList& html) {
    const std::string font = "font-size:1px; line-height:0; ";
    const std::vector<std::string>& lines = html.lines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const std::size_t box = line->find("<div id=\"o");
        if (box == std::string::npos) continue;
        // The 7 skips style=" itself, so the result begins with the first character of the style,
        // a leading space included.
        std::size_t start = line->find("style=\"", box) + 7;
        if (line->compare(start, font.size(), font) == 0) start += font.size();
        return line->substr(start, line->find(" position: absolute", start) - start);
    }
    return {};
}

std::vector<std::string> linesFrom(const WorkList& list, int from) {
    // `from` may equal the number of lines, which gives an empty list, but must not exceed it.
    return {list.lines().begin() + from, list.lines().end()};
}

} // namespace stelvane::testing

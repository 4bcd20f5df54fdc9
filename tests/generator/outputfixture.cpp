#include "outputfixture.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace stelvane::testing {

void useShippedLanguage(GeneratorFixture& g) {
    g.ws.MemoLang = readTextLines(g.f.program.path("lang\\" + g.ws.LanguageName + ".asc"));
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

std::vector<std::string> linesFrom(const WorkList& list, int from) {
    return {list.lines().begin() + from, list.lines().end()};
}

} // namespace stelvane::testing

// The program as installed software: `cmake --install` into a temporary prefix, what the
// prefix holds (the program, its resources read-only, the menu entry, the icons, the
// project file type, the metainfo) checked with Debian's validators, and the installed
// copy started from the prefix on a virtual display, on a project as a file manager gives
// it: it shows its main window, saves a change to the project, keeps its program folder
// under $XDG_DATA_HOME/stelvane, leaves the prefix as installed and adds no association
// of its own. Its main window and positioning editor are photographed on the way, for
// the metainfo's screenshots (build folder's screenshots/). The installed copy is also
// started through its menu entry's Exec line as a file manager expands it, publishes a
// Flash movie with Ruffle, and refreshes its user's program folder after an upgrade.
#include "gridcellsession.h"
#include "platform/codepage.h"
#include "platform/shippedfiles.h"
#include "support/mediafiles.h"
#include "workspace/document/effecttable.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QUrl>

#include <sys/stat.h>

namespace stelvane::testing {
namespace {

constexpr const char* kAppId = "org.stelvane.Stelvane";

// Runs a tool to its end (10 minutes at most); its exit code and everything it wrote.
struct ToolResult {
    int code = -1;
    QString output;
};
ToolResult RunTool(const QString& tool, const QStringList& arguments,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, arguments);
    if (!p.waitForFinished(600000)) p.kill(), p.waitForFinished();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Every file and folder under `root` with its size, mode and change time.
QStringList Snapshot(const QString& root) {
    QStringList all;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        all << QString("%1 %2 %3 %4.%5").arg(path).arg(st.st_size).arg(st.st_mode, 0, 8)
                   .arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
    }
    all.sort();
    return all;
}

// The main group's value of `key` in a desktop entry, as written (escapes kept).
QString EntryValue(const QString& entryFile, const QString& key) {
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    bool mainGroup = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith('[')) mainGroup = line == "[Desktop Entry]";
        else if (mainGroup && line.startsWith(key + "=")) return line.mid(key.size() + 1);
    }
    return {};
}

// The command line a file manager runs to open `file` with the entry's Exec value, by the
// desktop entry rules: the string escapes, then the arguments split at blanks outside
// double quotes (inside them a backslash escapes " ` $ and itself), then the field codes:
// %f and %F the file, %u and %U its URL, %% a percent sign, %i, %c and %k the icon, the name
// and the entry, the deprecated ones dropped. No file is added where the line has no code
// for it.
QStringList ExpandExecLine(const QString& exec, const QString& entryFile, const QString& file) {
    QString unescaped;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size()) {
            const QChar c = exec[++i];
            unescaped += c == 's' ? QChar(' ') : c == 'n' ? QChar('\n') : c == 't' ? QChar('\t') : c == 'r' ? QChar('\r') : c;
        } else {
            unescaped += exec[i];
        }
    }
    QStringList words;
    QString word;
    bool quoted = false, inWord = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted && c == '\\' && i + 1 < unescaped.size() && QString("\"`$\\").contains(unescaped[i + 1])) {
            word += unescaped[++i];
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words << word;
    QStringList command;
    for (const QString& w : words) {
        if (w == "%f" || w == "%F") command << file;
        else if (w == "%u" || w == "%U") command << QUrl::fromLocalFile(file).toString();
        else if (w == "%i") command << "--icon" << EntryValue(entryFile, "Icon");
        else if (w == "%c") command << EntryValue(entryFile, "Name");
        else if (w == "%k") command << entryFile;
        else if (QStringList{"%d", "%D", "%n", "%N", "%v", "%m"}.contains(w)) continue;
        else command << QString(w).replace("%%", "%");
    }
    return command;
}

class InstalledProgram : public GridCellSession {
protected:
    // Installs this build folder into the temporary prefix; false (after a failure) when it
    // could not.
    bool install() {
        const ToolResult install = RunTool("cmake", {"--install", STELVANE_BUILD_DIR, "--prefix", prefix.path()});
        EXPECT_EQ(install.code, 0) << install.output.toStdString();
        return install.code == 0;
    }
    // The installed program's environment: the user's own program folder, the prefix's
    // programs first on the path.
    QProcessEnvironment installedEnvironment() const {
        QProcessEnvironment env = environment(home.path());
        env.remove("STELVANE_HOME");
        env.insert("PATH", prefix.path() + "/bin:" + env.value("PATH"));
        return env;
    }
    QString userFolder() const { return data.path() + "/stelvane"; }
    QString entryFile() const { return prefix.path() + "/share/applications/" + kAppId + ".desktop"; }

    // Photographs a window of the display into the build folder's screenshots/ (GStreamer's
    // ximagesrc, then PNG); false when it could not.
    bool photograph(const QString& window, const QString& name) {
        const QString folder = QString(STELVANE_BUILD_DIR) + "/screenshots";
        QDir().mkpath(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", displayName);
        const ToolResult shot = RunTool("gst-launch-1.0",
                                 {"-q", "ximagesrc", "xid=" + window, "num-buffers=1", "!", "videoconvert", "!",
                                  "pngenc", "!", "filesink", "location=" + folder + "/" + name},
                                 env);
        EXPECT_EQ(shot.code, 0) << shot.output.toStdString();
        return !QImage(folder + "/" + name).isNull();
    }

    QTemporaryDir prefix;
};

TEST_F(InstalledProgram, InstallsIntoAPrefixAndRunsFromItReadOnly) {
    for (const char* tool : {"cmake", "desktop-file-validate", "appstreamcli", "gst-launch-1.0"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty())
            << tool << " is not installed (scripts/install-deps.sh --tests)";
    const QString root = prefix.path();
    const ToolResult install = RunTool("cmake", {"--install", STELVANE_BUILD_DIR, "--prefix", root});
    ASSERT_EQ(install.code, 0) << install.output.toStdString();

    // What the prefix holds.
    const QString share = root + "/share";
    EXPECT_TRUE(QFileInfo(root + "/bin/stelvane").isExecutable());
    // Ruffle with the program folder's files, as the build's program folder has it.
    const QDir builtRuffle(builtProgramFolder() + "/ruffle");
    ASSERT_TRUE(builtRuffle.exists("ruffle.js")) << "Ruffle is not fetched (scripts/install-deps.sh)";
    for (const QString& name : builtRuffle.entryList(QDir::Files))
        EXPECT_TRUE(QFileInfo::exists(share + "/stelvane/ruffle/" + name)) << name.toStdString();
    for (const char* shipped : {"lang/FRENCH.asc", "lang/ENGLISH.asc", "korrindale.ini", "$ini.ini",
                                "boutons/texture.jpg", "logo.jpg", "readme.txt"})
        EXPECT_TRUE(QFileInfo::exists(share + "/stelvane/" + shipped)) << shipped;
    EXPECT_TRUE(QDir(share + "/stelvane/aide").exists() && QDir(share + "/stelvane/help").exists());
    QDirIterator resources(share + "/stelvane", QDir::Files, QDirIterator::Subdirectories);
    while (resources.hasNext()) {
        const QFileInfo f(resources.next());
        EXPECT_EQ(f.permissions() & (QFile::ExeOwner | QFile::WriteGroup | QFile::WriteOther), 0)
            << "a shipped resource is read-only and no program: " << f.filePath().toStdString();
    }
    const QString desktop = share + "/applications/" + kAppId + ".desktop";
    const QString metainfo = share + "/metainfo/" + kAppId + ".metainfo.xml";
    const QString type = share + "/mime/packages/" + kAppId + ".xml";
    QFile typeFile(type);
    ASSERT_TRUE(typeFile.open(QIODevice::ReadOnly));
    const QByteArray typeText = typeFile.readAll();
    for (const char* line : {"type=\"application/x-ktv-auto-file\"", "<comment>Stelvane project</comment>",
                             "<comment xml:lang=\"fr\">Projet Stelvane</comment>", "pattern=\"*.KTV\""})
        EXPECT_TRUE(typeText.contains(line)) << line;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        for (const QString& icon : {QString("apps/%1.png").arg(kAppId), QString("mimetypes/application-x-ktv-auto-file.png")}) {
            const QImage picture(QString("%1/icons/hicolor/%2x%2/%3").arg(share).arg(size).arg(icon));
            EXPECT_EQ(picture.size(), QSize(size, size)) << size << " " << icon.toStdString();
        }
    EXPECT_TRUE(QFileInfo::exists(share + "/doc/stelvane/copyright"));
    const ToolResult entry = RunTool("desktop-file-validate", {desktop});
    EXPECT_EQ(entry.code, 0) << entry.output.toStdString();
    EXPECT_TRUE(entry.output.trimmed().isEmpty()) << entry.output.toStdString();
    const ToolResult appstream = RunTool("appstreamcli", {"validate", "--no-net", metainfo});
    EXPECT_EQ(appstream.code, 0) << appstream.output.toStdString();

    // The install folder read-only (root may still write there: the snapshot tells).
    ASSERT_EQ(RunTool("chmod", {"-R", "a-w", root}).code, 0);
    const QStringList installed = Snapshot(root);

    // Started from the prefix as the menu entry does, on a project as the file manager
    // gives it, with no program folder named: the program's folder is the user's.
    const std::string projectFile = toWindowsPath(projects.path().toStdString() + "/installed.KTV");
    ASSERT_TRUE(saveOnePageProject(projectFile, {[] {
        ElementRecord zone;
        zone.Row = 50, zone.Column = 1, zone.Content = "Zone 1";
        zone.Left = 250, zone.Top = 200, zone.Width = 80, zone.Height = 60;
        zone.AfterClick = "non", zone.ExtraFlag = "non", zone.AutoHide = "non", zone.InBackground = "non";
        return zone;
    }()}));
    QProcessEnvironment env = environment(home.path());
    env.remove("STELVANE_HOME");
    env.insert("PATH", root + "/bin:" + env.value("PATH"));
    program.setProcessEnvironment(env);
    program.start(root + "/bin/stelvane", {QString::fromStdString(toNativePath(projectFile).string())});
    const QString main = mainWindowOnceShown();
    ASSERT_FALSE(main.isEmpty());

    const QString userFolder = data.path() + "/stelvane";
    EXPECT_TRUE(QFileInfo::exists(userFolder + "/lang/FRENCH.asc"));
    EXPECT_TRUE(QFileInfo::exists(userFolder + "/aide") && QFileInfo::exists(userFolder + "/help"));
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(userFolder + "/base/PAGES.TAE") ||
                                       QFileInfo::exists(userFolder + "/base/pages.tae"); }))
        << "the work folder is the user's";
    EXPECT_TRUE(photograph(main, "main-window.png"));

    // A change saved into the project file: the click zone copied into column 2, then
    // Ctrl+S (an unchanged project saves nothing).
    const QByteArray opened = projectFolderFiles();
    ASSERT_FALSE(opened.isEmpty());
    QStringList toZone;
    for (int r = 1; r < 50; ++r) toZone << "Down";
    keys(main, toZone << "ctrl+c" << "Right" << "ctrl+v");
    const std::string actionFile = toWindowsPath(userFolder.toStdString() + "/base/1.ACT");
    ASSERT_TRUE(WaitUntil([&] {
        if (!fileExists(actionFile)) return false;
        for (const ElementRecord& r : readElements(actionFile))
            if (r.Row == 50 && r.Column == 2 && r.Content == "Zone 1") return true;
        return false;
    })) << "Ctrl+C then Ctrl+V copied no cell";
    keys(main, {"ctrl+s"});
    EXPECT_TRUE(WaitUntil([&] { return projectFolderFiles() != opened; })) << "Ctrl+S saved nothing";

    // The positioning editor on the click zone (Projet > Positionnement), photographed.
    keys(main, {"Left"});
    WorkspaceFixture texts{"FRENCH"};
    const QString projectMenu = fromCp1252(texts.ws.language.text(Text::ProjectMenu));
    keys(main, {"alt+" + projectMenu.mid(projectMenu.indexOf('&') + 1, 1).toLower()});
    ASSERT_TRUE(WaitUntil([&] { return windows().size() > 1; }, kWindowShowsWithin));
    keys({"p"});
    const QString editor = waitForWindow(
        "^" + QString::fromStdString(texts.ws.language.text(Text::PositionEditorCaption)) + "$");
    ASSERT_FALSE(editor.isEmpty()) << describeWindows().toStdString();
    EXPECT_TRUE(photograph(editor, "positioning-editor.png"));

    // The package's association serves: no entry nor type of the program's own.
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/applications/ktv_auto_file.desktop"));
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/mime/packages/ktv.xml"));
    EXPECT_EQ(Snapshot(root), installed) << "the program wrote into its install folder";
    RunTool("chmod", {"-R", "u+w", root}); // so the temporary folder can go
}

// Started as a file manager starts it on a project, through the menu entry's Exec line: it
// opens the project, its window carries the class the entry names, and a page with a Flash
// movie it publishes has Ruffle in its site.
TEST_F(InstalledProgram, ItsMenuEntryOpensAProjectWhoseFlashMovieItPublishesWithRuffle) {
    ASSERT_FALSE(QStandardPaths::findExecutable("xprop").isEmpty()) << "xprop is not installed (x11-utils)";
    ASSERT_TRUE(install());
    const std::string movie = toWindowsPath(projects.path().toStdString() + "/anim.swf");
    writeWholeFile(movie, FlashMovie({0, 3200, 0, 2400}, false));
    const std::string projectFile = toWindowsPath(projects.path().toStdString() + "/flash.KTV");
    ASSERT_TRUE(saveOnePageProject(projectFile, {[&] {
        WorkspaceFixture texts{"FRENCH"};
        ElementRecord film = element(2, 1, movie.substr(2), QRect(10, 10, 160, 120));
        film.AppearMode = texts.ws.language.text(Text(390));
        film.Effect = EffectText(texts.ws.language, Effect::None);
        return film;
    }()}));

    const QString exec = EntryValue(entryFile(), "Exec");
    ASSERT_FALSE(exec.isEmpty()) << "the entry has no Exec line";
    const QString project = QString::fromStdString(toNativePath(projectFile).string());
    const QStringList command = ExpandExecLine(exec, entryFile(), project);
    ASSERT_FALSE(command.isEmpty());
    const QProcessEnvironment env = installedEnvironment();
    const QString executable =
        QStandardPaths::findExecutable(command.front(), env.value("PATH").split(':', Qt::SkipEmptyParts));
    ASSERT_FALSE(executable.isEmpty()) << command.front().toStdString() << " is not on the path";
    program.setProcessEnvironment(env);
    program.start(executable, command.mid(1));
    const QString main = mainWindowOnceShown();
    ASSERT_FALSE(main.isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return title(main).contains("flash.KTV"); }))
        << "the project did not open from the entry's command " << command.join(' ').toStdString() << ": "
        << title(main).toStdString();

    // The class of the window (WM_CLASS: its instance, then its class) is the entry's.
    const QString windowClass = EntryValue(entryFile(), "StartupWMClass");
    ASSERT_FALSE(windowClass.isEmpty()) << "the entry names no StartupWMClass";
    const QString wmClass = xprop({"-id", main, "WM_CLASS"});
    EXPECT_TRUE(wmClass.trimmed().endsWith(", \"" + windowClass + "\"")) << wmClass.toStdString();

    // Published without upload: the site holds Ruffle beside the movie.
    const QString publish = clickForNextWindow(main, 685, 72);
    ASSERT_FALSE(publish.isEmpty()) << "the publish dialog did not show";
    const QString publishTitle = title(publish);
    keys(publish, {"Return"});
    const QString progress = nextWindow();
    ASSERT_FALSE(progress.isEmpty()) << "the progress dialog did not show";
    const QString progressTitle = title(progress);
    keys(progress, {"Return"});
    const QString site = projects.path() + "/site1";
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(site + "/ruffle/ruffle.js"); }))
        << "no Ruffle in the site: " << QDir(site).entryList().join(' ').toStdString() << "; Return went to \""
        << publishTitle.trimmed().toStdString() << "\" then \"" << progressTitle.trimmed().toStdString() << "\"; "
        << describeWindows().toStdString();
    EXPECT_TRUE(QFileInfo::exists(site + "/videos/anim.swf"));
    for (const QString& name : QDir(prefix.path() + "/share/stelvane/ruffle").entryList(QDir::Files))
        EXPECT_TRUE(QFileInfo::exists(site + "/ruffle/" + name)) << name.toStdString();
}

// A user's program folder filled by one version, then the next version started on it: the
// folder holds the new version's shipped files and the user's settings.
TEST_F(InstalledProgram, AnUpgradeRefreshesTheShippedFilesAndKeepsTheUsersSettings) {
    ASSERT_TRUE(install());
    program.setProcessEnvironment(installedEnvironment());
    program.start(prefix.path() + "/bin/stelvane", {});
    ASSERT_FALSE(mainWindowOnceShown().isEmpty());
    program.kill();
    program.waitForFinished();
    const std::string script = toWindowsPath(userFolder().toStdString() + "/generator/zato.js");
    const std::string french = toWindowsPath(userFolder().toStdString() + "/lang/FRENCH.asc");
    ASSERT_TRUE(fileExists(script) && fileExists(french)) << "the first start did not fill the folder";

    // The user's settings, colours and recent projects, as version A left them.
    const std::string settingsFile = toWindowsPath(userFolder().toStdString() + "/korrindale.ini");
    TextList settings = readTextLines(settingsFile);
    ASSERT_GT(settings.size(), std::size_t(kFirstRecentProjectLine));
    settings[kFirstRecentProjectLine] = toWindowsPath(projects.path().toStdString() + "/recent.KTV");
    writeTextLines(settingsFile, settings);
    const std::string colours = toWindowsPath(userFolder().toStdString() + "/color.txt");
    writeTextLines(colours, {"12345"});

    // Version B: a fixed shared script and a changed language line.
    const QString shared = prefix.path() + "/share/stelvane";
    const std::string newScript = readWholeFile(toWindowsPath(shared.toStdString() + "/generator/zato.js")) +
                                  "\n// fixed in the next version\n";
    writeWholeFile(toWindowsPath(shared.toStdString() + "/generator/zato.js"), newScript);
    TextList lines = readTextLines(toWindowsPath(shared.toStdString() + "/lang/FRENCH.asc"));
    ASSERT_GT(lines.size(), 2u);
    lines[1] += " (B)";
    writeTextLines(toWindowsPath(shared.toStdString() + "/lang/FRENCH.asc"), lines);

    program.start(prefix.path() + "/bin/stelvane", {});
    ASSERT_FALSE(mainWindowOnceShown().isEmpty());
    EXPECT_EQ(readWholeFile(script), newScript);
    EXPECT_EQ(readTextLines(french), lines);
    EXPECT_EQ(readTextLines(settingsFile)[kFirstRecentProjectLine], settings[kFirstRecentProjectLine]);
    EXPECT_EQ(readTextLines(colours), TextList{"12345"});
    EXPECT_TRUE(fileExists(toWindowsPath(userFolder().toStdString() + "/" + kShippedRecord)));
}

} // namespace
} // namespace stelvane::testing

// The picture road as a user takes it, on the built program under a virtual X display with
// a window manager (openbox), driven by xdotool: a project opens, a double-click on a
// picture cell opens the picture dialog, a picture is chosen, the positioning editor is
// opened from the dialog, the picture is dragged and kept, the dialog is confirmed, and the
// preview writes a page in which headless Chromium finds the picture's box where it was
// dragged. And the grid cell of a new picture kept in the editor shows it at once, and
// still does once the dialog is cancelled. The windows are found by their names and sizes
// wherever the window manager placed them.
#include "platform/files.h"
#include "workspace/workspace.h"
#include "platform/paths.h"
#include "programrun.h"
#include "support/fixtures.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/programsettings.h"
#include "workspace/storage/projectfiles.h"
#include "workspace/storage/projectsettings.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace stelvane::testing {
namespace {

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    QString id; // the window's, where it was found among others
    bool operator==(const Geometry&) const = default;
};

// A saved project of one page, made with the program's own library.
std::string MakeProject(const std::string& folder) {
    WorkspaceFixture f("ENGLISH");
    Workspace& ws = f.ws;
    f.useShippedSettings();
    StartProjectSettingsFromTemplate(ws);
    SetProjectSetting(ws.settings, ProjectLine::PageWidth, "640");
    SetProjectSetting(ws.settings, ProjectLine::PageHeight, "480");
    SaveProjectSettings(ws);
    f.makePageTable({{1, "home"}});
    PageRecord page = ws.files.store.table().at(1);
    page.FileName = "home.html";
    ws.files.store.table().put(1, page);
    ws.editor.CurrentPage = 1;
    OpenPageForEditing(ws, 1);
    WritePlayFile(ws, 1);
    const std::string target = folder + "\\road.KTV";
    EXPECT_TRUE(SaveProjectAs(ws, target, false));
    return target;
}

class PictureRoad : public ::testing::Test, public VirtualDesktop {
protected:
    void SetUp() override {
        if (const QString why = DesktopUnavailable({"xwininfo", "xprop", "openbox", "node"});
            !why.isEmpty())
            GTEST_FAIL() << why.toStdString();
        if (!QFile::exists("/usr/bin/chromium")) GTEST_FAIL() << "chromium is not installed (scripts/install-deps.sh --tests)";
        copyTree(builtProgramFolder(), home.path());
        QFile::remove(home.path() + "/stelvane");
        startDisplay();
        ASSERT_TRUE(startWindowManager())
            << "the window manager (openbox, scripts/install-deps.sh --tests) did not start";
    }

    // The display, then the program's environment on it.
    void startDisplay() {
        ASSERT_TRUE(start()) << "no virtual display started";
        env = environment(home.path());
        // Every control its own window, so that the test finds the controls by their places.
        env.insert("QT_USE_NATIVE_WINDOWS", "1");
        // The preview's browser: a stand-in that notes what it was asked to open.
        const QString bin = runtime.path() + "/bin";
        QDir().mkpath(bin);
        QFile opener(bin + "/xdg-open");
        opener.open(QIODevice::WriteOnly);
        opener.write(
            QString("#!/bin/sh\necho \"$1\" >> '%1/opened.txt'\n").arg(runtime.path()).toUtf8());
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
        env.insert("PATH", bin + ":" + env.value("PATH"));
    }

    // A window's place on the screen and its size, without the frame the window manager
    // put around it.
    Geometry geometry(const QString& id) {
        Geometry g;
        for (const QString& line : runOnDisplay("xwininfo", {"-id", id}).output.split('\n')) {
            const QString value = line.section(':', 1).trimmed();
            if (line.contains("Absolute upper-left X:")) g.x = value.toInt();
            if (line.contains("Absolute upper-left Y:")) g.y = value.toInt();
            if (line.trimmed().startsWith("Width:")) g.width = value.toInt();
            if (line.trimmed().startsWith("Height:")) g.height = value.toInt();
        }
        return g;
    }
    // The program's visible windows (with native widgets, every control) inside `area`
    // that `pick` accepts, at their places on the screen.
    std::vector<Geometry> visibleInside(const Geometry& area,
                                        const std::function<bool(const Geometry&)>& pick) {
        QSet<qulonglong> visible;
        const QString ids = xdotool({"search", "--onlyvisible", "--pid",
                                     QString::number(program.processId()), "--name", "."});
        for (const QString& id : ids.split('\n', Qt::SkipEmptyParts))
            visible.insert(id.toULongLong());
        QProcess info;
        info.setProcessEnvironment(env);
        info.start("xwininfo", {"-root", "-tree"});
        info.waitForFinished(30000);
        static const QRegularExpression line(
            R"((0x[0-9a-f]+) .*?(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+))");
        std::vector<Geometry> found;
        for (const QString& text :
             QString::fromLocal8Bit(info.readAllStandardOutput()).split('\n')) {
            const QRegularExpressionMatch m = line.match(text);
            if (!m.hasMatch() || !visible.contains(m.captured(1).toULongLong(nullptr, 16)))
                continue;
            const Geometry g{m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                             m.captured(3).toInt(),
                             QString::number(m.captured(1).toULongLong(nullptr, 16))};
            if (g.x < area.x || g.y < area.y || g.x + g.width > area.x + area.width ||
                g.y + g.height > area.y + area.height || !pick(g))
                continue;
            found.push_back(g);
        }
        return found;
    }
    // The names of the top-level windows, for a failure's message.
    QString topLevels() {
        QStringList names;
        for (const QString& id : topLevelIds())
            names << xdotool({"getwindowname", id});
        return names.join(" | ");
    }
    // The ids of the top-level windows the window manager has put on the screen, the
    // first shown first (it puts each in a frame of its own, so they are no children of
    // the screen's root).
    QStringList topLevelIds() {
        QStringList ids;
        for (const QString& id :
             xprop({"-root", "_NET_CLIENT_LIST"}).section('#', 1).split(',', Qt::SkipEmptyParts))
            ids << QString::number(id.trimmed().toULongLong(nullptr, 16));
        return ids;
    }
    // The first top-level window to show that is not among `before`, given the keyboard;
    // empty when none showed.
    QString newTopLevel(const QStringList& before) {
        QString found;
        WaitUntil([&] {
            for (const QString& id : topLevelIds())
                if (!before.contains(id)) found = id;
            return !found.isEmpty();
        });
        if (!found.isEmpty()) focus(found);
        return found;
    }
    void click(int px, int py, int repeat = 1) {
        xdotool({"mousemove", "--sync", QString::number(px), QString::number(py)});
        xdotool({"click", "--repeat", QString::number(repeat), "--delay", "80", "1"});
    }
    void key(const QString& keys) {
        xdotool(QStringList{"key", "--delay", "30"} + keys.split(' '));
    }

    // The screen's pixels in `area` as the display shows them, without the pointer
    // (GStreamer's ximagesrc); a null image when they could not be read.
    QImage screenArea(const QRect& area) {
        const QString file = runtime.path() + "/screen.png";
        QFile::remove(file);
        QProcess grab;
        grab.setProcessEnvironment(env);
        grab.start("gst-launch-1.0", {"-q", "ximagesrc", "use-damage=false", "show-pointer=false",
                                      "num-buffers=1", "startx=" + QString::number(area.left()),
                                      "starty=" + QString::number(area.top()),
                                      "endx=" + QString::number(area.right()),
                                      "endy=" + QString::number(area.bottom()), "!", "videoconvert",
                                      "!", "pngenc", "!", "filesink", "location=" + file});
        if (!grab.waitForFinished(60000)) grab.kill();
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }
    // The same once two readings in a row agree: the program has drawn what it was asked to.
    QImage steadyScreenArea(const QRect& area) {
        QImage last, now;
        WaitUntil([&] {
            last = now;
            now = screenArea(area);
            return !now.isNull() && now == last;
        });
        return now;
    }

    // Where the picture is dragged to in the editor.
    static constexpr QRect kDragged{258, 196, 64, 48};
    static bool isButton(const Geometry& g) {
        return g.height >= 20 && g.height <= 40 && g.width >= 40;
    }
    // The tool panel's play button of the main window whose frame is `frame`.
    static std::function<bool(const Geometry&)> playButtonOf(const Geometry& frame) {
        return [x = frame.x](const Geometry& g) {
            return g.width == 40 && g.height == 55 && g.x == x + 628;
        };
    }
    // The main window's frame, the picture dialog's OK button and the dialog once it edits
    // the kept picture.
    struct KeptPicture {
        Geometry frame, ok;
        QString edit;
    };
    // Opens a one-page project, a new picture's dialog by a double-click on a picture cell
    // (row 12, column 1) once `beforeOpening` has seen the main window's frame, chooses a
    // picture, opens the positioning editor from the dialog, moves the picture to kDragged
    // there and keeps it.
    void keepAMovedNewPicture(KeptPicture& kept,
                              const std::function<void(const Geometry&)>& beforeOpening = {}) {
        const std::string projectFolder =
            toWindowsPath(std::filesystem::path(config.path().toStdString()));
        const std::string project = MakeProject(projectFolder);
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString picturePath = config.path() + "/red.bmp";
        ASSERT_TRUE(picture.save(picturePath));
        TextList settings = readTextLines(
            toWindowsPath(std::filesystem::path(home.path().toStdString()) / "korrindale.ini"));
        settings.resize(std::max<size_t>(settings.size(), 18), kNotSet);
        settings[kLanguageLine] = "ENGLISH";
        writeTextLines(
            toWindowsPath(std::filesystem::path(home.path().toStdString()) / "korrindale.ini"),
            settings);

        program.setProcessChannelMode(QProcess::ForwardedChannels);
        launch(env, {QString::fromStdString(toNativePath(project).string())});
        ASSERT_TRUE(program.waitForStarted(10000));

        const QString main = waitForWindow("road");
        ASSERT_FALSE(main.isEmpty()) << "the main window did not open the project";
        // The tool panel's play button, there once the window is laid out at its place.
        Geometry& frame = kept.frame;
        ASSERT_TRUE(WaitUntil([&] {
            frame = geometry(main);
            return !visibleInside(frame, playButtonOf(frame)).empty();
        })) << "the main window's tool panel did not show";
        // A picture row in the middle of the rows 4 to 23, column 1, below the menu bar, the
        // tool panel and the step row.
        ASSERT_TRUE(focus(main)) << "the main window never took the keyboard";
        if (beforeOpening) beforeOpening(frame);
        click(frame.x + 112 + 30, frame.y + 76 + 25 + 12 * 20 + 10, 2);
        const QString dialog = waitForWindow("^New picture$");
        ASSERT_FALSE(dialog.isEmpty()) << "the picture dialog did not open";
        Geometry d;

        // The preview panel opens the picture chooser; the file's path is typed there.
        std::vector<Geometry> panel;
        WaitUntil([&] {
            d = geometry(dialog);
            panel = visibleInside(
                d, [](const Geometry& g) { return g.width == 121 && g.height == 113; });
            return !panel.empty();
        });
        ASSERT_FALSE(panel.empty());
        ASSERT_TRUE(focus(dialog)) << "the picture dialog never took the keyboard";
        QStringList shown = topLevelIds();
        click(panel[0].x + 60, panel[0].y + 56);
        const QString chooser = newTopLevel(shown);
        ASSERT_FALSE(chooser.isEmpty()) << "the picture chooser did not open";
        ASSERT_TRUE(chooseByName(chooser, picturePath, true));
        ASSERT_TRUE(WaitUntil([&] { return !topLevelIds().contains(chooser); }))
            << "the picture chooser stayed open";
        // The dialog has the keyboard back before its buttons are clicked: the editor opens
        // over the window that is active.
        ASSERT_TRUE(focus(dialog)) << "the picture dialog never took the keyboard back";

        // The bottom row of buttons: positioning at its left, OK at its right.
        // The chosen picture's name may widen the dialog: its buttons are taken once it holds
        // still.
        // The bottom row: the four buttons, the positioning one shown once the picture is
        // chosen, taken once two readings in a row agree.
        const auto bottomRow = [&] {
            std::vector<Geometry> buttons = visibleInside(geometry(dialog), isButton);
            int bottom = 0;
            for (const Geometry& g : buttons)
                bottom = std::max(bottom, g.y);
            std::erase_if(buttons, [&](const Geometry& g) { return g.y != bottom; });
            std::sort(buttons.begin(), buttons.end(),
                      [](const Geometry& a, const Geometry& b) { return a.x < b.x; });
            return buttons;
        };
        std::vector<Geometry> buttons, last;
        ASSERT_TRUE(WaitUntil([&] {
            last = buttons;
            buttons = bottomRow();
            return buttons.size() == 4 && buttons == last;
        })) << "the dialog's four buttons did not show; " << topLevels().toStdString();
        const Geometry positioning = buttons.front();
        kept.ok = buttons.back();
        shown = topLevelIds();
        // The editor: the new window of the page's size (its positions box shows beside it),
        // which the keys go to. The click goes to the button's own window, at its middle; a
        // click a busy dialog dropped is given again until the editor shows (modal, it takes
        // no click for the dialog beneath).
        QString editor;
        const auto editorShown = [&] {
            for (const QString& id : topLevelIds()) {
                const Geometry g = geometry(id);
                if (!shown.contains(id) && g.width == 640 && g.height == 480) editor = id;
            }
            return !editor.isEmpty();
        };
        ASSERT_TRUE(WaitUntil([&] {
            if (!focus(dialog)) return false;
            xdotool({"mousemove", "--window", positioning.id, QString::number(positioning.width / 2),
                     QString::number(positioning.height / 2), "click", "1"});
            return WaitUntil(editorShown, 5000);
        }, kWindowShowsWithin)) << topLevels().toStdString();
        // In it, the 64 x 48 picture centred on the page at (288, 216).
        std::vector<Geometry> element;
        ASSERT_TRUE(WaitUntil([&] {
            element = visibleInside(geometry(editor), [](const Geometry& g) {
                return g.width == 64 && g.height == 48;
            });
            return !element.empty();
        })) << topLevels().toStdString();
        ASSERT_TRUE(focus(editor));
        const QPoint page(element[0].x - 288, element[0].y - 216);
        const QRect dragged = kDragged;
        const std::string playFile =
            toWindowsPath(std::filesystem::path(home.path().toStdString()) / "base" / "1.JOU");
        auto playedBox = [&] {
            for (const ElementRecord& r : readElements(playFile))
                if (r.Row >= 4 && r.Row <= 23) return QRect(r.Left, r.Top, r.Width, r.Height);
            return QRect();
        };
        // The picture is moved with the arrow keys, one pixel a key, each move written back:
        // under the virtual display the mouse does not reach the editor's controls reliably
        // (the mouse drag itself is driven in the editor's own test). Each key waits for the
        // editor to have the keyboard and for the move before it to be written.
        QRect expected(288, 216, 64, 48);
        const auto press = [&](const char* key, QPoint step) {
            ASSERT_TRUE(focus(editor));
            xdotool({"key", key});
            expected.translate(step);
            ASSERT_TRUE(WaitUntil([&] { return playedBox() == expected; }))
                << key << ": " << playedBox().x() << "," << playedBox().y();
        };
        while (expected.left() > dragged.left()) {
            press("Left", {-1, 0});
            if (HasFatalFailure()) return;
        }
        while (expected.top() > dragged.top()) {
            press("Up", {0, -1});
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(playedBox(), dragged);

        key("Escape"); // closes the editor, which asks whether to keep the new position
        ASSERT_TRUE(WaitUntil([&] { return topLevels().endsWith("| Stelvane"); }))
            << topLevels().toStdString();
        ASSERT_TRUE(focus(topLevelIds().last())); // the question, shown last
        key("Return");
        // The dialog now edits the kept element.
        kept.edit = waitForWindow("^Edit a picture$");
        ASSERT_FALSE(kept.edit.isEmpty()) << topLevels().toStdString();
    }

    QProcessEnvironment env;
};

TEST_F(PictureRoad, APictureDraggedInTheEditorIsWhereThePreviewShowsIt) {
    KeptPicture kept;
    keepAMovedNewPicture(kept);
    if (HasFatalFailure()) return;
    const Geometry& frame = kept.frame;
    const Geometry& ok = kept.ok;
    const QString& edit = kept.edit;
    const QRect dragged = kDragged;
    const auto playButton = playButtonOf(frame);
    const QPoint okCentre(ok.x + ok.width / 2, ok.y + ok.height / 2);
    ASSERT_TRUE(WaitUntil([&] {
        for (const Geometry& g : visibleInside(geometry(edit), isButton))
            if (QRect(g.x, g.y, g.width, g.height).contains(okCentre)) return true;
        return false;
    })) << "the dialog's OK button is not where it was";
    ASSERT_TRUE(focus(edit)) << "the dialog never took the keyboard";
    click(okCentre.x(), okCentre.y());
    ASSERT_TRUE(WaitUntil([&] { return !topLevels().contains("picture"); }))
        << topLevels().toStdString();

    // The preview: the tool panel's play button.
    std::vector<Geometry> play;
    WaitUntil([&] { return !(play = visibleInside(frame, playButton)).empty(); });
    ASSERT_FALSE(play.empty());
    ASSERT_TRUE(focus(topLevelIds().first())) << "the main window never took the keyboard";
    click(play[0].x + 20, play[0].y + 27);
    const QString opened = runtime.path() + "/opened.txt";
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(opened); }))
        << "the preview opened nothing; " << topLevels().toStdString();
    const QString pageFile = home.path() + "/base/home.html";
    ASSERT_TRUE(QFile::exists(pageFile));

    QProcess node;
    node.start(QStandardPaths::findExecutable("node"),
               {QString::fromStdString(resourcesFolder() + "/../tests/app/picture-box.js"),
                QUrl::fromLocalFile(pageFile).toString()});
    ASSERT_TRUE(node.waitForFinished(120000));
    const QByteArray out = node.readAllStandardOutput();
    const QJsonObject result = QJsonDocument::fromJson(out).object();
    ASSERT_EQ(result["pictures"].toArray().size(), 1)
        << out.toStdString() << node.readAllStandardError().toStdString();
    EXPECT_TRUE(result["errors"].toArray().isEmpty()) << out.toStdString();
    const QJsonObject box = result["pictures"].toArray()[0].toObject();
    EXPECT_NEAR(box["left"].toInt(), dragged.left(), 2) << out.toStdString();
    EXPECT_NEAR(box["top"].toInt(), dragged.top(), 2) << out.toStdString();
    EXPECT_NEAR(box["width"].toInt(), 64, 2);
    EXPECT_NEAR(box["height"].toInt(), 48, 2);
}

// A new picture kept in the positioning editor is on the page at once: its grid cell is
// drawn with it while the dialog still shows (moved aside), and stays so once the dialog
// is cancelled, the page's play file keeping the picture.
TEST_F(PictureRoad, AKeptNewPictureShowsInItsCellAtOnceAndStaysWhenTheDialogIsCancelled) {
    // Rows 11 to 13 of column 1 around the picture's cell, as they show once a first click
    // has selected the cell: then only the grid's drawing of the kept picture changes them.
    QRect cells;
    QImage before;
    KeptPicture kept;
    keepAMovedNewPicture(kept, [&](const Geometry& frame) {
        cells = QRect(frame.x + 112, frame.y + 76 + 25 + 11 * 20, (frame.width - 112) / 21, 3 * 20);
        click(frame.x + 112 + 30, frame.y + 76 + 25 + 12 * 20 + 10);
        before = steadyScreenArea(cells);
    });
    if (HasFatalFailure()) return;
    ASSERT_FALSE(before.isNull()) << "the screen could not be read (gst-launch-1.0 with ximagesrc)";
    const auto cellsChanged = [&] {
        const QImage now = screenArea(cells);
        return !now.isNull() && now != before;
    };

    // The dialog to the screen's bottom right corner, its frame and all, off the cells.
    const auto dialogRect = [&] {
        const Geometry d = geometry(kept.edit);
        return QRect(d.x, d.y, d.width, d.height);
    };
    const QRect d = dialogRect();
    const QPoint aside(1280 - d.width() - 40, 1024 - d.height() - 60);
    ASSERT_FALSE(QRect(aside, d.size()).intersects(cells))
        << "the dialog cannot be moved off the cells";
    xdotool({"windowmove", kept.edit, QString::number(aside.x()), QString::number(aside.y())});
    ASSERT_TRUE(WaitUntil([&] {
        return dialogRect().topLeft() != d.topLeft() && !dialogRect().intersects(cells);
    })) << "the dialog did not move off the cells";
    EXPECT_TRUE(WaitUntil(cellsChanged, 30000))
        << "the kept picture's cell is drawn as it was before";

    ASSERT_TRUE(focus(kept.edit));
    key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !topLevels().contains("picture"); }))
        << topLevels().toStdString();
    const std::string playFile =
        toWindowsPath(std::filesystem::path(home.path().toStdString()) / "base" / "1.JOU");
    const auto records = readElements(playFile);
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const ElementRecord& r) {
        return r.Row == 12 && r.Column == 1;
    })) << "the cancelled dialog took the kept picture off the page";
    const QImage after = steadyScreenArea(cells);
    EXPECT_FALSE(after.isNull() || after == before)
        << "the cell is drawn empty again after the cancel";
}

} // namespace
} // namespace stelvane::testing

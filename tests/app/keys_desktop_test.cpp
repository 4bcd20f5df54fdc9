// The main window's keys as a user meets them on a desktop: the built program under a
// window manager on a virtual X display, driven with xdotool. Ctrl+C and Ctrl+V copy a
// cell, Ctrl+S saves, Alt and each menu's mnemonic open that menu, and the Positions box
// opens beside the element being positioned, not over it.
#include "gridcellsession.h"
#include "platform/codepage.h"
#include "ui/mnemonics.h"

#include <QDir>

namespace stelvane::testing {
namespace {

class DesktopKeys : public GridCellSession {
protected:
    void SetUp() override {
        GridCellSession::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (QStandardPaths::findExecutable("openbox").isEmpty())
            GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh --tests)";
        ASSERT_TRUE(startWindowManager()) << "the window manager did not start";
    }
    // A window's client area on the screen, with the frame the window manager gave it.
    QRect framed(const QString& window) {
        QRect r;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
            const int value = line.section('=', 1).toInt();
            if (line.startsWith("X=")) r.moveLeft(value);
            if (line.startsWith("Y=")) r.moveTop(value);
            if (line.startsWith("WIDTH=")) r.setWidth(value);
            if (line.startsWith("HEIGHT=")) r.setHeight(value);
        }
        // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
        const QStringList extents =
            xprop({"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',', Qt::SkipEmptyParts);
        if (extents.size() == 4)
            r.adjust(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(), extents[1].trimmed().toInt(),
                     extents[3].trimmed().toInt());
        return r;
    }
    std::vector<ElementRecord> elements() {
        const std::string action = toWindowsPath(home.path().toStdString() + "/base/1.ACT");
        return fileExists(action) ? readElements(action) : std::vector<ElementRecord>{};
    }
};

TEST_F(DesktopKeys, CopyPasteSaveMenusAndThePositionsBoxBesideTheElement) {
    WorkspaceFixture texts("FRENCH");
    const QRect zoneBox(250, 200, 80, 60);
    const QString main =
        startOnOnePageProject("keys.KTV", {element(1, 1, "\\son.wav"), element(50, 1, "Zone 1", zoneBox)});
    ASSERT_FALSE(main.isEmpty());
    // The project's files (the project file and its archive beside it), as saved.
    const auto projectFiles = [&] {
        QByteArray all;
        for (const QString& name : QDir(projects.path()).entryList(QDir::Files, QDir::Name)) {
            QFile f(projects.path() + "/" + name);
            if (f.open(QIODevice::ReadOnly)) all += name.toUtf8() + f.readAll();
        }
        return all;
    };
    const QByteArray saved = projectFiles();
    ASSERT_FALSE(saved.isEmpty());

    // The cursor starts on the sound of column 1: copied, then pasted into column 2.
    keys(main, {"ctrl+c", "Right", "ctrl+v"});
    ASSERT_TRUE(waitFor([&] {
        for (const ElementRecord& r : elements())
            if (r.Row == 1 && r.Column == 2 && r.Content == "\\son.wav") return true;
        return false;
    })) << "Ctrl+C then Ctrl+V copied no cell";

    keys(main, {"ctrl+s"});
    ASSERT_TRUE(waitFor([&] { return projectFiles() != saved; })) << "Ctrl+S saved nothing";

    // The click zone of row 50, mid-page, positioned from the Project menu.
    QStringList down{"Left"};
    for (int row = 1; row < 50; ++row) down << "Down";
    keys(main, down);
    const QString projectMenu = fromCp1252(texts.ws.GetLangText(732)); // "P&rojet"
    keys(main, {"alt+" + projectMenu.mid(projectMenu.indexOf('&') + 1, 1).toLower()});
    ASSERT_TRUE(waitFor([&] { return windows().size() > 1; }, 30000));
    keys({"p"}); // "&Positionnement"
    const QString editor = waitForWindow("^" + QString::fromStdString(texts.ws.GetLangText(531)) + "$");
    const QString box = waitForWindow("^" + QString::fromStdString(texts.ws.GetLangText(539)) + "$");
    ASSERT_FALSE(editor.isEmpty()) << "the positioning editor did not open; shown: " << [&] {
        QStringList names;
        for (const QString& w : windows()) names << title(w);
        return names.join(" | ").toStdString();
    }();
    ASSERT_FALSE(box.isEmpty()) << "the Positions box did not show";
    // Both settled where the window manager put them.
    QRect page, positions;
    ASSERT_TRUE(waitFor([&] {
        const QRect p = framed(editor), b = framed(box);
        const bool still = p == page && b == positions && !p.isEmpty() && !b.isEmpty();
        page = p, positions = b;
        return still;
    })) << "the windows kept moving";
    const QRect client = [&] {
        QRect r;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", editor}).split('\n')) {
            if (line.startsWith("X=")) r.moveLeft(line.section('=', 1).toInt());
            if (line.startsWith("Y=")) r.moveTop(line.section('=', 1).toInt());
        }
        return r;
    }();
    const QRect zoneOnScreen = zoneBox.translated(client.topLeft());
    EXPECT_FALSE(positions.intersects(zoneOnScreen))
        << "box " << positions.x() << "," << positions.y() << " " << positions.width() << "x" << positions.height()
        << " over the zone at " << zoneOnScreen.x() << "," << zoneOnScreen.y();
    keys(editor, {"Escape"});
    EXPECT_TRUE(waitFor([&] { return window("^" + QString::fromStdString(texts.ws.GetLangText(531)) + "$").isEmpty(); }))
        << "the editor stayed open";

    // Alt and the marked letter of each menu's title open that menu; Escape closes it.
    QStringList titles;
    for (const int title : {747, 714, 723, 732, 737, 748}) titles << fromCp1252(texts.ws.GetLangText(title));
    QStringList letters;
    for (const QString& title : WithDistinctMnemonics(titles)) {
        letters << title.mid(title.indexOf('&') + 1, 1).toLower();
        keys(main, {"alt+" + letters.back()});
        ASSERT_TRUE(waitFor([&] { return windows().size() > 1; }, 30000)) << "no menu for " << title.toStdString();
        keys({"Escape"});
        ASSERT_TRUE(waitFor([&] { return windows() == QStringList{main}; }, 30000)) << title.toStdString();
    }
}

} // namespace
} // namespace stelvane::testing

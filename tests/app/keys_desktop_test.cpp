// The main window's keys as a user meets them on a desktop: the built program under a
// window manager on a virtual X display, driven with xdotool. Ctrl+C and Ctrl+V copy a
// cell, Ctrl+S saves, Alt and each menu's mnemonic open that menu, and the Positions box
// opens beside the element being positioned, not over it, and comes back to the same
// place each time it is made again.
#include "gridcellsession.h"
#include "platform/codepage.h"
#include "rendering/mnemonics.h"

#include <cstdlib>
#include <functional>
#include <QDir>
#include <QImage>

namespace stelvane::testing {
namespace {

class DesktopKeys : public GridCellSession {
protected:
    void SetUp() override {
        GridCellSession::SetUp();
        if (HasFatalFailure()) return;
        if (QStandardPaths::findExecutable("openbox").isEmpty())
            GTEST_FAIL() << "openbox is not installed (scripts/install-deps.sh --tests)";
        ASSERT_TRUE(startWindowManager()) << "the window manager did not start";
    }
    // A window's client area on the screen.
    QRect client(const QString& window) {
        QRect r;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
            const int value = line.section('=', 1).toInt();
            if (line.startsWith("X=")) r.moveLeft(value);
            if (line.startsWith("Y=")) r.moveTop(value);
            if (line.startsWith("WIDTH=")) r.setWidth(value);
            if (line.startsWith("HEIGHT=")) r.setHeight(value);
        }
        return r;
    }
    // The same with the frame the window manager gave it.
    QRect framed(const QString& window) {
        QRect r = client(window);
        // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
        const QStringList extents =
            xprop({"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',', Qt::SkipEmptyParts);
        // None yet: the window manager has not framed the window.
        if (extents.size() != 4) return {};
        r.adjust(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(), extents[1].trimmed().toInt(),
                     extents[3].trimmed().toInt());
        return r;
    }
    std::vector<ElementRecord> elements() {
        const std::string actionFile = toWindowsPath(home.path().toStdString() + "/base/1.ACT");
        return fileExists(actionFile) ? readElements(actionFile) : std::vector<ElementRecord>{};
    }
    // Opens the positioning editor from the Project menu on the element of `row` in column 1
    // (the grid's cursor starting on row 1 of column 1); the editor's window, or empty.
    QString openPositioningEditor(const QString& main, int row) {
        QStringList toRow;
        for (int r = 1; r < row; ++r) toRow << "Down";
        keys(main, toRow);
        const QString projectMenu = fromCp1252(texts.ws.language.text(Text::ProjectMenu)); // "P&rojet"
        keys(main, {"alt+" + projectMenu.mid(projectMenu.indexOf('&') + 1, 1).toLower()});
        if (!WaitUntil([&] { return windows().size() > 1; }, kWindowShowsWithin)) return {};
        keys({"p"}); // "&Positionnement"
        const QString editor = waitForWindow(named(Text::PositionEditorCaption));
        EXPECT_FALSE(editor.isEmpty()) << "the positioning editor did not open; shown: " << [&] {
            QStringList names;
            for (const QString& w : windows()) names << title(w);
            return names.join(" | ").toStdString();
        }();
        return editor;
    }
    // The pattern of the window named by interface text `text`.
    QString named(Text text) { return "^" + QString::fromStdString(texts.ws.language.text(text)) + "$"; }
    // The Positions box other than `before` once it shows, and its frame once the window
    // manager has stopped moving it at a place where `wanted` holds; an empty id when none
    // showed or it never stopped there (the frame then is the last seen).
    std::pair<QString, QRect> settledPositionsBox(const QString& before,
                                                  const std::function<bool(const QRect&)>& wanted) {
        QString box;
        QRect frame;
        const bool settled = WaitUntil(
            [&] {
                const QString shown = window(named(Text::PositionGroup));
                if (shown.isEmpty() || shown == before) return false;
                const QRect now = framed(shown);
                const bool still = shown == box && now == frame && !now.isEmpty();
                box = shown, frame = now;
                return still && wanted(now);
            },
            kWindowShowsWithin);
        return {settled ? box : QString(), frame};
    }
    static std::string where(const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }
    // Opens the positioning editor on the click zone `zoneBox` (row 50) of a page that also
    // holds `otherZone` (row 51), and makes the Positions box again by a click on the other
    // zone, back on the first and on `emptySpot` of the page, then after the user moved it (a
    // click beside `emptySpot`, where nothing lies either):
    // each time it comes back to the place the last one had, never over the element.
    void checkThePositionsBoxKeepsItsPlace(const QString& main, const QRect& zoneBox, const QRect& otherZone,
                                           QPoint emptySpot) {
        const QString editor = openPositioningEditor(main, 50);
        ASSERT_FALSE(editor.isEmpty());
        const QPoint page = client(editor).topLeft();
        const auto beside = [&](const QRect& element) {
            return [=](const QRect& frame) { return !frame.intersects(element.translated(page)); };
        };
        auto [box, first] = settledPositionsBox({}, beside(zoneBox));
        ASSERT_FALSE(box.isEmpty()) << "no Positions box settled beside the zone at "
                                    << where(zoneBox.translated(page)) << "; last seen at " << where(first);

        const std::pair<QPoint, QRect> clicks[] = {
            {otherZone.center(), otherZone}, {zoneBox.center(), zoneBox}, {emptySpot, zoneBox}};
        for (const auto& [at, selected] : clicks) {
            xdotool({"mousemove", "--window", editor, QString::number(at.x()), QString::number(at.y()), "click", "1"});
            const auto [again, frame] = settledPositionsBox(box, [&, sel = selected](const QRect& f) {
                return beside(sel)(f) && std::abs(f.x() - first.x()) <= 1 && std::abs(f.y() - first.y()) <= 1;
            });
            ASSERT_FALSE(again.isEmpty()) << "after a click at " << at.x() << "," << at.y() << " the box is at "
                                          << where(frame) << ", first at " << where(first) << ", the element at "
                                          << where(selected.translated(page));
            box = again;
        }

        // Moved by the user away from the element, the box comes back where the user put it.
        xdotool({"windowmove", box, "100", "100"});
        QRect moved;
        ASSERT_TRUE(WaitUntil([&] {
            const QRect now = framed(box);
            const bool still = now == moved && now.topLeft() != first.topLeft();
            moved = now;
            return still;
        })) << "the box did not move";
        // Beside the last click rather than on it: two clicks on one spot in quick succession
        // are a double-click.
        const QPoint elsewhere = emptySpot + QPoint(40, 0);
        xdotool({"mousemove", "--window", editor, QString::number(elsewhere.x()), QString::number(elsewhere.y()),
                 "click", "1"});
        const auto [again, frame] = settledPositionsBox(box, [&](const QRect& f) {
            return std::abs(f.x() - moved.x()) <= 1 && std::abs(f.y() - moved.y()) <= 1;
        });
        EXPECT_FALSE(again.isEmpty()) << "made again at " << where(frame) << ", moved to " << where(moved);
    }

    WorkspaceFixture texts{"FRENCH"};
};

TEST_F(DesktopKeys, CopyPasteSaveAndTheMenusMnemonics) {
    const QString main = startOnOnePageProject("keys.KTV", {element(1, 1, "\\son.wav")});
    ASSERT_FALSE(main.isEmpty());
    const QByteArray saved = projectFolderFiles();
    ASSERT_FALSE(saved.isEmpty());

    // The cursor starts on the sound of column 1: copied, then pasted into column 2.
    keys(main, {"ctrl+c", "Right", "ctrl+v"});
    ASSERT_TRUE(WaitUntil([&] {
        for (const ElementRecord& r : elements())
            if (r.Row == 1 && r.Column == 2 && r.Content == "\\son.wav") return true;
        return false;
    })) << "Ctrl+C then Ctrl+V copied no cell";

    keys(main, {"ctrl+s"});
    ASSERT_TRUE(WaitUntil([&] { return projectFolderFiles() != saved; })) << "Ctrl+S saved nothing";

    // Alt and the marked letter of each menu's title open that menu; Escape closes it.
    QStringList titles;
    for (const Text title : {Text::FileMenu, Text::EditMenu, Text::PageMenu, Text::ProjectMenu,
                             Text::ToolsMenu, Text::HelpMenu})
        titles << fromCp1252(texts.ws.language.text(title));
    for (const QString& title : WithDistinctMnemonics(titles)) {
        keys(main, {"alt+" + title.mid(title.indexOf('&') + 1, 1).toLower()});
        ASSERT_TRUE(WaitUntil([&] { return windows().size() > 1; }, kWindowShowsWithin))
            << "no menu for " << title.toStdString();
        keys({"Escape"});
        ASSERT_TRUE(WaitUntil([&] { return windows() == QStringList{main}; }, kWindowShowsWithin))
            << title.toStdString();
    }
}

TEST_F(DesktopKeys, ThePositionsBoxOpensBesideTheElementAndKeepsItsPlaceWhenMadeAgain) {
    // A click zone mid-page: the box goes to its right.
    const QRect zoneBox(250, 200, 80, 60), otherZone(20, 20, 60, 40);
    const QString main = startOnOnePageProject(
        "boxes.KTV", {element(50, 1, "Zone 1", zoneBox), element(51, 1, "Zone 2", otherZone)});
    ASSERT_FALSE(main.isEmpty());
    checkThePositionsBoxKeepsItsPlace(main, zoneBox, otherZone, {120, 380});
}

// A right-click on a cell opens the context menu on that cell, not on the one selected
// before: "open the element" then opens the element under the pointer.
TEST_F(DesktopKeys, TheContextMenuActsOnTheCellUnderThePointer) {
    // The cursor starts on the sound of column 1; a picture that exists fills rows 10 to 14
    // of column 3, so that the pointer's row may be a row off where the menu bar is taller.
    QImage picture(50, 50, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString file = projects.path() + "/image.png";
    ASSERT_TRUE(picture.save(file));
    const std::string stored = toWindowsPath(file.toStdString()).substr(2);
    std::vector<ElementRecord> page{element(1, 1, "\\son.wav")};
    for (int row = 10; row <= 14; ++row) page.push_back(element(row, 3, stored, {10, 10, 50, 50}));
    const QString main = startOnOnePageProject("menu.KTV", page);
    ASSERT_FALSE(main.isEmpty());
    const QRect area = client(main);
    // Column 3 and row 12 of the grid below the menu bar and the tool panel: the columns
    // after the row names are (width - 112) / 21 pixels wide, the rows 20.
    const int column = (area.width() - 112) / 21;
    const QPoint cell(112 + 2 * column + column / 2, 25 + 76 + 12 * 20 + 10);
    const QStringList before = windows();
    WaitUntil([&] {
        xdotool({"mousemove", "--window", main, QString::number(cell.x()), QString::number(cell.y()), "click", "3"});
        return WaitUntil([&] { return windows().size() > before.size(); }, 3000) ||
               program.state() == QProcess::NotRunning;
    }, kWindowShowsWithin);
    ASSERT_GT(windows().size(), before.size()) << "no context menu";
    keys({"Down", "Return"}); // its first item, "open the element"
    EXPECT_FALSE(waitForWindow(named(Text::EditPictureTitle)).isEmpty())
        << "the picture under the pointer was not opened; " << describeWindows().toStdString();
}

// A message raised from the Positions box (a value that is no whole number) comes above
// every window of the program, the box too, and its OK button takes the click.
TEST_F(DesktopKeys, AMessageOfThePositionsBoxIsAboveItAndAnswered) {
    const QRect zoneBox(250, 200, 80, 60);
    const QString main = startOnOnePageProject("message.KTV", {element(50, 1, "Zone 1", zoneBox)});
    ASSERT_FALSE(main.isEmpty());
    ASSERT_FALSE(openPositioningEditor(main, 50).isEmpty());
    const auto [box, frame] = settledPositionsBox({}, [](const QRect&) { return true; });
    ASSERT_FALSE(box.isEmpty()) << "no Positions box";
    for (const QString& w : windows()) seen.insert(w);
    // The box's focus starts on its cell choice: three tabs lead to the left edge, four
    // more to its apply button.
    keys(box, {"Tab", "Tab", "Tab", "ctrl+a"});
    type("abc");
    keys({"Tab", "Tab", "Tab", "Tab", "space"});
    const QString message = nextWindow();
    ASSERT_FALSE(message.isEmpty()) << "no message; " << describeWindows().toStdString();
    EXPECT_EQ(title(message), fromCp1252(texts.ws.language.text(Text::MessageBoxCaption)));
    // The desktop's stacking, bottom to top: the message is above the box.
    const auto stackedAt = [&](const QString& window) {
        const QStringList stacking = xprop({"-root", "_NET_CLIENT_LIST_STACKING"}).section('#', 1).split(',');
        for (qsizetype k = 0; k < stacking.size(); ++k)
            if (stacking[k].trimmed().toULongLong(nullptr, 16) == window.toULongLong()) return k;
        return qsizetype(-1);
    };
    ASSERT_TRUE(WaitUntil([&] { return stackedAt(message) >= 0 && stackedAt(box) >= 0; }));
    EXPECT_GT(stackedAt(message), stackedAt(box)) << "the Positions box covers the message";
    // OK is the box's one button, at its bottom right.
    const QRect shown = client(message);
    xdotool({"mousemove", "--window", message, QString::number(shown.width() - 50),
             QString::number(shown.height() - 22), "click", "1"});
    EXPECT_TRUE(WaitUntil([&] { return !windows().contains(message); }, kWindowShowsWithin))
        << "the message's OK button took no click";
    EXPECT_TRUE(windows().contains(box)) << "the Positions box stays";
}

} // namespace
} // namespace stelvane::testing

// The built program on a virtual X display, driven as a user drives it (xdotool): a saved
// project opened from the command line, the keyword list opened from the menu bar with
// the keyboard, a keyword typed into the entry editor and confirmed with Enter. The
// keyword file of the work folder then holds it behind the project's own keywords.
#include "desktopsession.h"
#include "platform/files.h"
#include "platform/recordfile.h"

namespace stelvane::testing {
namespace {

TEST_F(DesktopSession, AKeywordAddedFromTheMenuReachesTheKeywordFile) {
    buildProject(); // pages 4 and 2, keywords alpha, beta and gamma
    const std::string target = projectFolder() + "\\site.KTV";
    ASSERT_TRUE(SaveProjectAs(ws, target));

    startProgram(target);
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString main =
        waitForWindow(startingWith(QString::fromStdString(ws.language.text(Text::ProgramName))));
    ASSERT_FALSE(main.isEmpty()) << "the main window did not show";
    const std::string keywordFile = home.path().toStdString() + "/base/MOTS.KTG";
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(QString::fromStdString(keywordFile)); }))
        << "the project did not open";

    // The first menu title is at the window's top left; the keyword list is the last item
    // of the page menu, two titles to the right.
    ASSERT_TRUE(openFirstMenu(main)) << "the menu did not open";
    xdotool({"key", "--delay", "200", "Right", "Right", "Up", "Return"});
    const QString list = waitForWindow(startingWith("Liste des mots"));
    ASSERT_FALSE(list.isEmpty()) << "the keyword list did not open";

    keys(list, {"alt+n"});
    const QString entry = waitForWindow(startingWith("Nouveau mot"));
    ASSERT_FALSE(entry.isEmpty()) << "the entry editor did not open";
    // Each field holds what was typed before the keys go on to the next; Tab goes on along
    // the page's row, over its chooser button, to the column.
    for (const QString& field : {QString("delta"), QString("4"), QString("2")}) {
        ASSERT_TRUE(enterText(entry, field));
        if (field == "2")
            xdotool({"key", "Return"});
        else
            xdotool(field == "4" ? QStringList{"key", "Tab", "Tab"} : QStringList{"key", "Tab"});
    }
    ASSERT_TRUE(WaitUntil([&] { return window(startingWith("Nouveau mot")).isEmpty(); },
                        kWindowShowsWithin))
        << "the entry editor stayed open";
    keys(list, {"Escape"});
    ASSERT_TRUE(WaitUntil([&] { return window(startingWith("Liste des mots")).isEmpty(); },
                        kWindowShowsWithin))
        << "the keyword list stayed open";

    RecordFile file(KeywordRecord::Size);
    file.open(toWindowsPath(keywordFile));
    ASSERT_EQ(file.count(), 5);
    KeywordRecord::Bytes bytes{};
    file.seek(4);
    file.read(bytes);
    EXPECT_EQ(KeywordRecord::decode(bytes), (KeywordRecord{"delta", "4", "2"}));
}

} // namespace
} // namespace stelvane::testing

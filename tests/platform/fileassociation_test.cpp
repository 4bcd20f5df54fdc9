/*
 * Checks how the program gives up a per-user file association and how it recognises one installed
 * by its package. Each association test builds a small data home in a temporary folder, with a
 * desktop entry, a MIME package and sometimes a defaults list, then calls the code on it and looks
 * at which files remain. The command in the entry decides the outcome. Other tests cover the
 * quoting of that command and the choice of the data home from the environment.
 */
#include "platform/fileassociation.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <sstream>

using namespace stelvane;
namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Makes the parent folders first, since an ofstream does not create them and would write nothing
// without an error.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The temporary folder is deleted with this object, so one DataHome must live as long as the paths
// taken from it are used.
struct DataHome {
    QTemporaryDir dir;
    fs::path root() const { return dir.path().toStdString(); }
    fs::path entry() const { return root() / "applications" / "ktv_auto_file.desktop"; }
    fs::path package() const { return root() / "mime" / "packages" / "ktv.xml"; }
    // The state of another installation: the type and an entry with this command.
    void existing(const std::string& exec) const {
        write(package(), "<mime-info/>\n");
        write(entry(),
              "[Desktop Entry]\nType=Application\nName=Other\nExec=" + exec + "\nMimeType=x;\n");
    }
    std::string exec() const {
        const std::string text = read(entry());
        const auto at = text.find("\nExec=");
        // The match begins at the line break before Exec, and "\nExec=" is 6 characters, so the
        // command starts at at + 6. The search for its end starts at at + 1 to pass over that
        // first line break. With no later line break the length is huge and substr stops at the
        // end of the text.
        return at == std::string::npos ? "" : text.substr(at + 6, text.find('\n', at + 1) - at - 6);
    }
};

} // namespace

// What an earlier copy left: an entry for a maker's program, its type and its default,
// beside another program's default; the installed copy takes away its own alone.
TEST(FileAssociation, AnEarlierCopysEntryGoesOnlyForTheMakersPrograms) {
    const struct {
        const char* exec;
        AssociationOutcome outcome;
    } cases[] = {
        {"/home/ann/stelvane/build/bin/stelvane %f", AssociationOutcome::Removed},
        {"/old/place/Korrindale %f", AssociationOutcome::Removed},
        {"/usr/local/bin/quillmere %f", AssociationOutcome::Removed},
        {"/elsewhere/tallowick %f", AssociationOutcome::Removed},
        // The sibling player of our own folder keeps the files.
        {"/usr/bin/tallowick %f", AssociationOutcome::Kept},
        // Another program's command, and ours written with quote marks, are not ours.
        {"/usr/bin/other-editor %f", AssociationOutcome::Kept},
        {"/old/place/stelvane %U", AssociationOutcome::Kept},
        {"\"/old/my place/stelvane\" %f", AssociationOutcome::Kept},
    };
    const std::string otherDefaults = "[Default Applications]\ntext/html=web.desktop;\n";
    const std::string ours = "application/x-ktv-auto-file=ktv_auto_file.desktop;\n";
    for (const auto& c : cases) {
        // A new data home for each case, so that a removal in one cannot decide the next.
        DataHome home;
        home.existing(c.exec);
        const fs::path list = home.root() / "applications" / "mimeapps.list";
        // Our line stands between another default and another section, so the comparison below
        // shows that just this line is cut out and the rest keeps its bytes and order.
        write(list, otherDefaults + ours + "[Added Associations]\ntext/plain=ed.desktop;\n");
        fs::path refreshed;
        // The first argument is the running program's own folder: tallowick is kept in /usr/bin
        // but removed from /elsewhere. The callback records the folder to refresh and leaves the
        // path empty if it is not called.
        EXPECT_EQ(releaseUserAssociation("/usr/bin", home.root(), [&](const fs::path& p) { refreshed = p; }),
                  c.outcome)
            << c.exec;
        const bool removed = c.outcome == AssociationOutcome::Removed;
        EXPECT_EQ(fs::exists(home.entry()), !removed) << c.exec;
        EXPECT_EQ(fs::exists(home.package()), !removed) << c.exec;
        // The refresh is asked for the mime folder, not for the packages folder below it, and only
        // after a removal.
        EXPECT_EQ(refreshed, removed ? home.root() / "mime" : fs::path()) << c.exec;
        EXPECT_EQ(read(list), otherDefaults + (removed ? "" : ours) + "[Added Associations]\ntext/plain=ed.desktop;\n")
            << c.exec;
        if (!removed) {
            EXPECT_EQ(home.exec(), c.exec);
        }
    }
}

TEST(FileAssociation, NoEntryOrOneWithoutACommandIsLeftAlone) {
    DataHome home;
    write(home.package(), "<mime-info/>\n");
    // The entry decides: without one the outcome is None, and the type's package stays although it
    // is there.
    EXPECT_EQ(releaseUserAssociation("/usr/bin", home.root(), [](const fs::path&) {}), AssociationOutcome::None);
    EXPECT_TRUE(fs::exists(home.package()));

    write(home.entry(), "[Desktop Entry]\nName=Other\n");
    EXPECT_EQ(releaseUserAssociation("/usr/bin", home.root(), [](const fs::path&) {}), AssociationOutcome::Kept);
    EXPECT_EQ(read(home.entry()), "[Desktop Entry]\nName=Other\n");
}

TEST(FileAssociation, AProgramFolderWithBlanksIsQuotedInTheCommand) {
    EXPECT_EQ(desktopOpenCommand("/home/a b/Stelvane 3", "stelvane"),
              "\"/home/a b/Stelvane 3/stelvane\" %f");
    // A percent sign starts a field code in a desktop entry's command, so a literal one is
    // doubled; this alone needs no quote marks.
    EXPECT_EQ(desktopOpenCommand("/opt/100%", "stelvane"), "/opt/100%%/stelvane %f");
    // A dollar sign needs both the quote marks and a backslash before it.
    EXPECT_EQ(desktopOpenCommand("/opt/$x", "stelvane"), "\"/opt/\\$x/stelvane\" %f");

}

TEST(FileAssociation, DataHomeComesFromTheEnvironment) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text that getenv returned. Afterwards the
    // pointer serves only to tell whether the variable was set.
    const std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(xdgDataHome(), fs::path("/tmp/xdg-test"));
    // A relative path does not count as a data home, so the default below HOME is expected;
    // without HOME there is nothing to compare with.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(xdgDataHome(), fs::path(home) / ".local" / "share");
    }
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// An installed program has its entry and type from its package beside its resources.
TEST(FileAssociation, AnInstalledProgramUsesItsPackagesEntryAndType) {
    QTemporaryDir prefix;
    const fs::path share = fs::path(prefix.path().toStdString()) / "share";
    fs::create_directories(share / "stelvane" / "lang");
    // The argument is the resource folder, and the entry and type are looked for in its parent,
    // share. They are added one at a time to show that both are required.
    EXPECT_FALSE(packagedAssociationInstalled(share / "stelvane"));
    write(share / "applications" / kPackagedDesktopEntry, "[Desktop Entry]\n");
    EXPECT_FALSE(packagedAssociationInstalled(share / "stelvane")) << "the type is missing";
    write(share / "mime" / "packages" / kPackagedMimePackage, "<mime-info/>\n");
    EXPECT_TRUE(packagedAssociationInstalled(share / "stelvane"));
    EXPECT_FALSE(packagedAssociationInstalled(fs::path()));
}

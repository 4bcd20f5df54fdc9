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

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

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
        return at == std::string::npos ? "" : text.substr(at + 6, text.find('\n', at + 1) - at - 6);
    }
};

const fs::path kFolder = "/opt/stelvane";

} // namespace

TEST(FileAssociation, NoAssociationCreatesTypeEntryAndDefault) {
    DataHome home;
    fs::path refreshed;
    EXPECT_EQ(registerProjectFileAssociation(kFolder, home.root(),
                                             [&](const fs::path& p) { refreshed = p; }),
              AssociationOutcome::Created);
    EXPECT_EQ(refreshed, home.root() / "mime");
    EXPECT_NE(read(home.package()).find("<glob pattern=\"*.KTV\" case-sensitive=\"false\"/>"),
              std::string::npos);
    EXPECT_NE(read(home.package()).find("type=\"application/x-ktv-auto-file\""), std::string::npos);
    EXPECT_EQ(home.exec(), "/opt/stelvane/stelvane %f");
    EXPECT_NE(read(home.entry()).find("MimeType=application/x-ktv-auto-file;"), std::string::npos);
    EXPECT_NE(
        read(home.root() / "applications" / "mimeapps.list")
            .find("[Default Applications]\napplication/x-ktv-auto-file=ktv_auto_file.desktop;"),
        std::string::npos);

    // A second start finds its own command and changes nothing.
    EXPECT_EQ(registerProjectFileAssociation(kFolder, home.root(), [](const fs::path&) {}),
              AssociationOutcome::Kept);
}

TEST(FileAssociation, ExistingCommandsAreReplacedOnlyForTheMakersPrograms) {
    const struct {
        const char* exec;
        AssociationOutcome outcome;
        const char* after;
    } cases[] = {
        {"/old/place/stelvane %f", AssociationOutcome::Replaced, "/opt/stelvane/stelvane %f"},
        {"/old/place/Korrindale %f", AssociationOutcome::Replaced, "/opt/stelvane/stelvane %f"},
        {"/usr/local/bin/quillmere %f", AssociationOutcome::Replaced, "/opt/stelvane/stelvane %f"},
        {"/elsewhere/tallowick %f", AssociationOutcome::Replaced, "/opt/stelvane/stelvane %f"},
        // The sibling player of our own folder keeps the files.
        {"/opt/stelvane/tallowick %f", AssociationOutcome::Kept, "/opt/stelvane/tallowick %f"},
        // Another program's command, and ours written with quote marks, are not ours to take.
        {"/usr/bin/other-editor %f", AssociationOutcome::Kept, "/usr/bin/other-editor %f"},
        {"/old/place/stelvane %U", AssociationOutcome::Kept, "/old/place/stelvane %U"},
        {"\"/old/my place/stelvane\" %f", AssociationOutcome::Kept,
         "\"/old/my place/stelvane\" %f"},
    };
    for (const auto& c : cases) {
        DataHome home;
        home.existing(c.exec);
        bool refreshed = false;
        EXPECT_EQ(registerProjectFileAssociation(kFolder, home.root(),
                                                 [&](const fs::path&) { refreshed = true; }),
                  c.outcome)
            << c.exec;
        EXPECT_EQ(home.exec(), c.after) << c.exec;
        EXPECT_FALSE(refreshed);
        // The rest of the entry is kept as it was.
        EXPECT_NE(read(home.entry()).find("Name=Other\n"), std::string::npos);
    }
}

TEST(FileAssociation, ATypeWithoutItsEntryIsLeftAlone) {
    DataHome home;
    write(home.package(), "<mime-info/>\n");
    EXPECT_EQ(registerProjectFileAssociation(kFolder, home.root(), [](const fs::path&) {}),
              AssociationOutcome::Abandoned);
    EXPECT_FALSE(fs::exists(home.entry()));

    // An entry without an Exec line reads as an empty command and stays as it is.
    write(home.entry(), "[Desktop Entry]\nName=Other\n");
    EXPECT_EQ(registerProjectFileAssociation(kFolder, home.root(), [](const fs::path&) {}),
              AssociationOutcome::Kept);
    EXPECT_EQ(read(home.entry()), "[Desktop Entry]\nName=Other\n");
}

TEST(FileAssociation, AProgramFolderWithBlanksIsQuotedInTheCommand) {
    EXPECT_EQ(desktopOpenCommand("/home/a b/Stelvane 3", "stelvane"),
              "\"/home/a b/Stelvane 3/stelvane\" %f");
    EXPECT_EQ(desktopOpenCommand("/opt/100%", "stelvane"), "/opt/100%%/stelvane %f");
    EXPECT_EQ(desktopOpenCommand("/opt/$x", "stelvane"), "\"/opt/\\$x/stelvane\" %f");

    DataHome home;
    registerProjectFileAssociation("/home/a b", home.root(), [](const fs::path&) {});
    EXPECT_EQ(home.exec(), "\"/home/a b/stelvane\" %f");
}

TEST(FileAssociation, KeepsTheOtherDefaultsOfMimeappsList) {
    DataHome home;
    write(home.root() / "applications" / "mimeapps.list",
          "[Added Associations]\ntext/plain=ed.desktop;\n[Default "
          "Applications]\ntext/html=web.desktop;\n");
    registerProjectFileAssociation(kFolder, home.root(), [](const fs::path&) {});
    EXPECT_EQ(read(home.root() / "applications" / "mimeapps.list"),
              "[Added Associations]\ntext/plain=ed.desktop;\n[Default "
              "Applications]\ntext/html=web.desktop;\n"
              "application/x-ktv-auto-file=ktv_auto_file.desktop;\n");
}

TEST(FileAssociation, DataHomeComesFromTheEnvironment) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(xdgDataHome(), fs::path("/tmp/xdg-test"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(xdgDataHome(), fs::path(home) / ".local" / "share");
    }
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// The type a build folder's copy registers is the package's, word for word, with its
// comment in both interface languages.
TEST(FileAssociation, TheRegisteredTypeIsThePackagedOne) {
    DataHome home;
    ASSERT_EQ(registerProjectFileAssociation(kFolder, home.root(), [](const fs::path&) {}),
              AssociationOutcome::Created);
    const std::string packaged =
        read(fs::path(std::getenv("STELVANE_SOURCE_DIR")) / "packaging" / "project-type.xml");
    EXPECT_EQ(read(home.package()), packaged);
    EXPECT_NE(packaged.find("<comment>Stelvane project</comment>"), std::string::npos);
    EXPECT_NE(packaged.find("<comment xml:lang=\"fr\">Projet Stelvane</comment>"), std::string::npos);
}

// An installed program has its entry and type from its package beside its resources;
// one without them (or a build folder's, which has no installed resources) registers.
TEST(FileAssociation, AnInstalledProgramUsesItsPackagesEntryAndType) {
    QTemporaryDir prefix;
    const fs::path share = fs::path(prefix.path().toStdString()) / "share";
    fs::create_directories(share / "stelvane" / "lang");
    EXPECT_FALSE(packagedAssociationInstalled(share / "stelvane"));
    write(share / "applications" / kPackagedDesktopEntry, "[Desktop Entry]\n");
    EXPECT_FALSE(packagedAssociationInstalled(share / "stelvane")) << "the type is missing";
    write(share / "mime" / "packages" / kPackagedMimePackage, "<mime-info/>\n");
    EXPECT_TRUE(packagedAssociationInstalled(share / "stelvane"));
    EXPECT_FALSE(packagedAssociationInstalled(fs::path()));
}

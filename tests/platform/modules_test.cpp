// The modules loaded at first use: each module's entries found in the build's program
// folder, a missing module or entry told with its reason, and the program itself started
// without the libraries the modules bring.
#include "dialogs/longtext/browsermodule.h"
#include "platform/mediaengine.h"
#include "platform/modules.h"
#include "rendering/videowidgets.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace stelvane {
namespace {

TEST(Modules, EachEntryIsFoundAndWhatIsMissingIsNamed) {
    for (const auto& [module, entry] : {std::pair{kBrowserModuleName, kBrowserModuleEntry},
                                        {kMediaModuleName, kMediaModuleEntry},
                                        {kMediaModuleName, kVideoWidgetsEntry}}) {
        std::string reason;
        EXPECT_NE(ModuleEntry(module, entry, reason), nullptr) << module << " " << entry << ": " << reason;
    }
    std::string reason;
    EXPECT_EQ(ModuleEntry("stelvane-nothing", "entry", reason), nullptr);
    EXPECT_NE(reason.find("stelvane-nothing.so"), std::string::npos) << reason;
    reason.clear();
    EXPECT_EQ(ModuleEntry(kMediaModuleName, "no_such_entry", reason), nullptr);
    EXPECT_FALSE(reason.empty());
}

// A start loads what the main window needs: Qt WebEngine (with Quick, QML and the GL it
// brings) and Qt Multimedia only come with their modules.
TEST(Modules, TheProgramLinksNoneOfTheModulesLibraries) {
    const QString program = qEnvironmentVariable("STELVANE_PROGRAM_DIR") + "/stelvane";
    ASSERT_TRUE(QFile::exists(program)) << "build the program (target stelvane) first";
    QProcess ldd;
    ldd.start("ldd", {program});
    ASSERT_TRUE(ldd.waitForFinished(60000)) << "ldd (libc-bin) must run";
    const QString linked = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(linked.contains("libQt6Widgets")) << linked.toStdString();
    const QRegularExpression moduleLibraries("libQt6(WebEngine|Multimedia|Quick|Qml)\\w*");
    EXPECT_FALSE(linked.contains(moduleLibraries)) << linked.toStdString();
}

} // namespace
} // namespace stelvane

// The program folder's lock at start-up: one whose holder cannot be checked from here (an
// empty, damaged or unreadable lock, a folder in its place) asks, naming the lock and what
// it found, and Yes starts the program on it; No does not start, and leaves it alone.
#include "app/programbody.h"
#include "platform/codepage.h"
#include "platform/lockfiles.h"
#include "platform/paths.h"
#include "platform/singleinstance.h"
#include "programrun.h"
#include "support/scriptedprompts.h"
#include "workspace/services/languagefile.h"
#include "workspace/services/notices.h"
#include "workspace/storage/programsettings.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace stelvane::testing {
namespace {

// Each kind of lock is tried twice on the same path, first answered No and then Yes. The order
// matters: the refused start must leave the lock as it was, so that the second start meets the
// same lock and asks the same question.
TEST(ProgramLock, OneWhoseHolderCannotBeCheckedAsksAndYesStarts) {
    // The program folder with its language files, where the start reads its texts.
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + "/lang");
    for (const char* language : {"FRENCH.asc", "ENGLISH.asc"})
        ASSERT_TRUE(QFile::copy(QString::fromStdString(resourcesFolder()) + "/lang/" + language,
                                folder.path() + "/lang/" + language));
    ::setenv("STELVANE_HOME", folder.path().toLocal8Bit().constData(), 1);
    ScriptedPrompts none;
    Workspace ws(programFolder(), none);
    // The folder holds only the two language files copied above, so a failure to load the settings
    // is let pass. The language name is then taken from whatever the settings hold at that point.
    try {
        LoadProgramSettings(ws);
    } catch (const std::exception&) {
    }
    ws.language.Name = SettingsLanguageName(ws.settings);
    LoadLanguageTexts(ws);

    const std::filesystem::path lock = folder.path().toStdString() + "/" + SingleInstance::kLockName;
    // Each case pairs a way to make the lock with the text its question must contain. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path&);
        Text named;
    } cases[] = {
        {"empty", [](const std::filesystem::path& p) { std::ofstream{p}; }, Text::LockEmpty},
        {"garbage", [](const std::filesystem::path& p) { std::ofstream{p} << "garbage\n"; }, Text::LockDamaged},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "in"); },
         Text::LockIsFolder},
        {"a link to nowhere", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/nonexistent", p); },
         Text::LockUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(lock);
        // Built before either start, while the lock is still as the case made it: a start answered
        // Yes replaces it, and inspecting it then would give another finding.
        const std::string question =
            ProgramLockQuestion(ws.language, utf8ToCp1252(lock.string()), InspectLock(lock));
        EXPECT_NE(question.find(ws.language.text(c.named)), std::string::npos) << question;
        EXPECT_NE(question.find(utf8ToCp1252(lock.string())), std::string::npos) << "names the lock: " << question;
        {
            ScriptedPrompts prompts;
            prompts.expect(PromptKind::YesNoCancel, question, mrNo);
            SingleInstance instance(folder.path().toStdString());
            EXPECT_FALSE(TakeProgramLock(instance, true, &prompts));
            EXPECT_TRUE(prompts.allAnswered());
            // symlink_status looks at the link itself. A plain exists(lock) follows it, and would
            // report the link to nowhere as absent even when it was left alone.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(lock))) << "No leaves it alone";
        }
        {
            ScriptedPrompts prompts;
            prompts.expect(PromptKind::YesNoCancel, question, mrYes);
            SingleInstance instance(folder.path().toStdString());
            EXPECT_TRUE(TakeProgramLock(instance, true, &prompts));
            EXPECT_TRUE(prompts.allAnswered());
            // Inspected while the instance is still in scope, since the lock goes with it at the
            // closing brace.
            EXPECT_EQ(InspectLock(lock).state, LockInspection::State::HeldHere) << "this start's lock now";
        }
        // The next case needs the path free: create_symlink, for one, throws when something is
        // already there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(lock))) << "let go at the end";
    }
    ::unsetenv("STELVANE_HOME");
}

} // namespace
} // namespace stelvane::testing

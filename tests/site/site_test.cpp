// The reference project, made through the element dialogs, published and previewed, and
// checked whole in the browser: every page, every element at its step, every link. The
// published site is checked in each of the three engines (Chromium, Firefox, WebKit). The
// check itself is shown to find each kind of fault planted in a copy of the site.
#include "generator/generationcontext.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "site/referenceproject.h"
#include "site/sitecheck.h"
#include "support/fixtures.h"
#include "workspace/storage/archive.h"
#include "workspace/services/languagefile.h"
#include "workspace/storage/projectfiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace stelvane::testing {
namespace {

QString native(const std::string& windowsPath) {
    return QString::fromStdString(toNativePath(windowsPath).string());
}

// Every file under a folder by its relative path, with its bytes.
std::map<std::string, QByteArray> filesUnder(const std::string& folder) {
    std::map<std::string, QByteArray> files;
    const QDir root(native(folder));
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[root.relativeFilePath(file.fileName()).toStdString()] = file.readAll();
    }
    return files;
}

// The names of the files that differ between two trees (or are in one only). A video's
// WebM copy is encoded again by each publication, at real-time speed, whose bytes follow
// the machine's pace: it need only be in both.
std::vector<std::string> differences(const std::map<std::string, QByteArray>& a,
                                     const std::map<std::string, QByteArray>& b) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        if (other == b.end() || (other->second != bytes && !name.ends_with("_.webm"))) names.push_back(name);
    }
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) names.push_back(name);
    return names;
}

// A published site's files with the texts the pages show their visitors taken out of the
// pages (the notice for browsers without scripts, the browser version alerts, the form's
// button, the menu's items) and out of the shared script (its notice of a picture that did
// not load), and those texts by file, in their order.
struct VisitorTexts {
    std::map<std::string, QByteArray> files;
    std::map<std::string, std::vector<QString>> texts;
};
VisitorTexts withoutVisitorTexts(std::map<std::string, QByteArray> files) {
    static const QRegularExpression shown(
        R"((<noscript>)([\s\S]*?)(</noscript>)|(alert\(")([^"]*)("\))|(name=submit value=)(\w+)()|)"
        R"((<div class="menuitems"[^>]*>)([^<]*)(</div>)|(var msg = )([^\n]*)())");
    VisitorTexts out;
    for (auto& [name, bytes] : files) {
        // The shared script's notice of a picture that did not load is one of them.
        if (!name.ends_with(".html") && name != "zato.js") {
            out.files[name] = bytes;
            continue;
        }
        const QString page = QString::fromLatin1(bytes);
        QString frame;
        std::vector<QString>& texts = out.texts[name];
        qsizetype at = 0;
        for (const QRegularExpressionMatch& m : shown.globalMatch(page)) {
            int group = 1;
            while (m.capturedStart(group) < 0) group += 3;
            frame += page.mid(at, m.capturedStart() - at) + m.captured(group) + "@" + m.captured(group + 2);
            texts.push_back(m.captured(group + 1).simplified());
            at = m.capturedEnd();
        }
        out.files[name] = (frame + page.mid(at)).toLatin1();
    }
    return out;
}

// Where two trees' files first differ, for a failure's message.
std::string firstDifferences(const std::map<std::string, QByteArray>& a, const std::map<std::string, QByteArray>& b) {
    std::string text;
    for (const std::string& name : differences(a, b)) {
        const auto x = a.find(name), y = b.find(name);
        if (x == a.end() || y == b.end()) {
            text += name + ": in one tree only\n";
            continue;
        }
        qsizetype at = 0;
        while (at < x->second.size() && at < y->second.size() && x->second[at] == y->second[at]) ++at;
        const qsizetype from = std::max<qsizetype>(0, at - 60);
        text += name + ": " + x->second.mid(from, 120).toStdString() + "\n  vs " + y->second.mid(from, 120).toStdString() + "\n";
    }
    return text;
}

// Whether `page` went to an address that starts with `to`.
bool wentTo(const SiteReport& report, const std::string& page, const std::string& to) {
    return std::any_of(report.left.begin(), report.left.end(), [&](const SiteLeave& l) {
        const auto name = l.to.rfind('/', l.to.find('?'));
        return l.page == page && l.to.compare(name + 1, to.size(), to) == 0;
    });
}

void editFile(const std::string& windowsPath, const std::string& from, const std::string& to) {
    std::string bytes = readWholeFile(windowsPath);
    const auto at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << windowsPath;
    bytes.replace(at, from.size(), to);
    writeWholeFile(windowsPath, bytes);
}

// A browser the check needs and cannot start fails the test with the reason (the check
// says it); it is never skipped.
class ReferenceSite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(nodeProgram().empty()) << "node is not installed (scripts/install-deps.sh --tests)";
        project.build();
        ASSERT_FALSE(HasFailure());
    }

    SiteCheckRequest published(const std::string& folder, const std::string& engine = "chromium") const {
        return {folder, true, {kReferenceWebAddress}, {}, {}, engine};
    }

    WorkspaceFixture f{"FRENCH"};
    ReferenceProject project{f};
};

// The published site in each engine, with its default settings: no script error, no
// failed request, no picture that raises an error event.
class ReferenceSiteInEngine : public ReferenceSite,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(ReferenceSiteInEngine, PublishedSitePassesTheCheck) {
    const std::string site = project.publish();
    const SiteReport report = CheckSite(f.ws, GenerationMode::Publish, published(site, GetParam()));
    EXPECT_TRUE(report.problems.empty()) << Describe(report.problems);
    // Pages that leave by themselves: the variables jump, carrying what it set and the
    // page's picture background; an animation's end action to a page at a column; a
    // picture's to another page.
    EXPECT_TRUE(wentTo(report, "textes.html",
                       "fin.html?a=f&b=FFFFFF&c=images%2Fpre.png&d=1&e=5&"
                       "f=l%27%C3%A9t%C3%A9%20%26%20l%27%C3%AEle%20%282%29&"));
    EXPECT_TRUE(wentTo(report, "apparitions.html", "fin.html?a=1&b=0080FF&c=FF8000&d=2&"));
    EXPECT_TRUE(wentTo(report, "actions.html", "textes.html?"));
    // The page left empty is there to reach.
    EXPECT_TRUE(wentTo(report, "fin.html", "vide.html?"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ReferenceSiteInEngine, ::testing::Values("chromium", "firefox", "webkit"),
                         [](const auto& info) { return std::string(info.param); });

// The preview by its file addresses, in the engines whose driver reports and holds the
// loads of file addresses and keeps the page playing while one is held: Firefox's BiDi
// tells of web addresses only, and WebKit, which holds a navigation to a file by leaving it
// unanswered, does not finish an effect that plays on a page with such a navigation open.
class ReferencePreviewInEngine : public ReferenceSite,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(ReferencePreviewInEngine, PreviewInTheWorkFolderPassesTheCheck) {
    project.preview();
    // The preview uses the media where they are, the program's own buttons and its kept
    // WebM copies of the videos no current browser plays.
    const auto problems = CheckSite(f.ws, GenerationMode::Preview,
                              {f.ws.folders.workFolder(),
                               false,
                               {kReferenceWebAddress},
                               {project.mediaFolder(), f.program.path("boutons"), f.program.path("webm")},
                               {},
                               GetParam()})
                        .problems;
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReferencePreviewInEngine, ::testing::Values("chromium"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(ReferenceSite, SavedReopenedAndPublishedAgainGivesTheSameSite) {
    const std::string first = project.publish();
    createFolders(f.program.path("Projets"));
    const std::string file = f.program.path("Projets\\reference.KTV");
    ASSERT_TRUE(SaveProjectAs(f.ws, file, false));
    ASSERT_TRUE(OpenProject(f.ws, file));
    const std::string second = project.publish();
    const auto firstFiles = filesUnder(first);
    EXPECT_EQ(firstFiles.size(), filesUnder(second).size());
    EXPECT_EQ(differences(firstFiles, filesUnder(second)), std::vector<std::string>{});
    const auto problems = CheckSite(f.ws, GenerationMode::Publish, published(second)).problems;
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST_F(ReferenceSite, MadeTwiceTheProjectAndItsSiteAreTheSame) {
    WorkspaceFixture other{"FRENCH"};
    ReferenceProject again{other};
    again.build();
    ASSERT_FALSE(HasFailure());
    // The records name the media by their full paths; the two program folders differ
    // only in their temporary names, of the same length.
    const std::string here = f.program.folder().substr(2);
    const std::string there = other.program.folder().substr(2);
    ASSERT_EQ(here.size(), there.size());
    auto project = [](const std::string& folder, const std::string& replace,
                      const std::string& with) {
        auto files = filesUnder(folder + "\\base");
        for (auto& [name, bytes] : files)
            bytes.replace(QByteArray::fromStdString(replace), QByteArray::fromStdString(with));
        return files;
    };
    EXPECT_EQ(differences(project(f.program.folder(), here, "@"),
                          project(other.program.folder(), there, "@")),
              std::vector<std::string>{});

    EXPECT_EQ(differences(filesUnder(this->project.publish()), filesUnder(again.publish())),
              std::vector<std::string>{});
}

// A project made under the French interface and opened under the English one: every
// stored choice (effects, appearance modes, actions, font styles, markers, alignments,
// media options) is recognised, each dialog's OK keeps it as it was stored, and the site
// is the one the French interface publishes.
TEST(ReferenceProjectLanguages, AFrenchProjectUnderEnglishKeepsEveryChoiceThroughTheDialogsAndPublishesTheSameSite) {
    WorkspaceFixture f{"FRENCH"};
    ReferenceProject project{f};
    project.build();
    ASSERT_FALSE(HasFailure());
    createFolders(f.program.path("Projets"));
    const std::string file = f.program.path("Projets\\reference.KTV");
    ASSERT_TRUE(SaveProjectAs(f.ws, file, false));

    // What a dialog's OK makes of an element in its own language (a picture's corner colour
    // read again, say) is the baseline.
    ASSERT_TRUE(OpenProject(f.ws, file));
    project.confirmEveryElement();
    ASSERT_TRUE(SaveProject(f.ws));
    const std::string archive = readWholeFile(f.program.path("Projets\\reference.KTB"));
    const auto frenchSite = filesUnder(project.publish());

    f.ws.language.Name = "ENGLISH";
    ASSERT_TRUE(LoadLanguageTexts(f.ws));
    ASSERT_TRUE(OpenProject(f.ws, file));
    const auto englishBeforeTheDialogs = filesUnder(project.publish());
    project.confirmEveryElement();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(SaveProject(f.ws));
    // The stored choices of every element, as the archive holds them.
    auto choices = [](const std::string& bytes) {
        std::vector<std::string> fields;
        for (std::size_t at = PackedElementRecord::Size; at + PackedElementRecord::Size <= bytes.size();
             at += PackedElementRecord::Size) {
            const ElementRecord r = PackedElementRecord::decode(std::span<const std::uint8_t, PackedElementRecord::Size>(
                                                                    reinterpret_cast<const std::uint8_t*>(bytes.data()) + at,
                                                                    PackedElementRecord::Size))
                                        .Element;
            fields.push_back(std::to_string(r.Row) + "," + std::to_string(r.Column) + " " + r.Content + " | " +
                             r.Effect + " | " + r.AppearMode + " | " + r.ActionKind + " | " + r.FontName + " | " +
                             r.FontStyle);
        }
        return fields;
    };
    // An OK that changes nothing keeps every stored choice as it was stored.
    const std::vector<std::string> before = choices(archive);
    const std::vector<std::string> after = choices(readWholeFile(f.program.path("Projets\\reference.KTB")));
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(after[k], before[k]);
    // The pages' own texts for their visitors (the menu, the notices, the form's button)
    // follow the interface language: they are compared apart, translated. All else,
    // what the elements make of their choices (the pages' frames, scripts and style
    // sheets), is the French site's, and the dialogs' OK changed nothing.
    const auto english = filesUnder(project.publish());
    const auto frenchFrames = withoutVisitorTexts(frenchSite), englishFrames = withoutVisitorTexts(english);
    EXPECT_EQ(differences(frenchFrames.files, englishFrames.files), std::vector<std::string>{})
        << firstDifferences(frenchFrames.files, englishFrames.files);
    EXPECT_GT(englishFrames.files.size(), 5u);
    for (const auto& [page, texts] : frenchFrames.texts) {
        SCOPED_TRACE(page);
        // As many, in English ("Zoom +" is the same in both).
        const std::vector<QString>& translated = englishFrames.texts.at(page);
        EXPECT_EQ(translated.size(), texts.size());
        if (!texts.empty()) {
            EXPECT_NE(translated, texts) << "the visitor texts were not translated";
        }
    }
    EXPECT_GT(englishFrames.texts.at("accueil.html").size(), 10u);
    EXPECT_EQ(differences(englishBeforeTheDialogs, english), std::vector<std::string>{})
        << firstDifferences(englishBeforeTheDialogs, english);
}

// Each kind of fault, planted in a copy of the published site, is found on its page.
TEST_F(ReferenceSite, TheCheckFindsEachPlantedFault) {
    const std::string site = project.publish();
    struct Fault {
        const char* name;
        const char* page;
        const char* kind;
        std::function<void(const std::string&)> plant;
    };
    const std::vector<Fault> faults = {
        {"a missing picture", "accueil.html", "missing file",
         [](const std::string& copy) { ASSERT_TRUE(deleteFile(copy + "\\images\\ciel.jpg")); }},
        {"a link to a page that is not there", "accueil.html", "missing file",
         [](const std::string& copy) {
             editFile(copy + "\\accueil.html", "\"apparitions.html?a=", "\"absente.html?a=");
         }},
        {"a link out of the site", "accueil.html", "outside the site",
         [](const std::string& copy) {
             editFile(copy + "\\accueil.html",
                      "\"apparitions.html?a=", "\"https://ailleurs.example.com/?a=");
         }},
        {"a script error", "fin.html", "script error",
         [](const std::string& copy) {
             editFile(copy + "\\fin.html", "</BODY>",
                      "<script>pasDeTelleFonction();</script></BODY>");
         }},
        {"an element that never appears", "accueil.html", "never visible",
         [](const std::string& copy) { editFile(copy + "\\1.js", "apparone(4);", "void(4);"); }},
        {"an element its marker does not hide", "accueil.html", "visible after its marker",
         [](const std::string& copy) { editFile(copy + "\\1.js", "disparone(4);", "void(4);"); }},
        {"an element its disappearing effect leaves on show", "textes.html", "visible after its marker",
         [](const std::string& copy) {
             editFile(copy + "\\zato.js", "if (box.zatoEffect === run) zato_hidePair(num);", "");
         }},
        {"an alert in a current browser", "fin.html", "alert",
         [](const std::string& copy) {
             editFile(copy + "\\fin.html", "</BODY>", "<script>alert(\"Navigateur\");</script></BODY>");
         }},
        {"a background that does not show", "textes.html", "background not shown",
         [](const std::string& copy) {
             editFile(copy + "\\zato.js", "zato_paintBackground(layer, col, fil, fic);", "");
         }},
        {"a sound with a player to see", "actions.html", "sound visible",
         [](const std::string& copy) {
             editFile(copy + "\\actions.html", "preload=\"auto\"></audio>", "controls></audio>");
         }},
        {"variables the next page does not read", "textes.html", "variables not passed",
         [](const std::string& copy) {
             editFile(copy + "\\fin.html", "var2 = zato_received(b[5].substring(2));",
                      "var2 = b[5].substring(2);");
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const std::string copy = f.program.path(std::string("Plant ") + fault.name);
        copyTree(native(site), native(copy));
        fault.plant(copy);
        SiteCheckRequest request = published(copy);
        request.pages = {fault.page};
        const auto problems = CheckSite(f.ws, GenerationMode::Publish, request).problems;
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const SiteProblem& p) {
            return p.page == fault.page && p.kind == fault.kind;
        });
        EXPECT_TRUE(found) << Describe(problems);
    }
}

// A page that starts to leave while its pictures are still loading: the check holds it
// where it is, which cuts its loads short, so the page ends loading without a load event.
// It is checked all the same. Its picture asks for the next one each time it has loaded,
// so the page is still loading whenever it leaves, however fast the machine.
TEST(SiteCheck, APageThatLeavesWhileItLoadsIsCheckedWhereItIsHeld) {
    ASSERT_FALSE(nodeProgram().empty()) << "node is not installed (scripts/install-deps.sh --tests)";
    WorkspaceFixture f{"FRENCH"};
    const std::string site = f.program.path("site");
    ASSERT_TRUE(createFolders(site));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(native(site + "\\vue.png")));
    writeWholeFile(site + "\\depart.html",
                   "<html><body><script>var finjouer = true; var n = 0;</script>"
                   "<img src=\"vue.png?0\" onload=\"this.src = 'vue.png?' + (++n);\">"
                   "<script>setTimeout(\"location.href = 'arrivee.html';\", 1000);</script>"
                   "</body></html>");
    writeWholeFile(site + "\\arrivee.html", "<html><body>Arriv\xC3\xA9" "e</body></html>");
    const std::string manifest = R"({"pages": [{"file": "depart.html", "lastColumn": 1,
        "elements": [], "sounds": [], "background": null}]})";

    const SiteReport report = CheckSite(manifest, {site, true, {}, {}, {}});
    EXPECT_TRUE(report.problems.empty()) << Describe(report.problems);
    EXPECT_TRUE(wentTo(report, "depart.html", "arrivee.html"));
}

} // namespace
} // namespace stelvane::testing

// Generated sites and saved archives, byte for byte, against the digests of the output the
// generator and the archive wrote before their file handling was made faster: the same
// project must always give the same bytes. A project of the benchmark's shape and a few
// awkward ones (names clashing in any letter case, media met under other letter cases and
// in two folders, search-engine texts with stop words, a page table of many live pages
// with one number and one file name).
//
// When an output is meant to change, the failure shows the new digest to put here.
#include "generatorfixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/sampleproject.h"
#include "workspace/storage/archive.h"
#include "workspace/document/effecttable.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <QCryptographicHash>
#include <QUrl>

namespace stelvane::testing {
namespace {

namespace fs = std::filesystem;

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t p = text.find(from); p != std::string::npos;
         p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}

class UnchangedOutput : public ::testing::Test {
protected:
    UnchangedOutput() {
        // Fixed texts and a fixed shared script template, so that only the code under test
        // decides the bytes.
        g.f.setLangText(120, "Couleur unie");
        g.f.setLangText(281, "Aller a la page");
        g.f.setLangText(EffectTextNumber(Effect::Fade), "Fondu");
        g.f.program.writeFile("generator\\zato.js",
                              "// shared\r\n@@SORTIE@@\r\n@@ZOOM_SCROLL@@\r\nfunction x(){}\r\n");
    }

    // SHA-256 of every file under `folder` with its path relative to it, in path order;
    // the temporary program folder's own path is replaced, as preview pages name files by
    // their full address.
    std::string treeDigest(const std::string& folder) const {
        const fs::path root = toNativePath(folder);
        const std::string base = toNativePath(g.f.program.folder()).string();
        const std::string baseUrl =
            QUrl::fromLocalFile(QString::fromStdString(base)).toEncoded().toStdString();
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) {
                std::string bytes = readWholeFile(toWindowsPath(entry.path()));
                replaceAll(bytes, baseUrl, "<base>");
                replaceAll(bytes, base, "<base>");
                replaceAll(bytes, g.f.program.folder(), "<base>");
                files[fs::relative(entry.path(), root).string()] = bytes;
            }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const auto& [name, bytes] : files) {
            hash.addData(
                QByteArray::fromStdString(name + '\0' + std::to_string(bytes.size()) + '\0'));
            hash.addData(QByteArray::fromStdString(bytes));
        }
        return hash.result().toHex().toStdString();
    }

    std::string fileDigest(const std::string& path) const {
        return QCryptographicHash::hash(QByteArray::fromStdString(readWholeFile(path)),
                                        QCryptographicHash::Sha256)
            .toHex()
            .toStdString();
    }

    std::vector<int> allPages(int pages) const {
        std::vector<int> list;
        for (int n = 1; n <= pages; ++n)
            list.push_back(n);
        return list;
    }

    // Packs the work folder into an archive, then unpacks it into a fresh folder: the
    // digests of the archive and of the unpacked page files.
    std::pair<std::string, std::string> saveAndOpen(const std::string& name) {
        const std::string archive = g.f.program.path(name + ".KTB");
        EXPECT_TRUE(PackProjectArchive(g.ws, archive, g.ws.folders.workFolder()));
        const std::string opened = g.makeFolder(name + "-opened");
        EXPECT_TRUE(UnpackProjectArchive(g.ws, archive, opened));
        return {fileDigest(archive), treeDigest(opened)};
    }

    GeneratorFixture g;
};

// A fixture left without a media root must not write its pictures at the root of the
// file system ("\\images" on the drive of "/").
TEST(TestMedia, AreWrittenInsideTheTemporaryFolderOnly) {
    GeneratorFixture g;
    const ElementRecord picture = element(4, 1, "\\images\\photo0.png");
    for (const std::string root : {"", "C:", "C:\\"}) {
        SCOPED_TRACE(root);
        EXPECT_THROW(WriteSampleProject(g.ws, root, 1, 1), std::invalid_argument);
        g.mediaRoot = root;
        EXPECT_THROW(g.writePlayFile(1, {picture}), std::invalid_argument);
    }
    g.mediaRoot = g.f.program.path("media");
    g.writePlayFile(1, {picture});
    EXPECT_TRUE(fileExists(g.mediaRoot + "\\images\\photo0.png"));
}

TEST_F(UnchangedOutput, BenchmarkShapedProjectInEveryMode) {
    WriteSampleProject(g.ws, g.mediaRoot, 40, 7);
    struct Case {
        GenerationMode mode;
        const char* folder;
        const char* digest;
    };
    const Case cases[] = {
        {GenerationMode::Publish, "Site", "2098ef86ee83a0ba934a384a2d349861e4fa2e07929b6084aad14754e6a5960e"},
        {GenerationMode::Preview, "Preview",
         "4dd987377b3c3319c5607a01e580b1e5678c77793dc11917602ba97db08e67a4"},
        {GenerationMode::PreviewByNumber, "ByNumber",
         "43bda23346339bff2e7a1cc510b7151696e7b1148de64d594f925333855728f7"},
    };
    for (const Case& c : cases) {
        const std::string folder = g.makeFolder(c.folder);
        g.generate(folder, c.mode, allPages(40));
        EXPECT_EQ(treeDigest(folder), c.digest) << c.folder;
    }
    const auto [archive, opened] = saveAndOpen("sample");
    EXPECT_EQ(archive, "4adf592d4eacadfa85d20789264104a9a01c63fab8dcb5f69d063a5956486a38");
    EXPECT_EQ(opened, "75990bb34003b29e04a73e3079713237ef35e8c4467b9e74f60bccbb145011aa");
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

TEST_F(UnchangedOutput, ClashingNamesOtherLetterCasesAndSearchTexts) {
    createFolders(g.mediaRoot + "\\images");
    for (int k = 0; k < 3; ++k)
        writeWholeFile(g.mediaRoot + "\\images\\photo" + std::to_string(k) + ".png",
                       SamplePictureBytes(k));
    createFolders(g.mediaRoot + "\\Other");
    writeWholeFile(g.mediaRoot + "\\Other\\photo1.png",
                   SamplePictureBytes(9)); // same name, other bytes
    writeWholeFile(g.mediaRoot + "\\Other\\Photo0.PNG",
                   SamplePictureBytes(0)); // other name case, same bytes
    g.f.program.writeFile("blacklist.txt", "de\r\nla\r\nphoto1\r\n");

    auto picture = [&](int row, int column, const std::string& path, int toPage) {
        ElementRecord r = element(row, column, path);
        r.Left = row * 10;
        r.Top = column * 20;
        r.Width = 50;
        r.Height = 40;
        r.Duration = 1.5;
        r.Effect = "Fondu";
        r.AfterClick = "non";
        if (toPage > 0) {
            r.ActionKind = "Aller a la page";
            r.ActionParam1 = std::to_string(toPage);
            r.AfterClick = "oui";
        }
        return r;
    };
    // Names clash in any letter case and with the numbered variants of each other; page 6
    // is deleted, page 7 keeps a name no page generates under.
    const std::vector<std::pair<int, std::string>> names = {
        {1, "Accueil.html"},    {2, "accueil.html"}, {3, "accueil-2.html"}, {4, ""},
        {5, "Mauvais nom.htm"}, {6, "accueil.html"}, {7, "../dehors.html"}, {8, "ACCUEIL.HTML"},
    };
    std::vector<TestPage> pages;
    for (const auto& [number, name] : names) {
        TestPage page{
            number, number == 6 ? " " : "Titre de la page " + std::to_string(number), name, {}};
        page.elements = {
            picture(4, 1, "\\images\\photo" + std::to_string(number % 3) + ".png", number % 8 + 1),
            picture(5, 1, "\\IMAGES\\PHOTO1.png", 0),
            picture(6, 2, "\\Other\\photo1.png", 2),
            picture(7, 2, "\\other\\photo0.png", 0),
        };
        pages.push_back(page);
    }
    g.makeProject(pages);

    struct Case {
        GenerationMode mode;
        bool searchTexts;
        const char* folder;
        const char* digest;
    };
    const Case cases[] = {
        {GenerationMode::Publish, true, "Site",
         "fbea933c583ceb4e192ddaaf584462427d13cb16c08568dfe4842d841546f1e2"},
        {GenerationMode::Publish, false, "Plain",
         "725ea98882f2ab55387fb60f6571e8fd10fb87c86c740fc769552cc15ca803bb"},
        {GenerationMode::Preview, true, "Preview",
         "8a205fd63a66f0acfa833ca788645f106964a1ca3605ebdb4ee1f38034689538"},
    };
    for (const Case& c : cases) {
        const std::string folder = g.makeFolder(c.folder);
        PublishSettings publish;
        publish.OptimWeb = c.searchTexts;
        if (c.mode == GenerationMode::Publish)
            for (auto [target, sub] : {std::pair{&publish.PublishSoundsFolder, "sounds"},
                                       {&publish.PublishVideosFolder, "videos"},
                                       {&publish.PublishImagesFolder, "images"},
                                       {&publish.PublishTextsFolder, "texts"}})
                *target = g.makeFolder(std::string(c.folder) + "\\" + sub);
        // A site file of another letter case than the page's own name is replaced, not
        // written beside it.
        g.f.program.writeFile(std::string(c.folder) + "\\ACCUEIL-2.HTML", "old");
        g.generate(folder, c.mode, allPages(8), publish);
        EXPECT_EQ(treeDigest(folder), c.digest) << c.folder;
    }
    const auto [archive, opened] = saveAndOpen("awkward");
    EXPECT_EQ(archive, "a9870ed323f1523597e38bb1c8d79384916eb8729cf07433b6a5e2d9f8ddc267");
    EXPECT_EQ(opened, "d1785e90d24eb052baa9a825f50db1fd0f1ab4dfb3f272af5193a931d56b5fbe");
    EXPECT_TRUE(g.f.prompts.allAnswered());
}

TEST_F(UnchangedOutput, ManyLivePagesWithOneNumberAndOneFileName) {
    createFolders(g.mediaRoot + "\\images");
    writeWholeFile(g.mediaRoot + "\\images\\photo0.png", SamplePictureBytes(0));
    std::vector<TestPage> pages;
    for (int k = 0; k < 300; ++k) {
        ElementRecord r = element(4, 1, "\\images\\photo0.png");
        r.Width = 10 + k;
        r.Height = 10;
        pages.push_back({7, "Sept", "meme.html", {r}});
    }
    pages.push_back({8, "Huit", "meme-7.html", {element(4, 1, "\\images\\photo0.png")}});
    g.makeProject(pages);
    const std::string folder = g.makeFolder("Site");
    g.generate(folder, GenerationMode::Publish, {7, 8});
    EXPECT_EQ(treeDigest(folder),
              "1d8a3b30dccfaff7a386c9dc545424569731cfc282a8594e849f6e7873e5d0d8");
    // The number listed 300 times is packed once (every save used to multiply its page).
    const auto [archive, opened] = saveAndOpen("hostile");
    EXPECT_EQ(archive, "07fb5d9406cfef942190deba9e1196aaeb52f276bc105f1362cb1fbb154ebc56");
    EXPECT_EQ(opened, "31570bf93358679bd93ce601175ea214f1371d70347f6cd66b5ad3a6190c0e92");
}

} // namespace
} // namespace stelvane::testing

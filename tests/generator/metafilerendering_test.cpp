// The renderings of metafile pictures that current browsers show in their place: where each
// is written, published and previewed, and at what size.
#include "generatorfixture.h"
#include "outputfixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/picturefiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QImage>

namespace stelvane::testing {
namespace {

using ::testing::ElementsAre;

QImage pictureAt(const std::filesystem::path& file) {
    return QImage(QString::fromStdString(file.string()));
}

// Beside the metafile the page names, each rendering at its natural size or covering the
// largest box that shows it (a background, which tiles, at its natural size); a metafile
// that cannot be read gets none, and the author's media folder gets nothing, published or
// previewed.
TEST(MetafileRenderings, EachPictureIsDrawnWhereItsPageLooksForItAtTheSizeItsBoxesNeed) {
    GeneratorFixture g;
    const std::string media = g.mediaRoot + "\\images";
    createFolders(media);
    writeWholeFile(media + "\\plan.wmf",
                   MakeWmf(120, 80, 1440, QRect(10, 10, 100, 60), QColor(0, 0, 200)));
    writeWholeFile(media + "\\plan.emf",
                   MakeEmf(120, 80, QRect(10, 10, 100, 60), QColor(200, 0, 0)));
    writeWholeFile(media + "\\fond.emf", MakeEmf(40, 40, QRect(0, 0, 40, 40), QColor(30, 160, 60)));
    writeWholeFile(media + "\\bande.emf",
                   MakeEmf(120, 40, QRect(0, 0, 120, 40), QColor(200, 0, 0)));
    writeWholeFile(media + "\\abime.wmf", "not a metafile");
    // A panorama shows its picture at its own stored size, not its box's.
    ElementRecord panorama = element(25, 1, "\\images\\bande.emf");
    panorama.FontStyle = "360";
    panorama.ActionParam2 = "120";
    g.makeProject(
        {{1,
          "Plan",
          "plan.html",
          {element(3, 1, "\\images\\fond.emf"),
           element(4, 1, "\\images\\plan.wmf", QRect(100, 100, 240, 160)),
           element(5, 1, "\\images\\plan.emf", QRect(10, 10, 60, 40)),
           element(6, 1, "\\images\\abime.wmf"), panorama}},
         // A larger box of the same picture on a later page: drawn again, larger.
         {2, "Grand", "grand.html", {element(4, 1, "\\images\\plan.wmf", QRect(0, 0, 360, 100))}}});
    const std::vector<std::string> originals = g.filesIn(media);

    struct Run {
        GenerationMode mode;
        std::string folder;
    };
    const std::string site = g.makeFolder("Site1");
    for (const Run& run : {Run{GenerationMode::Publish, site}, Run{GenerationMode::Preview, g.ws.folders.workFolder()}}) {
        SCOPED_TRACE(run.mode);
        g.generate(run.folder, run.mode, {1, 2});
        EXPECT_TRUE(g.f.prompts.allAnswered());
        // Published, beside the site copy; previewed, the author's file at its own path
        // under the preview's folder.
        const auto rendering = [&](const std::string& name) {
            if (run.mode == GenerationMode::Publish) return toNativePath(site + "\\images\\" + name + "_.png");
            std::filesystem::path file = toNativePath(g.ws.folders.workFolder()) / "metafiles" /
                                         toNativePath(media + "\\" + name).relative_path();
            return file += "_.png";
        };
        const QImage plan = pictureAt(rendering("plan.wmf"));
        EXPECT_EQ(plan.size(), QSize(360, 240));
        EXPECT_EQ(plan.pixelColor(180, 120), QColor(0, 0, 200));
        EXPECT_EQ(plan.pixelColor(5, 5), QColor(Qt::white));
        EXPECT_EQ(pictureAt(rendering("plan.emf")).size(), QSize(120, 80));
        EXPECT_EQ(pictureAt(rendering("bande.emf")).size(), QSize(360, 120));
        const QImage background = pictureAt(rendering("fond.emf"));
        EXPECT_EQ(background.size(), QSize(40, 40));
        EXPECT_EQ(background.pixelColor(20, 20), QColor(30, 160, 60));
        EXPECT_FALSE(std::filesystem::exists(rendering("abime.wmf")));
        EXPECT_EQ(g.filesIn(media), originals);
    }
    EXPECT_THAT(g.filesIn(site + "\\images"),
                ElementsAre("abime.wmf", "bande.emf", "bande.emf_.png", "fond.emf", "fond.emf_.png",
                            "plan.emf", "plan.emf_.png", "plan.wmf", "plan.wmf_.png"));
}

// The shared script takes a rendering only where the browser reads no metafile: the old
// browser is told of a failed metafile at once, as before; a current browser takes the
// rendering (a preview's local file under the preview's own folder), and is told of the
// metafile, not of its rendering, when that fails too; other pictures are told at once.
TEST(MetafileRenderings, APictureTakesItsRenderingOnlyInABrowserThatReadsNoMetafile) {
    std::string script = sharedScriptFunction("imageError") +
                         sharedScriptFunction("zato_metafileRendering") +
                         sharedScriptFunction("zato_metafileFailed");
    const std::string placeholder = "@@IMAGE_ERROR_MSG@@";
    script.replace(script.find(placeholder), placeholder.size(), "var msg = theImage.src;");
    script += R"(
var told = [], current = false;
function alert(m) { told.push(m); }
function chargement() {}
function zato_current() { return current; }
function picture(attr) {
    return { a: attr, get src() { return "http://h/" + this.a; }, set src(v) { this.a = v; },
             getAttribute: function () { return this.a; } };
}
var old = picture("images/plan.wmf");
imageError(old);
current = true;
var site = picture("images/PLAN.WMF"), local = picture("file:///home/a/plan%20b.emf"), jpeg = picture("images/a.jpg");
imageError(site);
var taken = site.a;
imageError(site);
imageError(local);
imageError(jpeg);
console.log(JSON.stringify([told, old.a, taken, site.a, local.a]));
)";
    EXPECT_EQ(
        nodeRun(script),
        "[[\"http://h/images/plan.wmf\",\"http://h/images/PLAN.WMF\",\"http://h/images/a.jpg\"],"
        "\"images/plan.wmf\",\"images/PLAN.WMF_.png\",\"images/PLAN.WMF_.png\","
        "\"metafiles/home/a/plan%20b.emf_.png\"]\n");
}

} // namespace
} // namespace stelvane::testing

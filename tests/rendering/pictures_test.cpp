/*
 * Loads, draws and previews pictures of several formats, and compares sizes and pixels with
 * pictures built in memory. Most tests turn an image into file bytes, write them to the program
 * folder and load that file into a picture box, whose geometry decides whether and how far the
 * picture is stretched. Damaged files come from cutting or replacing those bytes, and the message
 * each should raise is registered with the prompts before the load. The other tests cover
 * gradients, see-through colours and the fitting of a preview into its panel.
 */
#include "support/picturefiles.h"
#include "workspace/workspace.h"
#include "platform/codepage.h"
#include "platform/jpegcodec.h"
#include "rendering/elementpictures.h"
#include "rendering/pictureloading.h"
#include "support/fixtures.h"
#include "platform/paths.h"
#include "workspace/document/elementchoices.h"
#include "workspace/document/storedchoice.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>

using namespace stelvane;
using namespace stelvane::testing;

namespace {

// Encoding goes to a buffer and not to a file, so that a test can cut the bytes before writing
// them.
std::string encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return data.toStdString();
}

// A 40 x 20 picture: red left half, blue right half, a green pixel at the bottom left.
QImage twoHalves() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    image.setPixel(0, 19, qRgb(0, 255, 0));
    return image;
}

// Compares channel by channel, as JPEG and scaling shift colours slightly. With 24, (240, 10, 20)
// passes for red: the differences are 15, 10 and 20.
bool near(QRgb a, QColor b, int tolerance = 24) {
    return std::abs(qRed(a) - b.red()) <= tolerance &&
           std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// The box is 80 x 40, twice the 40 x 20 test picture, so that a stretched picture and one at its
// own size can be told apart.
struct PictureTest : ::testing::Test {
    WorkspaceFixture f;
    PictureBox box;
    PictureTest() { box.geometry = QRect(0, 0, 80, 40); }

    // The media path of a file written into the program folder: stored without its drive.
    std::string put(const std::string& name, const std::string& bytes) {
        f.program.writeFile(name, bytes);
        return f.program.path(name);
    }
    // Cuts off the drive's two characters, the form in which elements keep a path. LoadPictureFile
    // is given the full path, RenderElementPicture this one.
    std::string stored(const std::string& path) { return path.substr(2); }
    QRgb at(int x, int y) { return ShownPicture(box).pixel(x, y); }
};

} // namespace

TEST_F(PictureTest, EachKindGivesItsNaturalSizeAndItsPixels) {
    struct Case {
        std::string name;
        std::string bytes;
        QSize natural;
        bool stretched; // drawn over the control, else kept at its own size
    };
    const QImage halves = twoHalves();
    const std::vector<GifFrameSpec> frames{UniformFrame(QRect(0, 0, 20, 20), {Qt::red}, 0),
                                           UniformFrame(QRect(20, 0, 20, 20), {Qt::blue}, 0)};
    const Case cases[] = {
        {"a.jpg", EncodeJpeg(halves, 95), {40, 20}, true},
        {"a.JPEG", EncodeJpeg(halves, 95), {40, 20}, true},
        {"a.bmp", encoded(halves, "bmp"), {40, 20}, false},
        {"a.png", encoded(halves, "png"), {40, 20}, false},
        {"a.ico", encoded(halves.copy(0, 0, 32, 16).scaled(32, 32), "ico"), {32, 32}, true},
        {"a.gif", MakeGif(40, 20, {frames[0]}), {40, 20}, true},
        {"a.wmf", MakeWmf(40, 20, 1440, QRect(20, 0, 20, 20), Qt::blue), {40, 20}, true},
        {"a.emf", MakeEmf(40, 20, QRect(20, 0, 20, 20), Qt::blue), {40, 20}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each kind, so that the picture of the kind before cannot pass for this
        // one's.
        box.picture = QImage();
        EXPECT_EQ(LoadPictureFile(f.ws, box, put(c.name, c.bytes), false), c.natural);
        // The return value is the file's own size in both cases; only the picture kept in the box
        // differs, 80 x 40 for a JPEG and 40 x 20 for a PNG.
        const QSize shown = c.stretched ? box.geometry.size() : c.natural;
        EXPECT_EQ(box.picture.size(), shown);
        // The two metafiles only paint a blue rectangle from x 20 on, so their left half is white
        // instead of red.
        const QColor left =
            c.name == "a.wmf" || c.name == "a.emf" ? QColor(Qt::white) : QColor(Qt::red);
        EXPECT_TRUE(near(box.picture.pixel(shown.width() / 4, shown.height() / 2), left));
        // The GIF's one frame ends at x 20 of 40, so nothing in the file paints the right half.
        if (c.name != "a.ico" && c.name != "a.gif") {
            EXPECT_TRUE(
                near(box.picture.pixel(shown.width() * 3 / 4, shown.height() / 2), Qt::blue));
        }
    }
}

TEST_F(PictureTest, AGifShowsItsFirstFrameAtItsOffsetWithItsTransparentColour) {
    // Frame 1 covers the middle only, its index 1 transparent; frame 2 would paint it all.
    GifFrameSpec first = UniformFrame(QRect(10, 0, 20, 20), {Qt::green, Qt::black}, 0, 1);
    // The first ten pixels of the frame's top row, which starts at x 10: on the picture they are
    // (10, 0) to (19, 0), so (12, 0) is see-through and (15, 10) is not.
    for (int x = 0; x < 10; ++x)
        first.pixels[size_t(x)] = 1; // top-left strip transparent
    const std::string gif =
        MakeGif(40, 20, {first, UniformFrame(QRect(0, 0, 40, 20), {Qt::red}, 0)});
    // The same size as the GIF, so the pixels checked below are not moved by stretching.
    box.geometry = QRect(0, 0, 40, 20);
    box.picture = QImage(40, 20, QImage::Format_RGB32);
    box.picture.fill(Qt::blue); // what the control held shows through the transparent parts
    ASSERT_TRUE(LoadPictureFile(f.ws, box, put("anim.gif", gif), true));
    EXPECT_EQ(box.picture.pixel(5, 10), qRgb(0, 0, 255));  // outside frame 1
    EXPECT_EQ(box.picture.pixel(15, 10), qRgb(0, 255, 0)); // frame 1
    EXPECT_EQ(box.picture.pixel(12, 0), qRgb(0, 0, 255));  // frame 1's transparent colour
}

TEST_F(PictureTest, ACmykJpegDecodes) {
    // Full magenta and yellow without cyan or black give red; full black alone gives black.
    const QImage image = DecodeJpeg(MakeCmykJpeg(16, 8, 0, 255, 255, 0));
    // An assertion that ends the test, because reading a pixel of an empty image would make no
    // sense.
    ASSERT_EQ(image.size(), QSize(16, 8));
    EXPECT_TRUE(near(image.pixel(8, 4), Qt::red, 8));
    EXPECT_TRUE(near(DecodeJpeg(MakeCmykJpeg(8, 8, 0, 0, 0, 255)).pixel(4, 4), Qt::black, 8));
}

TEST_F(PictureTest, ADamagedFileIsReportedAndLeavesTheControlAsItWas) {
    // The box first gets a good picture, so that the test can see it survive the failed loads.
    ASSERT_TRUE(LoadPictureFile(
        f.ws, box, put("good.png", encoded(QImage(7, 3, QImage::Format_RGB32), "png")), false));
    const std::string jpeg = EncodeJpeg(twoHalves(), 90);
    GifFrameSpec noisy = UniformFrame(QRect(0, 0, 40, 20), {Qt::red, Qt::blue}, 0);
    // As 7919 is odd, the indices simply alternate between 0 and 1 over the 800 pixels of the
    // frame.
    for (size_t i = 0; i < noisy.pixels.size(); ++i)
        noisy.pixels[i] = int((i * 7919) % 2);
    const std::string gif = MakeGif(40, 20, {noisy});
    struct Case {
        std::string name;
        std::string bytes;
        std::string message; // "" for the unknown kind's text, else the file's own
    };
    // A PNG's signature and header chunk take 33 bytes, so the 30 bytes of bad.xyz end inside the
    // header.
    const Case cases[] = {
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), "unreadable"},
        {"cut.gif", gif.substr(0, gif.size() / 2), "unreadable"},
        {"bad.wmf", "not a metafile at all", "unreadable"},
        {"bad.png", "not a picture", ""},
        {"bad.xyz", encoded(twoHalves(), "png").substr(0, 30), ""},
    };
    f.setLangText(42, "Unknown kind");
    // QImage shares its data until one side changes, so this copy keeps the old pixels whatever
    // happens to the box.
    const QImage before = box.picture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = put(c.name, c.bytes);
        // Only whether the case's message is empty counts: the word "unreadable" itself is never
        // compared, it selects the text that names the file.
        f.prompts.expect(PromptKind::MessageOk,
                         c.message.empty() ? "Unknown kind"
                                           : f.ws.language.text(Text::TheFile) + " " + shownPath(path) +
                                                 " " + f.ws.language.text(Text::CannotBeOpened),
                         mrOk);
        EXPECT_EQ(LoadPictureFile(f.ws, box, path, true), std::nullopt);
        EXPECT_EQ(box.picture, before);
    }
    EXPECT_TRUE(f.prompts.allAnswered());
}

TEST_F(PictureTest, AGifWithABadLaterFrameShowsFrameOneAndIsReportedWhenFramesAreChecked) {
    const std::string whole = MakeGif(20, 10,
                                      {UniformFrame(QRect(0, 0, 20, 10), {Qt::green}, 0),
                                       UniformFrame(QRect(0, 0, 20, 10), {Qt::red}, 0)});
    // Cut inside the second frame's pixels: the file ends a few bytes after its descriptor.
    const size_t secondFrame = whole.rfind('\x2C');
    // The descriptor that starts with 2C is 10 bytes long in a GIF, so 14 leaves 4 bytes after it.
    const std::string path = put("bad.gif", whole.substr(0, secondFrame + 14));
    // The check changes only the message: the size returned and the first frame shown are the same
    // in both rounds.
    for (bool frameCheck : {false, true}) {
        SCOPED_TRACE(frameCheck);
        box.picture = QImage();
        if (frameCheck)
            f.prompts.expect(PromptKind::MessageOk, f.ws.language.text(Text::GifLoadFailed), mrOk);
        EXPECT_EQ(LoadPictureFile(f.ws, box, path, frameCheck), QSize(20, 10));
        // The 20 x 10 frame is stretched to 80 x 40, and (40, 20) is its middle. Red would be the
        // second frame.
        EXPECT_EQ(box.picture.pixel(40, 20), qRgb(0, 255, 0));
        EXPECT_TRUE(f.prompts.allAnswered());
    }
}

TEST_F(PictureTest, MarkersColoursAndMissingFiles) {
    const std::string png = stored(put("p.png", encoded(twoHalves(), "png")));
    struct Case {
        std::string content;
        bool result;
        QRgb pixel; // at (1, 1); 0 for a control left empty
        std::string message;
    };
    const Case cases[] = {
        {ContentChoiceText(f.ws.language, ContentChoice::PlainColour), true, qRgb(10, 20, 30), ""},
        {ContentChoiceText(f.ws.language, ContentChoice::Disappear), true, qRgb(0, 0, 0), ""},
        {ContentChoiceText(f.ws.language, ContentChoice::BackgroundDisappear), true, 0, ""},
        {png, true, qRgb(255, 0, 0), ""},
        {"\\nowhere\\x.png", false, 0,
         f.ws.language.text(Text::TheFile) + " " + shownPath("\\nowhere\\x.png") + " " +
             f.ws.language.text(Text::CannotBeFound) + "\n    the element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        PictureBox image;
        image.geometry = QRect(0, 0, 10, 10);
        if (!c.message.empty()) f.prompts.expect(PromptKind::MessageOk, c.message, mrOk);
        EXPECT_EQ(RenderElementPicture(f.ws, c.content, image, "the element", false,
                                       AppearanceModeText(f.ws.language, AppearanceMode::WhiteTransparent), "", rgb(10, 20, 30), 0)
                      .found,
                  c.result);
        // Holds for the missing file too, so the mode is applied whether or not a picture was
        // found.
        EXPECT_TRUE(image.transparent);
        // Opaque black is 0xFF000000 and not 0, so the black the second case expects still counts
        // as a picture and only a true 0 asks for an empty box.
        if (c.pixel)
            EXPECT_EQ(image.picture.pixel(1, 1), c.pixel);
        else
            EXPECT_TRUE(image.picture.isNull());
    }
    EXPECT_TRUE(f.prompts.allAnswered());
}

TEST_F(PictureTest, AnUnreadableElementFileIsReportedButCountsAsDrawn) {
    const std::string path = put("broken.jpg", "garbage");
    f.prompts.expect(PromptKind::MessageOk,
                     f.ws.language.text(Text::TheFile) + " " + shownPath(path) + " " +
                         f.ws.language.text(Text::CannotBeOpened),
                     mrOk);
    const RenderedPicture drawn = RenderElementPicture(f.ws, stored(path), box, "", false, "", "", 0, 0);
    // The two results answer different questions: found is true because the file exists, and
    // natural is empty because it could not be read.
    EXPECT_TRUE(drawn.found);
    EXPECT_EQ(drawn.natural, std::nullopt);
}

TEST_F(PictureTest, GradientsStepInRoundedBandsWithHalvesToEven) {
    // At 200 wide each of the 100 bands covers 2 pixels. x = 60 is band 30, 30 * 2.55 = 76.5,
    // which goes down to the even 76; x = 100 is band 50, 127.5, which goes up to 128. Ordinary
    // rounding would give 77 for the first. x = 199 is band 99, 252.45, so 252.
    box.geometry = QRect(0, 0, 200, 100);
    DrawGradient(f.ws.language, box, rgb(0, 0, 0), rgb(255, 255, 255), GradientKindText(f.ws.language, GradientKind::LeftToRight));
    // Band i starts at Round(i / 100 * 200) and has grey Round(i * 2.55).
    for (auto [x, grey] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {60, 76}, {100, 128}, {199, 252}})
        EXPECT_EQ(qRed(box.picture.pixel(x, 50)), grey) << x;
    DrawGradient(f.ws.language, box, rgb(0, 0, 0), rgb(255, 255, 255), GradientKindText(f.ws.language, GradientKind::TopToBottom));
    // From top to bottom the bands are 1 pixel high in the 100 pixel box, so y = 50 is band 50 and
    // has the same 128 at whatever x.
    EXPECT_EQ(qRed(box.picture.pixel(150, 50)), 128);
    EXPECT_EQ(qRed(box.picture.pixel(150, 0)), 0);
    DrawGradient(f.ws.language, box, rgb(255, 0, 0), rgb(0, 0, 255), "circles");
    EXPECT_EQ(box.picture.pixel(0, 0), qRgb(255, 0, 0));    // the first colour behind the circles
    EXPECT_EQ(box.picture.pixel(100, 50), qRgb(0, 0, 255)); // the centre ends in the second
}

TEST(PreviewFit, FitsAndCentresInThePanel) {
    struct Case {
        QSize natural, panel;
        QRect expected;
    };
    // A margin of 2 on each side leaves 296 x 196 of the panel. 800 x 400 becomes 296 x 148, with
    // its top at (200 - 148) / 2 = 26. 400 x 600 becomes 196 high and 196 * 400 / 600 = 130.7, so
    // 131 wide. 100 x 50 already fits and is only centred, not enlarged.
    const Case cases[] = {
        {{800, 400}, {300, 200}, {2, 26, 296, 148}},
        {{600, 600}, {300, 200}, {52, 2, 196, 196}},
        {{100, 50}, {300, 200}, {100, 75, 100, 50}},
        {{400, 600}, {300, 200}, {84, 2, 131, 196}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittedPreviewRect(c.natural, c.panel), c.expected) << c.natural.width();
    // A wide picture that is still too high after the first fit shrinks until it fits.
    const QRect shrunk = FittedPreviewRect({1000, 900}, {300, 200});
    // At 296 wide, 1000 x 900 would still be 266 high. Only a range is checked, so the steps by
    // which it shrinks may change as long as the result fits without getting much too small.
    EXPECT_LE(shrunk.height(), 200);
    EXPECT_GT(shrunk.height(), 180);
}

TEST_F(PictureTest, TransparencyByAppearanceMode) {
    // Its bottom left pixel is the only green one, so the corner mode has to pick exactly that
    // pixel to give green.
    box.picture = twoHalves();
    struct Case {
        std::string mode;
        bool transparent;
        std::int32_t mask;
    };
    const Case cases[] = {
        {AppearanceModeText(f.ws.language, AppearanceMode::WhiteTransparent), true, 0xFFFFFF},
        {AppearanceModeText(f.ws.language, AppearanceMode::BlackTransparent), true, 0},
        {AppearanceModeText(f.ws.language, AppearanceMode::CornerColourTransparent), true, rgb(0, 255, 0)},
        {"opaque", false, kNoColour},
    };
    for (const Case& c : cases) {
        ApplyTransparencyMode(f.ws.language, box, c.mode);
        EXPECT_EQ(box.transparent, c.transparent) << c.mode;
        // The colour is read only where there is one, so the last case's kNoColour is not
        // compared.
        if (c.transparent) {
            EXPECT_EQ(ToColourRef(*box.transparentColour), c.mask) << c.mode;
        }
    }
    // The loop ended with the opaque mode, so the corner mode has to be set again.
    ApplyTransparencyMode(f.ws.language, box, AppearanceModeText(f.ws.language, AppearanceMode::CornerColourTransparent));
    // At the picture's own size one shown pixel is one stored pixel: the corner turns see-through
    // and its red neighbour stays solid.
    box.geometry = QRect(0, 0, 40, 20);
    EXPECT_EQ(qAlpha(ShownPicture(box).pixel(0, 19)), 0);
    EXPECT_EQ(qAlpha(ShownPicture(box).pixel(1, 19)), 255);
}

TEST_F(PictureTest, ThePreviewPanelShowsThePictureFittedAndKeepsItWhenALoadFails) {
    QWidget panel;
    panel.resize(300, 200);
    // Declared after the panel, the view is destroyed first and takes itself out of its parent, so
    // the panel does not delete it a second time.
    PictureView preview(&panel);
    QLineEdit edit;
    QComboBox modes;
    // The language texts are in code page 1252 and Qt wants UTF-8 here. The first item added to an
    // empty combo box becomes the current one, so the black mode is selected.
    modes.addItem(QString::fromStdString(cp1252ToUtf8(AppearanceModeText(f.ws.language, AppearanceMode::BlackTransparent))));
    QImage wide(800, 400, QImage::Format_RGB32);
    wide.fill(Qt::white);
    edit.setText(QString::fromStdString(stored(put("wide.jpg", EncodeJpeg(wide, 80)))));
    EXPECT_EQ(PreviewPictureInPanel(f.ws, panel, edit, preview, &modes, true), QSize(800, 400));
    EXPECT_EQ(preview.geometry(), QRect(2, 26, 296, 148));
    EXPECT_TRUE(preview.box.transparent);
    // 0 is black, the colour of the selected mode, although the picture itself is white.
    EXPECT_EQ(ToColourRef(*preview.box.transparentColour), 0);

    edit.setText(QString::fromStdString(stored(put("cut.jpg", "xx"))));
    f.prompts.expectStartingWith(PromptKind::MessageOk, f.ws.language.text(Text::TheFile) + " ", mrOk);
    EXPECT_EQ(PreviewPictureInPanel(f.ws, panel, edit, preview, nullptr, false), std::nullopt);
    // The failed load leaves the view where the wide picture had put it.
    EXPECT_EQ(preview.geometry(), QRect(2, 26, 296, 148));
}

/*
 * Checks the offer to reduce a picture larger than the page: the size it gets, the name and folder
 * of the copy, and what the dialog holds after a yes or a no. Each dialog test puts a picture on
 * disk, then choose() opens the dialog on an empty cell, queues the expected path and questions,
 * clicks the button and hands the dialog to the test before cancelling. The copy is read back from
 * disk after the cancel, which does not remove it.
 */
#include "dialogfixture.h"
#include "workspace/workspace.h"
#include "dialogs/picture/picturedialog.h"
#include "dialogs/picture/picturereduction.h"
#include "platform/jpegcodec.h"
#include "platform/paths.h"
#include "rendering/storedpathedit.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace stelvane::testing {
namespace {

struct PictureReduction : DialogFixture {
    PictureReduction() { openPage({}); }

    // A JPEG of this size, red with a blue right half, as the chooser gives it.
    std::string makeJpeg(const std::string& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < height; ++y)
            for (int x = width / 2; x < width; ++x)
                image.setPixel(x, y, qRgb(0, 0, 255));
        writeWholeFile(program.path(name), EncodeJpeg(image, 90));
        return program.path(name);
    }

    // Chooses `chosen` in a new picture of row 5, `answers` expecting what follows.
    void choose(const std::string& chosen, const std::function<void()>& answers,
                const std::function<void(PictureDialog&)>& then) {
        // The column comes first, then the row; false opens the dialog for a new element.
        onCell(2, 5, false);
        DialogFixture::run<PictureDialog>([&](PictureDialog& f) {
            // The path and the answers are queued before the click, because the dialog asks for
            // them while the click is still being handled.
            prompts.expectPath(PromptKind::OpenFile, chosen);
            answers();
            f.chooseFileButton->click();
            then(f);
            f.cancelButton->click();
            return f.result();
        });
    }
};

TEST(ReducedPictureSize, KeepsTheProportionsAndFitsThePage) {
    const QSize page(640, 480);
    // The tighter side decides: 640/1280 is less than 480/480, so both sides are halved.
    EXPECT_EQ(ReducedPictureSize({1280, 480}, page), QSize(640, 240));
    EXPECT_EQ(ReducedPictureSize({480, 1280}, page), QSize(180, 480));
    EXPECT_EQ(ReducedPictureSize({1000, 750}, page), QSize(640, 480)); // the page's shape
    // The width decides, 640/700 being less than 480/481; the height is 481 * 640 / 700 = 439.77,
    // cut to 439.
    EXPECT_EQ(ReducedPictureSize({700, 481}, page), QSize(640, 439));  // truncated
}

TEST_F(PictureReduction, AWideJpegIsCopiedBesideItReducedToThePageAndChosen) {
    const std::string chosen = makeJpeg("wide photo.jpg", 1280, 480);
    // With the number 1 taken, the copy must go on to 2 and leave this file as it is.
    writeWholeFile(program.path("wide photo-1.jpg"), "taken");
    const std::string copy = program.path("wide photo-2.jpg");
    auto answers = [&] {
        prompts.expect(PromptKind::YesNoCancel, "T125", mrYes);
        prompts.expect(PromptKind::MessageOk, "T126 " + copy, mrOk);
    };
    choose(chosen, answers, [&](PictureDialog& f) {
        // Asked after the preview; the copy replaces the chosen picture.
        EXPECT_EQ(StoredPath(*f.fileEdit), copy.substr(2));
        // Left, top, width, height: the reduced picture is centred, (480 - 240) / 2 = 120 from the
        // top.
        EXPECT_EQ(box(f), (std::vector<int>{0, 120, 640, 240}));
    });
    const QImage reduced = DecodeJpeg(readWholeFile(copy));
    EXPECT_EQ(reduced.size(), QSize(640, 240));
    // Drawn stretched, not cropped: the blue half is the right half still.
    EXPECT_GT(qRed(reduced.pixel(100, 120)), 200);
    // The halves meet at x = 320. JPEG does not keep colours exactly, hence a threshold of 200 and
    // not 255.
    EXPECT_GT(qBlue(reduced.pixel(540, 120)), 200);
    EXPECT_EQ(readWholeFile(program.path("wide photo-1.jpg")), "taken");
}

TEST_F(PictureReduction, ARefusalKeepsThePictureUnreducedAndAPageSizedOneIsNotOffered) {
    const std::string chosen = makeJpeg("big.jpg", 1280, 480);
    choose(
        chosen, [&] { prompts.expect(PromptKind::YesNoCancel, "T125", mrNo); },
        [&](PictureDialog& f) {
            EXPECT_EQ(StoredPath(*f.fileEdit), chosen.substr(2));
            // Unreduced, it is centred as well, so it overhangs both sides: (640 - 1280) / 2 =
            // -320.
            EXPECT_EQ(box(f), (std::vector<int>{-320, 0, 1280, 480}));
        });
    EXPECT_FALSE(fileExists(program.path("big-1.jpg")));
    // Exactly the page's size: no question (an unexpected one fails the test).
    choose(
        makeJpeg("page.jpg", 640, 480), [] {}, [](PictureDialog&) {});
}

TEST_F(PictureReduction, ABitmapOnACdRomIsCopiedIntoTheProgramsImages) {
    QTemporaryDir cd;
    // E: is a CD-ROM here, so the copy cannot go beside its source and is expected in the
    // program's images folder.
    setDriveTable(DriveTable::parse("C=/;E=" + cd.path().toStdString() + ":cdrom"));
    QImage tall(300, 900, QImage::Format_RGB32);
    tall.fill(Qt::green);
    tall.save(cd.path() + "/Tall.BMP", "BMP");
    const std::string copy = program.path("images\\Tall-1.bmp");
    auto answers = [&] {
        prompts.expect(PromptKind::YesNoCancel, "T125", mrYes);
        prompts.expect(PromptKind::MessageOk, "T126 " + copy, mrOk); // a bitmap keeps its case
    };
    choose("E:\\Tall.BMP", answers,
           [&](PictureDialog& f) { EXPECT_EQ(StoredPath(*f.fileEdit), copy.substr(2)); });
    // E: is dropped again before its temporary folder goes.
    setDriveTable(DriveTable::parse("C=/"));
    const QImage reduced(QString::fromStdString(program.nativePath("images/Tall-1.bmp")));
    // The height decides: 300 * 480 / 900 = 160.
    EXPECT_EQ(reduced.size(), QSize(160, 480));
    const std::string bytes = readWholeFile(copy);
    // A BMP header keeps its bits per pixel at offset 28, so the file must reach that far before
    // the byte is read.
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(bytes[28], 24) << "24 bits a pixel";
}

TEST_F(PictureReduction, WhenEveryNameIsTakenNothingIsSaved) {
    const std::string chosen = makeJpeg("full.jpg", 1280, 480);
    for (int k = 1; k <= 1000; ++k)
        writeWholeFile(program.path("full-" + std::to_string(k) + ".jpg"), "x");
    // An empty path is the sign that no number from 1 to 1000 was free.
    EXPECT_EQ(ReducedCopyPath(ws.folders, chosen, ".jpg"), "");
    // The yes is followed by no T126 message, and the dialog keeps the picture as chosen.
    choose(
        chosen, [&] { prompts.expect(PromptKind::YesNoCancel, "T125", mrYes); },
        [&](PictureDialog& f) { EXPECT_EQ(StoredPath(*f.fileEdit), chosen.substr(2)); });
    EXPECT_EQ(readWholeFile(program.path("full-1.jpg")), "x");
}

} // namespace
} // namespace stelvane::testing

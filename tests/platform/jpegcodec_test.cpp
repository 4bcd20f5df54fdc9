/*
 * Round trips a plain-coloured image through the encoder and decoder, then feeds the decoder bytes
 * and a path that must each end in JpegError.
 */
#include "platform/jpegcodec.h"

#include <gtest/gtest.h>

using namespace stelvane;

TEST(JpegCodec, EncodesAndDecodesAtTheSameSizeAndColours) {
    // 33 by 17 is no multiple of the 8-pixel JPEG block, so the edge blocks are padded and the
    // decoder must crop back to the real size.
    QImage image(33, 17, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 10));
    const QImage back = DecodeJpeg(EncodeJpeg(image, 95));
    ASSERT_EQ(back.size(), image.size());
    const QColor c = back.pixelColor(16, 8);
    // JPEG is lossy even at quality 95, hence a margin of 4 per channel instead of equality.
    EXPECT_NEAR(c.red(), 200, 4);
    EXPECT_NEAR(c.green(), 40, 4);
    EXPECT_NEAR(c.blue(), 10, 4);
    const QImage grey =
        DecodeJpeg(EncodeJpeg(image.convertToFormat(QImage::Format_Grayscale8), 90));
    EXPECT_EQ(grey.size(), image.size());
}

TEST(JpegCodec, DamagedDataThrowsAndNeverEndsTheProcess) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const std::string whole = EncodeJpeg(image, 90);
    for (const std::string& bytes : {std::string(), std::string("not a jpeg"),
                                     whole.substr(0, whole.size() / 2), whole.substr(0, 200)})
        EXPECT_THROW(DecodeJpeg(bytes), JpegError) << bytes.size();
    EXPECT_THROW(DecodeJpegFile("/nonexistent/x.jpg"), JpegError);
}

/*
 * Checks the JPEG cover decoder against a plain Qt decode, crop and scale of the same picture. The
 * pictures are painted in memory and encoded to bytes, so no files are needed. Comparisons allow a
 * tolerance, because JPEG loses detail and the two ways of scaling do not round alike.
 */
#include "app_ui/src/shared/image_display/jpeg_cover.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A smooth picture (so resampling differs little) with a colour that tells every position apart.
QImage gradient(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      // Red grows with x and green with y: in the middle of a 400 by 200 picture both are 127, so
      // a shifted crop changes the colours.
      image.setPixel(x, y, qRgb(255 * x / size.width(), 255 * y / size.height(), 160));
    }
  }
  return image;
}

QByteArray encoded(const QImage& image, const char* format = "JPG") {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 95);
  return bytes;
}

// What Qt's own reading gives: the centre covering `size`, area-averaged to it.
QImage qtCover(const QImage& picture, QSize size) {
  // Finds the largest area of the target's shape that fits in the picture. For 100 by 100 from 400
  // by 200 that is 200 by 200, starting at x = 100.
  const QSize shown = size.scaled(picture.size(), Qt::KeepAspectRatio);
  const QRect centre(QPoint((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2), shown);
  return picture.copy(centre).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Average difference per colour channel, on a scale of 0 to 255. Both images must have the same
// size, so callers check that first.
double meanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

}  // namespace

TEST(JpegCover, MatchesTheCentreQtWouldShowAtEverySize) {
  const QImage picture = gradient(QSize(400, 200));
  // The reference is decoded from the JPEG too, so compression losses appear on both sides and do
  // not count as differences.
  const QImage decodedWhole = QImage::fromData(encoded(picture), "JPG").convertToFormat(QImage::Format_RGB32);
  struct Case {
    QSize size;
    const char* what;
  };
  const Case cases[] = {
      {{100, 100}, "a square from a landscape picture: the sides cropped"},
      {{40, 120}, "tall and narrow"},
      {{200, 100}, "exactly half: decoded at 4/8, nothing left to scale"},
      {{400, 200}, "the picture's own size"},
      {{250, 125}, "between two eighths"},
      {{333, 97}, "odd sizes"},
      {{800, 400}, "larger than the picture"},
      {{1, 1}, "a single pixel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage cover = decodeJpegCover(encoded(picture), c.size);
    ASSERT_EQ(cover.size(), c.size);
    EXPECT_EQ(cover.format(), QImage::Format_RGB32);
    EXPECT_LT(meanDifference(cover, qtCover(decodedWhole, c.size)), 4.0);
  }
}

TEST(JpegCover, CropsTheCentreNotACorner) {
  // Left third red, middle green, right third blue: the square at the centre is the green third.
  QImage picture(600, 200, QImage::Format_RGB32);
  const Qt::GlobalColor thirds[] = {Qt::red, Qt::green, Qt::blue};
  QPainter painter(&picture);
  for (int third = 0; third < 3; ++third) painter.fillRect(200 * third, 0, 200, 200, thirds[third]);
  painter.end();
  const QImage cover = decodeJpegCover(encoded(picture), QSize(90, 90));
  ASSERT_EQ(cover.size(), QSize(90, 90));
  EXPECT_GT(qGreen(cover.pixel(45, 45)), 200);
  // Green to both edges: a crop from the left would show red, one from the right blue.
  EXPECT_LT(qRed(cover.pixel(2, 45)), 60);
  EXPECT_LT(qBlue(cover.pixel(87, 45)), 60);
}

TEST(JpegCover, GivesNothingForWhatLibjpegCannotReadSoTheCallerReadsItAnotherWay) {
  const QImage picture = gradient(QSize(64, 48));
  EXPECT_TRUE(decodeJpegCover(encoded(picture), QSize()).isNull());
  EXPECT_TRUE(decodeJpegCover(encoded(picture), QSize(0, 10)).isNull());
  EXPECT_TRUE(decodeJpegCover({}, QSize(10, 10)).isNull());
  EXPECT_TRUE(decodeJpegCover(encoded(picture, "PNG"), QSize(10, 10)).isNull());
  // Starts with JPEG marker bytes but holds no picture. The length of 16 takes in the four bytes,
  // eleven characters and the closing null.
  EXPECT_TRUE(decodeJpegCover(QByteArray("\xff\xd8\xff\xe0 not really", 16), QSize(10, 10)).isNull());
}

TEST(JpegCover, KeepsWhatWasReadOfAPictureCutShortAndReadsGreyPicturesInColour) {
  const QImage picture = gradient(QSize(256, 256));
  const QByteArray whole = encoded(picture);
  const QImage cut = decodeJpegCover(whole.left(whole.size() * 2 / 3), QSize(64, 64));
  ASSERT_EQ(cut.size(), QSize(64, 64));
  // 256 pixels shrink to 64, a factor of four, so (40, 2) here lies over (160, 8) in the original.
  EXPECT_NEAR(qRed(cut.pixel(40, 2)), qRed(picture.pixel(160, 8)), 12);  // the top was read

  const QImage grey = decodeJpegCover(encoded(picture.convertToFormat(QImage::Format_Grayscale8)), QSize(32, 32));
  ASSERT_EQ(grey.size(), QSize(32, 32));
  EXPECT_EQ(grey.format(), QImage::Format_RGB32);
  const QRgb middle = grey.pixel(16, 16);
  // A grey picture gives equal red, green and blue in the colour format.
  EXPECT_EQ(qRed(middle), qGreen(middle));
  EXPECT_EQ(qGreen(middle), qBlue(middle));
}

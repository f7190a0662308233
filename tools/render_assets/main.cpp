// render_assets ART_DIR ASSETS_DIR: renders every drawing of ART_DIR/manifest.txt to its picture.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

// Works through the manifest line by line. A bad line, drawing or output is reported and counted,
// and the remaining lines are still rendered. The exit code is 2 for wrong usage, 1 for an
// unreadable manifest or at least one failure, and 0 otherwise.
int main(int argc, char** argv) {
  // Must be set before the application object, which chooses its platform on construction;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_assets ART_DIR ASSETS_DIR\n");
    return 2;
  }
  const QDir art(QString::fromLocal8Bit(argv[1]));
  const QDir assets(QString::fromLocal8Bit(argv[2]));
  QFile manifest(art.filePath("manifest.txt"));
  if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(manifest.fileName()));
    return 1;
  }
  int failures = 0;
  QTextStream lines(&manifest);
  while (!lines.atEnd()) {
    const QString line = lines.readLine().trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    // Four fields: drawing, picture, width and height, as in "logo.svg icons/logo.png 64 64".
    // Paths cannot contain spaces.
    const QStringList f = line.split(' ', Qt::SkipEmptyParts);
    if (f.size() != 4) {
      std::fprintf(stderr, "bad line: %s\n", qPrintable(line));
      ++failures;
      continue;
    }
    QSvgRenderer svg(art.filePath(f[0]));
    if (!svg.isValid()) {
      std::fprintf(stderr, "invalid drawing %s\n", qPrintable(f[0]));
      ++failures;
      continue;
    }
    const QString out = assets.filePath(f[1]);
    // JPEG has no transparency, so it gets an opaque white ground; other names are written as PNG.
    const bool jpeg = out.endsWith(".jpg") || out.endsWith(".jpeg");
    QImage image(f[2].toInt(), f[3].toInt(), jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(jpeg ? Qt::white : Qt::transparent);
    {
      // The block ends the painter before the image is saved.
      QPainter painter(&image);
      painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
      svg.render(&painter);
    }
    // Saving does not create missing folders.
    QDir().mkpath(QFileInfo(out).path());
    if (!image.save(out, jpeg ? "JPG" : "PNG", jpeg ? 85 : -1)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
      ++failures;
      continue;
    }
    std::printf("%s\n", qPrintable(f[1]));
  }
  return failures == 0 ? 0 : 1;
}

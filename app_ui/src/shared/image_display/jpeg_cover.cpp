#include "app_ui/src/shared/image_display/jpeg_cover.h"

#include <QPainter>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the
// step that called libjpeg, which then gives up.
struct JumpingErrors {
  jpeg_error_mgr manager;
  std::jmp_buf step;
};

[[noreturn]] void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->step, 1); }

// Warnings (a picture cut short, extra bytes) are not printed on the console.
void ignoreMessage(j_common_ptr, int) {}

struct Decoder {
  jpeg_decompress_struct info{};
  JumpingErrors errors{};
  bool created = false;

  ~Decoder() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

// Each step below sets the jump target, calls libjpeg and returns false when libjpeg gave up. No
// object with a destructor lives in their frames, so jumping back skips nothing that must run.

bool readHeader(Decoder& decoder, const QByteArray& jpeg) {
  decoder.info.err = jpeg_std_error(&decoder.errors.manager);
  decoder.errors.manager.error_exit = jumpBack;
  decoder.errors.manager.emit_message = ignoreMessage;
  if (setjmp(decoder.errors.step)) return false;
  jpeg_create_decompress(&decoder.info);
  decoder.created = true;
  jpeg_mem_src(&decoder.info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&decoder.info, TRUE);
  return true;
}

bool startAtEighths(Decoder& decoder, unsigned eighths) {
  if (setjmp(decoder.errors.step)) return false;
  decoder.info.scale_num = eighths;
  decoder.info.scale_denom = 8;
  decoder.info.out_color_space = JCS_EXT_BGRX;  // QImage::Format_RGB32's byte order on little-endian machines
  // Colour at half resolution is widened by repeating it, not by decoding it at twice the scale,
  // which scaled decoding does without the vector code and would cost more than the whole rest.
  decoder.info.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&decoder.info);
  return decoder.info.output_components == 4;
}

bool readRows(Decoder& decoder, uchar* bits, qsizetype bytesPerLine) {
  if (setjmp(decoder.errors.step)) return false;
  while (decoder.info.output_scanline < decoder.info.output_height) {
    JSAMPROW row = bits + static_cast<qsizetype>(decoder.info.output_scanline) * bytesPerLine;
    jpeg_read_scanlines(&decoder.info, &row, 1);
  }
  jpeg_finish_decompress(&decoder.info);
  return true;
}

// The fewest eighths whose decoded picture still has at least `size` pixels across `shown`, the
// part of the full-size picture that covers `size`.
unsigned eighthsToDecode(QSize shown, QSize size) {
  unsigned eighths = 8;
  while (eighths > 1 && qint64(shown.width()) * (eighths - 1) >= qint64(size.width()) * 8 &&
         qint64(shown.height()) * (eighths - 1) >= qint64(size.height()) * 8) {
    --eighths;
  }
  return eighths;
}

}  // namespace

QImage decodeJpegCover(const QByteArray& jpeg, QSize size) {
  if (size.isEmpty() || jpeg.isEmpty()) return {};
  Decoder decoder;
  if (!readHeader(decoder, jpeg)) return {};
  const QSize full(static_cast<int>(decoder.info.image_width), static_cast<int>(decoder.info.image_height));
  if (full.isEmpty()) return {};
  if (!startAtEighths(decoder, eighthsToDecode(size.scaled(full, Qt::KeepAspectRatio), size))) return {};

  QImage decoded(static_cast<int>(decoder.info.output_width), static_cast<int>(decoder.info.output_height),
                 QImage::Format_RGB32);
  if (decoded.isNull() || !readRows(decoder, decoded.bits(), decoded.bytesPerLine())) return {};

  const QSize part = size.scaled(decoded.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  const QPoint corner((decoded.width() - part.width()) / 2, (decoded.height() - part.height()) / 2);
  if (part == decoded.size() && part == size) return decoded;
  // The covering part, read in place, then scaled into an image of its own.
  const QImage centre(decoded.constBits() + corner.y() * decoded.bytesPerLine() + corner.x() * 4, part.width(),
                      part.height(), decoded.bytesPerLine(), QImage::Format_RGB32);
  if (part == size) return centre.copy();
  // What is left shrinks by less than one more eighth-step of decoding (5/8 to 640 from 675 pixels for
  // the welcome pictures) or enlarges: bilinear filtering does that well at a fraction of the cost of
  // Qt's area-averaging scaling.
  QImage cover(size, QImage::Format_RGB32);
  if (cover.isNull()) return {};
  QPainter painter(&cover);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QRect(QPoint(0, 0), size), centre);
  return cover;
}

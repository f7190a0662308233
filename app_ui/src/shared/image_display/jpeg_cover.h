#pragma once
// Decodes a JPEG picture straight at the size it is shown. libjpeg shrinks by eighths while it
// decodes, so a large picture shown smaller is never decoded whole: a 1080×1350 picture shown at
// 640×800 is decoded at 5/8 and only the last few percent are left to Qt's smooth scaling.
#include <QByteArray>
#include <QImage>
#include <QSize>

// The centre of the JPEG picture `jpeg` that covers `size` (the longer side cropped evenly), scaled
// to exactly `size`, in RGB32. Orientation tags are not applied. A null image when `size` is empty
// or `jpeg` is nothing libjpeg can decode to colour (another format, a broken header, CMYK), so the
// caller can read it another way. A picture cut short keeps what was read (the rest is grey).
QImage decodeJpegCover(const QByteArray& jpeg, QSize size);

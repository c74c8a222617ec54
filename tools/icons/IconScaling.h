#pragma once

#include <QImage>

namespace keno {

// The program icon (32 x 32, 16 colours) at another size without blurring: every pixel
// of the result is a pixel of the art. Larger sizes repeat each art pixel as a whole
// block; 16 keeps the most common colour of each 2 x 2 block; 48 triples the 16 one.
QImage IconAtSize(const QImage& art, int size);

}  // namespace keno

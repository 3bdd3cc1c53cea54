// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures that the start draws at a size the build did not draw them at (the board, the
// elements' pictures, the icon and the link's cursor at the screen's fit), kept between runs
// in the user's cache folder: a later start reads them back instead of drawing them again,
// which took as long as the rest of the start. Kept per drawing (a hash of what draws them,
// board/kept_pictures.cmake) and per version of Qt, so that a build that draws them otherwise
// never shows an older drawing; a file that does not hold what its name says,
// pixel for pixel, is not read. The cache is the user's to meddle with: no link in it is
// followed, nothing but a regular file is read, and nothing outside it is written or removed.
#include <QImage>
#include <QString>
#include <cstdint>

namespace velistra::board {

// Where the picture at `image`'s size in device pixels and at `ratio` is kept; empty where
// nothing can be kept (no cache folder).
QString keptPicturePath(const QString& name, QSize devicePixels, qreal ratio);

// Reads the kept picture into `image`, an ARGB32 premultiplied image of the wanted size in
// device pixels. False, `image` left transparent, when none is kept or the file is not sound.
bool readKeptPicture(const QString& name, qreal ratio, QImage& image);

// Keeps the picture for the next runs (a file written whole or not at all), and lets go of
// what older builds kept and of all but the pictures kept last (`Images_Gardees`, at most
// `Octets_Gardes` bytes in all). A picture whose file would be larger than that is not kept.
void keepPicture(const QString& name, qreal ratio, const QImage& image);

// The start's pictures of a few screen sizes (the icon's are the same for all).
inline constexpr int Images_Gardees = 32;
// The board at the fit of a 4K screen is 33 MB; at a larger factor a start draws its board
// again rather than fill the user's disk.
inline constexpr std::int64_t Octets_Gardes = std::int64_t(128) << 20;

// The header of a kept picture: a signature, its width and height, and the CRC-32 of its
// pixels (all little-endian), before the pixels themselves.
inline constexpr int Entete_Image_Gardee = 20;

}  // namespace velistra::board

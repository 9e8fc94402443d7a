// The check every skin picture passes before a system picture loader sees it: a BMP file whose headers describe a
// picture that lies within the file (offsets, dimensions, bit depth, colour table and pixels). The header's
// file-size field is not checked: loaders do not use it, and picture tools often write it wrong. A file that fails
// is treated like a missing one, so that a damaged picture can never make a loader read outside the file or load
// differently from run to run.
#pragma once

#include <cstdint>
#include <span>

// Pictures larger than this on either side are refused (skins are a few hundred pixels wide).
inline constexpr int32_t kMaxBmpSide = 16384;

bool IsSoundBmp(std::span<const uint8_t> file);

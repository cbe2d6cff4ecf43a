#pragma once
// Picture files: a load header of 7 bytes (the marker byte 253, a segment and an offset
// word that are ignored, and N, the number of bytes that follow, little-endian), then the
// picture block of N bytes, which is copied unchanged into the picture buffer.

#include <string_view>

#include "engine/PictureState.h"

namespace talework {

class FileSystem;

constexpr int kPictureMarker = 253;
constexpr int kPictureHeaderBytes = 7;

// Reads the picture file `fileName` into `buffer`: its block from word 0 on, the rest of
// the buffer zeroed (so a block whose length value says more than the file held reads
// zeros, never an earlier picture). Returns false and leaves `buffer` as it was when the
// file is missing or unreadable, does not begin with the marker, is shorter than its
// header says, or holds a block larger than the buffer.
bool ReadPictureFile(const FileSystem& files, std::string_view fileName, PictureWords& buffer);

}  // namespace talework

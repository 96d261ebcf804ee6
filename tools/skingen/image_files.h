#pragma once
// 24-bit BMP files for the skin archive, and a plain PNG for people to look at.
#include <string>

#include "raster.h"

namespace skingen {

std::vector<uint8_t> EncodeBmp24(const Image& img);
std::vector<uint8_t> EncodePng(const Image& img);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace skingen

#pragma once
// Little-endian byte output for the file formats.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace sorine {

class ByteWriter {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u16(uint16_t v) {
    u8(v & 0xFF);
    u8(v >> 8);
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void text(std::string_view s) {
    // Grown, then copied: GCC 12 warns falsely on inserting a constant text into an empty vector.
    const size_t at = bytes_.size();
    bytes_.resize(at + s.size());
    if (!s.empty()) std::memcpy(bytes_.data() + at, s.data(), s.size());
  }
  void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  void reserve(size_t n) { bytes_.reserve(n); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace sorine

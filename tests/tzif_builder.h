// Builds zone files (TZif version 2) byte by byte, for the cases the
// database never holds: hand-made footers, odd first types, bad bytes.
#ifndef QXFMT_TESTS_TZIF_BUILDER_H_
#define QXFMT_TESTS_TZIF_BUILDER_H_

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace qxfmt::testing {

// One local time type of the file. The offset is in seconds east of UTC, so EST is -18000; the
// abbreviation is given without its NUL, which Bytes() adds.
struct TzifType {
  std::int32_t utc_offset;
  bool is_dst;
  std::string abbreviation;
};

// transition_at and transition_type run in parallel and must be equally long: the header's
// transition count comes from transition_at alone. Nothing is checked, so a test can write bad
// values.
struct TzifFile {
  std::vector<TzifType> types;
  std::vector<std::int64_t> transition_at;
  std::vector<std::uint8_t> transition_type;
  std::string footer;  // without its newlines
  char version = '2';

  std::string Bytes() const {
    std::string chars;
    std::vector<std::uint8_t> index;
    for (const TzifType& t : types) {
      // Where the abbreviation starts in chars: LMT and EST give 0 and 4. It is one byte in the
      // file, so starts must stay below 256.
      index.push_back(static_cast<std::uint8_t>(chars.size()));
      chars += t.abbreviation;
      chars += '\0';
    }
    // Big-endian, highest byte first; -18000 in four bytes is ff ff b9 b0.
    auto put = [](std::string& out, std::uint64_t value, int width) {
      for (int i = width - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    auto header = [&](std::string& out) {
      out += "TZif";
      out += version;
      out += std::string(15, '\0');
      put(out, 0, 4);  // isutcnt
      put(out, 0, 4);  // isstdcnt
      put(out, 0, 4);  // leapcnt
      put(out, transition_at.size(), 4);
      put(out, types.size(), 4);
      put(out, chars.size(), 4);
    };
    auto data = [&](std::string& out, int width) {
      for (std::int64_t at : transition_at) put(out, static_cast<std::uint64_t>(at), width);
      for (std::uint8_t type : transition_type) out += static_cast<char>(type);
      for (std::size_t i = 0; i < types.size(); ++i) {
        put(out, static_cast<std::uint32_t>(types[i].utc_offset), 4);
        out += static_cast<char>(types[i].is_dst ? 1 : 0);
        out += static_cast<char>(index[i]);
      }
      out += chars;
    };
    std::string out;
    header(out);
    data(out, 4);  // times that fit 32 bits in the tests
    // The same counts again, as both blocks hold the same data and differ only in the width of the
    // times.
    header(out);
    data(out, 8);
    out += '\n' + footer + '\n';
    return out;
  }

  void Write(const std::string& path) const { std::ofstream(path, std::ios::binary) << Bytes(); }
};

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_TZIF_BUILDER_H_

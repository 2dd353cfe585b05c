#include "zone/tzif_reader.h"

#include <cstdint>

namespace qxfmt::detail {
namespace {

// Big-endian fields read from a bounded view: every read checks the end
// first, so a short file fails instead of being read past.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

  bool Has(std::uint64_t count) const { return count <= m_bytes.size() - m_pos; }
  std::size_t position() const { return m_pos; }

  std::uint64_t Unsigned(int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
      value = value << 8 | static_cast<unsigned char>(m_bytes[m_pos++]);
    }
    return value;
  }
  // Two's complement, which C++20 defines for these conversions.
  std::int64_t Signed(int width) {
    const std::uint64_t value = Unsigned(width);
    return width == 8 ? static_cast<std::int64_t>(value)
                      : static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  std::string_view Take(std::size_t count) {
    std::string_view part = m_bytes.substr(m_pos, count);
    m_pos += count;
    return part;
  }
  void Skip(std::uint64_t count) { m_pos += static_cast<std::size_t>(count); }

 private:
  std::string_view m_bytes;
  std::size_t m_pos = 0;
};

struct Header {
  char version = 0;
  std::uint64_t isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt;

  // Bytes of the data block that follows, with `time_size`-byte times.
  std::uint64_t DataSize(int time_size) const {
    return timecnt * time_size + timecnt + typecnt * 6 + charcnt + leapcnt * (time_size + 4) +
           isstdcnt + isutcnt;
  }
};

constexpr std::size_t kHeaderSize = 44;
// Transition times beyond about 36 billion years are refused: no real zone
// has them, and the tables add 400-year cycles to the last one.
constexpr std::int64_t kTimeLimit = std::int64_t{1} << 60;

bool Fail(std::string* why, const char* reason) {
  if (why != nullptr) *why = reason;
  return false;
}

bool ReadHeader(ByteReader& in, Header& h, std::string* why) {
  if (!in.Has(kHeaderSize)) return Fail(why, "truncated zone file");
  if (in.Take(4) != "TZif") return Fail(why, "not a zone file");
  h.version = in.Take(1)[0];
  // NUL, then '2', '3' and '4' (RFC 8536, RFC 9636); a later version may
  // mean data this reader would misread.
  if (h.version != '\0' && (h.version < '2' || h.version > '4')) {
    return Fail(why, "unsupported zone file version");
  }
  in.Skip(15);
  h.isutcnt = in.Unsigned(4);
  h.isstdcnt = in.Unsigned(4);
  h.leapcnt = in.Unsigned(4);
  h.timecnt = in.Unsigned(4);
  h.typecnt = in.Unsigned(4);
  h.charcnt = in.Unsigned(4);
  // RFC 8536 section 3.1: at least one type and one designation byte; the
  // indicator arrays are empty or one per type. One-byte type indices
  // cannot reach past 256 types.
  if (h.typecnt == 0 || h.typecnt > 256 || h.charcnt == 0 ||
      (h.isutcnt != 0 && h.isutcnt != h.typecnt) || (h.isstdcnt != 0 && h.isstdcnt != h.typecnt)) {
    return Fail(why, "malformed zone file header");
  }
  if (h.leapcnt != 0) return Fail(why, "zone files with leap seconds are not supported");
  return true;
}

bool ReadData(ByteReader& in, const Header& h, int time_size, ZoneSource& zone, std::string* why) {
  if (!in.Has(h.DataSize(time_size))) return Fail(why, "truncated zone file");
  zone.transition_at.resize(h.timecnt);
  for (auto& at : zone.transition_at) {
    at = in.Signed(time_size);
    if (at < -kTimeLimit || at > kTimeLimit) return Fail(why, "zone file time out of range");
  }
  for (std::size_t i = 1; i < zone.transition_at.size(); ++i) {
    if (zone.transition_at[i] <= zone.transition_at[i - 1]) {
      return Fail(why, "zone file transitions out of order");
    }
  }
  zone.transition_type.resize(h.timecnt);
  for (auto& type : zone.transition_type) {
    const std::uint64_t index = in.Unsigned(1);
    if (index >= h.typecnt) return Fail(why, "zone file type index out of range");
    type = static_cast<std::uint8_t>(index);
  }
  struct RawType {
    std::int32_t utc_offset;
    bool is_dst;
    std::uint64_t designation;
  };
  std::vector<RawType> raw(h.typecnt);
  for (auto& type : raw) {
    const std::int64_t offset = in.Signed(4);
    const std::uint64_t dst = in.Unsigned(1);
    type.designation = in.Unsigned(1);
    // -2^31 is excluded by RFC 8536 (its negation overflows); a day's worth
    // either way bounds every real offset.
    if (offset <= -(std::int64_t{1} << 31) || dst > 1 || type.designation >= h.charcnt) {
      return Fail(why, "malformed zone file type");
    }
    type.utc_offset = static_cast<std::int32_t>(offset);
    type.is_dst = dst == 1;
  }
  const std::string_view chars = in.Take(static_cast<std::size_t>(h.charcnt));
  zone.types.clear();
  for (const RawType& type : raw) {
    const std::string_view rest = chars.substr(static_cast<std::size_t>(type.designation));
    const std::size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) return Fail(why, "unterminated zone abbreviation");
    // Printable ASCII only: the abbreviation goes into texts as it stands.
    for (char c : rest.substr(0, nul)) {
      if (c < 0x20 || c > 0x7e) return Fail(why, "malformed zone abbreviation");
    }
    zone.types.push_back({type.utc_offset, type.is_dst, std::string(rest.substr(0, nul))});
  }
  // Before the first transition: the first standard-time type (type 0 when
  // all are daylight saving time), as the C library and Python's zoneinfo
  // read it. RFC 8536 section 3.2 names type 0; zic writes files where the
  // two agree.
  zone.initial_type = 0;
  for (std::size_t i = 0; i < zone.types.size(); ++i) {
    if (!zone.types[i].is_dst) {
      zone.initial_type = static_cast<std::uint8_t>(i);
      break;
    }
  }
  in.Skip(h.isstdcnt + h.isutcnt);  // only matter when a rule is built from this file
  return true;
}

}  // namespace

std::optional<ZoneSource> ReadTzif(std::string_view bytes, std::string* why) {
  ByteReader in(bytes);
  Header header;
  if (!ReadHeader(in, header, why)) return std::nullopt;
  ZoneSource zone;
  if (header.version == '\0') {
    if (!ReadData(in, header, 4, zone, why)) return std::nullopt;
    return zone;
  }
  // Version 2 and later: skip the 32-bit block, read the second header and
  // the 64-bit block, then the footer "\n<rule>\n".
  if (!in.Has(header.DataSize(4))) {
    Fail(why, "truncated zone file");
    return std::nullopt;
  }
  in.Skip(header.DataSize(4));
  if (!ReadHeader(in, header, why) || !ReadData(in, header, 8, zone, why)) return std::nullopt;
  if (!in.Has(1) || in.Take(1) != "\n") {
    Fail(why, "zone file without footer");
    return std::nullopt;
  }
  const std::string_view rest = bytes.substr(in.position());
  const std::size_t newline = rest.find('\n');
  if (newline == std::string_view::npos) {
    Fail(why, "zone file without footer");
    return std::nullopt;
  }
  const std::string_view footer = rest.substr(0, newline);
  if (!footer.empty()) {
    zone.rule = ParsePosixZone(footer);
    if (!zone.rule) {
      Fail(why, "malformed rule in zone file footer");
      return std::nullopt;
    }
  }
  return zone;
}

}  // namespace qxfmt::detail

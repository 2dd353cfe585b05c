// A UTF-8 column spread into fixed-width UTF-32 cells: numpy's '<U' layout,
// so that an array of texts is made without a step per value in Python.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "qxfmt/qxfmt_c.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

bool IsContinuation(unsigned char byte) noexcept { return (byte & 0xC0) == 0x80; }

// The code point at *p, which is before `end`, moving p past it; kInvalid
// for a byte run that is not well-formed UTF-8 (overlong forms, surrogates
// and values past U+10FFFF included).
std::uint32_t NextCodePoint(const unsigned char*& p, const unsigned char* end) noexcept {
  const unsigned char lead = *p;
  if (lead < 0x80) {
    ++p;
    return lead;
  }
  std::size_t extra = 0;
  std::uint32_t code = 0;
  std::uint32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1Fu;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0Fu;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07u;
    least = 0x10000;
  } else {
    return kInvalid;
  }
  if (static_cast<std::size_t>(end - p) <= extra) return kInvalid;
  for (std::size_t i = 1; i <= extra; ++i) {
    if (!IsContinuation(p[i])) return kInvalid;
    code = (code << 6) | (p[i] & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kInvalid;
  p += extra + 1;
  return code;
}

bool IsAscii(const unsigned char* p, std::size_t len) noexcept {
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= len; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    high |= word;
  }
  for (; i < len; ++i) high |= p[i];
  return (high & 0x8080808080808080u) == 0;
}

// ASCII bytes as code points: the common case, sixteen at a time where
// SSE2 is there (every x86-64).
void WidenAscii(const unsigned char* p, std::size_t len, std::uint32_t* out) noexcept {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= len; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i low = _mm_unpacklo_epi8(bytes, zero);
    const __m128i high = _mm_unpackhi_epi8(bytes, zero);
    auto* cells = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(cells, _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(cells + 1, _mm_unpackhi_epi16(low, zero));
    _mm_storeu_si128(cells + 2, _mm_unpacklo_epi16(high, zero));
    _mm_storeu_si128(cells + 3, _mm_unpackhi_epi16(high, zero));
  }
#endif
  for (; i < len; ++i) out[i] = p[i];
}

#if defined(__SSE2__)
// A short ASCII text (16 bytes at most) as the first 16 code points of its
// cell at once: 16 bytes loaded, those past the text cleared, widened and
// stored. In a cell narrower than 16 the lanes past `width` fall into the
// next cell, which is written after; so the last cells, whose 16 lanes
// would pass the end of `cells`, and texts whose 16 bytes would pass the
// end of `buf` are left to the caller (false).
bool ShortCell(const unsigned char* p, std::size_t length, const unsigned char* buf_end,
               std::uint32_t* cell, const std::uint32_t* cells_end) noexcept {
  static constexpr unsigned char kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  if (length > 16 || buf_end - p < 16 || cells_end - cell < 16) return false;
  const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 16 - length));
  const __m128i bytes = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), keep);
  if (_mm_movemask_epi8(bytes) != 0) return false;  // past ASCII
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_unpacklo_epi8(bytes, zero);
  const __m128i high = _mm_unpackhi_epi8(bytes, zero);
  auto* out = reinterpret_cast<__m128i*>(cell);
  _mm_storeu_si128(out, _mm_unpacklo_epi16(low, zero));
  _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low, zero));
  _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high, zero));
  _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high, zero));
  return true;
}
#endif

}  // namespace

extern "C" {

int64_t qxfmt_column_utf32_cells(const char* buf, const uint32_t* offsets, size_t n,
                                 uint32_t* cells, size_t width) noexcept {
  if (offsets == nullptr || (cells == nullptr && n != 0 && width != 0)) return QXFMT_E_ARGUMENT;
  if (n == 0) return 0;
  if (buf == nullptr && offsets[n] != offsets[0]) return QXFMT_E_ARGUMENT;
  const auto* bytes = reinterpret_cast<const unsigned char*>(buf);
#if defined(__SSE2__)
  const unsigned char* const buf_end = bytes + offsets[n];
  const std::uint32_t* const cells_end = cells + n * width;
#endif
  std::size_t longest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (offsets[i + 1] < offsets[i]) return QXFMT_E_INVALID;
    const unsigned char* p = bytes + offsets[i];
    const unsigned char* const end = bytes + offsets[i + 1];
    std::uint32_t* const cell = cells + i * width;
    std::size_t k = 0;
    const auto length = static_cast<std::size_t>(end - p);
#if defined(__SSE2__)
    if (length <= width && ShortCell(p, length, buf_end, cell, cells_end)) {
      // A cell wider than 16: its rest is zeros too.
      std::size_t j = 16;
      for (; j + 4 <= width; j += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + j), _mm_setzero_si128());
      }
      for (; j < width; ++j) cell[j] = 0;
      if (length > longest) longest = length;
      continue;
    }
#endif
    if (length <= width && IsAscii(p, length)) {
      WidenAscii(p, length, cell);
      k = length;
      p = end;
    }
    while (p != end) {
      const std::uint32_t code = NextCodePoint(p, end);
      if (code == kInvalid) return QXFMT_E_INVALID;
      if (k == width) return QXFMT_E_NO_ROOM;
      cell[k++] = code;
    }
    if (k < width) std::memset(cell + k, 0, (width - k) * sizeof *cell);
    if (k > longest) longest = k;
  }
  return static_cast<int64_t>(longest);
}

}  // extern "C"

// printf conversions for the texts through glibc's register_printf_specifier:
// one letter per value type, the precision and flags as its options (the
// table is in docs/c.md).
#include <printf.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "capi/c_options.h"
#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"

namespace qxfmt::capi {
namespace {

// The argument of slot `i` as glibc hands it: a pointer to the value read.
template <class T>
T Arg(const void* const* args, int i) noexcept {
  return *static_cast<const T*>(args[i]);
}

// A null pointer argument prints as glibc prints a null "%s".
constexpr std::string_view kNull = "(null)";

// The precision as a resolution: .0 seconds, .1 to .3 milliseconds, .4 to
// .6 microseconds, none or more nanoseconds.
std::int32_t ResolutionOf(int precision) noexcept {
  if (precision < 0) return QXFMT_RESOLUTION_NANOSECONDS;
  return precision == 0   ? QXFMT_RESOLUTION_SECONDS
         : precision <= 3 ? QXFMT_RESOLUTION_MILLISECONDS
         : precision <= 6 ? QXFMT_RESOLUTION_MICROSECONDS
                          : QXFMT_RESOLUTION_NANOSECONDS;
}

qxfmt_size_options SizeOptions(const printf_info& info) noexcept {
  qxfmt_size_options options = QXFMT_SIZE_OPTIONS_INIT;
  if (info.prec >= 0) options.decimals = info.prec > 32 ? 32 : info.prec;
  if (info.alt) options.units = QXFMT_UNITS_IEC;
  if (info.group) options.units = QXFMT_UNITS_SI;
  return options;
}

qxfmt_time_options TimeOptions(const printf_info& info) noexcept {
  qxfmt_time_options options = QXFMT_TIME_OPTIONS_INIT;
  options.resolution = ResolutionOf(info.prec);
  if (info.alt) options.style = QXFMT_DATE_STYLE_YMD;
  return options;
}

qxfmt_ipv6_options Ipv6Options(const printf_info& info) noexcept {
  qxfmt_ipv6_options options = QXFMT_IPV6_OPTIONS_INIT;
  if (info.alt) options.style = QXFMT_IPV6_STYLE_FULL;
  return options;
}

// The longest text of any conversion: a size or a number at its longest.
constexpr std::size_t kLongest =
    bytes::max_length > percent::max_length ? bytes::max_length : percent::max_length;

// The text of one conversion into `text`; its length.
std::size_t ConversionText(const printf_info& info, const void* const* args,
                           char (&text)[kLongest]) noexcept {
  const auto into = [&text](const auto& value) {
    return static_cast<std::size_t>(write(text, text + kLongest, value).ptr - text);
  };
  const auto null = [&text] {
    kNull.copy(text, kNull.size());
    return kNull.size();
  };
  switch (info.spec) {
    case L'K':
      return into(Make<bytes>(SizeOptions(info), Arg<std::uint64_t>(args, 0)));
    case L'k':
      return into(Make<bits>(SizeOptions(info), Arg<std::uint64_t>(args, 0)));
    case L'R':
      return into(Make<byte_rate>(SizeOptions(info), Arg<double>(args, 0)));
    case L'r':
      return into(Make<bit_rate>(SizeOptions(info), Arg<double>(args, 0)));
    case L'N': {
      qxfmt_number_options options = QXFMT_NUMBER_OPTIONS_INIT;
      if (info.prec >= 0) options.decimals = info.prec > 32 ? 32 : info.prec;
      options.grouped = info.group;
      if (info.is_long || info.is_long_double) {
        return into(Make<number>(options, Arg<std::int64_t>(args, 0)));
      }
      return into(Make<number>(options, Arg<double>(args, 0)));
    }
    case L'P': {
      qxfmt_percent_options options = QXFMT_PERCENT_OPTIONS_INIT;
      if (info.prec >= 0) options.decimals = info.prec > 32 ? 32 : info.prec;
      return into(Make<percent>(options, Arg<double>(args, 0)));
    }
    case L'V': {
      const auto* address = Arg<const in_addr*>(args, 0);
      return address == nullptr ? null() : into(ipv4(*address));
    }
    case L'W': {
      const auto* address = Arg<const in6_addr*>(args, 0);
      return address == nullptr ? null() : into(Make<ipv6>(Ipv6Options(info), *address));
    }
    case L'H': {
      // socklen_t is promoted to unsigned int on the way through "...".
      return into(Make<endpoint>(Ipv6Options(info), Arg<const sockaddr*>(args, 0),
                                 static_cast<socklen_t>(Arg<unsigned int>(args, 1))));
    }
    case L'M': {
      const auto* bytes6 = Arg<const std::uint8_t*>(args, 0);
      if (bytes6 == nullptr) return null();
      return into(mac({bytes6[0], bytes6[1], bytes6[2], bytes6[3], bytes6[4], bytes6[5]}));
    }
    case L'D': {
      qxfmt_clock_options options = QXFMT_CLOCK_OPTIONS_INIT;
      options.resolution = ResolutionOf(info.prec);
      options.short_form = info.alt;
      return into(ClockOf(Arg<std::int64_t>(args, 0), options));
    }
    case L'T':
      return into(UtcTimeOf(Arg<std::int64_t>(args, 0), TimeOptions(info)));
    case L'O': {
      const auto* zone = Arg<const qxfmt_zone*>(args, 1);
      if (zone == nullptr) return null();
      return into(ZonedOf(Arg<std::int64_t>(args, 0), *zone, TimeOptions(info)));
    }
    default:
      return 0;
  }
}

// Writes the text padded to the field width, to a byte or a wide stream.
int PrintConversion(FILE* stream, const printf_info* info, const void* const* args) noexcept {
  char text[kLongest];
  const std::size_t length = ConversionText(*info, args, text);
  const std::size_t width = info->width > 0 ? static_cast<std::size_t>(info->width) : 0;
  const std::size_t padding = width > length ? width - length : 0;
  const auto put = [stream, info](char c) {
    return info->wide ? std::fputwc(static_cast<wchar_t>(c), stream) != WEOF
                      : std::fputc(c, stream) != EOF;
  };
  for (std::size_t i = 0; !info->left && i < padding; ++i) {
    if (!put(' ')) return -1;
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (!put(text[i])) return -1;
  }
  for (std::size_t i = 0; info->left && i < padding; ++i) {
    if (!put(' ')) return -1;
  }
  return static_cast<int>(length + padding);
}

// The arguments each letter takes.
int ConversionArguments(const printf_info* info, std::size_t n, int* types, int*) noexcept {
  int wanted[2] = {PA_INT | PA_FLAG_LONG_LONG, PA_INT};
  int count = 1;
  switch (info->spec) {
    case L'R':
    case L'r':
    case L'P':
      wanted[0] = PA_DOUBLE;
      break;
    case L'N':
      if (!info->is_long && !info->is_long_double) wanted[0] = PA_DOUBLE;
      break;
    case L'V':
    case L'W':
    case L'M':
      wanted[0] = PA_POINTER;
      break;
    case L'H':
      wanted[0] = PA_POINTER;
      count = 2;
      break;
    case L'O':
      wanted[1] = PA_POINTER;
      count = 2;
      break;
    default:
      break;
  }
  for (std::size_t i = 0; i < n && i < static_cast<std::size_t>(count); ++i) types[i] = wanted[i];
  return count;
}

constexpr char kLetters[] = "KkRrNPVWHMDTO";

int RegisterAll() noexcept {
  for (const char letter : std::string_view(kLetters)) {
    if (register_printf_specifier(letter, PrintConversion, ConversionArguments) != 0) {
      return QXFMT_E_INTERNAL;
    }
  }
  return QXFMT_OK;
}

}  // namespace
}  // namespace qxfmt::capi

extern "C" int qxfmt_register_printf(void) noexcept {
  // Registration changes the C library's table: once per process, and
  // callers racing here wait for the first.
  static const int result = qxfmt::capi::RegisterAll();
  return result;
}

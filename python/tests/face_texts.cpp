// The text face's own texts for the Python tests: one request a line on
// standard input, one text a line on standard output. A request names the
// value as Python holds it (a datetime as microseconds, a float by its hex
// form) so that the package's conversions are checked, not only the C calls.
//   size <bytes|bits|byte_rate|bit_rate> <u|i|f> <value> <unit> <decimals> <units>
//   number <u|i|f> <value> <decimals or -1> <grouped 0|1>
//   ipv6 <32 hex digits> <style>      mac <12 hex digits>
//   clock_us <microseconds>           utc_us <microseconds since 1970>
//   zoned_us <microseconds since 1970> <zone name>
//   duration_ns <nanoseconds> <style> <ascii 0|1> <largest> <rounding 0|1>
//   prefix <4|6> <8 or 32 hex digits> <bits> <masked 0|1> <netmask 0|1> <style>
//   port <number> <transport 0|1>   (the system's services database)
//   vendor <12 hex digits>          with_vendor <12 hex digits>   (the system's registries)
//   compact <u|i|f> <value> <decimals or -1> <long 0|1> <per_second 0|1>
//   age_us <then> <now> <zone name or -> <short 0|1>      (microseconds since 1970)
//   pattern_us <microseconds since 1970> <zone name or -> <pattern, to the end of the line>
#include <qxfmt/text.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using Micros = std::chrono::sys_time<std::chrono::microseconds>;

// Takes the value by copy and hands the copy back with its three settings applied, so callers can
// build and configure it in one expression. The unit and the unit system arrive as plain integers
// and are cast without a check: a request must use the enumerators' numeric values.
template <class Size>
Size Configured(Size value, int unit, int decimals, int system) {
  value.unit(static_cast<qxfmt::unit>(unit));
  value.decimals(decimals);
  value.units(static_cast<qxfmt::units>(system));
  return value;
}

// The number stays text until its type letter is known, so each kind goes through its own parser:
// 18446744073709551615 under 'u' keeps every digit, which a detour through double would lose.
// Letters other than 'u' and 'i' are read as floating point.
template <class Size>
std::string SizeText(char type, const std::string& value, int unit, int decimals, int system) {
  if (type == 'u') {
    return qxfmt::to_string(
        Configured(Size(std::strtoull(value.c_str(), nullptr, 10)), unit, decimals, system));
  }
  if (type == 'i') {
    return qxfmt::to_string(
        Configured(Size(static_cast<std::int64_t>(std::strtoll(value.c_str(), nullptr, 10))), unit,
                   decimals, system));
  }
  // strtod accepts the hex form Python's float.hex() writes, so the double arrives bit for bit:
  // "0x1.8p+1" gives exactly 3.0.
  return qxfmt::to_string(
      Configured(Size(std::strtod(value.c_str(), nullptr)), unit, decimals, system));
}

// Expects the request's first word to be consumed already. The kind picks the template argument,
// and whatever is not one of the first three names is treated as bit_rate.
std::string Size(std::istringstream& in) {
  std::string kind, value;
  char type = 0;
  int unit = 0, decimals = 0, system = 0;
  in >> kind >> type >> value >> unit >> decimals >> system;
  if (kind == "bytes") return SizeText<qxfmt::bytes>(type, value, unit, decimals, system);
  if (kind == "bits") return SizeText<qxfmt::bits>(type, value, unit, decimals, system);
  if (kind == "byte_rate") return SizeText<qxfmt::byte_rate>(type, value, unit, decimals, system);
  return SizeText<qxfmt::bit_rate>(type, value, unit, decimals, system);
}

// T is deduced from the parser's result, so the value reaches the library in the type the request
// named. Negative decimals, sent as -1, leave the number's own default in place; 0 is a real
// setting.
template <class T>
std::string NumberText(T value, int decimals, bool grouped) {
  qxfmt::number n(value);
  if (decimals >= 0) n.decimals(decimals);
  n.grouped(grouped);
  return qxfmt::to_string(n);
}

std::string Number(std::istringstream& in) {
  char type = 0;
  std::string value;
  int decimals = 0, grouped = 0;
  in >> type >> value >> decimals >> grouped;
  if (type == 'u') return NumberText(std::strtoull(value.c_str(), nullptr, 10), decimals, grouped);
  if (type == 'i') {
    return NumberText(static_cast<std::int64_t>(std::strtoll(value.c_str(), nullptr, 10)), decimals,
                      grouped);
  }
  return NumberText(std::strtod(value.c_str(), nullptr), decimals, grouped);
}

// Reads n bytes from 2 * n hex digits, in the order written: "7f000001" with n = 4 gives 7f, 00,
// 00, 01. Digits past those are ignored, while too few make substr or stoul throw.
void Bytes(const std::string& hex, unsigned char* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = static_cast<unsigned char>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
  }
}

std::string Prefix(std::istringstream& in) {
  int family = 0, bits = 0, masked = 0, netmask = 0, style = 0;
  std::string hex;
  in >> family >> hex >> bits >> masked >> netmask >> style;
  qxfmt::prefix value;
  if (family == 4) {
    in_addr a{};
    // Filling s_addr byte by byte leaves the address in network order on any host, so no htonl is
    // needed.
    Bytes(hex, reinterpret_cast<unsigned char*>(&a.s_addr), 4);
    value = qxfmt::ipv4_prefix(a, bits);
  } else {
    in6_addr a{};
    Bytes(hex, a.s6_addr, 16);
    value = qxfmt::ipv6_prefix(a, bits);
  }
  // Masking is asked for by making the call, unlike netmask below, which takes a flag.
  if (masked) value.masked();
  return qxfmt::to_string(value.netmask(netmask != 0).style(static_cast<qxfmt::ipv6_style>(style)));
}

// Follows NumberText's convention: negative decimals mean that decimals() is not called at all.
template <class T>
std::string CompactText(T value, int decimals, int long_form, int per_second) {
  qxfmt::compact c(value);
  if (decimals >= 0) c.decimals(decimals);
  return qxfmt::to_string(c.long_form(long_form != 0).per_second(per_second != 0));
}

std::string Compact(std::istringstream& in) {
  char type = 0;
  std::string value;
  int decimals = 0, long_form = 0, per_second = 0;
  in >> type >> value >> decimals >> long_form >> per_second;
  if (type == 'u') {
    return CompactText(std::strtoull(value.c_str(), nullptr, 10), decimals, long_form, per_second);
  }
  if (type == 'i') {
    return CompactText(static_cast<std::int64_t>(std::strtoll(value.c_str(), nullptr, 10)),
                       decimals, long_form, per_second);
  }
  return CompactText(std::strtod(value.c_str(), nullptr), decimals, long_form, per_second);
}

std::string Age(std::istringstream& in) {
  long long then = 0, now = 0;
  std::string name;
  int short_form = 0;
  in >> then >> now >> name >> short_form;
  qxfmt::age value{Micros(std::chrono::microseconds(then)), Micros(std::chrono::microseconds(now))};
  // Static, so the zone given to in() lives on after this call. Each request that names a zone
  // replaces it first; for "-" in() is not called, so a zone left by an earlier request has no
  // effect.
  static qxfmt::zone calendar = qxfmt::zone::utc();
  if (name != "-") {
    calendar = qxfmt::zone::locate(name);
    value.in(calendar);
  }
  return qxfmt::to_string(value.short_form(short_form != 0));
}

std::string Pattern(std::istringstream& in) {
  long long us = 0;
  std::string name;
  in >> us >> name;
  std::string text;
  std::getline(in, text);
  // getline starts at the blank that ended the zone name. Exactly one character is dropped, so
  // blanks belonging to the pattern survive: "  %H" becomes " %H". The empty case is tested
  // because substr(1) throws on an empty string. The pattern needs a name of its own, since the
  // patterned time only points to it and pattern() refuses temporaries.
  const qxfmt::time_pattern pattern(text.empty() ? text : text.substr(1));
  const Micros t{std::chrono::microseconds(us)};
  if (name == "-") return qxfmt::to_string(qxfmt::utc_time(t).pattern(pattern));
  return qxfmt::to_string(qxfmt::zoned(t, qxfmt::zone::locate(name)).pattern(pattern));
}

// Dispatches on the first word; the handlers go on reading from the same stream. Kinds whose
// fields do not begin with a count must be handled before the shared read further down.
std::string Text(const std::string& line) {
  std::istringstream in(line);
  std::string kind;
  in >> kind;
  if (kind == "size") return Size(in);
  if (kind == "number") return Number(in);
  if (kind == "ipv6") {
    std::string hex;
    int style = 0;
    in >> hex >> style;
    in6_addr a{};
    Bytes(hex, a.s6_addr, 16);
    return qxfmt::to_string(qxfmt::ipv6(a).style(static_cast<qxfmt::ipv6_style>(style)));
  }
  if (kind == "mac") {
    std::string hex;
    in >> hex;
    unsigned char b[6];
    Bytes(hex, b, 6);
    return qxfmt::to_string(qxfmt::mac(b));
  }
  if (kind == "prefix") return Prefix(in);
  if (kind == "compact") return Compact(in);
  if (kind == "age_us") return Age(in);
  if (kind == "pattern_us") return Pattern(in);
  if (kind == "port") {
    // Loaded by the first port request and reused by the later ones.
    static const qxfmt::services table = qxfmt::services::load();
    unsigned number = 0;
    int protocol = 0;
    in >> number >> protocol;
    return qxfmt::to_string(qxfmt::port(static_cast<std::uint16_t>(number))
                                .service(table, static_cast<qxfmt::transport>(protocol)));
  }
  if (kind == "vendor" || kind == "with_vendor") {
    // The vendor values hold a pointer to this table, so it has to outlive them. load() throws
    // when no registry file exists.
    static const qxfmt::mac_vendors table = qxfmt::mac_vendors::load();
    std::string hex;
    in >> hex;
    unsigned char b[6];
    Bytes(hex, b, 6);
    const qxfmt::mac address(b);
    // The two calls return different types, so each branch makes its own string.
    return kind == "vendor" ? qxfmt::to_string(address.vendor(table))
                            : qxfmt::to_string(address.with_vendor(table));
  }
  // The remaining kinds all begin with one integer. For an unknown kind the read may fail, which
  // does no harm, as the count is then unused.
  long long count = 0;
  in >> count;
  if (kind == "duration_ns") {
    int style = 0, ascii = 0, largest = 0, rounding = 0;
    in >> style >> ascii >> largest >> rounding;
    return qxfmt::to_string(qxfmt::duration(std::chrono::nanoseconds(count))
                                .style(static_cast<qxfmt::duration_style>(style))
                                .ascii(ascii != 0)
                                .largest(largest, rounding
                                                      ? qxfmt::duration_rounding::nearest
                                                      : qxfmt::duration_rounding::toward_zero));
  }
  const std::chrono::microseconds us(count);
  if (kind == "clock_us") return qxfmt::to_string(qxfmt::clock(us));
  if (kind == "utc_us") return qxfmt::to_string(qxfmt::utc_time(Micros(us)));
  if (kind == "zoned_us") {
    std::string name;
    in >> name;
    return qxfmt::to_string(qxfmt::zoned(Micros(us), qxfmt::zone::locate(name)));
  }
  // Even an unknown request gets one line of output, which keeps answers paired with requests.
  return "unknown request: " + line;
}

}  // namespace

// Answers come in request order. std::cin is tied to std::cout, so pending answers are flushed
// before the next read although '\n' itself does not flush. Exceptions are not caught here: an
// unknown zone name or a malformed pattern ends the program.
int main() {
  std::string line;
  while (std::getline(std::cin, line)) std::cout << Text(line) << '\n';
}

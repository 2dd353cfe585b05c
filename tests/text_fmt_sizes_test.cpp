// Sizes and rates through {fmt}: ".N" sets the decimals, letters name the
// unit and the unit system, a width aligns right as {fmt}'s numbers do.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "qxfmt/fmt.h"

namespace {

using qxfmt::bit_rate;
using qxfmt::byte_rate;
using qxfmt::bytes;

TEST(TextFmtSizes, FormatLettersSetDecimalsUnitsAndSystems) {
  struct Row {
    const char* field;
    const char* text;
  };
  const Row rows[] = {
      {"{}", "1.15 GB"},
      {"{:.1}", "1.1 GB"},
      {"{:.0}", "1 GB"},
      {"{:k}", "1,205,632.71 KB"},
      {"{:b}", "1,234,567,890.00 B"},
      {"{:i}", "1.15 GiB"},
      {"{:s}", "1.23 GB"},
      {"{:.3si}", "1.150 GiB"},  // a later system letter wins
      {"{:mi}", "1,177.38 MiB"},
      {"{:>12}", "     1.15 GB"},
      {"{:<12}|", "1.15 GB     |"},
      {"{:*^11.1}", "**1.1 GB***"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(fmt::format(fmt::runtime(row.field), bytes(1234567890)), row.text) << row.field;
  }
  EXPECT_EQ(fmt::format("{:.1}", byte_rate(2.5e9)), "2.3 GBps");
  EXPECT_EQ(fmt::format("{:s}", bit_rate(std::uint64_t{2500000000})), "2.50 Gbps");
  EXPECT_EQ(fmt::format("{:.{}}", bytes(1536), 3), "1.500 KB");
}

TEST(TextFmtSizes, BadFormatFieldsAreFormatErrors) {
  const char* fields[] = {"{:x}", "{:K}", "{:+}", "{:#}", "{:L}", "{:08}"};
  for (const char* field : fields) {
    EXPECT_THROW((void)fmt::format(fmt::runtime(field), bytes(1)), fmt::format_error) << field;
  }
}

}  // namespace

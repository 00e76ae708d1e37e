/*
 * Checks that an amount in fen is written as yuan with two decimals, also below one yuan, below
 * zero and at both ends of int64_t, whose smallest value has no positive counterpart.
 */
#include "server/ledger_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zorvik::server {
namespace {

TEST(LedgerText, FenReadAsYuanForEveryValue) {
  struct Case {
    int64_t Fen;
    const char* Yuan;
  };
  for (const Case& c :
       {Case{0, "0.00"}, Case{5, "0.05"}, Case{50, "0.50"}, Case{100, "1.00"},
        Case{12345, "123.45"}, Case{-1, "-0.01"}, Case{-50, "-0.50"}, Case{-12345, "-123.45"},
        Case{std::numeric_limits<int64_t>::max(), "92233720368547758.07"},
        Case{std::numeric_limits<int64_t>::min(), "-92233720368547758.08"}})
    EXPECT_EQ(FenAsYuanText(c.Fen), c.Yuan) << c.Fen;
}

}  // namespace
}  // namespace zorvik::server

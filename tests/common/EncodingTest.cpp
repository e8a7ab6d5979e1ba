/*
 * Pins the SHA-1, Base64 and percent-encoding helpers to known results, including the inputs that
 * decoding must refuse by returning no value.
 */
#include <gtest/gtest.h>

#include "common/Base64.h"
#include "common/PercentEncoding.h"
#include "common/Sha1.h"

TEST(Sha1Test, MatchesPublishedVectors) {
  EXPECT_EQ(common::Sha1Hex("abc").hex, "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(common::Sha1Hex("").hex, "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Base64Test, RoundTripsTheRfcVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(common::Base64Encode(plain), encoded);
    EXPECT_EQ(common::Base64Decode(encoded), plain);
  }
  // The explicit length 4 keeps the leading zero byte, at which a plain C string would end.
  const std::string bytes("\0\xff\x10:", 4);
  EXPECT_EQ(common::Base64Decode(common::Base64Encode(bytes)), bytes);
}

TEST(Base64Test, RefusesWhatIsNotStrictBase64) {
  // "Zh==" has the right length and padding, but h stands for 33, binary 100001, and its low four
  // bits, which belong to no byte, are not zero.
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zh==", "Zm9v\n", "Zm 9v", "=Zm9", "Zg==Zg==", "Zm9*"}) {
    EXPECT_FALSE(common::Base64Decode(bad).has_value()) << bad;
  }
}

TEST(PercentEncodingTest, KeepsUnreservedAndEncodesTheRest) {
  EXPECT_EQ(common::PercentEncode("aZ09-._~"), "aZ09-._~");
  EXPECT_EQ(common::PercentEncode("a:b&c d+é"), "a%3Ab%26c%20d%2B%C3%A9");
}

TEST(PercentEncodingTest, DecodesWhatEncodingProducedAndRefusesBrokenEscapes) {
  const std::string text = "g:1&x=y/%+ é";
  EXPECT_EQ(common::PercentDecode(common::PercentEncode(text)), text);
  // Lower-case hex digits decode too, and a plus stays a plus, not a space.
  EXPECT_EQ(common::PercentDecode("a%3ab+c"), "a:b+c");
  for (const char* bad : {"%", "%4", "%zz", "a%g1"}) EXPECT_FALSE(common::PercentDecode(bad).has_value()) << bad;
}

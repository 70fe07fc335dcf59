// Every committed fuzzing input, replayed through the decoders' checks: the real
// resource files ("real-") decode, the malformed ones ("bad-") yield no picture,
// and nothing crashes or breaks a decoder's promise on any of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"

namespace {

struct Decoder {
  const char* folder;
  bool (*decodes)(const std::uint8_t*, std::size_t);
};

void PrintTo(const Decoder& d, std::ostream* os) { *os << d.folder; }

class Corpus : public ::testing::TestWithParam<Decoder> {};

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(Corpus, RealFilesDecodeAndMalformedOnesGiveNothing) {
  const std::filesystem::path folder = std::filesystem::path(J3_CORPUS_DIR) / GetParam().folder;
  int real = 0, bad = 0, other = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::vector<std::uint8_t> bytes = ReadAll(entry.path());
    const bool decoded = GetParam().decodes(bytes.data(), bytes.size());
    if (name.rfind("real-", 0) == 0) {
      ++real;
      EXPECT_TRUE(decoded) << GetParam().folder << "/" << name << ": a real file gave no picture";
    } else if (name.rfind("bad-", 0) == 0) {
      ++bad;
      EXPECT_FALSE(decoded) << GetParam().folder << "/" << name << ": malformed data gave a picture";
    } else {
      ++other;  // found by fuzzing: only the checks inside decodes() apply
    }
  }
  EXPECT_GT(real, 0) << GetParam().folder << ": no real file in the corpus";
  EXPECT_GT(bad, 0) << GetParam().folder << ": no malformed case in the corpus";
  RecordProperty("inputs", real + bad + other);
}

INSTANTIATE_TEST_SUITE_P(Decoders, Corpus,
                         ::testing::Values(Decoder{"bmp", DecodesBmp}, Decoder{"cursor", DecodesCursor},
                                           Decoder{"icon", DecodesIcon}, Decoder{"dialog_font", DecodesDialogFont},
                                           Decoder{"xsettings", DecodesXSettings}, Decoder{"art_set", DecodesArtSet}),
                         [](const ::testing::TestParamInfo<Decoder>& param) {
                           return std::string(param.param.folder);
                         });

}  // namespace

// Arbitrary bytes through the input sequences the programs use: tally's six
// words, and staffreg's two rows with the read that the job letter chooses.
// Every target is an exact-size heap array, so a write past its end is
// caught; afterwards every word must end within its array.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console.hpp"
#include "memory.hpp"

namespace {

template <std::size_t N>
struct word {
  std::unique_ptr<char[][N]> storage{new char[1][N]};
  char (&text())[N] { return storage[0]; }
};

void require(bool ok) {
  if (!ok) std::abort();
}

template <std::size_t N>
void require_word(word<N>& w) {
  const void* nul = std::memchr(w.text(), '\0', N);
  require(nul != nullptr);
  for (const char* c = w.text(); c != nul; ++c) {
    require(!(*c == ' ' || (*c >= '\t' && *c <= '\r')));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the block size, so words, CRs and Ctrl-Z fall
  // across block edges.
  const std::size_t block = 1 + data[0] % 64;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  {
    con::memory_input in(bytes, block);
    word<20> ballot;
    std::strcpy(ballot.text(), "");
    for (int i = 0; i < 6; ++i) {
      const int stored = con::scan(in, "%s", ballot.text());
      require(stored == 0 || stored == 1);
      require_word(ballot);
    }
  }
  {
    con::memory_input in(bytes, block);
    for (int row = 0; row < 2; ++row) {
      std::int16_t num = 0, class_ = 0;
      word<10> name, po;
      std::memset(name.text(), 0, 10);
      std::memset(po.text(), 0, 10);
      char sex = 0, job = 0;
      const int stored = con::scan(in, "%d %s %c %c", num, name.text(), sex, job);
      require(stored >= 0 && stored <= 4);
      require_word(name);
      if (job == 's') require(con::scan(in, "%d", class_) <= 1);
      if (job == 't') require(con::scan(in, "%s", po.text()) <= 1);
      require_word(po);
    }
  }
  return 0;
}

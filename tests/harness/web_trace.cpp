// Runs korveld on the in-memory display, keyboard and host for each line of
// a file of key runs and prints what the screen showed at every wait, so that
// the WebAssembly build's trace (tests/platform/web/trace.mjs) can be held against it.
//
// A run is one line: batches of keys in hex, separated by blanks. A batch is
// typed when the program waits for a key with none waiting, all of it at
// once, as keys typed ahead. Each wait, and the end, gives one line:
//
//   RUN WAIT ROWS ROW COLUMN VISIBLE BORDER OUTPUT
//   RUN end STATUS | RUN open
//
// ROWS is a 32-bit FNV-1a hash of each screen row's cells (code, then
// attribute) in hex, joined by '.', or with --full the cells themselves;
// OUTPUT is standard output so far in hex ('-' while empty). "open" is a run
// whose keys ran out while the program waited.
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "designer/run_korveld.hpp"
#include "doubles/memory_display.hpp"
#include "doubles/memory_host.hpp"

namespace {

using Batch = std::vector<std::uint8_t>;

std::string hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

std::vector<Batch> batchesOf(const std::string& line) {
  std::vector<Batch> batches;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    Batch batch;
    for (std::size_t i = 0; i + 1 < word.size(); i += 2) {
      batch.push_back(static_cast<std::uint8_t>(std::stoul(word.substr(i, 2), nullptr, 16)));
    }
    batches.push_back(batch);
  }
  return batches;
}

class Trace {
 public:
  Trace(std::size_t run, bool full) : run_(run), full_(full) {}

  // The line of one wait, or of the end.

  void snapshot(const korveld::platform::MemoryDisplay& display, const korveld::platform::MemoryHost& host) {
    std::cout << run_ << ' ' << waits_++ << ' ' << rows(display) << ' ' << display.cursorRow() << ' '
              << display.cursorColumn() << ' ' << (display.cursorShown() ? 1 : 0) << ' ' << display.border() << ' '
              << output(host) << '\n';
  }

 private:
  std::string rows(const korveld::platform::MemoryDisplay& display) const {
    std::string text;
    for (int row = 0; row < korveld::platform::displayRows; ++row) {
      std::vector<std::uint8_t> bytes;
      for (int column = 0; column < korveld::platform::displayColumns; ++column) {
        bytes.push_back(display.cell(row, column).code);
        bytes.push_back(display.cell(row, column).attribute);
      }
      if (row > 0) text += '.';
      text += full_ ? hex(bytes) : fnv1a(bytes);
    }
    return text;
  }

  static std::string fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t hash = 2166136261U;
    for (std::uint8_t byte : bytes) hash = (hash ^ byte) * 16777619U;
    std::array<char, 9> text{};
    std::snprintf(text.data(), text.size(), "%08x", static_cast<unsigned>(hash));
    return text.data();
  }

  static std::string output(const korveld::platform::MemoryHost& host) {
    if (host.standardOutput.empty()) return "-";
    return hex(std::vector<std::uint8_t>(host.standardOutput.begin(), host.standardOutput.end()));
  }

  std::size_t run_;
  bool full_;
  int waits_ = 0;
};

// Types the next batch whenever the program would wait, after the trace has
// seen the screen.
class BatchKeyboard final : public korveld::platform::Keyboard {
 public:
  BatchKeyboard(std::vector<Batch> batches, Trace& trace, const korveld::platform::MemoryDisplay& display,
                const korveld::platform::MemoryHost& host)
      : batches_(std::move(batches)), trace_(trace), display_(display), host_(host) {}

  std::optional<std::uint8_t> waitKey() override {
    if (queue_.empty()) {
      trace_.snapshot(display_, host_);
      if (next_ == batches_.size()) {
        ranOut_ = true;
        return std::nullopt;
      }
      const Batch& batch = batches_[next_++];
      queue_.insert(queue_.end(), batch.begin(), batch.end());
    }
    const std::uint8_t key = queue_.front();
    queue_.pop_front();
    return key;
  }
  std::optional<std::uint8_t> peekKey() override {
    if (queue_.empty()) return std::nullopt;
    return queue_.front();
  }
  void takeKey() override {
    if (!queue_.empty()) queue_.pop_front();
  }

  bool ranOut() const { return ranOut_; }

 private:
  std::vector<Batch> batches_;
  std::size_t next_ = 0;
  std::deque<std::uint8_t> queue_;
  Trace& trace_;
  const korveld::platform::MemoryDisplay& display_;
  const korveld::platform::MemoryHost& host_;
  bool ranOut_ = false;
};

void traceRun(std::size_t run, const std::string& line, bool full) {
  korveld::platform::MemoryDisplay display;
  korveld::platform::MemoryHost host;
  Trace trace(run, full);
  BatchKeyboard keyboard(batchesOf(line), trace, display, host);
  const korveld::console::ProgramEnd end = korveld::designer::runKorveld(display, keyboard, host);
  if (keyboard.ranOut()) {
    std::cout << run << " open\n";
    return;
  }
  trace.snapshot(display, host);
  std::cout << run << " end " << end.exitStatus << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  const bool full = argc > 2 && std::string_view(argv[2]) == "--full";
  if (argc < 2 || (argc > 2 && !full)) {
    std::cerr << "usage: web_trace RUNS [--full]\n";
    return 2;
  }
  std::ifstream runs(argv[1]);
  if (!runs) {
    std::cerr << "web_trace: cannot read " << argv[1] << '\n';
    return 2;
  }
  std::size_t run = 0;
  for (std::string line; std::getline(runs, line); ++run) traceRun(run, line, full);
  return 0;
}

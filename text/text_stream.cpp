#include "text/text_stream.h"

#include "text/text_boundary.h"

namespace qm::text {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the part of `utf8` that the bytes after it cannot change: all but a character that its
// last bytes begin and do not finish. A sequence that began earlier ended, well-formed or not, by the
// last byte that is no continuation byte, and a lead byte says how long its sequence is.
std::size_t FinishedPart(std::string_view utf8) {
  for (std::size_t back = 1; back <= 3 && back <= utf8.size(); ++back) {
    const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
    if ((byte & 0xC0u) == 0x80u) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? utf8.size() - back : utf8.size();
  }
  return utf8.size();
}

// Utf8ToAnsi of a piece past the text's start, where a byte-order mark is a character like any other and
// not one to drop.
std::string PieceToAnsi(std::string_view utf8) {
  if (!utf8.starts_with(kByteOrderMark)) return Utf8ToAnsi(utf8);
  std::string ansi = Utf8ToAnsi(" " + std::string(utf8));
  ansi.erase(0, 1);
  return ansi;
}

}  // namespace

void PlatformTextStream::Convert(std::string_view bytes, std::string& out, bool last) {
  if (finished_) return;
  finished_ = last;
  if (ended_) bytes = {};
  if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    bytes = bytes.substr(0, nul);
    ended_ = true;
  }
  const bool final = last || ended_;
  std::string joined;
  if (!held_.empty()) {
    joined = held_;
    joined.append(bytes);
    held_.clear();
    bytes = joined;
  }
  if (!started_) {
    // Too few bytes yet to tell a byte-order mark from the text.
    if (!final && bytes.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(bytes)) {
      held_.assign(bytes);
      return;
    }
    started_ = true;
    bytes = DropByteOrderMark(bytes);
  }
  if (utf8_ && !final) {
    const std::size_t finished = FinishedPart(bytes);
    held_.assign(bytes.substr(finished));
    bytes = bytes.substr(0, finished);
  }
  std::string ansi = utf8_ ? PieceToAnsi(bytes) : std::string(bytes);
  if (heldCr_) ansi.insert(ansi.begin(), '\r');
  heldCr_ = !final && !ansi.empty() && ansi.back() == '\r';
  if (heldCr_) ansi.pop_back();
  out.append(LfToCrLf(ansi));
}

}  // namespace qm::text

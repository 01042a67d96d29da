#pragma once
// The platform text boundary for a text that arrives in pieces, as a filter reads its input: what
// FromPlatform makes of the whole text, made a piece at a time. It reads no stream; the caller hands it
// the bytes as they come.

#include <string>
#include <string_view>

namespace qm::text {

class PlatformTextStream {
 public:
  // `utf8`: the bytes are UTF-8, as FromPlatform takes them; otherwise they are Windows-1252 already, and
  // only a leading byte-order mark, the first NUL and the line ends are dealt with.
  explicit PlatformTextStream(bool utf8) : utf8_(utf8) {}

  // Appends the Windows-1252, CR LF form of `bytes` to `out`. What the next bytes may still change (a
  // character cut in two, a CR whose LF may follow, the first bytes of a byte-order mark) waits for them.
  void Append(std::string_view bytes, std::string& out) { Convert(bytes, out, false); }
  // The end of the text: appends what waited.
  void Finish(std::string& out) { Convert({}, out, true); }
  // True once a NUL has ended the text: nothing after it is looked at, and nothing more need be read.
  bool Ended() const { return ended_; }

 private:
  void Convert(std::string_view bytes, std::string& out, bool last);

  bool utf8_;
  bool started_ = false;  // the text's first bytes, where one byte-order mark is dropped, have been seen
  bool ended_ = false;
  bool finished_ = false;
  std::string held_;     // bytes that wait for the next piece
  bool heldCr_ = false;  // the text so far ends with a CR that is not written yet
};

}  // namespace qm::text

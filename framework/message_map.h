#pragma once
// Message maps: a class's static table of entries (message, control ids, notification code, handler),
// searched in table order, and CCmdTarget, the base that dispatches through it. Holds no window.

#include <array>
#include <cstddef>
#include <initializer_list>

#include "framework/platform.h"
#include "framework/win_constants.h"

namespace qm {

class CCmdTarget;

// The control numbers an entry answers; empty for messages that are not WM_COMMAND.
class ControlIds {
 public:
  constexpr ControlIds() = default;
  constexpr ControlIds(std::initializer_list<int> ids) {
    for (int id : ids) {
      if (count_ == ids_.size()) throw "a message map entry holds at most eight control numbers";
      ids_[count_++] = id;
    }
  }
  constexpr bool Contains(int id) const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (ids_[i] == id) return true;
    }
    return false;
  }
  constexpr bool empty() const { return count_ == 0; }

 private:
  std::array<int, 8> ids_{};
  std::size_t count_ = 0;
};

// One handler of class T, of one of the shapes a message map calls.
template <class T>
class MessageHandler {
 public:
  using Command = void (T::*)();                 // WM_COMMAND, WM_PAINT
  using SysCommand = void (T::*)(UINT, LPARAM);  // WM_SYSCOMMAND: nID, lParam
  using QueryIcon = HCURSOR (T::*)();            // WM_QUERYDRAGICON: the icon is the result

  constexpr MessageHandler(Command handler) : command_(handler) {}
  constexpr MessageHandler(SysCommand handler) : sysCommand_(handler) {}
  constexpr MessageHandler(QueryIcon handler) : queryIcon_(handler) {}

  // Calls the handler with the message's parameters; returns the message's result.
  LRESULT Invoke(T& target, WPARAM wParam, LPARAM lParam) const {
    if (command_ != nullptr) {
      (target.*command_)();
      return 0;
    }
    if (sysCommand_ != nullptr) {
      (target.*sysCommand_)(static_cast<UINT>(wParam), lParam);
      return 0;
    }
    return reinterpret_cast<LRESULT>((target.*queryIcon_)());
  }

 private:
  Command command_ = nullptr;
  SysCommand sysCommand_ = nullptr;
  QueryIcon queryIcon_ = nullptr;
};

// One line of a message map, e.g. {WM_COMMAND, {IDC_LAND}, EN_CHANGE, &CFormatterDlg::OnChangeLand} or
// {WM_PAINT, {}, 0, &CFormatterDlg::OnPaint}. A WM_COMMAND entry matches its control numbers and
// notification code; any other entry matches its message alone.
template <class T>
struct MessageEntry {
  UINT message;
  ControlIds ids;
  UINT code;
  MessageHandler<T> handler;

  constexpr bool Matches(UINT msg, WPARAM wParam) const {
    if (msg != message) return false;
    if (msg != WM_COMMAND) return true;
    return HIWORD(wParam) == code && ids.Contains(static_cast<int>(LOWORD(wParam)));
  }
};

// A class's message map: its table of entries and, optionally, its base class's map, searched after it.
class MessageMap {
 public:
  constexpr MessageMap() = default;

  template <class T, std::size_t N>
  constexpr explicit MessageMap(const MessageEntry<T> (&entries)[N], const MessageMap* base = nullptr)
      : entries_(entries), count_(N), dispatch_(&DispatchEntries<T>), base_(base) {}

  // Runs the first entry that matches; returns false when none does, here or in the base maps.
  bool Dispatch(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const;

 private:
  template <class T>
  static bool DispatchEntries(const void* entries, std::size_t count, CCmdTarget& target, UINT message,
                              WPARAM wParam, LPARAM lParam, LRESULT& result);

  const void* entries_ = nullptr;
  std::size_t count_ = 0;
  bool (*dispatch_)(const void*, std::size_t, CCmdTarget&, UINT, WPARAM, LPARAM, LRESULT&) = nullptr;
  const MessageMap* base_ = nullptr;
};

// The base of every class with a message map. A class states its map by overriding GetMessageMap:
//   const MessageMap& CMyDlg::GetMessageMap() const {
//     static constexpr MessageEntry<CMyDlg> kEntries[] = {{WM_COMMAND, {IDC_GO}, BN_CLICKED, &CMyDlg::OnGo}};
//     static constexpr MessageMap kMap(kEntries);
//     return kMap;
//   }
class CCmdTarget {
 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  // Dispatches a message through this object's map; false when no entry takes it.
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Dispatches WM_COMMAND(nID, nCode) through this object's map; false when no entry takes it.
  bool OnCmdMsg(UINT nID, UINT nCode);

 protected:
  virtual const MessageMap& GetMessageMap() const;  // an empty map unless a class states its own
};

template <class T>
bool MessageMap::DispatchEntries(const void* entries, std::size_t count, CCmdTarget& target, UINT message,
                                 WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const auto* table = static_cast<const MessageEntry<T>*>(entries);
  for (std::size_t i = 0; i < count; ++i) {
    if (table[i].Matches(message, wParam)) {
      result = table[i].handler.Invoke(static_cast<T&>(target), wParam, lParam);
      return true;
    }
  }
  return false;
}

}  // namespace qm

#pragma once
// The dialog tests' fixture: a headless session, the program run with a user's script, and a snapshot of
// everything the user sees in the main dialog.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/framework.h"
#include "platform/headless/session.h"
#include "tests/support/cleared_dialog.h"
#include "tests/support/report_texts.h"

namespace qm::test {

inline constexpr int kFieldIds[] = {IDC_PROVINCE, IDC_LAND,      IDC_NETWORTH,  IDC_MONEY,  IDC_PEASANTS,
                                    IDC_EMPLOYED, IDC_RUNES,     IDC_FOOD,      IDC_LEADER, IDC_DATE,
                                    IDC_SOLDIERS, IDC_OFFENSIVE, IDC_DEFENSIVE, IDC_ELITES, IDC_THIEVES,
                                    IDC_WIZARDS,  IDC_BOATS};
inline constexpr int kLabelIds[] = {IDC_DEFPOINTS, IDC_DEFACRE, IDC_OFFPOINTS, IDC_THIEFACRE,
                                    IDC_NWACRE,    IDC_WIZACRE, IDC_MILCOST};
inline constexpr int kFirstCheckId = IDC_CHECK_LEADER;  // the 25 check boxes are numbered 1041 to 1065
inline constexpr int kLastCheckId = IDC_CHECK_THIEFACRE;

// Everything the user can see in the main dialog: texts, captions, ticks and the chosen race.
struct DialogState {
  std::map<int, std::string> texts;
  std::map<int, bool> ticks;
  int race = -1;
  bool operator==(const DialogState&) const = default;
};

// Lets a failed comparison show what differs.
inline void PrintTo(const DialogState& state, std::ostream* out) {
  *out << "race " << state.race;
  for (const auto& [id, text] : state.texts) *out << "; " << id << " \"" << text << "\"";
  for (const auto& [id, ticked] : state.ticks)
    *out << (ticked ? "" : "; unticked ") << (ticked ? "" : std::to_string(id));
}

inline DialogState Snapshot(const headless::Session& session) {
  DialogState state;
  for (int id : kFieldIds) state.texts[id] = session.Text(id);
  for (int id : kLabelIds) state.texts[id] = session.Text(id);
  for (int id = kFirstCheckId; id <= kLastCheckId; ++id) {
    state.texts[id] = session.Text(id);
    state.ticks[id] = session.IsChecked(id);
  }
  state.race = session.Selection(IDC_RACE);
  return state;
}

// The defaults of a freshly started or cleared dialog, apart from the ticks.
inline void ExpectClearState(const headless::Session& s) {
  for (const ShownText& shown : kClearedDialog)
    EXPECT_EQ(s.Text(shown.id), shown.text) << "control " << shown.id;
  EXPECT_EQ(s.Selection(IDC_RACE), 5);
}

class FormatterTest : public ::testing::Test {
 protected:
  // Starts the program, lets the user work in the main dialog, and checks that the program ended
  // normally with every scripted answer used.
  void Run(headless::UserScript script) {
    session.OnNextModal(std::move(script));
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_EQ(session.PendingScripts(), 0u) << "a dialog the test expected never opened";
    EXPECT_EQ(session.PendingAnswers(), 0u) << "a message box the test expected never appeared";
  }

  // Answers the next message box with `answer` and checks its text, caption and flags.
  void ExpectBox(int answer, std::string text, std::string caption, UINT type) {
    session.AnswerMessageBox(answer, [=](const headless::MessageBoxRecord& box) {
      EXPECT_EQ(box.text, text);
      EXPECT_EQ(box.caption, caption);
      EXPECT_EQ(box.type, type);
    });
  }

  headless::Session session;
};

}  // namespace qm::test

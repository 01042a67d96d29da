#pragma once
// The one exception of the report model and the list of its failures; it does not decide when to raise them.

#include <array>
#include <string>
#include <string_view>

namespace qm {

class MCVeloriaError {
 public:
  MCVeloriaError(int nCode, std::string strMessage);
  std::string GetErrorText() const;  // the message, e.g. "ERROR : Not a valid string!"
  int GetCode() const;               // 1..19 or 99

 private:
  std::string m_strMessage;
  int m_nCode;
};

// Every failure of the model. A figure's failures carry the number of that figure (6 to 19).
enum class ReportFault {
  kNotReport,
  kNameDate,
  kRaceNotFound,
  kRaceNotRead,
  kRaceInvalid,
  kLeader,
  kFigureNotFound,
  kFigureOverrun,
  kRaceCount,
};

struct ReportFaultText {
  ReportFault fault;
  int nCode;  // 0 for a figure's failures: the figure gives the number
  std::string_view message;
};

inline constexpr std::array<ReportFaultText, 9> kReportFaults = {{
    {ReportFault::kNotReport, 1, "ERROR : Not a valid string!"},
    {ReportFault::kNameDate, 2, "ERROR : Couldn't extract name/date from string!"},
    {ReportFault::kRaceNotFound, 3, "ERROR : Couldn't find Race in string!"},
    {ReportFault::kRaceNotRead, 3, "ERROR : Couldn't extract race from string!"},
    {ReportFault::kRaceInvalid, 4, "ERROR : Race name is not valid!"},
    {ReportFault::kLeader, 5, "ERROR : Problem encountered when trying to find name of province's leader!"},
    {ReportFault::kFigureNotFound, 0, "ERROR : Could not find correct place in string!"},
    {ReportFault::kFigureOverrun, 0, "ERROR : Error when getting info from string!"},
    {ReportFault::kRaceCount, 99, "ERROR : GetRaceCount() failure!!!"},
}};

// The error of a fault; nFigureCode is used only by the figures' faults.
MCVeloriaError MakeReportError(ReportFault fault, int nFigureCode = 0);

}  // namespace qm

/*
 * Builds the report model's exceptions by looking each fault up in kReportFaults, and proves at
 * compile time that the table's rows stand in enum order, which that lookup relies on.
 */
#include "report/report_error.h"

#include <utility>

namespace qm {

MCVeloriaError::MCVeloriaError(int nCode, std::string strMessage)
    : m_strMessage(std::move(strMessage)), m_nCode(nCode) {}

std::string MCVeloriaError::GetErrorText() const {
  return m_strMessage;
}

int MCVeloriaError::GetCode() const {
  return m_nCode;
}

MCVeloriaError MakeReportError(ReportFault fault, int nFigureCode) {
  const ReportFaultText& entry = kReportFaults[static_cast<std::size_t>(fault)];
  // A row's own number wins: kLeader gives 5 whatever is passed, while kFigureOverrun has 0 and so
  // takes nFigureCode, say 12.
  return MCVeloriaError(entry.nCode != 0 ? entry.nCode : nFigureCode, std::string(entry.message));
}

}  // namespace qm

namespace {

constexpr bool FaultsInOrder() {
  for (std::size_t i = 0; i < qm::kReportFaults.size(); ++i) {
    if (static_cast<std::size_t>(qm::kReportFaults[i].fault) != i) return false;
  }
  return true;
}
static_assert(FaultsInOrder(), "kReportFaults is indexed by ReportFault");

}  // namespace

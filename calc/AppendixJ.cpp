#include "calc/AppendixJ.h"

namespace calc {

std::string_view PeriodUnitName(PeriodUnit) {
    throw FlowsError("not yet");
}
std::optional<PeriodUnit> PeriodUnitFromName(std::string_view) {
    throw FlowsError("not yet");
}
bool IsMonthlyType(PeriodUnit) {
    throw FlowsError("not yet");
}
double UnitsPerYear(PeriodUnit) {
    throw FlowsError("not yet");
}
double UnitPeriod::perYear() const {
    throw FlowsError("not yet");
}
std::string UnitPeriod::name() const {
    throw FlowsError("not yet");
}
std::string_view VerdictContextName(VerdictContext) {
    throw FlowsError("not yet");
}
std::optional<VerdictContext> VerdictContextFromName(std::string_view) {
    throw FlowsError("not yet");
}
FlowsResult ComputeFlowsApr(const FlowsRequest&) {
    throw FlowsError("not yet");
}
FlowsRequest LoanFlows(const LoanInputs&, CivilDate, CivilDate, bool) {
    throw FlowsError("not yet");
}

} // namespace calc

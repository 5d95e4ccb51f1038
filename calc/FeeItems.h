#pragma once

namespace calc {

// The fixed fees itemised: what the fee panel holds and the chart prints.
struct FeeItems {
    double originationFees = 0;
    double points = 0;
    double prepaidInterest = 0;
    double insurancePremiums = 0;
    double buydownFunds = 0;
    double floodCheckFee = 0;
    double taxServicingFee = 0;
    double otherFees = 0;

    // The items added up in this order, from origination fees to other fees.
    double total() const {
        return 0.0 + originationFees + points + prepaidInterest + insurancePremiums + buydownFunds +
               floodCheckFee + taxServicingFee + otherFees;
    }

    bool operator==(const FeeItems&) const = default;
};

} // namespace calc

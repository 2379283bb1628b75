#pragma once

#include <QString>
#include <QtGlobal>

namespace corvane::options {

/// The number a typed text starts with, as the settings checks read their boxes: leading
/// spaces, an optional sign, digits, a point and decimals; anything after that is ignored
/// and a text that does not start with a number reads as 0. Kept as its digits, so
/// frequencies are compared and rounded exactly, never through binary floating point.
class LeadingNumber {
public:
    static LeadingNumber parse(const QString& text);

    bool negative() const { return negative_ && !isZero(); }
    bool isZero() const;
    /// The whole part, saturated far beyond any value a box can hold.
    qint64 whole() const;
    /// The decimals as typed.
    const QString& decimals() const { return frac_; }
    double value() const;

    /// The number times 10^decimals rounded to a whole number, a half to the even neighbour.
    qint64 scaled(int decimals) const;
    /// The number rounded to a whole number, a half to the even neighbour.
    qint64 rounded() const { return scaled(0); }

    /// -1, 0 or 1 as the number is below, equal to or above n (exact).
    int compare(qint64 n) const;

private:
    static constexpr qint64 kHuge = 1'000'000'000'000LL;
    bool negative_ = false;
    QString whole_;  // digits, no leading zeros
    QString frac_;
};

}  // namespace corvane::options

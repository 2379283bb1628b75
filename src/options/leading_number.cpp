/*
 * Reads the sign, whole digits and decimals at the front of a text and answers every question from
 * those digit strings. Rounding and comparison therefore stay exact; only value() goes through
 * double.
 */
#include "options/leading_number.h"

namespace corvane::options {

LeadingNumber LeadingNumber::parse(const QString& text) {
    LeadingNumber n;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && text.at(i).isSpace()) ++i;
    if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        n.negative_ = text.at(i) == QLatin1Char('-');
        ++i;
    }
    auto isDigit = [&](qsizetype k) {
        return k < size && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9');
    };
    while (isDigit(i)) {
        // Leading zeros are dropped: "007.50" keeps whole_ "7" and frac_ "50", and "0.5" keeps
        // whole_ empty.
        if (!(n.whole_.isEmpty() && text.at(i) == QLatin1Char('0'))) n.whole_ += text.at(i);
        ++i;
    }
    if (i < size && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i)) n.frac_ += text.at(i++);
    }
    return n;
}

bool LeadingNumber::isZero() const {
    if (!whole_.isEmpty()) return false;
    for (QChar c : frac_)
        if (c != QLatin1Char('0')) return false;
    return true;
}

qint64 LeadingNumber::whole() const {
    // Twelve digits fit a qint64 easily; longer whole parts read as kHuge, 10^12.
    if (whole_.size() > 12) return kHuge;
    return whole_.isEmpty() ? 0 : whole_.toLongLong();
}

double LeadingNumber::value() const {
    // Decimals are capped at 15 digits, about as many as a double holds.
    const double v = double(whole()) +
                     (frac_.isEmpty() ? 0.0 : (QStringLiteral("0.") + frac_.left(15)).toDouble());
    return negative() ? -v : v;
}

qint64 LeadingNumber::scaled(int decimals) const {
    qint64 units = whole();
    if (units >= kHuge) return negative() ? -kHuge : kHuge;
    // Example: "1.235" with scaled(2) gives units 123 and rest "5" with nothing after it; 123 is
    // odd, so the result is 124, while "1.225" stays 122.
    for (int d = 0; d < decimals; ++d) {
        const int digit = d < frac_.size() ? frac_.at(d).digitValue() : 0;
        units = units * 10 + digit;
    }
    const QString rest = frac_.mid(decimals);
    bool up = false;
    if (!rest.isEmpty()) {
        const int first = rest.at(0).digitValue();
        bool moreAfter = false;
        for (qsizetype k = 1; k < rest.size(); ++k) moreAfter = moreAfter || rest.at(k) != '0';
        // Parity is taken on the magnitude before the sign, so negatives round as mirror images of
        // positives.
        up = first > 5 || (first == 5 && (moreAfter || units % 2 == 1));
    }
    if (up) ++units;
    return negative() ? -units : units;
}

int LeadingNumber::compare(qint64 n) const {
    if (negative()) {
        // A negative number is below any n of zero or more; a typed "-0" never gets here, since
        // negative() needs a nonzero digit.
        if (n >= 0) return -1;
        // Both below zero: the larger magnitude is the smaller number.
        LeadingNumber m = *this;
        m.negative_ = false;
        return -m.compare(-n);
    }
    if (n < 0) return 1;
    const qint64 w = whole();
    if (w != n) return w < n ? -1 : 1;
    // Equal whole parts: any nonzero decimal puts the number above n.
    for (QChar c : frac_)
        if (c != QLatin1Char('0')) return 1;
    return 0;
}

}  // namespace corvane::options

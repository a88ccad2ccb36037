/*
 * Turns one entry of a run's record, or a bare point, into a line of labelled numbers. Both record
 * read-outs open with the same step text and then add their values, and the numbers pass through
 * SignificantText. The entry index is used unchecked, so the caller must keep it inside the
 * record.
 */
#include "lab/ReadoutText.h"

#include "lab/EnergyQuantities.h"

#include <QStringList>

QString SignificantText(Extended value, int digits) {
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // Narrowed to double first. With 7 digits 1234567.8 becomes 1234568, while 12345678 turns to
    // exponent form, 1.234568e+07.
    return QString::number(static_cast<double>(value), 'g', digits);
}

namespace {

// "step 12   t = n·Δt = 1.2 s (list: 1.2 s)"
QString StepText(const TRunRecord& record, std::size_t entry) {
    // The step number comes from the record, not from the entry's position.
    return QStringLiteral("step %1   t = n\u00b7\u0394t = %2 s (list: %3 s)")
        .arg(QString::number(record.StepIndex(entry)), SignificantText(record.StepTimeAt(entry)),
             SignificantText(record[entry].Time));
}

} // namespace

QString ReadoutText(const TRunRecord& record, std::size_t entry) {
    const TRunEntry& e = record[entry];
    return StepText(record, entry) + QStringLiteral("   x = %1   v = %2   a = %3")
                                         .arg(SignificantText(record.DisplacementAt(entry)),
                                              SignificantText(e.Vel), SignificantText(e.Accel));
}

QString EnergyReadoutText(const TRunRecord& record, std::size_t entry) {
    const std::array<Extended, EnergyQuantityCount> values = EnergyValuesAt(record, entry);
    QStringList parts{StepText(record, entry)};
    // Name and value are paired by index alone, so EnergyValuesAt and EnergyQuantities must keep
    // the same order.
    for (std::size_t i = 0; i < EnergyQuantityCount; ++i)
        parts << QStringLiteral("%1 = %2").arg(QString::fromUtf8(EnergyQuantities()[i].Name),
                                               SignificantText(values[i]));
    return parts.join(QStringLiteral("   "));
}

QString PointText(const QString& keyName, double key, const QString& valueName, double value) {
    return QStringLiteral("%1 = %2   %3 = %4")
        .arg(keyName, SignificantText(key), valueName, SignificantText(value));
}

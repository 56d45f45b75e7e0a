// The one warning the tests let through and the pattern of every other.
#include "WarningAllowance.h"

namespace WarningAllowance {

bool IsAllowed(QtMsgType type, const QString& message)
{
    return type == QtWarningMsg && message == QLatin1String(kAllowedWarning);
}

QRegularExpression EveryOtherWarning()
{
    // Anchored at both ends of the whole text (\z: not before a final line break), so that the allowed
    // text with anything before, after or missing still matches.
    return QRegularExpression(
        QStringLiteral("^(?!%1\\z)").arg(QRegularExpression::escape(QLatin1String(kAllowedWarning))));
}

} // namespace WarningAllowance

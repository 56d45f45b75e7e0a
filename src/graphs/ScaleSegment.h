// One line of a response graph's scale grid as an SVG path segment, the form the QML graph strokes.
#pragma once

#include <QString>

// Whole numbers print without a fraction, others with six significant digits.
inline QString ScaleSegment(double X1, double Y1, double X2, double Y2)
{
    return QStringLiteral("M %1,%2 L %3,%4 ").arg(X1).arg(Y1).arg(X2).arg(Y2);
}

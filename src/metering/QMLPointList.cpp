// The point list's refill.
#include "QMLPointList.h"

// Copies the owner's points into separate x and y lists and signals once, after both lists and the
// count agree, so a reader never meets lists of unequal length.
void cQMLPointList::SetPoints(const std::vector<QPointF>& Points)
{
    const qsizetype n = qsizetype(Points.size());
    if (n == mPointCount && mX.size() == n) {
        // Writing through the index detaches a list that a reader still shares, so copies handed
        // out earlier keep their old values.
        for (qsizetype i = 0; i < n; ++i) {
            mX[i] = Points[size_t(i)].x();
            mY[i] = Points[size_t(i)].y();
        }
    } else {
        mX.clear();
        mY.clear();
        mX.reserve(n);
        mY.reserve(n);
        for (const QPointF& p : Points) {
            mX.append(p.x());
            mY.append(p.y());
        }
    }
    mPointCount = int(n);
    emit pointsChanged();
}

#include "moc_QMLPointList.cpp"

// The font families and the scaled pixel-size ladder.
#include "FontSettings.h"

#include "GuiSettings.h"

#include <algorithm>

cFontSettings::cFontSettings(cGuiSettings* owner) : QObject(owner), mOwner(owner) {}

void cFontSettings::setNormalFamily(const QString& family)
{
    if (family == mNormalFamily)
        return;
    mNormalFamily = family;
    emit normalFamilyChanged();
}

void cFontSettings::setDigitalFamily(const QString& family)
{
    if (family == mDigitalFamily)
        return;
    mDigitalFamily = family;
    emit digitalFamilyChanged();
}

void cFontSettings::SetScaled(int& size, int base, double factor, void (cFontSettings::*notify)())
{
    const int scaled = static_cast<int>(factor * base);
    if (scaled == size)
        return;
    size = scaled;
    emit(this->*notify)();
}

void cFontSettings::UpdateScaling()
{
    const double w = mOwner->widthScalingFactor();
    const double h = mOwner->heightScalingFactor();
    const double s = std::min(w, h);
    if (s != mFontScalingFactor) {
        mFontScalingFactor = s;
        SetScaled(mVerySmall, kVerySmallBase, s, &cFontSettings::verySmallPixelSizeChanged);
        SetScaled(mSmall, kSmallBase, s, &cFontSettings::smallPixelSizeChanged);
        SetScaled(mSmallerThanNormal, kSmallerThanNormalBase, s, &cFontSettings::smallerThanNormalPixelSizeChanged);
        SetScaled(mNormal, kNormalBase, s, &cFontSettings::normalPixelSizeChanged);
        SetScaled(mLarge, kLargeBase, s, &cFontSettings::largePixelSizeChanged);
        SetScaled(mVeryLarge, kVeryLargeBase, s, &cFontSettings::veryLargePixelSizeChanged);
        emit FontScalingFactorChanged();
    }
    SetScaled(mSmallWidthCentric, kSmallBase, w, &cFontSettings::smallWidthCentricPixelSizeChanged);
    SetScaled(mNormalWidthCentric, kNormalBase, w, &cFontSettings::normalWidthCentricPixelSizeChanged);
    SetScaled(mLargeWidthCentric, kLargeBase, w, &cFontSettings::largeWidthCentricPixelSizeChanged);
    SetScaled(mSmallHeightCentric, kSmallBase, h, &cFontSettings::smallHeightCentricPixelSizeChanged);
    SetScaled(mNormalHeightCentric, kNormalBase, h, &cFontSettings::normalHeightCentricPixelSizeChanged);
    SetScaled(mLargeHeightCentric, kLargeBase, h, &cFontSettings::largeHeightCentricPixelSizeChanged);
}

#include "moc_FontSettings.cpp"

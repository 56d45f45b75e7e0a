// The GUI settings singleton.
#include "GuiSettings.h"

#include "FontSettings.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {
QMutex gGuiSettingsMutex;
cGuiSettings* gGuiSettings = nullptr;
} // namespace

cGuiSettings::cGuiSettings() : QObject(nullptr), mFontSettings(new cFontSettings(this)) {}

cGuiSettings::~cGuiSettings()
{
    QMutexLocker lock(&gGuiSettingsMutex);
    if (gGuiSettings == this)
        gGuiSettings = nullptr;
}

cGuiSettings* cGuiSettings::Instance(QQmlEngine*, QJSEngine*)
{
    QMutexLocker lock(&gGuiSettingsMutex);
    if (!gGuiSettings)
        gGuiSettings = new cGuiSettings();
    return gGuiSettings;
}

bool cGuiSettings::SetScaled(int& size, int base, double factor, void (cGuiSettings::*notify)())
{
    const int scaled = static_cast<int>(std::lround(factor * base));
    if (scaled == size)
        return false;
    size = scaled;
    emit(this->*notify)();
    return true;
}

void cGuiSettings::SetFlag(bool& flag, bool value, void (cGuiSettings::*notify)())
{
    if (flag == value)
        return;
    flag = value;
    emit(this->*notify)();
}

void cGuiSettings::setWidthScalingFactor(double factor)
{
    if (factor == mWidthScalingFactor)
        return;
    mWidthScalingFactor = factor;
    emit widthScalingFactorChanged();
    mFontSettings->UpdateScaling();
    SetScaled(mButtonWidth, kButtonWidth, factor, &cGuiSettings::buttonWidthChanged);
    if (SetScaled(mHorizontalGap, kGap, factor, &cGuiSettings::horizontalGapChanged))
        emit fixedGapChanged();
}

void cGuiSettings::setHeightScalingFactor(double factor)
{
    if (factor == mHeightScalingFactor)
        return;
    mHeightScalingFactor = factor;
    emit heightScalingFactorChanged();
    mFontSettings->UpdateScaling();
    SetScaled(mButtonHeight, kButtonHeight, factor, &cGuiSettings::buttonHeightChanged);
    if (SetScaled(mVerticalGap, kGap, factor, &cGuiSettings::verticalGapChanged))
        emit fixedGapChanged();
}

void cGuiSettings::setMetersEnabled(bool enabled)
{
    SetFlag(mMetersEnabled, enabled, &cGuiSettings::metersEnabledChanged);
}

void cGuiSettings::setIsPortrait(bool portrait)
{
    SetFlag(mIsPortrait, portrait, &cGuiSettings::isPortraitChanged);
}

void cGuiSettings::setIsFaderTest(bool faderTest)
{
    SetFlag(mIsFaderTest, faderTest, &cGuiSettings::isFaderTestChanged);
}

int cGuiSettings::fixedGap() const
{
    return std::min(mVerticalGap, mHorizontalGap);
}

QVariantMap cGuiSettings::safeAreaMargins(QObject*) const
{
    return {{QStringLiteral("left"), 0}, {QStringLiteral("top"), 0}, {QStringLiteral("right"), 0},
            {QStringLiteral("bottom"), 0}};
}

#include "moc_GuiSettings.cpp"

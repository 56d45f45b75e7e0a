// The window scaling factors as the GUI settings turn them into button sizes, gaps and font sizes,
// and the offline model choice with its pending change.
#include "EditorSettings.h"
#include "FontSettings.h"
#include "GuiSettings.h"
#include "LocalSettingsFixture.h"
#include "LogCapture.h"
#include "MenuModel.h"
#include "QtMenuItemInterface.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Checks two kinds of settings through their public setters, properties and signals. The first
// tests scale a cGuiSettings and its font settings by a width and a height factor, then compare
// the resulting sizes and count the change signals. Each test owns the object that Instance()
// returns and deletes it, so the next Instance() call has to build a new one. The
// EditorSettingsTest cases store a box id, start the settings, build a cEditorSettings on top and
// drive its menu. There a selected model differs from the stored one until it is applied,
// cancelled or overruled by a change of the stored id.
struct sScalingCase {
    double mWidth;
    double mHeight;
    int mButtonWidth;
    int mHorizontalGap;
    int mButtonHeight;
    int mVerticalGap;
    int mFixedGap;
    int mNormal;
    int mVeryLarge;
    int mNormalWidthCentric;
    int mLargeHeightCentric;
};

// Button sizes and gaps round halves away from zero; font sizes drop the fraction.
const sScalingCase kScalingCases[] = {
    {1.0, 1.0, 200, 10, 70, 10, 10, 28, 48, 28, 36},
    {1.25, 0.8, 250, 13, 56, 8, 8, 22, 38, 35, 28},
    {0.75, 1.05, 150, 8, 74, 11, 8, 21, 36, 21, 37},
    {0.5, 2.0, 100, 5, 140, 20, 5, 14, 24, 14, 72},
};

// Every notify signal of an object, counted.
class AllSignals
{
public:
    explicit AllSignals(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        // Starting at methodOffset() leaves out methods inherited from base classes, so signals
        // such as QObject's destroyed are not counted.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                mSpies.push_back(std::make_unique<QSignalSpy>(object, meta->method(i)));
    }
    // Counts from construction on, so build the object after the last write that is expected to
    // signal.
    int Total() const
    {
        int total = 0;
        for (const auto& spy : mSpies)
            total += int(spy->count());
        return total;
    }

private:
    // A QSignalSpy can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QSignalSpy>> mSpies;
};

} // namespace

TEST(GuiSettingsTest, ScalingFactorsSizeButtonsGapsAndFonts)
{
    for (const sScalingCase& c : kScalingCases) {
        // Deleting the instance at the end of each round keeps one row's factors from leaking into
        // the next.
        std::unique_ptr<cGuiSettings> gui(cGuiSettings::Instance());
        gui->setWidthScalingFactor(c.mWidth);
        gui->setHeightScalingFactor(c.mHeight);
        const cFontSettings* fonts = gui->fontSettings();
        const std::string row = std::to_string(c.mWidth) + " x " + std::to_string(c.mHeight);
        EXPECT_EQ(gui->buttonWidth(), c.mButtonWidth) << row;
        EXPECT_EQ(gui->horizontalGap(), c.mHorizontalGap) << row;
        EXPECT_EQ(gui->buttonHeight(), c.mButtonHeight) << row;
        EXPECT_EQ(gui->verticalGap(), c.mVerticalGap) << row;
        // The fixed gap follows the smaller factor: 0.75 x 1.05 gives 7.5, rounded to 8, although
        // the vertical gap is 11.
        EXPECT_EQ(gui->property("fixedGap").toInt(), c.mFixedGap) << row;
        EXPECT_EQ(fonts->property("normalPixelSize").toInt(), c.mNormal) << row;
        EXPECT_EQ(fonts->property("veryLargePixelSize").toInt(), c.mVeryLarge) << row;
        // The width-centric and height-centric sizes use their own factor instead of the smaller
        // one: at 0.5 x 2.0 normal is 28 * 0.5 = 14, while large height-centric is 36 * 2 = 72.
        EXPECT_EQ(fonts->property("normalWidthCentricPixelSize").toInt(), c.mNormalWidthCentric) << row;
        EXPECT_EQ(fonts->property("largeHeightCentricPixelSize").toInt(), c.mLargeHeightCentric) << row;
        EXPECT_DOUBLE_EQ(fonts->FontScalingFactor(), std::min(c.mWidth, c.mHeight)) << row;
    }
}

TEST(GuiSettingsTest, ChangesAreAnnouncedOnceAndARepeatedWriteIsSilent)
{
    std::unique_ptr<cGuiSettings> gui(cGuiSettings::Instance());
    // While the instance lives, Instance() hands out the same pointer, so this second result must
    // not be given an owner too.
    EXPECT_EQ(cGuiSettings::Instance(), gui.get());
    cFontSettings* fonts = gui->fontSettings();

    QSignalSpy width(gui.get(), &cGuiSettings::widthScalingFactorChanged);
    QSignalSpy buttonWidth(gui.get(), &cGuiSettings::buttonWidthChanged);
    QSignalSpy gap(gui.get(), &cGuiSettings::horizontalGapChanged);
    QSignalSpy fixedGap(gui.get(), &cGuiSettings::fixedGapChanged);
    QSignalSpy buttonHeight(gui.get(), &cGuiSettings::buttonHeightChanged);
    QSignalSpy fontFactor(fonts, &cFontSettings::FontScalingFactorChanged);
    QSignalSpy normal(fonts, &cFontSettings::normalPixelSizeChanged);
    QSignalSpy small(fonts, &cFontSettings::smallPixelSizeChanged);
    gui->setWidthScalingFactor(1.04); // gap 10.4 stays 10, small 18.72 stays 18, normal 29.12 moves
    // The button width moves from 200 to 208, so both the factor and the derived size signal once.
    EXPECT_EQ(width.count(), 1);
    EXPECT_EQ(buttonWidth.count(), 1);
    EXPECT_EQ(gap.count(), 0);
    EXPECT_EQ(fixedGap.count(), 0);
    EXPECT_EQ(buttonHeight.count(), 0);
    // The smaller factor is still 1.0: the font ladder does not move.
    EXPECT_EQ(fontFactor.count(), 0);
    EXPECT_EQ(normal.count(), 0);
    // The width-centric size does not wait for the height: 28 * 1.04 = 29.12 gives 29 at once.
    EXPECT_EQ(fonts->normalWidthCentricPixelSize(), 29);

    // Now both factors are 1.04, so the smaller one moves as well: normal goes from 28 to 29,
    // while small stays at 18 and keeps silent.
    gui->setHeightScalingFactor(1.04);
    EXPECT_EQ(fontFactor.count(), 1);
    EXPECT_EQ(normal.count(), 1);
    EXPECT_EQ(small.count(), 0);

    // Created only after the real changes, so the totals cover nothing but the repeated writes
    // below.
    AllSignals guiSignals(gui.get());
    AllSignals fontSignals(fonts);
    gui->setWidthScalingFactor(1.04);
    gui->setHeightScalingFactor(1.04);
    // These setters have not been called before in this test; they write the values the objects
    // start with, which must be as silent as repeating a factor.
    gui->setMetersEnabled(true);
    gui->setIsPortrait(false);
    gui->setIsFaderTest(false);
    fonts->setNormalFamily(QStringLiteral("DAVezav"));
    fonts->setDigitalFamily(QString());
    EXPECT_EQ(guiSignals.Total(), 0);
    EXPECT_EQ(fontSignals.Total(), 0);

    // The counterpart to the silence above: the same setters do signal once when the value really
    // differs.
    QSignalSpy portrait(gui.get(), &cGuiSettings::isPortraitChanged);
    QSignalSpy family(fonts, &cFontSettings::digitalFamilyChanged);
    gui->setIsPortrait(true);
    fonts->setDigitalFamily(QStringLiteral("Digits"));
    EXPECT_EQ(portrait.count(), 1);
    EXPECT_EQ(family.count(), 1);
}

TEST(GuiSettingsTest, FixedValues)
{
    std::unique_ptr<cGuiSettings> gui(cGuiSettings::Instance());
    // Reading through property() goes by name, as QML does, so renaming a property fails here at
    // run time and not at compile time.
    EXPECT_TRUE(gui->property("desktopMode").toBool());
    EXPECT_EQ(gui->property("panelColor").value<QColor>(), QColor(0x24, 0x28, 0x30));
    EXPECT_DOUBLE_EQ(gui->property("stateTransitionTime").toDouble(), 0.25);
    EXPECT_TRUE(gui->metersEnabled());
    EXPECT_EQ(gui->fontSettings()->normalFamily(), QStringLiteral("DAVezav"));
    EXPECT_EQ(gui->fontSettings()->smallerThanNormalPixelSize(), 23);
    const QVariantMap margins = gui->safeAreaMargins(nullptr);
    // A QVariantMap returns its keys sorted, hence the alphabetical order.
    EXPECT_EQ(margins.keys(), (QStringList{"bottom", "left", "right", "top"}));
    for (const QVariant& margin : margins)
        EXPECT_EQ(margin.toInt(), 0);
}

// ---- The offline model choice

class EditorSettingsTest : public LocalSettingsFixture
{
protected:
    // The menu row of a model name.
    int Row(const char* name) const
    {
        return mEditor->offlineBoxIdMenuModel()->IndexForButtonText(QString::fromLatin1(name));
    }
    void Select(const char* name) { mEditor->offlineBoxIdMenuModel()->setCurrentIndex(Row(name)); }
    int Selected() const { return mEditor->offlineBoxIdMenuModel()->currentIndex(); }

    // The id is written before Start() and before the editor is built, so both begin from the
    // stored value.
    void Create(QVariant stored)
    {
        QSettings().setValue("OfflineBoxID", stored);
        Start();
        mEditor = std::make_unique<cEditorSettings>();
    }
    void TearDown() override
    {
        // The editor follows changes of the settings object, so it goes first, before the base
        // fixture takes its own parts down.
        mEditor.reset();
        LocalSettingsFixture::TearDown();
    }

    // Null until a test calls Create().
    std::unique_ptr<cEditorSettings> mEditor;
};

TEST_F(EditorSettingsTest, MenuListsThePlusModels)
{
    Create(13);
    const cMenuModel* menu = mEditor->offlineBoxIdMenuModel();
    EXPECT_EQ(menu->modelName(), QStringLiteral("OfflineBoxIdMenuModel"));
    ASSERT_EQ(menu->items()->count(), 3);
    const char* names[] = {"KX1+", "KX2+", "KX3+"};
    for (int row = 0; row < 3; ++row) {
        iQtMenuItemInterface* item = menu->items()->at(row);
        EXPECT_EQ(item->buttonText(), QString::fromLatin1(names[row]));
        // The item value is the box id that gets stored: row 0 is 11, row 2 is 13.
        EXPECT_EQ(item->value(), 11 + row);
        EXPECT_EQ(item->type(), 0);
        EXPECT_TRUE(item->subtext().isEmpty());
    }
}

TEST_F(EditorSettingsTest, StartsOnThePersistedModel)
{
    struct sCase {
        int mStored;
        const char* mUnit;
        int mSelected;
        bool mPending;
    };
    // 5 is not a valid offline model and reads as 13; 1 has no menu row, so the first row is chosen
    // and differs from what is stored.
    const sCase cases[] = {{13, "KX3+", 2, false}, {12, "KX2+", 1, false}, {5, "KX3+", 2, false},
                           {1, "KX-1", 0, true},   {7, "KX-4", 0, true}};
    for (const sCase& c : cases) {
        Create(c.mStored);
        // The unit name comes from the stored id, not from the selected row: a stored 1 reads KX-1
        // while row 0, KX1+, is selected.
        EXPECT_EQ(mEditor->offlineUnitString(), QString::fromLatin1(c.mUnit)) << c.mStored;
        EXPECT_EQ(Selected(), c.mSelected) << c.mStored;
        EXPECT_EQ(mEditor->changeIsPendingOfflineBoxId(), c.mPending) << c.mStored;
        mEditor.reset();
        // Ends this start, so that the next Create() reads its own stored value.
        Quit();
    }
}

TEST_F(EditorSettingsTest, SelectingAnotherModelIsPendingUntilSelectedBackOrCancelled)
{
    Create(13);
    QSignalSpy pending(mEditor.get(), &cEditorSettings::changeIsPendingOfflineBoxIdChanged);
    Select("KX2+");
    EXPECT_TRUE(mEditor->changeIsPendingOfflineBoxId());
    Select("KX3+");
    EXPECT_FALSE(mEditor->changeIsPendingOfflineBoxId());
    // One signal for becoming pending and one for returning to the stored model.
    EXPECT_EQ(pending.count(), 2);

    Select("KX1+");
    mEditor->cancelPendingOfflineBoxId();
    EXPECT_FALSE(mEditor->changeIsPendingOfflineBoxId());
    EXPECT_EQ(Selected(), Row("KX3+"));
    // Cancelling moves the selection back and leaves the stored id untouched.
    EXPECT_EQ(Stored("OfflineBoxID").toInt(), 13);
}

TEST_F(EditorSettingsTest, ApplyPersistsTheSelectedModel)
{
    Create(13);
    QSignalSpy unit(mEditor.get(), &cEditorSettings::offlineUnitStringChanged);
    Select("KX2+");
    mEditor->applyPendingOfflineBoxId();
    // Checked both in the running settings object and in what was stored.
    EXPECT_EQ(mSettings->offlineBoxID(), 12);
    EXPECT_EQ(Stored("OfflineBoxID").toInt(), 12);
    EXPECT_EQ(unit.count(), 1);
    EXPECT_EQ(mEditor->offlineUnitString(), QStringLiteral("KX2+"));
    EXPECT_FALSE(mEditor->changeIsPendingOfflineBoxId());
    EXPECT_EQ(Selected(), Row("KX2+"));
}

TEST_F(EditorSettingsTest, AChangeOfThePersistedModelElsewhereCancelsThePendingChoice)
{
    Create(13);
    Select("KX2+");
    // 11 is neither the old model nor the pending one, so the row selected afterwards can only
    // come from the new stored value.
    mSettings->setOfflineBoxID(11);
    EXPECT_FALSE(mEditor->changeIsPendingOfflineBoxId());
    EXPECT_EQ(Selected(), Row("KX1+"));
    EXPECT_EQ(mEditor->offlineUnitString(), QStringLiteral("KX1+"));
}

TEST_F(EditorSettingsTest, NoSelectedItemIsLoggedAndChangesNothing)
{
    Create(13);
    LogCapture log;
    // The menu has three rows, so index 7 has no item. The index is still kept, which is why the
    // apply below logs the same number.
    mEditor->offlineBoxIdMenuModel()->setCurrentIndex(7);
    mEditor->applyPendingOfflineBoxId();
    EXPECT_EQ(log.Count("offlineBoxIdSelectionChangedSlot cMenuItem == nullptr for index:7"), 1);
    EXPECT_EQ(log.Count("applyPendingOfflineBoxId cMenuItem == nullptr for index:7"), 1);
    EXPECT_FALSE(mEditor->changeIsPendingOfflineBoxId());
    EXPECT_EQ(Stored("OfflineBoxID").toInt(), 13);
}

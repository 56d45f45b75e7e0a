// The USB meter model: its meters and name lists, the routed names copied from the drive host on
// their own parameter or a recall, and a mixer configuration change that keeps every meter object.
#include "USBMeterModel.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "MeteringDriver.h"
#include "USBConfigManager.h"
#include "UsbConsole.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the channel manager: the one signal the meter model follows.
class MixerConfigSource : public QObject
{
    Q_OBJECT
signals:
    // Declared in a .cpp file, so the moc output has to be included at the end of the file, or the
    // signal has no definition to link against.
    void mixerConfigChanged();
};

QStringList ButtonTexts(cMenuModel* menu)
{
    QStringList texts;
    for (int i = 0; i < menu->items()->count(); ++i)
        texts << menu->ItemAt(i)->buttonText();
    return texts;
}

// The payload is the count 48 as 32 bits, then 48 name fields of one fixed size. The tests compare
// the result with Numbered(prefix), so both helpers must agree on count and numbering.
cCMNetMessage RoutingNames(UBYTE param, const char* prefix)
{
    return DriveMessage(DEST_KXUDRIVE_HOST, param,
                        Join({U32(48), Records(NumberedNames(prefix, 48), KXDriveFormat::kRoutingNameFieldSize)}));
}

QStringList Numbered(const char* prefix)
{
    QStringList texts;
    for (int i = 0; i < 48; ++i)
        texts << QString::fromLatin1(prefix) + QString::number(i);
    return texts;
}

TEST(USBMeterModelTest, MetersAndNameListsAreBuiltOnce)
{
    UsbConsole console;
    cUSBMeterModel* model = console.Manager()->meterDriverHolder();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->playbackMeterNames()->items()->count(), 32);
    EXPECT_EQ(model->recordMeterNames()->items()->count(), 32);
    // An item's value in this list is not its row number: row 5 carries 1.
    EXPECT_EQ(model->recordMeterNames()->ItemAt(5)->value(), 1);
    EXPECT_EQ(model->playbackMeterNames()->modelName(), QStringLiteral("PlaybackMeterNames"));
    EXPECT_EQ(model->multiTrackRecordMeters()->count(), 32);
    EXPECT_EQ(model->multiTrackPlayMeters()->count(), 32);
    // A vector of 48 default-made strings: the list has all its rows before the first names
    // arrive, each with a blank text.
    EXPECT_EQ(ButtonTexts(model->inputRoutedNames()), QStringList(QVector<QString>(48).toList()));
    EXPECT_EQ(model->outputRoutedNames()->items()->count(), 48);
    for (cMeteringDriver* meter :
         {model->stereoPlyMeter1(), model->stereoPlyMeter2(), model->stereoRecMeter1(), model->stereoRecMeter2()})
        EXPECT_NE(meter, nullptr);
    EXPECT_EQ(model->activeChannels(), 0);
}

TEST(USBMeterModelTest, EachNamesParameterFillsItsOwnListAndARecallFillsBoth)
{
    UsbConsole console;
    cUSBMeterModel* model = console.Manager()->meterDriverHolder();
    console.Deliver(RoutingNames(PARAM_KXD_HOST_INPUT_ROUTE_LABELS, "in"));
    EXPECT_EQ(ButtonTexts(model->inputRoutedNames()), Numbered("in"));
    // The output list must still be blank here; a handler that filled both lists from either
    // parameter would fail at this point.
    EXPECT_EQ(ButtonTexts(model->outputRoutedNames()), QStringList(QVector<QString>(48).toList()));

    // The recipient takes the output names without telling; the next recall shows both.
    console.Deliver(RoutingNames(PARAM_KXD_HOST_OUTPUT_ROUTE_LABELS, "out"));
    EXPECT_EQ(ButtonTexts(model->outputRoutedNames()), Numbered("out"));
    // New input names arrive while the output names stay as they were. A recall that swapped the
    // two lists, or blanked one, would then show up in the two checks below.
    console.Deliver(RoutingNames(PARAM_KXD_HOST_INPUT_ROUTE_LABELS, "x"));
    console.Deliver(InProcessConsoleSystem::ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1));
    EXPECT_EQ(ButtonTexts(model->inputRoutedNames()), Numbered("x"));
    EXPECT_EQ(ButtonTexts(model->outputRoutedNames()), Numbered("out"));
}

TEST(USBMeterModelTest, AMixerConfigurationChangeKeepsEveryMeterObject)
{
    UsbConsole console;
    MixerConfigSource source;
    LockSystemData();
    auto* model = new cUSBMeterModel(&source);
    UnlockSystemData();
    // Pointers are gathered, not readings: 32 play, 32 record and 4 stereo meters. The comparison
    // at the end is therefore of object identity and order, and a meter that was deleted and made
    // again would differ.
    const QList<cMeteringDriver*> before = model->multiTrackPlayMeters()->items() +
                                           model->multiTrackRecordMeters()->items() +
                                           QList<cMeteringDriver*>{model->stereoPlyMeter1(), model->stereoPlyMeter2(),
                                                                   model->stereoRecMeter1(), model->stereoRecMeter2()};
    // No events are processed between the emit and the second snapshot, so only what the model
    // does inside the emit is covered.
    emit source.mixerConfigChanged();
    const QList<cMeteringDriver*> after = model->multiTrackPlayMeters()->items() +
                                          model->multiTrackRecordMeters()->items() +
                                          QList<cMeteringDriver*>{model->stereoPlyMeter1(), model->stereoPlyMeter2(),
                                                                  model->stereoRecMeter1(), model->stereoRecMeter2()};
    EXPECT_EQ(before, after);
    // The model goes first, while the signal source and the console still exist; those two are
    // locals and are destroyed when the test returns.
    delete model;
}

} // namespace

#include "USBMeterModelTest.moc"

// Patch rows and lists: channel rows that follow their channel, numbered and socket-table rows, masks.
#include "IOPatchFixture.h"

#include "SocketMapperObject.h"

namespace {

// Gathers the row texts in row order, so a test can compare a whole list in one step and a failure
// prints both lists.
QStringList Texts(const cIOPatchModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.Count(); ++row)
        texts << model.At(row)->text();
    return texts;
}

} // namespace

TEST(IOPatchElementTest, PlainRowsAndTheirSignals)
{
    // A row made from a text alone has no source yet: the index is -1 and both type numbers are 0,
    // which is the state that description() spells out here.
    cIOPatchModelElement element(QStringLiteral("PAFL L"), nullptr);
    EXPECT_EQ(element.source().description(), QStringLiteral("Idx:-1 SktType:0 ChType:0"));
    EXPECT_EQ(element.colorId(), 2);
    EXPECT_EQ(element.shortText(), QString());
    EXPECT_EQ(element.IsAudioElement(), 0);

    QSignalSpy enabled(&element, &cIOPatchModelElement::enabledChanged);
    QSignalSpy stereo(&element, &cIOPatchModelElement::cannotBeStereoChanged);
    QSignalSpy source(&element, &cIOPatchModelElement::sourceChanged);
    // A new row is already enabled and already has cannotBeStereo false, so both calls repeat the
    // current value and must stay silent. The opposite values follow, to show that the same
    // setters do announce a real change.
    element.SetEnabled(true);
    element.SetCannotBeStereo(false);
    EXPECT_EQ(enabled.count() + stereo.count(), 0) << "a value it already has is not announced";
    element.SetEnabled(false);
    element.SetCannotBeStereo(true);
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(stereo.count(), 1);
    element.SetSource(element.source());
    EXPECT_EQ(source.count(), 1) << "a source is announced even unchanged, so the cell redraws";

    sQtSrcInfo info;
    info.index = 12;
    info.socketType = cQtIOPatchDriver::ZLINE;
    info.channelType = cQtIOPatchDriver::NONE;
    EXPECT_EQ(info.description(), QStringLiteral("Idx:12 SktType:2 ChType:0"));
}

TEST(IOPatchModelTest, NumberedRowsReplaceEachOther)
{
    cIOPatchModel model(QStringLiteral("Zline"), cQtIOPatchDriver::ZLINE, cQtIOPatchDriver::NONE, 0, nullptr);
    model.PopulateNumberedElements(0, QStringLiteral("Zline "));
    EXPECT_EQ(model.Count(), 0);
    model.PopulateNumberedElements(3, QStringLiteral("Zline "));
    // The three rows from the line above give this call something to replace; if it appended
    // instead, five rows would be left. With an empty prefix the text is the bare number, counted
    // from 1 for row 0.
    model.PopulateNumberedElements(2, QString());
    EXPECT_EQ(Texts(model), (QStringList{"1", "2"}));

    // One bit stands for one row, lowest bit first: 0x5 is binary 0101, so rows 0 and 2 come out
    // enabled and rows 1 and 3 disabled.
    const std::uint32_t mask[4] = {0x5, 0, 0, 0};
    model.PopulateNumberedElements(4, QString());
    model.SetElementsEnabled(mask);
    std::vector<bool> enabled;
    for (int row = 0; row < model.Count(); ++row)
        enabled.push_back(model.At(row)->enabled());
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true, false}));
}

class IOPatchChannelRowTest : public IOPatchFixture
{
};

TEST_F(IOPatchChannelRowTest, ChannelRowsFollowTheChannel)
{
    SetStereo(kIn3, true);
    cAudioChannel* stereo = Ch(kIn3);
    // The bool picks the half of the stereo channel: false labels the row L and true labels it R.
    // The constructor that also takes a number and a source makes a destination row, which has no
    // half in its label.
    cIOPatchModelAudioElement left(stereo, false, nullptr);
    cIOPatchModelAudioElement right(stereo, true, nullptr);
    cIOPatchModelAudioElement destination(stereo, false, 1, sQtSrcInfo{}, nullptr);
    // A channel without a name is shown by its short designator. The test works out the same
    // choice, so it holds whether or not the fixture has named the channel.
    const QString name = stereo->channelName().isEmpty() ? stereo->shortDesignator() : stereo->channelName();
    EXPECT_EQ(left.text(), name + " L");
    EXPECT_EQ(right.text(), name + " R");
    EXPECT_EQ(destination.text(), name) << "a stereo channel is one destination";
    EXPECT_EQ(left.shortText(), stereo->shortDesignator());
    EXPECT_EQ(left.IsAudioElement(), 1);

    cAudioChannel* mono = Ch(kIn1);
    cIOPatchModelAudioElement row(mono, false, nullptr);
    QSignalSpy colour(&row, &cIOPatchModelElement::colorIdChanged);
    // Picks a colour that differs from the current one, 3 or else 4, because the test needs a real
    // change to wait for.
    mono->setChannelColorId(mono->channelColorId() == 3 ? 4 : 3);
    EXPECT_EQ(colour.count(), 1);
    EXPECT_EQ(row.colorId(), mono->channelColorId());
    QSignalSpy text(&row, &cIOPatchModelElement::textChanged);
    // The signal is raised by hand and the name stays as it was, so this checks the link from
    // channel to row and not the text itself.
    emit mono->channelNameChanged();
    EXPECT_EQ(text.count(), 1) << "a renamed channel redraws its rows";
}

TEST_F(IOPatchChannelRowTest, SocketTableRowsStayWhenTheCountMatches)
{
    cIOPatchModel model(QStringLiteral("Local"), cQtIOPatchDriver::LOCAL, cQtIOPatchDriver::NONE, 0, nullptr);
    model.PopulateSocketElements(QStringLiteral("A "));
    // The expected row count and first label are read from the socket table instead of being
    // written out, so they follow the table if it changes.
    const cIOPatchModel::SocketTable* table = cIOPatchModel::TableFor(cQtIOPatchDriver::LOCAL, false);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(model.Count(), static_cast<int>(table->size()));
    EXPECT_EQ(model.At(0)->text(), QStringLiteral("A ") + QString::fromStdString((*table)[0].mName));
    const int talkback = RowOfSocket(&model, 58);
    ASSERT_GE(talkback, 0);
    EXPECT_TRUE(model.At(talkback)->cannotBeStereo());
    EXPECT_FALSE(model.At(0)->cannotBeStereo());

    // Only the address is compared, to tell a row that stayed from one that was rebuilt. The
    // second call uses another prefix so that a relabelled row would show up too.
    cIOPatchModelElement* first = model.At(0);
    model.PopulateSocketElements(QStringLiteral("B "));
    EXPECT_EQ(model.At(0), first) << "same length: the rows stay, labels and all";
    EXPECT_TRUE(model.At(0)->text().startsWith(QStringLiteral("A ")));
}

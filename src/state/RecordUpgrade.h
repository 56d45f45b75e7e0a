// Brings a state record of an older data version up to the current one, sparing what a recall filter
// protects.
#pragma once

#include <cstdint>

struct sNVData;
struct sNVRecallFilter;

// Data version 2.0.3.1 (bytes 2, 0, 3, 1 of the header's version word) and the header word at 8 that
// goes with it.
constexpr std::uint32_t kCurrentDataVersion = 0x01030002;
constexpr std::uint32_t kCurrentHeaderWord8 = 10;

// Applies the fix-ups that records of sourceVersion lack, then stamps the record with the current
// version. Without a filter everything is fixed; with one, the parts it protects are left alone and
// the steps that only whole records get are skipped.
void UpgradeRecordFromVersion(sNVData& record, std::uint32_t sourceVersion, const sNVRecallFilter* filter);

// Shows stored before the default state held the analysers' settings carry both analyser entries as
// zeros, which no console holds (analyser 1 has no follow mode 0). Such a record takes the settings the
// upgrade gives, and the word after the entries too when it is zero; true when it did. Any other record
// is left as it is: a stored show is the user's.
bool RepairZeroedAnalysers(sNVData& record);

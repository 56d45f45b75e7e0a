// The processing tab.
#include "ProcessingType.h"

#include "ConsoleLog.h"

#include <array>

namespace {
// By type id; the channel tab's text follows the selected channel later.
constexpr std::array<const char*, cProcessingType::kTypeCount> kButtonTexts = {
    "-", "Gate", "Insert", "PEQ", "Compressor", "GEQ", "HPF",
};
} // namespace

cProcessingType::cProcessingType(eProcessingTypeId typeId, QObject* parent) : QObject(parent), mTypeId(typeId)
{
    const int id = static_cast<int>(typeId);
    if (id < 0 || id >= kTypeCount) {
        LOG_ERROR("Unknown processing type");
        return;
    }
    mButtonText = QString::fromLatin1(kButtonTexts[static_cast<std::size_t>(id)]);
}

void cProcessingType::setButtonText(const QString& text)
{
    if (text == mButtonText)
        return;
    mButtonText = text;
    emit buttonTextChanged();
}

#include "moc_ProcessingType.cpp"
